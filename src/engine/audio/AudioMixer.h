// The mixer the audio sources play through: the desktop platform's real one, or a silent one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Sound data as the mixer needs it: a name, a length in seconds and, for real mixers, samples.
struct AudioClip {
    std::string name;
    float lengthSeconds = 0;
    int sampleRate = 0;
    std::shared_ptr<const std::vector<float>> samples;  // mono, -1..1; may be empty headless
};

using VoiceId = std::uint64_t;  // 0 is no voice

class AudioMixer {
public:
    virtual ~AudioMixer() = default;
    virtual VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Called once per frame with the frame's real duration (a real mixer may ignore it).
    virtual void Advance(double unscaledDelta) = 0;
};

}  // namespace engine
