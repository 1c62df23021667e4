// The samples of the game's sounds: the sound list describes each clip with a synth text, and the
// desktop mixer asks here for the samples the first time a clip plays.
//
// Contract: built once by the desktop front end from content/sounds.json (the same list the game
// scene's audio manager plays from), before the mixer opens; read on the main thread only. A
// clip the list does not describe gives no samples (the mixer then plays nothing for it).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/AudioMixer.h"

namespace engine {
class Resources;
}

namespace desktop {

class SoundBank {
public:
    // Reads the list; an unreadable list leaves the bank empty and says why in `error`.
    static SoundBank Load(const engine::Resources& resources, std::string* error = nullptr);

    std::vector<float> Samples(const engine::AudioClip& clip, int sampleRate) const;
    size_t Size() const { return synthByClip_.size(); }

private:
    std::map<std::string, std::string> synthByClip_;
};

}  // namespace desktop
