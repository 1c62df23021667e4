// Headless mixer: plays nothing, but keeps each voice "playing" for its clip's length so that
// callers that ask whether a sound still plays get the same answers as with a real mixer.
#pragma once

#include <unordered_map>

#include "engine/audio/AudioMixer.h"

namespace engine {

class SilentMixer final : public AudioMixer {
public:
    VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void Advance(double unscaledDelta) override;
    size_t PlayingCount() const { return voices_.size(); }
    // Every voice started so far, for tests ("was HeroMove played?").
    const std::vector<std::string>& PlayedLog() const { return played_; }

private:
    struct Voice {
        double remaining;  // seconds; ignored when looping
        bool loop;
    };
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<std::string> played_;
    VoiceId next_ = 1;
};

}  // namespace engine
