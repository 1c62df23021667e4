// Initial values of the process-wide settings.
#include "progress/Config.h"

namespace progress {

thread_local int Config::LevelSelect = 0;
thread_local int Config::CoinVsZeus = 0;
thread_local bool Config::ShowBattleZeus = false;

void Config::Reset() {
    LevelSelect = 0;
    CoinVsZeus = 0;
    ShowBattleZeus = false;
}

}  // namespace progress
