// A sound emitter on a scene object, played through World::Mixer() (the platform's mixer, or the
// silent one headless).
//
// One main voice (Play / Stop / loop) and any number of one-shots layered on top. Volume, pitch
// and mute are read when a voice starts; volume and mute changes made later reach the playing
// voices at the next frame. Becoming inactive, disabled or destroyed stops every voice; with
// `playOnAwake` the clip starts each time the source becomes active and enabled.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class AudioSource final : public Behaviour {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;

    // Restarts the main voice with `clip`. Without a clip, or on an inactive or disabled source,
    // nothing plays (the latter is logged).
    void Play();
    // Stops the main voice and the one-shots.
    void Stop();
    // Plays `oneShot` once at volume * volumeScale, leaving the main voice alone.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1);
    // True while the main voice or any one-shot still plays.
    bool IsPlaying() const;

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float EffectiveVolume() const { return mute ? 0.0f : volume; }
    bool CanPlay(const char* what) const;
    void PruneOneShots();

    VoiceId main_ = 0;
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    std::vector<OneShot> oneShots_;
    float appliedVolume_ = 1;  // the effective volume the voices were last given
};

}  // namespace engine
