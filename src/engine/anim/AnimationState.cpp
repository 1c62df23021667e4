// Track clocks, notice delivery in time order, and applying animations to a skeleton.
#include "engine/anim/AnimationState.h"

#include <algorithm>

#include "engine/data/Log.h"
#include "engine/anim/Skeleton.h"

namespace engine {

namespace {
// Frame sums may land a hair before a notice the headless platform jumped to exactly.
constexpr double kSlack = 1e-9;
// Later than any finite target, so a finished entry delivers nothing more and never wins the
// minimum in TimeToNextNotice.
constexpr double kNever = std::numeric_limits<double>::infinity();
// Queued entries following each other inside one frame; bounded so a hostile queue cannot spin.
constexpr int kMaxFollowOnsPerStep = 256;

// Needs at least one key, with keys sorted by time. Outside their range the nearest end value
// holds. Between linear keys of 10 at time 0 and 20 at time 2, time 0.5 gives t = 0.25 and the
// value 12.5.
std::array<float, 3> ChannelValue(const SkeletonChannel& channel, float time) {
    const auto& keys = channel.keys;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= time) ++i;
    // The scan stops at the last key not later than the time, so b is strictly later than a and
    // the division below cannot be by zero, even when keys share a time.
    const SkeletonKey& a = keys[i];
    const SkeletonKey& b = keys[i + 1];
    if (a.curve == SkeletonCurve::Stepped) return a.value;
    const float t = (time - a.time) / (b.time - a.time);
    return {Mathf::Lerp(a.value[0], b.value[0], t), Mathf::Lerp(a.value[1], b.value[1], t),
            Mathf::Lerp(a.value[2], b.value[2], t)};
}

// Position and rotation are added to the setup pose and scale multiplies it, while colour and
// alpha replace the value. Each works from the setup pose rather than the current one, so a later
// track overrides an earlier one on the same part and channel instead of adding to it.
void ApplyAnimation(const SkeletonAnimationData& animation, float time, Skeleton& skeleton) {
    const auto& parts = skeleton.Data()->Parts();
    for (const SkeletonChannel& channel : animation.channels) {
        const SkeletonPartData& setup = parts[static_cast<size_t>(channel.part)];
        SkeletonLocalPose& local = skeleton.Local(channel.part);
        const std::array<float, 3> v = ChannelValue(channel, time);
        switch (channel.kind) {
            case SkeletonChannelKind::Position: local.position = setup.position + Vector2{v[0], v[1]}; break;
            case SkeletonChannelKind::Rotation: local.rotation = setup.rotation + v[0]; break;
            case SkeletonChannelKind::Scale: local.scale = {setup.scale.x * v[0], setup.scale.y * v[1]}; break;
            case SkeletonChannelKind::Colour: local.tint = {v[0], v[1], v[2], 1}; break;
            case SkeletonChannelKind::Alpha: local.alpha = v[0]; break;
        }
    }
}
}  // namespace

void AnimationState::Reset(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    // Also ends a delivery in progress when called from a callback, because StillCurrent then
    // fails.
    tracks_.clear();
}

std::shared_ptr<TrackEntry> AnimationState::MakeEntry(int track, const std::string& name, bool loop, const char* verb) {
    if (track < 0 || track >= kMaxTracks) {
        Log::Warning(std::string(verb) + ": no track " + std::to_string(track));
        return nullptr;
    }
    if (!data_) {
        Log::Warning(std::string(verb) + ": the figure has no skeleton data");
        return nullptr;
    }
    const SkeletonAnimationData* animation = data_->FindAnimation(name);
    if (!animation) {
        Log::Warning(std::string(verb) + ": skeleton '" + data_->Name() + "' has no animation '" + name + "'");
        return nullptr;
    }
    // Reached only when all checks passed, so a refused call leaves the tracks alone. Growing the
    // vector can move its elements, so a Track reference must not be used across callbacks.
    if (tracks_.size() <= static_cast<size_t>(track)) tracks_.resize(static_cast<size_t>(track) + 1);
    return std::make_shared<TrackEntry>(data_, *animation, track, loop);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    std::shared_ptr<TrackEntry> entry = MakeEntry(track, name, loop, "SetAnimation");
    if (!entry) return nullptr;
    Track& t = tracks_[static_cast<size_t>(track)];
    t.queue.clear();
    // The count covers the whole state, so an entry set from any track's callback waits, whichever
    // track it lands on.
    entry->heldThisStep_ = delivering_ > 0;
    t.current = entry;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    std::shared_ptr<TrackEntry> entry = MakeEntry(track, name, loop, "AddAnimation");
    if (!entry) return nullptr;
    entry->delay_ = delay > 0 ? delay : 0;
    Track& t = tracks_[static_cast<size_t>(track)];
    if (t.current) {
        t.queue.push_back(entry);
    } else {
        entry->heldThisStep_ = delivering_ > 0;
        t.current = entry;
    }
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)].current;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    tracks_[static_cast<size_t>(track)].current.reset();
    tracks_[static_cast<size_t>(track)].queue.clear();
}

void AnimationState::ClearTracks() { tracks_.clear(); }

// Moments are measured from the entry's start across all its runs. With a duration of 2 and cycle
// 3, an event at 0.5 falls at 6.5 and the completion at 8.
double AnimationState::NextNoticeTime(const TrackEntry& e) {
    if (e.finished_) return kNever;
    const double duration = e.animation_->duration;
    const double runStart = static_cast<double>(e.cycle_) * duration;
    const auto& events = e.animation_->events;
    if (e.nextEvent_ < events.size()) return runStart + events[e.nextEvent_].time;
    return runStart + duration;
}

bool AnimationState::StillCurrent(size_t index, const TrackEntry* entry) const {
    return index < tracks_.size() && tracks_[index].current.get() == entry;
}

void AnimationState::Update(double seconds) {
    // Written as a negation so that NaN also becomes 0. A zero step still delivers notices that
    // are already due.
    if (!(seconds > 0)) seconds = 0;
    // The size is read again on each pass because callbacks can add tracks or clear them all.
    for (size_t i = 0; i < tracks_.size(); ++i) UpdateTrack(i, seconds);
    // Cleared only after every track was stepped; otherwise an entry set on track 1 by a callback
    // of track 0 would advance in the same frame.
    for (Track& t : tracks_)
        if (t.current) t.current->heldThisStep_ = false;
}

void AnimationState::UpdateTrack(size_t index, double seconds) {
    double remaining = seconds;
    for (int followOns = 0; followOns < kMaxFollowOnsPerStep; ++followOns) {
        if (index >= tracks_.size()) return;
        Track& track = tracks_[index];
        std::shared_ptr<TrackEntry> entry = track.current;  // keeps it alive through callbacks
        if (!entry || entry->heldThisStep_) return;
        // Covers an entry queued after the current one had already finished: it takes over with
        // the whole step still to use.
        if (entry->finished_ && !track.queue.empty()) {
            track.current = track.queue.front();
            track.queue.pop_front();
            continue;
        }
        // A delay of 0.5 with 0.2 remaining drops to 0.3 and waits; a next step of 0.4 uses up
        // that 0.3 and starts the animation with 0.1.
        if (entry->delay_ > 0) {
            if (remaining + kSlack < entry->delay_) {
                entry->delay_ -= remaining;
                return;
            }
            remaining = std::max(0.0, remaining - entry->delay_);
            entry->delay_ = 0;
        }
        const double target = entry->trackTime_ + remaining;
        double leftover = 0;
        bool followed = false;
        if (!DeliverUpTo(index, entry, target, leftover, followed)) return;
        if (!followed) {
            // A notice accepted through the slack can leave the clock slightly past the target,
            // and the maximum keeps it from running backwards.
            entry->trackTime_ = entry->finished_ ? static_cast<double>(entry->animation_->duration)
                                                 : std::max(entry->trackTime_, target);
            return;
        }
        remaining = leftover;
    }
}

bool AnimationState::DeliverUpTo(size_t index, const std::shared_ptr<TrackEntry>& entry, double target,
                                 double& leftover, bool& followed) {
    TrackEntry& e = *entry;
    for (;;) {
        const double moment = NextNoticeTime(e);
        if (moment > target + kSlack) return true;
        e.trackTime_ = std::max(e.trackTime_, moment);
        const auto& events = e.animation_->events;
        bool completed = false;
        ++delivering_;
        if (e.nextEvent_ < events.size()) {
            // The index moves on before the callbacks run, so TimeToNextNotice called from one
            // already looks at the following notice.
            const SkeletonEvent& ev = events[e.nextEvent_++];
            e.Event.Notify(e, ev);
            Event.Notify(e, ev);
        } else {
            completed = true;
            // Updated before the subscribers are told, so they see the run counted and a
            // non-looping entry finished.
            ++e.completions_;
            if (!e.loop_) e.finished_ = true;
            e.Complete.Notify(e);
            Complete.Notify(e);
        }
        --delivering_;
        // A callback may have replaced the entry or cleared the tracks. The caller's shared
        // pointer keeps e valid until this check, and the track itself is looked up afresh below.
        if (!StillCurrent(index, &e)) return false;
        if (!completed) continue;
        if (e.loop_) {
            ++e.cycle_;
            e.nextEvent_ = 0;
        }
        Track& track = tracks_[index];
        if (!track.queue.empty()) {
            track.current = track.queue.front();
            track.queue.pop_front();
            // If the run completed at 2 and the target was 2.5, the next entry receives 0.5, which
            // goes toward its delay first.
            leftover = std::max(0.0, target - moment);
            followed = true;
            return true;
        }
        if (e.finished_) return true;
    }
}

double AnimationState::TimeToNextNotice() const {
    double best = kNever;
    for (const Track& t : tracks_) {
        const TrackEntry* e = t.current.get();
        if (!e) continue;
        if (e->finished_) {
            // The next Update can start the waiting entry at once, so there is nothing to wait
            // for.
            if (!t.queue.empty()) return 0;
            continue;
        }
        best = std::min(best, e->delay_ + std::max(0.0, NextNoticeTime(*e) - e->trackTime_));
    }
    return best;
}

void AnimationState::Apply(Skeleton& skeleton) const {
    // Starting from the setup pose makes the result depend only on the current entries and their
    // times, not on the pose applied before.
    skeleton.SetToSetupPose();
    if (!skeleton.Data()) return;
    for (const Track& t : tracks_) {
        const TrackEntry* e = t.current.get();
        // An entry still in its delay does not affect the pose. Part indices have meaning only
        // within their own data, so an entry made for other skeleton data is skipped.
        if (!e || e->delay_ > 0 || e->data_.get() != skeleton.Data()) continue;
        ApplyAnimation(*e->animation_, e->AnimationTime(), skeleton);
    }
}

}  // namespace engine
