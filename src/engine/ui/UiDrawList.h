// One frame of UI, flattened for a renderer: back to front, in screen pixels (origin bottom-left,
// y up). Built by UiSystem::BuildDrawList from the UI model, which it only reads.
//
// A command is a sprite quad (a part of a sprite, or flat colour without one), a glyph of text at
// a pixel size, or a skeleton figure in a rect. Every command names the clip rect it is drawn in
// (an index into Clips(); 0 is the whole screen). Pointers stay valid until the UI changes.
#pragma once

#include <vector>

#include "engine/draw/Sprite.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

class UiSkeletonFigure;

struct UiDrawCommand {
    enum class Kind { Quad, Glyph, Figure };
    Kind kind = Kind::Quad;
    int clip = 0;
    Color color = Color::White();
    // Quad: the rect and the part of the sprite (0..1, v = 0 at the picture's top row).
    // Glyph: the rect is the glyph's advance box on its line (left, baseline - descent, ...):
    // only `origin` (left end of the baseline) and `pixelSize` place it.
    UiRect rect;
    UiRect uv{0, 0, 1, 1};
    const Sprite* sprite = nullptr;
    // Quad: how many pixels one world unit of the sprite covers here (how finely to paint it).
    float density = 0;
    // Quad: the sprite is a repeating tile and `uv` runs past 0..1 (Image::RepeatedUv).
    bool repeat = false;
    // Glyph.
    char32_t codepoint = 0;
    float pixelSize = 0;
    Vector2 origin;
    bool bold = false;
    bool italic = false;
    Color outlineColor;
    float outlinePixels = 0;
    // Figure: drawn in `rect`.
    UiSkeletonFigure* figure = nullptr;
};

class UiDrawList {
public:
    void Clear() {
        commands_.clear();
        clips_.assign(1, UiRect{-1e9f, -1e9f, 1e9f, 1e9f});
    }
    int AddClip(const UiRect& r) {
        clips_.push_back(r);
        return static_cast<int>(clips_.size()) - 1;
    }
    UiDrawCommand& Add() { return commands_.emplace_back(); }

    const std::vector<UiDrawCommand>& Commands() const { return commands_; }
    const std::vector<UiRect>& Clips() const { return clips_; }

private:
    std::vector<UiDrawCommand> commands_;
    std::vector<UiRect> clips_{UiRect{-1e9f, -1e9f, 1e9f, 1e9f}};
};

}  // namespace engine::ui
