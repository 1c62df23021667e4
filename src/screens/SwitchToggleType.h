// Which setting a switch of the settings screen stands for.
#pragma once

namespace screens {

enum class SwitchToggleType { None = 0, Sound = 1, Music = 2 };

}  // namespace screens
