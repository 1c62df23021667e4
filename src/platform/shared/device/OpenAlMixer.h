// The mixer the window and the browser share: every voice an OpenAL source (OpenAL Soft on the
// desktop, emscripten's OpenAL over Web Audio in the browser) playing a buffer made from its clip.
//
// Contract: the platform makes one, calls Open before the first frame and, when Open succeeds,
// hands it to World::SetMixer (the World does not own it); on failure it keeps the silent mixer
// and logs why. Clips without samples (the sound list only describes them) are turned into
// samples by `samples` once per clip name and kept as buffers for the run. Advance, once per frame,
// hands back the sources of voices that have ended. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace platform {

class OpenAlMixer final : public engine::AudioMixer {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr size_t kMaxVoices = 32;

    using SampleSource = std::function<std::vector<float>(const engine::AudioClip& clip, int sampleRate)>;

    explicit OpenAlMixer(SampleSource samples);
    ~OpenAlMixer() override;
    OpenAlMixer(const OpenAlMixer&) = delete;
    OpenAlMixer& operator=(const OpenAlMixer&) = delete;

    // Opens the default output device. False with `why` set when there is none.
    bool Open(std::string* why);

    engine::VoiceId Play(const engine::AudioClip& clip, float volume, float pitch, bool loop) override;
    void Stop(engine::VoiceId voice) override;
    bool IsPlaying(engine::VoiceId voice) const override;
    void SetVolume(engine::VoiceId voice, float volume) override;
    void Advance(double unscaledDelta) override;

private:
    struct Voice {
        engine::VoiceId id = 0;
        unsigned source = 0;
    };

    unsigned BufferFor(const engine::AudioClip& clip);
    const Voice* Find(engine::VoiceId id) const;

    SampleSource samples_;
    void* device_ = nullptr;
    void* context_ = nullptr;
    std::unordered_map<std::string, unsigned> buffers_;
    std::vector<Voice> voices_;
    std::vector<unsigned> idleSources_;
    engine::VoiceId nextVoice_ = 1;
    int floatFormat_ = 0;  // AL_FORMAT_MONO_FLOAT32 where the library has it
};

}  // namespace platform
