// One entry of the audio manager's sound list: which sound it answers to, its clip and how it plays.
//
// Authored data (the scene builder fills it from content/sounds.json); `source` is made by the
// AudioManager when it becomes active and belongs to the manager's scene object.
#pragma once

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"
#include "services/AudioType.h"

namespace services {

struct Sound {
    AudioType audioType = AudioType::ClickCommon;
    std::shared_ptr<const engine::AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    // A looping entry counts as music: StopMusic stops exactly these.
    bool loop = false;
    engine::Ref<engine::AudioSource> source;
};

}  // namespace services
