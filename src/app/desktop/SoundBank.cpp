// Clip samples synthesised from the sound list's descriptions.
#include "app/desktop/SoundBank.h"

#include "art/Synthesize.h"
#include "services/SoundList.h"

namespace desktop {

SoundBank SoundBank::Load(const engine::Resources& resources, std::string* error) {
    SoundBank bank;
    const services::SoundListResult list = services::SoundList::Load(resources);
    if (!list.ok()) {
        if (error) *error = list.error;
        return bank;
    }
    for (const services::SoundListEntry& e : list.entries)
        if (e.sound.clip) bank.synthByClip_.emplace(e.sound.clip->name, e.synth);
    return bank;
}

std::vector<float> SoundBank::Samples(const engine::AudioClip& clip, int sampleRate) const {
    const auto found = synthByClip_.find(clip.name);
    if (found == synthByClip_.end() || found->second.empty() || clip.lengthSeconds <= 0) return {};
    return art::Synthesize(found->second, clip.lengthSeconds, sampleRate);
}

}  // namespace desktop
