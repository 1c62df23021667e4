// The tracks of one figure: which animation plays on each, its clock, and the notices it fires.
//
// Owned by a SkeletonAnimation, which calls Update once per frame from the AnimationSystem (frame
// step 6) with the figure's scaled seconds, and Apply when a pose is wanted. Game code sets
// animations and subscribes to Complete and Event.
//
// Notices. During Update every event and completion whose moment the frame passes is delivered,
// in time order, even when one frame jumps over several runs of a loop: at one moment the events
// come first (in authored order), then the completion, then the next run's events at time 0.
// An event at exactly the end of an animation fires before its completion. Each notice goes to
// the entry's own lists first, then to this state's. While it is delivered, the entry's clock
// reads the notice's moment. Tracks are stepped one after another in track order, so within one
// frame all of track 0's notices come before track 1's.
//
// Switching from a callback. When a callback sets or clears an animation on a track, the old
// entry's remaining notices of that frame do not fire. The new entry starts at time 0 and first
// advances in the NEXT frame (it does not use what is left of this one), so its time-0 events
// fire in the next frame's step. An entry set at any other moment (an OnUpdate, a routine, another
// figure's callback before this figure was stepped) advances by the whole of this figure's next
// step. Queued entries (AddAnimation) are different: they follow on inside the same frame, using
// the time left over after the entry before them completed.
//
// Completed runs. A non-looping entry that reached its end stays current with its time held at
// the end, IsComplete() true, and fired Complete exactly once.
#pragma once

#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/NoticeList.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"

namespace engine {

class Skeleton;

class AnimationState {
public:
    static constexpr int kMaxTracks = 4;

    // Forgets every track and points the state at new data (or none). The Complete and Event
    // subscriber lists are kept.
    void Reset(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* Data() const { return data_.get(); }

    // Replaces the track's current entry and drops its queue. An unknown name or track is logged
    // and returns null; the current entry then goes on.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    // Queues an animation to start `delay` seconds after the entry before it completes a run
    // (for a looping one: the end of the run it is in). On an empty track it starts after `delay`.
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
    // Null when the track is empty or out of range.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    // Advances every track by `seconds` (already scaled) and delivers the notices passed.
    void Update(double seconds);
    // Seconds of figure time until the next notice of any track; infinity when none is coming.
    double TimeToNextNotice() const;
    // Sets `skeleton` to its setup pose, then applies each track's entry at its time, in track order.
    void Apply(Skeleton& skeleton) const;

    NoticeList<TrackEntry&> Complete;
    NoticeList<TrackEntry&, const SkeletonEvent&> Event;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };

    std::shared_ptr<TrackEntry> MakeEntry(int track, const std::string& name, bool loop, const char* verb);
    void UpdateTrack(size_t index, double seconds);
    // Delivers E's notices up to `target`; returns false when a callback replaced E or the state
    // was reset. `leftover` is set when E completed and a queued entry took its place.
    bool DeliverUpTo(size_t index, const std::shared_ptr<TrackEntry>& entry, double target, double& leftover,
                     bool& followed);
    static double NextNoticeTime(const TrackEntry& e);
    bool StillCurrent(size_t index, const TrackEntry* entry) const;

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    int delivering_ = 0;  // depth of notices being delivered; entries set meanwhile wait a step
};

}  // namespace engine
