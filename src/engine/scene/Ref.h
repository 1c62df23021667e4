// Weak handle to an engine object: reads as absent once the object has been destroyed.
//
// Hold every reference to another scene object or behaviour through a Ref, never a raw pointer
// kept across frames. Two Refs compare equal when they name the same live object; every Ref to a
// destroyed object compares equal to an empty Ref.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/scene/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            token_ = static_cast<const Object*>(object)->Token();
            ptr_ = object;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : token_(other.token_), ptr_(other.ptr_) {}

    T* Get() const { return (token_ && token_->object) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool Alive() const { return Get() != nullptr; }
    // Was set to an object that has since been destroyed (an empty Ref is not dangling).
    bool Dangling() const { return token_ && !token_->object; }

    void Reset() {
        token_.reset();
        ptr_ = nullptr;
    }

    template <class U>
    bool operator==(const Ref<U>& o) const { return static_cast<const void*>(Get()) == static_cast<const void*>(o.Get()); }
    bool operator==(const T* o) const { return Get() == o; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    // The typed view of a Ref to a base class; empty when the object is not a U.
    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<LifeToken> token_;
    T* ptr_ = nullptr;
};

}  // namespace engine
