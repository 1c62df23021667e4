// A skeletal figure in the world: a behaviour that plays a skeleton's animations on its object.
//
// Set `skeletonData` (shared, already loaded) or `skeletonDataPath` (a content path, loaded once
// per world and shared), and optionally `initialSkinName`, then the figure initialises itself when
// it is created; a figure added to a live object after its fields are set needs Initialize(true).
// The AnimationSystem advances it at frame step 6 while its object is active in the hierarchy and
// the behaviour enabled, by the frame's scaled time times `timeScale`; an inactive figure holds
// still. Notices and the rules for switching animations from a callback are in AnimationState.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/scene/Behaviour.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"

namespace engine {

class SkeletonAnimation : public Behaviour {
public:
    std::shared_ptr<const SkeletonData> skeletonData;  // wins over the path when set
    std::string skeletonDataPath;
    std::string initialSkinName;
    bool loop = false;    // used when AnimationName starts an animation
    float timeScale = 1;  // 0 holds the figure; negative counts as 0
    std::string sortingLayerName = "Default";  // draw order among sprites, as SpriteRenderer's
    int sortingOrder = 0;
    Color tint = Color::White();  // multiplies every part's colour when drawn; the pose ignores it

    // Builds the skeleton and a fresh set of tracks from the data fields. Does nothing when already
    // valid unless `overwrite`. Keeps the Complete and Event subscribers. Starts AnimationName (set
    // before initialisation, or current before re-initialisation) with `loop`. A path that does
    // not load is logged and leaves the figure invalid.
    void Initialize(bool overwrite);
    bool Valid() const { return valid_; }

    engine::Skeleton& Skeleton() { return skeleton_; }
    const engine::Skeleton& Skeleton() const { return skeleton_; }
    engine::AnimationState& AnimationState() { return state_; }
    const engine::AnimationState& AnimationState() const { return state_; }

    // The skin by name; an unknown name is logged and ignored.
    void SetSkin(const std::string& name) { skeleton_.SetSkin(name); }

    // The name on track 0 ("" when it is empty). Setting the name already current does nothing
    // (no restart); another name starts it on track 0 with `loop`; "" clears track 0. Before the
    // figure is initialised the name is kept and started by Initialize.
    const std::string& AnimationName() const;
    void SetAnimationName(const std::string& name);

    // Every part in world space at the current time, in draw order, under this object's transform.
    std::vector<SkeletonPosePart> EvaluatePose();

    // The AnimationSystem's step: `scaledSeconds` of world time, before `timeScale`.
    void Advance(double scaledSeconds);

protected:
    void OnCreate() override;

private:
    engine::Skeleton skeleton_;
    engine::AnimationState state_;
    std::string pendingAnimationName_;
    bool valid_ = false;
    bool registered_ = false;
};

}  // namespace engine
