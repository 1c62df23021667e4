// Reads the engine's drawing model and flattens one frame of it into a DrawList.
//
// Contract: the platform loop (desktop or browser) calls ViewOf and Collect once per frame, after World::Step and before
// the GPU draws; nothing here changes the world (evaluating a figure's pose only reads its
// animation at the frame's time). Every drawable is ordered as SpriteRenderer's rule says (sorting
// layer, then order, then creation), whatever its kind:
//   - sprite renderers (SpriteRenderer::CollectVisible), painted by sprite name;
//   - skeleton figures (SkeletonAnimation::EvaluatePose): rects, ellipses, polygons and sprites;
//   - particle systems, on the "Effects" layer (above every layer when there is none);
//   - extras the front end adds: backdrops and text labels (power badges), at layers it chooses.
// Pictures are asked for at a pixel density rounded up to a step of 16 pixels per unit, so a
// resized window repaints them only now and then, not on every pixel of a drag.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/data/Math.h"
#include "engine/draw/Sprite.h"
#include "engine/anim/Skeleton.h"
#include "platform/shared/DrawList.h"

namespace engine {
class World;
}

namespace platform {

// How the main camera maps the world onto the engine's screen this frame.
struct DrawView {
    engine::Vector2 centre{0, 0};       // world point at the middle of the screen
    float unitsPerPixel = 0.01f;        // world units per screen pixel
    engine::Vector2 screenSize{540, 960};  // pixels
    // The whole window, in the same pixels, centred on the screen (a wide window shows more at
    // the sides); {0, 0} when only the screen is seen.
    engine::Vector2 windowSize{0, 0};
    engine::Color background{0.1f, 0.1f, 0.15f, 1};

    // What is seen, in those pixels: the screen, or the window where it is larger.
    engine::Vector2 SeenSize() const { return {std::max(screenSize.x, windowSize.x), std::max(screenSize.y, windowSize.y)}; }
};

// A picture the front end draws that no renderer in the world holds (a theme backdrop).
struct ExtraSprite {
    engine::SpritePtr sprite;
    engine::Vector3 position;
    engine::Color color = engine::Color::White();
    float detail = 1;  // fraction of the screen's pixel density to paint it at (soft skies need less)
    int layer = -1;    // sorting-layer index; -1 draws behind every layer
    int order = 0;
    bool flipX = false;  // mirrored about its position (a backdrop's copy beside it joins seamlessly)
    // Stays put on the window while the view keeps its size (a backdrop placed at the camera):
    // its runs are marked still (DrawList::SetStill).
    bool still = false;
};

// A line of text centred on a world point, in a rounded pill when `pill` (a power badge).
struct TextLabel {
    std::string text;
    engine::Vector3 position;
    float heightWorld = 0.25f;  // the font's height in world units
    engine::Color textColor = engine::Color::White();
    engine::Color outlineColor{0.1f, 0.08f, 0.12f, 1};
    bool pill = true;
    engine::Color fillColor{0.2f, 0.45f, 0.9f, 1};
    engine::Color borderColor{0.1f, 0.08f, 0.12f, 1};
    int layer = 1 << 20;  // above every sorting layer unless given
    int order = 0;
};

struct SceneExtras {
    std::vector<ExtraSprite> sprites;
    std::vector<TextLabel> labels;
};

class SceneCollector {
public:
    // Draws figure parts already placed in the list's units (a UI figure's pose in pixels), with
    // `unitsPerPixel` for how finely curves are cut and `density` pixels per unit for its pictures.
    static void DrawFigure(const std::vector<engine::SkeletonPosePart>& parts, float unitsPerPixel, float density, DrawList& out);

    // Pixel size of a picture (text width and height); the renderer answers from its texture cache.
    // Unset, text is estimated from its length.
    std::function<engine::Vector2(const ImageRequest&)> imageSize;

    // The main camera's view on the world's screen; a default view at the origin without a camera.
    static DrawView ViewOf(engine::World& world, engine::Vector2 windowSize = {0, 0});
    // Pixels per world unit rounded up to the painting step (at least one step).
    static float PaintDensity(float pixelsPerUnit);

    void Collect(engine::World& world, const DrawView& view, const SceneExtras& extras, DrawList& out);

    // How many figures, sprites, particles and labels the last Collect drew (the debug line, tests).
    struct Counts {
        size_t sprites = 0, figures = 0, parts = 0, particles = 0, labels = 0;
    };
    const Counts& LastCounts() const { return counts_; }

private:
    engine::Vector2 TextSize(const ImageRequest& request) const;
    void DrawLabel(const TextLabel& label, const DrawView& view, DrawList& out);

    Counts counts_;
};

}  // namespace platform
