// Stepping the world's figures, their next due moment, and the shared skeleton cache.
#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <limits>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/World.h"

namespace engine {

void AnimationSystem::Step(World& world) {
    // The difference of the world's double clock, not the float frame delta: a frame the headless
    // platform ended exactly on an event must reach that event's moment.
    const double now = world.Time().time;
    const double seconds = now > lastStepTime_ ? now - lastStepTime_ : 0.0;
    lastStepTime_ = now;
    const size_t count = figures_.size();
    for (size_t i = 0; i < count && i < figures_.size(); ++i) {
        SkeletonAnimation* figure = figures_[i].Get();
        if (figure && figure->IsActiveAndEnabled()) figure->Advance(seconds);
    }
}

double AnimationSystem::NextDue(const World& world) const {
    double due = std::numeric_limits<double>::infinity();
    for (const Ref<SkeletonAnimation>& ref : figures_) {
        const SkeletonAnimation* figure = ref.Get();
        if (!figure || !figure->IsActiveAndEnabled() || !figure->Valid() || !(figure->timeScale > 0)) continue;
        const double wait = figure->AnimationState().TimeToNextNotice();
        if (wait == std::numeric_limits<double>::infinity()) continue;
        due = std::min(due, world.ScaledToUnscaled(world.Time().time + wait / static_cast<double>(figure->timeScale)));
    }
    return due;
}

void AnimationSystem::Collect() {
    figures_.erase(std::remove_if(figures_.begin(), figures_.end(),
                                  [](const Ref<SkeletonAnimation>& r) { return !r.Alive(); }),
                   figures_.end());
}

void AnimationSystem::Register(SkeletonAnimation* figure) {
    if (figure) figures_.emplace_back(figure);
}

Result<SkeletonDataPtr> AnimationSystem::LoadSkeleton(const Resources& resources, const std::string& path) {
    if (auto it = loaded_.find(path); it != loaded_.end()) return it->second;
    Result<SkeletonDataPtr> result = SkeletonData::Load(resources, path);
    if (result) loaded_[path] = *result;
    return result;
}

}  // namespace engine
