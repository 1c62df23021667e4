// Clip samples synthesised from the sound list's descriptions, the slow ones ahead of need.
#include "app/desktop/SoundBank.h"

#include "art/Synthesize.h"
#include "services/SoundList.h"

namespace desktop {

SoundBank::~SoundBank() {
    if (worker_.valid()) worker_.wait();
}

SoundBank SoundBank::Load(const engine::Resources& resources, std::string* error) {
    SoundBank bank;
    const services::SoundListResult list = services::SoundList::Load(resources);
    if (!list.ok()) {
        if (error) *error = list.error;
        return bank;
    }
    for (const services::SoundListEntry& e : list.entries) {
        if (!e.sound.clip) continue;
        bank.synthByClip_.emplace(e.sound.clip->name, e.synth);
        bank.clipByType_.emplace(e.sound.audioType, e.sound.clip->name);
        bank.lengthByClip_.emplace(e.sound.clip->name, e.sound.clip->lengthSeconds);
    }
    return bank;
}

void SoundBank::Warm(const std::vector<services::AudioType>& types, int sampleRate) {
    if (warmed_) return;
    // What to make, copied: the worker reads nothing of the bank but the shared Warmed.
    struct Job {
        std::string clip, synth;
        float lengthSeconds;
    };
    std::vector<Job> jobs;
    for (services::AudioType type : types) {
        const auto clip = clipByType_.find(type);
        if (clip == clipByType_.end()) continue;
        const std::string& synth = synthByClip_[clip->second];
        const float length = lengthByClip_[clip->second];
        if (synth.empty() || length <= 0) continue;
        jobs.push_back({clip->second, synth, length});
    }
    warmed_ = std::make_unique<Warmed>();
    warmed_->sampleRate = sampleRate;
    for (const Job& job : jobs) warmed_->waiting.insert(job.clip);
    if (jobs.empty()) return;
    Warmed* shared = warmed_.get();
    worker_ = std::async(std::launch::async, [shared, jobs = std::move(jobs), sampleRate] {
        for (const Job& job : jobs) {
            std::vector<float> samples;
            try {
                samples = art::Synthesize(job.synth, job.lengthSeconds, sampleRate);
            } catch (...) {
                // Out of memory: Samples makes it on the spot, or plays nothing; it never waits forever.
            }
            const std::lock_guard<std::mutex> lock(shared->mutex);
            shared->samples[job.clip] = std::move(samples);
            shared->waiting.erase(job.clip);
            shared->made.notify_all();
        }
    });
}

std::vector<float> SoundBank::Samples(const engine::AudioClip& clip, int sampleRate) {
    const auto found = synthByClip_.find(clip.name);
    if (found == synthByClip_.end() || found->second.empty() || clip.lengthSeconds <= 0) return {};
    // A warmed clip is made with the list's length; a clip asked for with another is made anew.
    if (warmed_ && warmed_->sampleRate == sampleRate && lengthByClip_[clip.name] == clip.lengthSeconds) {
        std::unique_lock<std::mutex> lock(warmed_->mutex);
        warmed_->made.wait(lock, [&] { return warmed_->waiting.count(clip.name) == 0; });
        const auto made = warmed_->samples.find(clip.name);
        if (made != warmed_->samples.end()) {
            std::vector<float> samples = std::move(made->second);
            warmed_->samples.erase(made);
            return samples;
        }
    }
    return art::Synthesize(found->second, clip.lengthSeconds, sampleRate);
}

}  // namespace desktop
