// The authored data of one skeleton (parts, skins, animations, events), read from content JSON.
//
// The format is described in docs/skeletons.md. Parse and Load never throw: they return the data or
// an error text in words naming the part, skin or animation at fault. Sizes are capped (see the
// kMax* constants) so a hostile file costs bounded time and memory. Loaded data is immutable and
// shared: every figure of the same skeleton holds the same std::shared_ptr<const SkeletonData>.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Math.h"
#include "engine/data/Result.h"

namespace engine {

class Resources;

enum class SkeletonShape { None, Rect, Ellipse, Polygon, Sprite };

// What a part draws. Polygon points are in the part's local space; size is the rect or ellipse
// extent (width, height) centred on the part's origin, or the sprite's size in world units.
struct SkeletonAttachment {
    SkeletonShape shape = SkeletonShape::None;
    std::string sprite;
    Vector2 size{0, 0};
    std::vector<Vector2> points;
    Color color = Color::White();
};

// A bone with what it draws (a "slot" in other tools). Parents always come before their children.
struct SkeletonPartData {
    std::string name;
    int parent = -1;  // index into SkeletonData::Parts(), -1 for a root part
    Vector2 position{0, 0};
    float rotation = 0;  // degrees, counter-clockwise
    Vector2 scale{1, 1};
    int drawOrder = 0;  // lower draws first; equal orders keep the authored order
    SkeletonAttachment attachment;
};

// One part's overrides in a skin; absent fields keep the part's own attachment.
struct SkeletonSkinEntry {
    int part = -1;
    std::optional<SkeletonShape> shape;
    std::optional<std::string> sprite;
    std::optional<Vector2> size;
    std::optional<std::vector<Vector2>> points;
    std::optional<Color> color;
};

struct SkeletonSkin {
    std::string name;
    std::vector<SkeletonSkinEntry> entries;
};

// Keys modify the part's setup pose: position and rotation keys are added to it, scale keys
// multiply its scale, colour keys tint (multiply) the attachment colour, alpha keys multiply its alpha.
enum class SkeletonChannelKind { Position, Rotation, Scale, Colour, Alpha };
enum class SkeletonCurve { Linear, Stepped };

struct SkeletonKey {
    float time = 0;
    std::array<float, 3> value{0, 0, 0};  // x,y / degrees / sx,sy / r,g,b / alpha
    SkeletonCurve curve = SkeletonCurve::Linear;  // how the value goes from this key to the next
};

struct SkeletonChannel {
    int part = -1;
    SkeletonChannelKind kind = SkeletonChannelKind::Position;
    std::vector<SkeletonKey> keys;  // strictly increasing times, at least one
};

// A named moment of an animation; the payload fields are zero or empty when not authored.
struct SkeletonEvent {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;  // > 0
    std::vector<SkeletonChannel> channels;
    std::vector<SkeletonEvent> events;  // by time; equal times keep the authored order
};

class SkeletonData;
using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

class SkeletonData {
public:
    static constexpr size_t kMaxBytes = 1u << 20;
    static constexpr size_t kMaxParts = 256;
    static constexpr size_t kMaxSkins = 64;
    static constexpr size_t kMaxAnimations = 128;
    static constexpr size_t kMaxKeysPerAnimation = 16384;
    static constexpr size_t kMaxEventsPerAnimation = 1024;
    static constexpr size_t kMaxPolygonPoints = 64;
    static constexpr size_t kMaxNameLength = 64;
    static constexpr float kMaxDuration = 3600;

    // `source` names the file in error texts ("skeletons/hero.json: part 'arm': ...").
    static Result<SkeletonDataPtr> Parse(std::string_view json, const std::string& source = "skeleton");
    // Reads `path` through the content root and parses it.
    static Result<SkeletonDataPtr> Load(const Resources& resources, const std::string& path);

    const std::string& Name() const { return name_; }
    const std::vector<SkeletonPartData>& Parts() const { return parts_; }
    const std::vector<SkeletonSkin>& Skins() const { return skins_; }
    const std::vector<SkeletonAnimationData>& Animations() const { return animations_; }

    int FindPart(std::string_view name) const;  // -1 when absent
    const SkeletonSkin* FindSkin(std::string_view name) const;
    const SkeletonAnimationData* FindAnimation(std::string_view name) const;

private:
    std::string name_;
    std::vector<SkeletonPartData> parts_;
    std::vector<SkeletonSkin> skins_;
    std::vector<SkeletonAnimationData> animations_;
};

}  // namespace engine
