// Clips everything under its element to the element's rect, for drawing and for the pointer:
// a scroll view's viewport carries one, so list items scrolled out of it are neither seen nor hit.
#pragma once

#include "engine/scene/Behaviour.h"

namespace engine::ui {

class RectMask final : public Behaviour {};

}  // namespace engine::ui
