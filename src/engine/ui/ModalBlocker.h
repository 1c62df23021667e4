// Makes its element modal: while it is active every press belongs to it, wherever it lands,
// unless a control drawn above it (its own children, later siblings, higher canvases) takes the
// press first. Nothing beneath it and nothing in the world sees the press. Result screens, the
// rate prompt and the ad stand-ins put one on their root (usually with a dimming Image and
// fillScreen). A Button on the same element gets the presses that land nowhere else.
#pragma once

#include "engine/scene/Behaviour.h"

namespace engine::ui {

class ModalBlocker final : public Behaviour {};

}  // namespace engine::ui
