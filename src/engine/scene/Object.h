// Base of everything the engine can destroy: an instance id and a life token that weak handles read.
#pragma once

#include <memory>

namespace engine {

class Object;

// Shared between an object and every Ref to it; the engine clears `object` when the object dies.
struct LifeToken {
    Object* object = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the run of the process, never reused.
    int InstanceId() const { return instanceId_; }
    const std::shared_ptr<LifeToken>& Token() const { return token_; }

    // Process-wide counter; templates and scene objects draw from the same sequence.
    static int NextInstanceId();

private:
    int instanceId_;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
