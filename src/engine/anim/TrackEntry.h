// One animation playing (or queued) on a track of an AnimationState: its clock and its notices.
//
// Made only by AnimationState::SetAnimation / AddAnimation and shared with the caller, so a caller
// may keep one after it was replaced and still read it (a replaced entry never advances again).
// Its Complete and Event lists are notified before the state's own lists.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/NoticeList.h"
#include "engine/anim/SkeletonData.h"

namespace engine {

class TrackEntry {
public:
    TrackEntry(std::shared_ptr<const SkeletonData> data, const SkeletonAnimationData& animation, int track, bool loop)
        : data_(std::move(data)), animation_(&animation), track_(track), loop_(loop) {}

    const std::string& AnimationName() const { return animation_->name; }
    const SkeletonAnimationData& Animation() const { return *animation_; }
    int TrackIndex() const { return track_; }
    bool Loop() const { return loop_; }
    float Duration() const { return animation_->duration; }

    // Seconds played since the entry started (after its delay); held at the end once a
    // non-looping entry completed. During a notice it reads the notice's own moment.
    double TrackTime() const { return trackTime_; }
    // Position within the current run, 0..Duration().
    float AnimationTime() const {
        const double local = trackTime_ - static_cast<double>(cycle_) * animation_->duration;
        return static_cast<float>(local < 0 ? 0 : (local > animation_->duration ? animation_->duration : local));
    }
    // True once a run reached its end (for a looping entry: at least one loop).
    bool IsComplete() const { return completions_ > 0; }
    std::int64_t CompleteCount() const { return completions_; }
    // Seconds still to wait before the entry starts playing.
    double Delay() const { return delay_; }

    NoticeList<TrackEntry&> Complete;
    NoticeList<TrackEntry&, const SkeletonEvent&> Event;

private:
    friend class AnimationState;

    std::shared_ptr<const SkeletonData> data_;  // keeps animation_ alive
    const SkeletonAnimationData* animation_;
    int track_;
    bool loop_;
    double trackTime_ = 0;
    double delay_ = 0;
    std::int64_t cycle_ = 0;         // runs finished and restarted (loops)
    std::int64_t completions_ = 0;
    size_t nextEvent_ = 0;           // next event of the current run still to fire
    bool finished_ = false;          // a non-looping entry past its end: nothing more is due
    bool heldThisStep_ = false;      // set during its state's notices: first advances next step
};

}  // namespace engine
