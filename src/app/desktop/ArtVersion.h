// What the window's painted pictures depend on besides their requests, as one word: the build of
// this program (its GNU build ID, or its size and time where it has none) and the name, size and
// time of every content file (a figure's portrait is painted from its skeleton file). Pictures
// kept between runs (platform::PictureCache) are good only for the same word.
#pragma once

#include <string>

namespace desktop {

// Empty when the program cannot tell its own build: then nothing should be kept.
std::string ArtVersion(const std::string& contentRoot);

}  // namespace desktop
