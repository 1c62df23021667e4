// Clip samples synthesised from the sound list's descriptions, the slow ones ahead of need.
#include "app/desktop/SoundBank.h"

#include <optional>

#include "art/MusicStream.h"
#include "art/Synthesize.h"
#include "services/SoundList.h"

namespace desktop {

namespace {

// Turns the sound list's synth texts into what the mixer plays: a stream for music, a block of
// samples for other sounds. Load fills the lookup maps, Warm may then start a worker that makes
// chosen clips early, and Sound picks the form, taking warmed results where they fit. The worker
// and the callers meet in the Warmed object: its mutex guards the results, and its waiting set
// tells a caller whether to wait. Warmed results are moved out when taken, while music levels are
// then kept in the bank by clip name, length and rate.
class MusicSamples final : public platform::SampleStream {
public:
    explicit MusicSamples(std::unique_ptr<art::MusicStream> music) : music_(std::move(music)) {}
    void Read(float* out, size_t count) override { music_->Read(out, count); }

private:
    std::unique_ptr<art::MusicStream> music_;
};

}  // namespace

// The worker writes through a raw pointer to the Warmed object, so it must finish before the
// members go. A bank that started no worker has no valid future to wait on.
SoundBank::~SoundBank() {
    if (worker_.valid()) worker_.wait();
}

SoundBank SoundBank::Load(const engine::Resources& resources) {
    SoundBank bank;
    const engine::Result<services::SoundList> list = services::SoundList::Load(resources);
    if (!list) return bank;
    for (const services::SoundListEntry& e : list->entries) {
        if (!e.sound.clip) continue;
        // emplace keeps the first entry, so a later one with the same clip name or audio type does
        // not replace it.
        bank.clips_.emplace(e.sound.clip->name, Described{e.synth, e.sound.clip->lengthSeconds});
        bank.clipByType_.emplace(e.sound.audioType, e.sound.clip->name);
    }
    return bank;
}

void SoundBank::Warm(const std::vector<services::AudioType>& types, int sampleRate) {
    // The object's presence is the mark, so even a first call that found nothing to make blocks a
    // second one.
    if (warmed_) return;
    // What to make, copied: the worker reads nothing of the bank but the shared Warmed.
    struct Job {
        std::string clip, synth;
        float lengthSeconds;
    };
    std::vector<Job> jobs;
    for (services::AudioType type : types) {
        const auto name = clipByType_.find(type);
        if (name == clipByType_.end()) continue;
        // at cannot fail here: Load puts a clip's name into both maps together.
        const Described& clip = clips_.at(name->second);
        if (clip.synth.empty() || clip.lengthSeconds <= 0) continue;
        jobs.push_back({name->second, clip.synth, clip.lengthSeconds});
    }
    warmed_ = std::make_unique<Warmed>();
    warmed_->sampleRate = sampleRate;
    // Filled before the worker starts, so a request made right after Warm finds the clip waiting
    // and does not make it twice.
    for (const Job& job : jobs) warmed_->waiting.insert(job.clip);
    if (jobs.empty()) return;
    // Points at the heap object, not at the bank, so moving the bank leaves it valid.
    Warmed* shared = warmed_.get();
    // The async policy matters: a deferred task would not run until someone waited on the future,
    // while Samples waits on the condition variable and would hang.
    worker_ = std::async(std::launch::async, [shared, jobs = std::move(jobs), sampleRate] {
        for (const Job& job : jobs) {
            // Declared outside the try so that after a failure the code below still runs, removes
            // the clip from the waiting set and wakes the callers.
            std::optional<double> level;
            std::vector<float> samples;
            try {
                // Music plays as a stream and needs only its level; anything else, its samples.
                level = art::MusicStream::LoopGain(job.synth, job.lengthSeconds, sampleRate);
                if (!level) samples = art::Synthesize(job.synth, job.lengthSeconds, sampleRate);
            } catch (...) {
                // Out of memory: Samples makes it on the spot, or plays nothing; it never waits forever.
            }
            // The lock covers the hand-over and not the synthesis, so finished clips can be taken
            // while the next is being made.
            const std::lock_guard<std::mutex> lock(shared->mutex);
            if (level) shared->levels[job.clip] = *level;
            else shared->samples[job.clip] = std::move(samples);
            shared->waiting.erase(job.clip);
            shared->made.notify_all();
        }
    });
}

std::vector<float> SoundBank::Samples(const engine::AudioClip& clip, int sampleRate) {
    const auto found = clips_.find(clip.name);
    if (found == clips_.end() || found->second.synth.empty() || clip.lengthSeconds <= 0) return {};
    // A warmed clip is made with the list's length; a clip asked for with another is made anew.
    if (warmed_ && warmed_->sampleRate == sampleRate && found->second.lengthSeconds == clip.lengthSeconds) {
        std::unique_lock<std::mutex> lock(warmed_->mutex);
        // A clip that was never queued has a count of 0 and passes at once.
        warmed_->made.wait(lock, [&] { return warmed_->waiting.count(clip.name) == 0; });
        const auto made = warmed_->samples.find(clip.name);
        if (made != warmed_->samples.end()) {
            std::vector<float> samples = std::move(made->second);
            // Once taken the entry is gone, so a second request for the same clip falls through to
            // Synthesize.
            warmed_->samples.erase(made);
            return samples;
        }
    }
    return art::Synthesize(found->second.synth, clip.lengthSeconds, sampleRate);
}

std::optional<double> SoundBank::WarmedLevel(const engine::AudioClip& clip, int sampleRate) {
    const auto found = clips_.find(clip.name);
    if (!warmed_ || warmed_->sampleRate != sampleRate || found == clips_.end() || found->second.lengthSeconds != clip.lengthSeconds)
        return std::nullopt;
    std::unique_lock<std::mutex> lock(warmed_->mutex);
    warmed_->made.wait(lock, [&] { return warmed_->waiting.count(clip.name) == 0; });
    const auto made = warmed_->levels.find(clip.name);
    if (made == warmed_->levels.end()) return std::nullopt;
    const double level = made->second;
    warmed_->levels.erase(made);
    return level;
}

platform::ClipSound SoundBank::Sound(const engine::AudioClip& clip, int sampleRate) {
    platform::ClipSound sound;
    const auto found = clips_.find(clip.name);
    if (found == clips_.end() || found->second.synth.empty() || clip.lengthSeconds <= 0) return sound;
    const std::string synth = found->second.synth;
    const float length = clip.lengthSeconds;
    // Length and rate are part of the key because the level is worked out from both; a length of
    // 12.5 at 44100 ends in "#12.500000@44100".
    const std::string key = clip.name + "#" + std::to_string(length) + "@" + std::to_string(sampleRate);
    auto gain = musicGains_.find(key);
    if (gain == musicGains_.end()) {
        // Not music (or not a description that parses): made whole, as any effect.
        std::optional<double> level = WarmedLevel(clip, sampleRate);
        // Having no level is what marks a clip as not being music, and it then goes to Samples.
        if (!level) level = art::MusicStream::LoopGain(synth, length, sampleRate);
        if (!level) {
            sound.samples = Samples(clip, sampleRate);
            return sound;
        }
        gain = musicGains_.emplace(key, *level).first;
    }
    // Captures copies and nothing of the bank, so it can be called later, and more than once, with
    // a new stream opened on each call.
    sound.stream = [synth, length, sampleRate, level = gain->second]() -> std::unique_ptr<platform::SampleStream> {
        std::unique_ptr<art::MusicStream> music = art::MusicStream::Open(synth, length, sampleRate, level);
        if (!music) return nullptr;
        return std::make_unique<MusicSamples>(std::move(music));
    };
    return sound;
}

// Keeps the order and any repeats of the given types, and leaves out those the list lacks.
std::vector<engine::AudioClip> SoundBank::Clips(const std::vector<services::AudioType>& types) const {
    std::vector<engine::AudioClip> clips;
    for (services::AudioType type : types) {
        const auto name = clipByType_.find(type);
        if (name == clipByType_.end()) continue;
        engine::AudioClip clip;
        clip.name = name->second;
        clip.lengthSeconds = clips_.at(name->second).lengthSeconds;
        clips.push_back(clip);
    }
    return clips;
}

}  // namespace desktop
