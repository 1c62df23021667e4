// The mixer the window and the browser share: every voice an OpenAL source (OpenAL Soft on the
// desktop, emscripten's OpenAL over Web Audio in the browser). A short clip plays from one buffer
// made once per clip; a long one (music) from a few short buffers queued on its source and refilled
// from its stream as they play, so no whole track is ever held as samples.
//
// Contract: the platform makes one and opens it (or says it will: OpenSoon) before the first
// frame, then hands it to World::SetMixer (the World does not own it). Open opens the device on the spot (the browser);
// OpenInBackground opens it on a thread of its own and prepares the clips it is given there (the
// window), so that neither the device nor the sounds hold the main thread up. OpenSoon, before
// it, says the device is coming: the window calls OpenInBackground only once its first frame is
// shown, since the opening thread busy beside the start-up (the first music's level pass most of
// all) slowed the driver's making of its context and first frame. While it is coming or opening, a
// music voice (looping) asked for is kept and starts as soon as the device is ready, so the menu's
// music is heard from its start, while an effect is dropped: heard late, it would be heard out of
// step with what caused it. If no device opens the mixer stays silent and says why (Open's `why`, or
// the `failed` callback on the main thread). Clips are turned into sounds by `source` once per clip
// name and length and kept for the run. Advance, once per frame, refills the streams and hands back
// the sources of voices that have ended. Everything but the background opening runs on the main
// thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "platform/shared/SampleStream.h"

namespace platform {

class OpenAlMixer final : public engine::AudioMixer {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr size_t kMaxVoices = 32;
    // A stream keeps this many buffers of this many samples queued, about a second and a half
    // ahead, so frames held up by a scene load or a busy machine (the first frames of a start
    // most of all) do not run it dry.
    static constexpr size_t kStreamBuffers = 16;
    static constexpr size_t kStreamChunk = 4096;

    using SampleSource = std::function<ClipSound(const engine::AudioClip& clip, int sampleRate)>;

    explicit OpenAlMixer(SampleSource source);
    ~OpenAlMixer() override;
    OpenAlMixer(const OpenAlMixer&) = delete;
    OpenAlMixer& operator=(const OpenAlMixer&) = delete;

    // Opens the default output device now. False with `why` set when there is none.
    bool Open(std::string* why);
    // The device will be opened by OpenInBackground, later: until then voices are kept or dropped
    // as while it opens. Call at most once, before OpenInBackground, instead of Open.
    void OpenSoon();
    // Opens the default output device on a thread of its own and there makes the sounds of
    // `preload`, in order. `failed` hears why when no device opens. Call once, instead of Open.
    void OpenInBackground(std::vector<engine::AudioClip> preload, std::function<void(const std::string& why)> failed);
    // Stops making sounds ahead, waits for the opening thread and, if no device opened, says so
    // through `failed` (a run too short to have heard it from Advance); after OpenSoon with no
    // OpenInBackground yet, it only drops the voices kept. Called by the front end when its loop
    // has ended; the destructor only waits.
    void Close();
    // True once the device is open and ready to sound.
    bool Ready() const { return state_ == State::Ready; }

    engine::VoiceId Play(const engine::AudioClip& clip, float volume, float pitch, bool loop) override;
    void Stop(engine::VoiceId voice) override;
    bool IsPlaying(engine::VoiceId voice) const override;
    void SetVolume(engine::VoiceId voice, float volume) override;
    void Advance(double unscaledDelta) override;

private:
    enum class State { Closed, Coming, Opening, Ready, Failed };  // Coming: OpenSoon, not opening yet

    // A clip as the device plays it: a buffer, or the maker of its streams.
    struct Prepared {
        unsigned buffer = 0;
        std::function<std::unique_ptr<SampleStream>()> stream;
        long long length = 0;  // samples
    };
    struct Voice {
        engine::VoiceId id = 0;
        unsigned source = 0;
        bool loop = false;
        std::unique_ptr<SampleStream> stream;  // null for a voice playing one buffer
        std::vector<unsigned> buffers;         // a stream's own buffers
        long long left = 0;                    // a stream that does not loop: samples still to queue
    };
    struct Waiting {
        engine::VoiceId id;
        engine::AudioClip clip;
        float volume, pitch;
        bool loop;
    };

    bool OpenDevice(std::string* why);
    void FinishOpening();
    const Prepared& Prepare(const engine::AudioClip& clip);
    unsigned MakeBuffer(const float* samples, size_t count, int rate);
    bool Fill(Voice& voice, unsigned buffer);
    bool Start(engine::VoiceId id, const engine::AudioClip& clip, float volume, float pitch, bool loop);
    void Release(Voice& voice);
    void Refill(Voice& voice);
    const Voice* Find(engine::VoiceId id) const;

    SampleSource source_;
    State state_ = State::Closed;  // the main thread's view
    std::thread opener_;
    std::atomic<bool> openerDone_{false};
    std::atomic<bool> closing_{false};  // a mixer going away stops preparing what it will not play
    std::string openError_;  // written by the opener before it says it is done
    std::function<void(const std::string&)> failed_;
    void* device_ = nullptr;
    void* context_ = nullptr;
    std::unordered_map<std::string, Prepared> clips_;
    std::vector<Voice> voices_;
    std::vector<Waiting> waiting_;
    std::vector<unsigned> idleSources_;
    std::vector<float> chunk_;
    engine::VoiceId nextVoice_ = 1;
    int floatFormat_ = 0;  // AL_FORMAT_MONO_FLOAT32 where the library has it
};

}  // namespace platform
