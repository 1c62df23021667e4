// The board looks a level can be dressed in.
#pragma once

namespace core {

enum class ThemeType { Theme1 = 0, Theme2 = 1, Theme3 = 2 };

}  // namespace core
