// The live pose of one figure's skeleton: its skin and each part's local values, and the world pose.
//
// Owned by a SkeletonAnimation. AnimationState::Apply writes the local values each time a pose is
// evaluated; ComputePose turns them into world-space parts for the renderer. Pointers inside a
// SkeletonPosePart point into this skeleton and its data: read them in the same frame, keep none.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/data/Math.h"
#include "engine/anim/SkeletonData.h"

namespace engine {

// A part's values in its parent's space, after the animation is applied.
struct SkeletonLocalPose {
    Vector2 position{0, 0};
    float rotation = 0;
    Vector2 scale{1, 1};
    Color tint = Color::White();  // rgb multiplies the attachment colour
    float alpha = 1;              // multiplies the attachment alpha
};

// A part in world space, as the renderer draws it. color.a equals alpha.
struct SkeletonPosePart {
    int partIndex = -1;
    const SkeletonPartData* part = nullptr;
    const SkeletonAttachment* attachment = nullptr;  // the part's drawing under the current skin
    Vector3 position;
    float rotation = 0;  // degrees
    Vector2 scale{1, 1};
    Color color = Color::White();
    float alpha = 1;
    int drawOrder = 0;
};

class Skeleton {
public:
    Skeleton() = default;
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData* Data() const { return data_.get(); }
    const std::shared_ptr<const SkeletonData>& SharedData() const { return data_; }

    // Applies the named skin's overrides on top of the parts' own drawings; "" goes back to the
    // parts' own. An unknown name is logged and ignored (returns false, the skin stays).
    bool SetSkin(const std::string& name);
    const std::string& SkinName() const { return skinName_; }
    const SkeletonAttachment& Attachment(int part) const { return attachments_[static_cast<size_t>(part)]; }

    void SetToSetupPose();
    SkeletonLocalPose& Local(int part) { return locals_[static_cast<size_t>(part)]; }
    const SkeletonLocalPose& Local(int part) const { return locals_[static_cast<size_t>(part)]; }

    // World-space parts under a root transform (the figure's object), sorted by draw order.
    // Scale is passed down per axis without shear, which is exact for uniform scale.
    std::vector<SkeletonPosePart> ComputePose(Vector3 rootPosition, float rootRotation, Vector3 rootScale) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::string skinName_;
    std::vector<SkeletonAttachment> attachments_;
    std::vector<SkeletonLocalPose> locals_;
};

}  // namespace engine
