// The world figure: initialisation from its data fields, the AnimationName property, pose.
#include "engine/anim/SkeletonAnimation.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/data/Log.h"
#include "engine/scene/World.h"

namespace engine {

void SkeletonAnimation::OnCreate() {
    // Register does not look for duplicates; a second entry would advance this figure twice in
    // each frame.
    if (!registered_) {
        GetWorld().Animation().Register(this);
        registered_ = true;
    }
    Initialize(false);
}

void SkeletonAnimation::Initialize(bool overwrite) {
    if (valid_ && !overwrite) return;
    // Read while valid_ still stands: after it is cleared, AnimationName answers with the pending
    // name instead of the one on track 0.
    const std::string startName = AnimationName();
    valid_ = false;
    // Kept until the data is in place, so after a failed load a later Initialize still starts this
    // animation.
    pendingAnimationName_ = startName;
    std::shared_ptr<const SkeletonData> data = skeletonData;
    if (!data && !skeletonDataPath.empty() && OwnerPtr()) {
        Result<SkeletonDataPtr> loaded = GetWorld().Animation().LoadSkeleton(GetWorld().GetResources(), skeletonDataPath);
        if (loaded) data = *loaded;
        else Log::Error("Skeleton figure '" + Name() + "': " + loaded.error());
    }
    // Done even without data, so a failed re-initialisation does not leave the old skeleton
    // behind.
    skeleton_ = engine::Skeleton(data);
    state_.Reset(data);
    if (!data) return;
    valid_ = true;
    pendingAnimationName_.clear();
    if (!initialSkinName.empty()) skeleton_.SetSkin(initialSkinName);
    if (!startName.empty()) state_.SetAnimation(0, startName, loop);
}

const std::string& SkeletonAnimation::AnimationName() const {
    static const std::string none;
    if (!valid_) return pendingAnimationName_;
    const std::shared_ptr<TrackEntry> current = state_.GetCurrent(0);
    return current ? current->AnimationName() : none;
}

void SkeletonAnimation::SetAnimationName(const std::string& name) {
    if (!valid_) {
        pendingAnimationName_ = name;
        return;
    }
    // A changed `loop` alone has no effect here, because the same name returns before
    // SetAnimation.
    if (name == AnimationName()) return;
    if (name.empty()) state_.ClearTrack(0);
    else state_.SetAnimation(0, name, loop);
}

std::vector<SkeletonPosePart> SkeletonAnimation::EvaluatePose() {
    if (!valid_) return {};
    // Apply must come first: it writes the local values that ComputePose reads.
    state_.Apply(skeleton_);
    const SceneObject& o = Owner();
    return skeleton_.ComputePose(o.Position(), o.Rotation(), o.LossyScale());
}

void SkeletonAnimation::Advance(double scaledSeconds) {
    if (!valid_) return;
    // With timeScale 0.5, a step of 0.1 s moves the tracks by 0.05 s.
    const double scale = timeScale > 0 ? static_cast<double>(timeScale) : 0.0;
    state_.Update(scaledSeconds * scale);
}

}  // namespace engine
