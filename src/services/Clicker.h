// The click sound of a button: plays ClickCommon whenever the button on its object is clicked.
//
// Contract: on the object of a Button (the screens' ScreenKit adds one to every button it makes).
// It listens from its created moment; a pooled button whose listeners are all removed and bound
// again needs its Clicker's Bind() called again.
#pragma once

#include "engine/scene/Behaviour.h"

namespace services {

class Clicker final : public engine::Behaviour {
public:
    void Bind();
    void OnPointerClick();

protected:
    void OnCreate() override { Bind(); }
};

}  // namespace services
