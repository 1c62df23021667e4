// The options of `quillmere`, the desktop game, parsed from its command line.
//
//   quillmere [--level N] [--level-file PATH] [--window WxH] [--fullscreen] [--mute] [--log]
//             [--frames N] [--screenshot PATH] [--script "STEPS"] [--stats] [--gallery] [--draw-layers]
//             [--draw-whole]
//
// --level-file plays the Tiled map at PATH (.tmx or .tmj) whatever level would come next (as
// level N when --level is also given, level 1 otherwise), and leaves the stored progress alone;
// --frames ends the run after N frames; --screenshot writes the last frame as a PNG (after 60
// frames when --frames is not given); --script plays timed pointer steps and screenshots (see
// DesktopScript.h) at a fixed 60 Hz step; --stats prints the run's start-up, memory and idle CPU
// figures as one JSON line when it ends; --draw-layers draws the backdrop layer by layer every frame
// instead of composing it once (the same pixels, at a higher cost: to compare against); --draw-whole
// repaints the whole window every frame instead of only what changed (the same pixels again).
#pragma once

#include <string>
#include <vector>

#include "engine/data/Result.h"

namespace desktop {

struct DesktopOptions {
    int level = 0;  // 0: the stored progress
    std::string levelFile;
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool mute = false;
    bool log = false;
    long frames = -1;
    std::string screenshot;
    std::string script;
    bool stats = false;
    bool gallery = false;  // open the UI gallery instead of the game
    bool drawLayers = false;
    bool drawWhole = false;
    bool help = false;
};

engine::Result<DesktopOptions> ParseDesktopOptions(const std::vector<std::string>& args);
const char* DesktopUsage();

}  // namespace desktop
