// The skeleton frame system: steps every world figure at frame step 6 and shares loaded skeletons.
//
// World owns one (World::Animation()). Figures register themselves when created and are dropped by
// Collect once destroyed. Each frame every registered figure whose behaviour is active and enabled
// advances, in registration order, by the frame's scaled time; its events and completions fire
// during that call. A figure registered during the step waits for the next frame.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/FrameSystem.h"
#include "engine/scene/Ref.h"
#include "engine/anim/SkeletonData.h"

namespace engine {

class Resources;
class SkeletonAnimation;

class AnimationSystem final : public FrameSystem {
public:
    void Step(World& world) override;
    // Unscaled time at which the next event or completion of any active figure falls due.
    double NextDue(const World& world) const override;
    void Collect() override;

    void Register(SkeletonAnimation* figure);
    size_t FigureCount() const { return figures_.size(); }

    // The skeleton at `path`, parsed once and shared by every figure that names it. Failures are
    // not remembered, so a fixed file loads.
    Result<SkeletonDataPtr> LoadSkeleton(const Resources& resources, const std::string& path);
    // Skeletons parsed by another world, handed on so a run of many short worlds parses each once.
    const std::map<std::string, std::shared_ptr<const SkeletonData>>& Loaded() const { return loaded_; }
    void Share(const std::string& path, std::shared_ptr<const SkeletonData> data) { loaded_.emplace(path, std::move(data)); }

private:
    std::vector<Ref<SkeletonAnimation>> figures_;
    std::map<std::string, std::shared_ptr<const SkeletonData>> loaded_;
    double lastStepTime_ = 0;  // world scaled time at the previous step
};

}  // namespace engine
