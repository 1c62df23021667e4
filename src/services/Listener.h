// One registration on the event dispatcher: a handler method bound to one object.
//
// Two listeners are equal when they bind the same method of the same object, so a caller can
// remove a registration with a listener made afresh: Listener::Bind(this, &Hud::GameOverEvent).
// An object derived from engine::Object is tracked by a life token: once it has been destroyed
// the listener reads as not Alive and calling it does nothing. A default-made listener is Empty.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "services/EventParam.h"

namespace engine {
class Behaviour;
}

namespace services {

class Listener {
public:
    using Handler = std::function<void(engine::Behaviour* sender, const EventParam& param)>;

    Listener() = default;

    // `handler` is a member function of T (or of a base of T) taking (sender, param).
    template <class T, class Method>
    static Listener Bind(T* object, Method handler) {
        static_assert(std::is_member_function_pointer_v<Method>, "Bind takes a member function");
        Listener l;
        if (!object || !handler) return l;
        l.object_ = static_cast<const void*>(object);
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            l.life_ = engine::Ref<engine::Object>(static_cast<engine::Object*>(object));
            l.objectId_ = static_cast<const engine::Object*>(object)->InstanceId();
            l.tracked_ = true;
        }
        l.method_ = handler;
        l.sameMethod_ = &SameMethod<Method>;
        l.call_ = [object, handler](engine::Behaviour* sender, const EventParam& param) {
            std::invoke(handler, object, sender, param);
        };
        return l;
    }

    bool Empty() const { return !call_; }
    // False once a tracked object has been destroyed, and for an empty listener.
    bool Alive() const { return call_ && (!tracked_ || life_.Alive()); }
    // Calls the handler, unless the listener is empty or its object is gone.
    void Invoke(engine::Behaviour* sender, const EventParam& param) const {
        if (Alive()) call_(sender, param);
    }

    bool operator==(const Listener& o) const {
        if (Empty() || o.Empty()) return Empty() && o.Empty();
        return object_ == o.object_ && objectId_ == o.objectId_ && sameMethod_(method_, o.method_);
    }
    bool operator!=(const Listener& o) const { return !(*this == o); }

private:
    template <class Method>
    static bool SameMethod(const std::any& a, const std::any& b) {
        const Method* x = std::any_cast<Method>(&a);
        const Method* y = std::any_cast<Method>(&b);
        return x && y && *x == *y;
    }

    const void* object_ = nullptr;
    // The instance id tells apart two engine objects that came to live at one address.
    int objectId_ = 0;
    bool tracked_ = false;
    engine::Ref<engine::Object> life_;
    std::any method_;
    bool (*sameMethod_)(const std::any&, const std::any&) = nullptr;
    Handler call_;
};

}  // namespace services
