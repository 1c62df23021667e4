// The preference keys the game shares between classes, and the menu scene's name.
//
// Keys used by one class only ("RateScreen", the "Ad_" prefix, "FirstLogin") are written where
// they are used, not here.
#pragma once

#include <string>

namespace progress {

class StringDefine {
public:
    static const std::string CurrentLevel;
    static const std::string Music;
    static const std::string Sound;
    static const std::string Coin;
    static const std::string PlayerHeroSkin;
    static const std::string MenuScene;
    static const std::string TutComplete1;
    static const std::string TutComplete2;
    static const std::string TutComplete3;
};

}  // namespace progress
