// Skins, the setup pose and the world pose of a figure's skeleton.
#include "engine/anim/Skeleton.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Log.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    if (!data_) return;
    // One attachment per part, at the part's own index; SetSkin and ComputePose rely on the two
    // lists lining up.
    for (const SkeletonPartData& p : data_->Parts()) attachments_.push_back(p.attachment);
    SetToSetupPose();
}

bool Skeleton::SetSkin(const std::string& name) {
    if (!data_) return false;
    const SkeletonSkin* skin = nullptr;
    if (!name.empty()) {
        // Looked up before anything is changed, so an unknown name leaves both the drawings and
        // skinName_ as they were.
        skin = data_->FindSkin(name);
        if (!skin) {
            Log::Warning("Skeleton '" + data_->Name() + "' has no skin '" + name + "'");
            return false;
        }
    }
    skinName_ = name;
    const auto& parts = data_->Parts();
    // Back to the parts' own drawings first; otherwise overrides of the previous skin would stay
    // on parts the new one does not mention.
    for (size_t i = 0; i < parts.size(); ++i) attachments_[i] = parts[i].attachment;
    if (!skin) return true;
    for (const SkeletonSkinEntry& e : skin->entries) {
        SkeletonAttachment& a = attachments_[static_cast<size_t>(e.part)];
        // Only the fields the skin gives are replaced, so an entry with just a colour keeps the
        // part's shape and size.
        if (e.shape) a.shape = *e.shape;
        if (e.sprite) a.sprite = *e.sprite;
        if (e.size) a.size = *e.size;
        if (e.points) a.points = *e.points;
        if (e.color) a.color = *e.color;
    }
    return true;
}

// Resets the local values only; the current skin stays on.
void Skeleton::SetToSetupPose() {
    if (!data_) return;
    const auto& parts = data_->Parts();
    locals_.resize(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        SkeletonLocalPose& l = locals_[i];
        l.position = parts[i].position;
        l.rotation = parts[i].rotation;
        l.scale = parts[i].scale;
        l.tint = Color::White();
        l.alpha = 1;
    }
}

std::vector<SkeletonPosePart> Skeleton::ComputePose(Vector3 rootPosition, float rootRotation, Vector3 rootScale) const {
    std::vector<SkeletonPosePart> pose;
    if (!data_) return pose;
    const auto& parts = data_->Parts();
    pose.resize(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        const SkeletonLocalPose& l = locals_[i];
        Vector3 parentPosition = rootPosition;
        float parentRotation = rootRotation;
        Vector2 parentScale{rootScale.x, rootScale.y};
        if (parts[i].parent >= 0) {  // parents come first, so theirs is already done
            const SkeletonPosePart& p = pose[static_cast<size_t>(parts[i].parent)];
            parentPosition = p.position;
            parentRotation = p.rotation;
            parentScale = p.scale;
        }
        // The local offset is scaled by the parent, turned by the parent's rotation, then added to
        // its position. With a parent at (10, 0), turned 90 degrees and scaled by 2, a local (3,
        // 0) becomes (6, 0), then (0, 6), and lands at (10, 6).
        const float rad = parentRotation * Mathf::Deg2Rad;
        const float c = std::cos(rad), s = std::sin(rad);
        const float lx = l.position.x * parentScale.x, ly = l.position.y * parentScale.y;
        SkeletonPosePart& out = pose[i];
        out.partIndex = static_cast<int>(i);
        out.part = &parts[i];
        out.attachment = &attachments_[i];
        out.position = {parentPosition.x + c * lx - s * ly, parentPosition.y + s * lx + c * ly, parentPosition.z};
        out.rotation = parentRotation + l.rotation;
        out.scale = {parentScale.x * l.scale.x, parentScale.y * l.scale.y};
        const Color base = attachments_[i].color;
        // Alpha is clamped to 0..1 because an animated alpha may be any number; the colour
        // channels are multiplied without a clamp.
        out.alpha = Mathf::Clamp01(base.a * l.alpha);
        out.color = {base.r * l.tint.r, base.g * l.tint.g, base.b * l.tint.b, out.alpha};
        out.drawOrder = parts[i].drawOrder;
    }
    // Sorting has to wait until the loop is done, since children find their parent in `pose` by
    // part index. The stable sort keeps parts of equal order in declaration order.
    std::stable_sort(pose.begin(), pose.end(),
                     [](const SkeletonPosePart& a, const SkeletonPosePart& b) { return a.drawOrder < b.drawOrder; });
    return pose;
}

}  // namespace engine
