// Initial values of the process-wide settings.
#include "progress/Config.h"

namespace progress {

int Config::LevelSelect = 0;
int Config::CoinVsZeus = 0;
bool Config::ShowBattleZeus = false;

void Config::Reset() {
    LevelSelect = 0;
    CoinVsZeus = 0;
    ShowBattleZeus = false;
}

}  // namespace progress
