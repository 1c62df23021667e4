// A painted picture as the art library hands it to a renderer or a PNG writer: the engine's
// Image (engine/draw/Image.h), under the name the painters use.
#pragma once

#include "engine/draw/Image.h"

namespace art {

using Image = engine::Image;

}  // namespace art
