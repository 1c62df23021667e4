// One frame's drawing, flattened: triangles in world units grouped into runs that share a picture.
//
// Built on the CPU by SceneCollector from the engine's drawing model (which it only reads), then
// handed to the GPU renderer, which draws the runs in order with one draw call each. Consecutive
// shapes that share a picture (every flat-coloured shape shares the white one) join one run, so
// a board of identical blocks costs a handful of draw calls. Vertex colours are premultiplied.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Math.h"

namespace platform {

// The picture a run samples: white (flat colour), a painted sprite at a pixel density, or a line
// of text at a pixel height in its colour with an outline band around the letters.
struct ImageRequest {
    // Glyph: one letter of UI text (`name` its UTF-8), kept in the renderer's glyph atlas rather
    // than as a texture of its own; its quad's top-left corner is the letter cell's top-left.
    enum class Kind { White, Sprite, Text, Glyph };
    Kind kind = Kind::White;
    std::string name;             // the sprite's name, or the text
    engine::Vector2 size{0, 0};   // sprite: its size in world units
    float pixelsPerUnit = 0;      // sprite: how densely it is painted
    float pixelHeight = 0;        // text: the font's pixel height
    engine::Color color = engine::Color::White();    // text
    engine::Color outline = engine::Color::Black();  // text
    float outlinePixels = 0;                         // text: 0 draws no outline
    // Sprite: the part of the picture that can ever be on screen, in the picture's 0..1 (v = 0 at
    // the top). A backdrop that follows the camera shows only its middle; the rest is painted but
    // never kept as a texture.
    engine::Vector2 shownMin{0, 0};
    engine::Vector2 shownMax{1, 1};
    // Sprite: a repeating tile. Its quads' coordinates run past 0..1 and the renderer wraps them
    // round inside the picture; so the picture is kept whole, never trimmed to what shows.
    bool repeat = false;

    static ImageRequest White() { return {}; }
    static ImageRequest Sprite(std::string name, engine::Vector2 size, float pixelsPerUnit);
    static ImageRequest Text(std::string text, float pixelHeight, engine::Color color = engine::Color::White(),
                             engine::Color outline = engine::Color::Black(), float outlinePixels = 0);
    static ImageRequest Glyph(std::string letter, float pixelHeight, engine::Color color = engine::Color::White(),
                              engine::Color outline = engine::Color::Black(), float outlinePixels = 0);

    // Equal keys mean the same picture; the renderer caches textures by it.
    std::string Key() const;
    bool operator==(const ImageRequest& o) const;
};

struct DrawVertex {
    float x = 0, y = 0;  // world units
    float u = 0, v = 0;  // 0..1, v = 0 at the picture's top row
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// A scissor box in window pixels (origin bottom-left); off: the whole window.
struct DrawClip {
    bool on = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const DrawClip& o) const {
        return on == o.on && (!on || (x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1));
    }
};

struct DrawRun {
    ImageRequest image;
    DrawClip clip;
    // Part of the still backdrop: see DrawList::SetStill.
    bool still = false;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
};

class DrawList {
public:
    void Clear();

    // A quad with corners in order top-left, top-right, bottom-right, bottom-left (world units),
    // sampling the whole picture.
    void AddQuad(const ImageRequest& image, const engine::Vector2 corners[4], engine::Color color);
    // The same, sampling the part uvMin..uvMax of the picture (v = 0 at its top row).
    void AddQuad(const ImageRequest& image, const engine::Vector2 corners[4], engine::Vector2 uvMin, engine::Vector2 uvMax,
                 engine::Color color);
    // Everything added from now on is clipped to `clip` (the UI's scroll views).
    void SetClip(const DrawClip& clip) { clip_ = clip; }
    // Everything added from now on is (or is not) still: it keeps its place on the window while
    // the view keeps its size (a backdrop that follows the camera), so a renderer may compose the
    // runs that open the list and are still into one picture and reuse it from frame to frame.
    // Clear ends it.
    void SetStill(bool still) { still_ = still; }
    // A flat convex or concave polygon (ear-clipped); fewer than three points draws nothing.
    void AddPolygon(const std::vector<engine::Vector2>& points, engine::Color color);
    // A triangle fan around `centre` through `rim` (closed): ellipses, rounded pills.
    void AddFan(engine::Vector2 centre, const std::vector<engine::Vector2>& rim, engine::Color color);
    // The same fan with a soft edge: full colour to `solid` (0..1) of the way out, fading to
    // nothing at the rim (glows, auras, shadows).
    void AddSoftFan(engine::Vector2 centre, const std::vector<engine::Vector2>& rim, engine::Color color, float solid);

    const std::vector<DrawVertex>& Vertices() const { return vertices_; }
    const std::vector<DrawRun>& Runs() const { return runs_; }
    size_t TriangleCount() const { return vertices_.size() / 3; }

private:
    DrawRun& RunFor(const ImageRequest& image);
    void Push(engine::Vector2 p, float u, float v, engine::Color color);

    std::vector<DrawVertex> vertices_;
    std::vector<DrawRun> runs_;
    DrawClip clip_;
    bool still_ = false;
};

}  // namespace platform
