// Values of the shared preference keys and the menu scene's name.
#include "progress/StringDefine.h"

namespace progress {

const std::string StringDefine::CurrentLevel = "CurrentLevel";
const std::string StringDefine::Music = "Music";
const std::string StringDefine::Sound = "Sound";
const std::string StringDefine::Coin = "Coin";
const std::string StringDefine::PlayerHeroSkin = "PlayerHeroSkin";
const std::string StringDefine::MenuScene = "Menu";
const std::string StringDefine::TutComplete1 = "TutComplete1";
const std::string StringDefine::TutComplete2 = "TutComplete2";
const std::string StringDefine::TutComplete3 = "TutComplete3";

}  // namespace progress
