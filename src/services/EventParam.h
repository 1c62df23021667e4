// The untyped, shared parameter of an event, and the helpers that box and unbox it.
//
// A poster boxes a value (a bool, an enum, a Ref to a TileBlock, a product name); every listener
// of that post shares the one box. Absent (null) when the event carries nothing. Unbox gives null
// when the box is absent or holds another type, so a listener never reads a wrong type.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/scene/Ref.h"

namespace services {

using EventParam = std::shared_ptr<const std::any>;

template <class T>
EventParam Box(T value) {
    return std::make_shared<const std::any>(std::move(value));
}

inline EventParam BoxBool(bool value) { return Box(value); }

inline EventParam BoxText(std::string value) { return Box(std::move(value)); }

template <class E>
EventParam BoxEnum(E value) {
    static_assert(std::is_enum_v<E>, "BoxEnum takes an enum value");
    return Box(value);
}

// A scene object or behaviour travels as a Ref, so a listener that keeps it sees it die.
template <class T>
EventParam BoxRef(T* object) {
    return Box(engine::Ref<T>(object));
}

template <class T>
const T* Unbox(const EventParam& param) {
    return param ? std::any_cast<T>(param.get()) : nullptr;
}

// The object a BoxRef carried, or null when absent, of another type, or destroyed since.
template <class T>
T* UnboxRef(const EventParam& param) {
    const engine::Ref<T>* ref = Unbox<engine::Ref<T>>(param);
    return ref ? ref->Get() : nullptr;
}

}  // namespace services
