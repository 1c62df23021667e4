// UiCollector: quads, letters and figures of the canvas as runs.
#include "platform/shared/UiCollector.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/World.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/UiSkeletonFigure.h"
#include "engine/ui/UiSystem.h"
#include "platform/shared/SceneCollector.h"
#include "engine/data/Utf8.h"

namespace platform {

namespace {

using engine::Vector2;

// Rounds outward so pixels the rectangle only partly covers stay visible: 10.4 to 20.2 becomes 10
// to 21. The renderer casts these bounds to integers for its scissor, so whole values lose nothing
// there.
DrawClip ClipOf(const engine::ui::UiRect& r, bool on) {
    DrawClip c;
    c.on = on;
    c.x0 = std::floor(r.xMin);
    c.y0 = std::floor(r.yMin);
    c.x1 = std::ceil(r.xMax);
    c.y1 = std::ceil(r.yMax);
    return c;
}

// Corners run top-left, top-right, bottom-right, bottom-left, with y upwards; the renderer relies
// on this order when it trims quads. Shear moves only the top edge, and PlaceGlyph reads it back
// as the top-left x minus the bottom-left x.
void AddRect(DrawList& out, const ImageRequest& image, const engine::ui::UiRect& r, Vector2 uvMin, Vector2 uvMax,
             engine::Color color, float shear = 0) {
    const Vector2 corners[4] = {{r.xMin + shear, r.yMax}, {r.xMax + shear, r.yMax}, {r.xMax, r.yMin}, {r.xMin, r.yMin}};
    out.AddQuad(image, corners, uvMin, uvMax, color);
}

void AddGlyph(DrawList& out, const engine::ui::UiDrawCommand& c, const engine::ui::FontMetrics& metrics) {
    const float px = std::max(1.0f, std::round(c.pixelSize));
    // Half-pixel steps keep the number of distinct letter pictures small: 1.3 becomes 1.5, and
    // anything above zero is at least 0.5. The padding for 1.5 is then 3.
    const float outline = c.outlinePixels > 0 ? std::max(0.5f, std::round(c.outlinePixels * 2) / 2) : 0;
    const float pad = outline > 0 ? std::ceil(outline) + 1 : 0;
    // The letter's cell as the font paints it: its baseline lies `ascent` below the top.
    const float ascent = std::round(metrics.Ascent(px));
    const float left = std::round(c.origin.x) - pad;
    const float top = std::round(c.origin.y) + ascent + pad;
    const float advance = c.rect.Width();
    // Every edge is whole: at size 24, pad 3, left 7, top 42 and advance 11.2, the cell spans x 7
    // to 25 and y 12 to 42.
    const engine::ui::UiRect cell{left, top - px - 2 * pad, left + std::ceil(advance) + 2 * pad, top};
    // Outlined letters are painted in their colours; plain ones in white, tinted by the vertices,
    // so every colour of one letter shares a picture.
    const ImageRequest image = outline > 0 ? ImageRequest::Glyph(engine::Utf8(c.codepoint), px, {c.color.r, c.color.g, c.color.b, 1},
                                                                 c.outlineColor, outline)
                                           : ImageRequest::Glyph(engine::Utf8(c.codepoint), px);
    // An outlined picture already holds its colours at full alpha, so only the alpha is left to
    // the vertices and a fading letter keeps its picture.
    const engine::Color tint = outline > 0 ? engine::Color{1, 1, 1, c.color.a} : c.color;
    const float shear = c.italic ? px * 0.2f : 0;
    AddRect(out, image, cell, {0, 0}, {1, 1}, tint, shear);
    // Bold is the same picture drawn again a whole step to the right: 1 pixel at size 24, 2 at 48.
    if (c.bold) {
        engine::ui::UiRect bolder = cell;
        const float step = std::max(1.0f, std::round(px / 24));
        bolder.xMin += step;
        bolder.xMax += step;
        AddRect(out, image, bolder, {0, 0}, {1, 1}, tint, shear);
    }
}

}  // namespace

// 33 gives 48, 32 stays 32, and zero or less gives 16.
float UiCollector::PaintDensity(float wanted) {
    constexpr float kStep = 16;
    return std::max(kStep, std::ceil(wanted / kStep) * kStep);
}

void UiCollector::Collect(engine::World& world, DrawList& out) {
    engine::ui::UiSystem& system = world.Ui();
    out.Clear();
    system.BuildDrawList(ui_);
    const engine::ui::FontMetrics& metrics = system.Metrics();
    // Matches no clip index, so the first command sets its clip; index 0 means unclipped.
    int clipIndex = -1;
    for (const engine::ui::UiDrawCommand& c : ui_.Commands()) {
        if (c.clip != clipIndex) {
            clipIndex = c.clip;
            out.SetClip(ClipOf(ui_.Clips()[static_cast<size_t>(c.clip)], c.clip != 0));
        }
        switch (c.kind) {
            case engine::ui::UiDrawCommand::Kind::Quad: {
                ImageRequest image = c.sprite ? ImageRequest::Sprite(c.sprite->Name(), c.sprite->Size(), PaintDensity(c.density))
                                              : ImageRequest::White();
                image.repeat = c.sprite && c.repeat;
                AddRect(out, image, c.rect, {c.uv.xMin, c.uv.yMin}, {c.uv.xMax, c.uv.yMax}, c.color);
                break;
            }
            case engine::ui::UiDrawCommand::Kind::Glyph: AddGlyph(out, c, metrics); break;
            case engine::ui::UiDrawCommand::Kind::Figure: {
                if (!c.figure) break;
                // A height of zero or less would spoil the division below. A 200-pixel rectangle
                // over 4 units wants 50, painted at 64.
                const float unitsHigh = c.figure->unitsHigh > 0 ? c.figure->unitsHigh : 1;
                const float density = PaintDensity(c.rect.Height() / unitsHigh);
                // The pose is already in pixels, hence one unit per pixel.
                SceneCollector::DrawFigure(c.figure->PoseInRect(c.rect), 1, density, out);
                break;
            }
        }
    }
    out.SetClip({});
}

}  // namespace platform
