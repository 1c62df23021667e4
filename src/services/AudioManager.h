// The one place that plays music and sound effects; every other class asks for a sound by AudioType.
//
// A run-long singleton authored into the scenes: the first manager created becomes `instance` and
// keeps its scene object across scene loads; a manager in a scene loaded later destroys its own
// scene object at creation. The scene builder fills `sounds` before the created moment. When the
// manager becomes active it adds one AudioSource per entry to its own scene object, once; nothing
// is made on demand afterwards. The "Sound" and "Music" switches are read from the preference
// store at every request, so a change in the settings counts from the next request on. Main
// thread only; callers check `instance` for null only where a scene may lack a manager.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "services/AudioType.h"
#include "services/Sound.h"

namespace services {

class AudioManager : public engine::Behaviour {
public:
    static thread_local AudioManager* instance;

    // Array order decides which entry answers a type when several share it.
    std::vector<Sound> sounds;

    // An effect, when the "Sound" switch is on.
    void PlaySound(AudioType soundType);
    // The first menu track, when the "Music" switch is on.
    void PlayMusicMenu();
    // The first game track, when the "Music" switch is on.
    void PlayMusicInGame();
    // Stops every looping entry (the music), leaving effects alone.
    void StopMusic();
    // Stops every effect sounding now (the entries that do not loop), leaving the music alone:
    // the sound switch turned off silences at once what is already playing.
    void StopSounds();
    // Stops every entry.
    void StopAll();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Play(AudioType st);
    // Nothing in the game stops a single sound; kept for symmetry with Play.
    void Stop(AudioType st);
    Sound* FirstEntry(AudioType st);
    bool SwitchOn(const std::string& key) const;
    // Posts a "sound" happening: the entry's type, whether it is music, and started or stopped.
    void Report(const Sound& sound, bool playing) const;
};

}  // namespace services
