// Audio source voices over the world's mixer.
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <string>

#include "engine/data/Log.h"
#include "engine/scene/World.h"

namespace engine {

// Turns the source's clip, volume and pitch into voices on the world's mixer and keeps their ids.
// Play replaces the one voice in main_, PlayOneShot adds to oneShots_, and OnUpdate sends a
// changed effective volume to both. An id of 0 in main_ means no main voice, so it is tested
// before the mixer is called.
bool AudioSource::CanPlay(const char* what) const {
    if (IsActiveAndEnabled()) return true;
    Log::Warning(std::string(what) + " ignored: the audio source on " + Name() + " is not active and enabled");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    AudioMixer& mixer = GetWorld().Mixer();
    if (main_) mixer.Stop(main_);
    // Cleared before the clip test, so that Play without a clip does not leave the id of the
    // stopped voice behind.
    main_ = 0;
    if (!clip) return;
    appliedVolume_ = EffectiveVolume();
    main_ = mixer.Play(*clip, appliedVolume_, pitch, loop);
}

void AudioSource::Stop() {
    AudioMixer& mixer = GetWorld().Mixer();
    if (main_) mixer.Stop(main_);
    main_ = 0;
    for (const OneShot& s : oneShots_) mixer.Stop(s.voice);
    oneShots_.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !CanPlay("PlayOneShot")) return;
    // OnUpdate prunes only when the volume changes, so pruning here keeps ended voices from piling
    // up under a steady volume.
    PruneOneShots();
    const VoiceId v = GetWorld().Mixer().Play(*oneShot, EffectiveVolume() * volumeScale, pitch, false);
    // The scale is kept for later volume changes: volume 0.5 with scale 0.4 starts at 0.2, and
    // raising the volume to 1 gives 0.4.
    if (v) oneShots_.push_back({v, volumeScale});
}

bool AudioSource::IsPlaying() const {
    const AudioMixer& mixer = OwnerPtr()->GetWorld().Mixer();
    if (main_ && mixer.IsPlaying(main_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [&mixer](const OneShot& s) { return mixer.IsPlaying(s.voice); });
}

void AudioSource::PruneOneShots() {
    const AudioMixer& mixer = GetWorld().Mixer();
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [&mixer](const OneShot& s) { return !mixer.IsPlaying(s.voice); }),
                    oneShots_.end());
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnUpdate() {
    const float want = EffectiveVolume();
    if (want == appliedVolume_) return;
    appliedVolume_ = want;
    AudioMixer& mixer = GetWorld().Mixer();
    if (main_) mixer.SetVolume(main_, want);
    PruneOneShots();
    for (const OneShot& s : oneShots_) mixer.SetVolume(s.voice, want * s.scale);
}

void AudioSource::OnDisable() { Stop(); }

// After OnDisable has run, this second Stop finds no ids and makes no mixer calls.
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
