// Reads the game's sound list (content/sounds.json) into Sound entries for the AudioManager.
//
// Called by the scene builders once per scene build (or once per run, keeping the result); the
// result owns nothing of the World. Entries keep their authored order, which decides which entry
// answers a type when several share it. Each clip carries its length in seconds (what the silent
// mixer plays for) and a synth description the desktop build turns into samples. A bad file gives
// no entries and an error in words naming the file, the entry and the field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Resources.h"
#include "engine/data/Result.h"
#include "services/Sound.h"

namespace services {

struct SoundListEntry {
    Sound sound;
    std::string synth;  // how the desktop build synthesises the clip, e.g. "square 880 decay 0.12"
};

class SoundList {
public:
    static constexpr const char* kDefaultPath = "sounds.json";
    static constexpr size_t kMaxEntries = 256;
    static constexpr float kMaxClipSeconds = 600;

    std::vector<SoundListEntry> entries;
    // The entries as the manager's `sounds` field takes them.
    std::vector<Sound> Sounds() const;

    // `source` names the file in error texts.
    static engine::Result<SoundList> Parse(std::string_view json, const std::string& source = kDefaultPath);
    static engine::Result<SoundList> Load(const engine::Resources& resources, const std::string& path = kDefaultPath);
};

}  // namespace services
