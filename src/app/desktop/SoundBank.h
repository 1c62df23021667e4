// The sounds of the game: the sound list describes each clip with a synth text, and the mixer
// asks here for each clip's sound the first time it plays (or while it opens, ahead of need).
// Music is handed over as a stream made as it plays, never as a whole track of samples.
//
// Synthesising a music loop, or finding its level, takes a tenth of a second or more, far longer
// than a frame, so the front end Warms the clips it knows will play soon: what Sound needs of each
// (a music's level, any other sound's samples) is made on one worker thread, in the order given,
// and Samples and Sound hand it over (waiting for one still being made) instead of making it on
// the spot. Anything not warmed is made when asked for.
//
// Contract: built once by the desktop front end from content/sounds.json (the same list the game
// scene's audio manager plays from), before the mixer opens. Warm, Samples and Sound are called
// from one thread at a time (the main thread, or the mixer's opening thread before the main thread
// uses the bank); the worker only touches the warmed clips. A clip the list does not describe gives
// no samples (the mixer then plays nothing for it). The destructor waits for the worker.
#pragma once

#include <condition_variable>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "platform/shared/SampleStream.h"
#include "services/AudioType.h"

namespace engine {
class Resources;
}

namespace desktop {

class SoundBank {
public:
    SoundBank() = default;
    ~SoundBank();
    SoundBank(SoundBank&&) = default;
    SoundBank& operator=(SoundBank&&) = delete;
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // Reads the list; an unreadable list leaves the bank empty (the game scene, reading the same
    // list, logs why).
    static SoundBank Load(const engine::Resources& resources);

    // Starts making what Sound needs of these sounds at `sampleRate` (a music's level, any other
    // sound's samples), in this order, on a worker. Sounds the list lacks are skipped. Call at most
    // once.
    void Warm(const std::vector<services::AudioType>& types, int sampleRate);

    // The clip's samples at `sampleRate`: the warmed ones if made at that rate (handed over, not
    // kept), else made now (a warmed music's samples are always made now: warming keeps its level).
    std::vector<float> Samples(const engine::AudioClip& clip, int sampleRate);
    size_t Size() const { return clips_.size(); }

    // What the mixer plays the clip from at `sampleRate`: music (a description of looping
    // phrases) as a stream from the loop's start, levelled as the loop made whole is; anything
    // else as Samples gives it. A music clip's level is found the first time it is asked for (a
    // pass as long as making the loop, keeping nothing; the warmed one if warmed) and kept.
    platform::ClipSound Sound(const engine::AudioClip& clip, int sampleRate);

    // The listed clips of these sounds, in this order (for the mixer to make ahead of need).
    std::vector<engine::AudioClip> Clips(const std::vector<services::AudioType>& types) const;

private:
    // What the worker shares with the main thread.
    struct Warmed {
        std::mutex mutex;
        std::condition_variable made;
        std::set<std::string> waiting;                      // queued or being made
        std::map<std::string, std::vector<float>> samples;  // made, not yet asked for
        std::map<std::string, double> levels;               // music: its level, found, not yet asked for
        int sampleRate = 0;
    };

    // A clip as the list describes it.
    // The warmed level of a music clip at `sampleRate` (waiting for it if still being found),
    // handed over; nothing if it was not warmed so.
    std::optional<double> WarmedLevel(const engine::AudioClip& clip, int sampleRate);

    struct Described {
        std::string synth;
        float lengthSeconds = 0;
    };

    std::map<std::string, Described> clips_;  // by clip name
    std::map<services::AudioType, std::string> clipByType_;
    std::map<std::string, double> musicGains_;  // by clip name, length and rate
    std::unique_ptr<Warmed> warmed_;
    std::future<void> worker_;
};

}  // namespace desktop
