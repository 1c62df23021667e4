// Music and effects by AudioType, gated by the player's two switches.
#include "services/AudioManager.h"

#include "engine/data/Json.h"
#include "engine/scene/HappeningLog.h"
#include "engine/store/PreferenceStore.h"
#include "engine/scene/World.h"
#include "progress/StringDefine.h"

namespace services {

thread_local AudioManager* AudioManager::instance = nullptr;

void AudioManager::OnCreate() {
    if (instance && instance != this && instance->OwnerPtr() != OwnerPtr()) {
        // The first manager of the run stays; this one came with a scene loaded again.
        Owner().Destroy();
        return;
    }
    instance = this;
    Owner().DontDestroyOnLoad();
}

void AudioManager::OnEnable() {
    // A duplicate is on its way out: its sources would never be played.
    if (instance != this) return;
    for (Sound& sound : sounds) {
        // Made once: becoming active again must not layer a second set of sources.
        if (sound.source) continue;
        engine::AudioSource* source = Owner().AddBehaviour<engine::AudioSource>();
        source->playOnAwake = false;
        source->clip = sound.clip;
        source->volume = sound.volume;
        source->pitch = sound.pitch;
        source->loop = sound.loop;
        sound.source = source;
    }
}

void AudioManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

Sound* AudioManager::FirstEntry(AudioType st) {
    for (Sound& sound : sounds)
        if (sound.audioType == st) return &sound;
    return nullptr;
}

void AudioManager::Play(AudioType st) {
    Sound* sound = FirstEntry(st);
    if (!sound) return;
    engine::AudioSource* source = sound->source.Get();
    // A sound is never restarted nor layered over itself.
    if (!source || source->IsPlaying()) return;
    source->Play();
    Report(*sound, true);
}

void AudioManager::Report(const Sound& sound, bool playing) const {
    // What a script hears: every sound started, and the music stopped.
    engine::HappeningLog& log = GetWorld().Happenings();
    if (!log.Wanted()) return;
    engine::JsonValue fields = engine::JsonValue::MakeObject();
    fields.Set("name", engine::JsonValue::MakeString(AudioTypeName(sound.audioType)));
    fields.Set("music", engine::JsonValue::MakeBool(sound.loop));
    fields.Set("playing", engine::JsonValue::MakeBool(playing));
    log.Post("sound", fields);
}

void AudioManager::Stop(AudioType st) {
    Sound* sound = FirstEntry(st);
    if (sound && sound->source) sound->source->Stop();
}

bool AudioManager::SwitchOn(const std::string& key) const { return GetWorld().Prefs().GetInt(key, 1) == 1; }

void AudioManager::PlaySound(AudioType soundType) {
    if (SwitchOn(progress::StringDefine::Sound)) Play(soundType);
}

void AudioManager::PlayMusicMenu() {
    if (SwitchOn(progress::StringDefine::Music)) Play(AudioType::MenuMusic1);
}

void AudioManager::PlayMusicInGame() {
    if (SwitchOn(progress::StringDefine::Music)) Play(AudioType::GameMusic1);
}

void AudioManager::StopMusic() {
    for (Sound& sound : sounds)
        if (sound.loop && sound.source && sound.source->IsPlaying()) {
            sound.source->Stop();
            Report(sound, false);
        }
}

void AudioManager::StopSounds() {
    for (Sound& sound : sounds)
        if (!sound.loop && sound.source) sound.source->Stop();
}

void AudioManager::StopAll() {
    for (Sound& sound : sounds)
        if (sound.source) sound.source->Stop();
}

}  // namespace services
