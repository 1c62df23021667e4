// Headless mixer bookkeeping.
#include "engine/audio/SilentMixer.h"

#include <vector>

namespace engine {

// Keeps a map of live voices: Play enters one with its length in real seconds, Advance counts it
// down and erases it at zero, and a voice counts as playing while its id is in the map.
VoiceId SilentMixer::Play(const AudioClip& clip, float, float pitch, bool loop) {
    const VoiceId id = next_++;
    // Pitch 2 makes a 3 s clip last 1.5 s; the floor of 0.01 keeps a zero or negative pitch out of
    // the division.
    const double rate = pitch > 0.01f ? pitch : 0.01;
    voices_[id] = Voice{clip.lengthSeconds / rate, loop};
    played_.push_back(clip.name);
    return id;
}

void SilentMixer::Stop(VoiceId voice) { voices_.erase(voice); }

bool SilentMixer::IsPlaying(VoiceId voice) const { return voices_.count(voice) != 0; }

void SilentMixer::SetVolume(VoiceId, float) {}

void SilentMixer::Advance(double unscaledDelta) {
    std::vector<VoiceId> ended;
    for (auto& [id, v] : voices_) {
        if (v.loop) continue;
        v.remaining -= unscaledDelta;
        if (v.remaining <= 0) ended.push_back(id);
    }
    // Erased after the loop, since erasing inside it would invalidate the iterator in use.
    for (VoiceId id : ended) voices_.erase(id);
}

}  // namespace engine
