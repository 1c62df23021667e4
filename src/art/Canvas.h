// The painting surface every sprite painter draws on: antialiased shapes composited over a
// premultiplied float buffer, addressed in world units (x right, y down from the top-left corner,
// `pixelsPerUnit` pixels to a unit). A painter owns its Canvas for one picture and ends with
// ToImage(), which converts to straight-alpha 8-bit RGBA.
#pragma once

#include <vector>

#include "art/Image.h"
#include "art/Paint.h"
#include "engine/data/Math.h"

namespace art {

class Canvas {
public:
    // A box of a picture's pixels, [x0, x1) × [y0, y1).
    struct Window {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    Canvas(int width, int height, float pixelsPerUnit);
    // Paints only `window` of a width × height picture (clamped to it, never empty): every shape
    // still lies where it would on the whole picture, and the pixels in the window come out the
    // same, but nothing outside it costs memory or time. Outline sees only the window.
    Canvas(int width, int height, float pixelsPerUnit, Window window);

    // The pixels held (the window's, when painting one).
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Where the held pixels start in the whole picture.
    int OriginX() const { return ox_; }
    int OriginY() const { return oy_; }
    float Scale() const { return scale_; }
    // The whole picture's extent in units.
    engine::Vector2 Size() const;
    // The point at fractions (fx, fy) of the canvas extent, for painting in 0..1 terms.
    engine::Vector2 Frac(float fx, float fy) const;

    void FillPolygon(const std::vector<engine::Vector2>& points, const Paint& paint);
    // Several polygons covered as one shape (their union), so overlaps never darken twice.
    void FillUnion(const std::vector<std::vector<engine::Vector2>>& polygons, const Paint& paint);
    void FillEllipse(engine::Vector2 centre, engine::Vector2 radii, const Paint& paint);
    void FillRoundRect(engine::Vector2 min, engine::Vector2 max, float radius, const Paint& paint);
    // A line through the points with round joins and caps, `width` units across.
    void Stroke(const std::vector<engine::Vector2>& points, float width, const Paint& paint, bool closed = false);
    void FillAll(const Paint& paint);
    // Draws a straight-alpha image with its top-left corner at pixel (x, y) of the whole picture,
    // over what is there.
    void Blit(const Image& image, int x, int y);

    // Puts a band of `colour` `width` units wide around everything painted so far, beneath it:
    // the dark sticker outline every figure and block wears.
    void Outline(float width, engine::Color colour);
    // Multiplies every pixel's alpha (fading a finished picture).
    void Fade(float factor);

    Image ToImage() const;

    static std::vector<engine::Vector2> EllipsePoints(engine::Vector2 centre, engine::Vector2 radii, int segments = 0);
    static std::vector<engine::Vector2> RoundRectPoints(engine::Vector2 min, engine::Vector2 max, float radius);

private:
    struct Mask {
        int x0 = 0, y0 = 0, w = 0, h = 0;
        std::vector<float> coverage;
    };
    Mask MakeMask(const std::vector<std::vector<engine::Vector2>>& polygons);
    void Cover(Mask& mask, const std::vector<engine::Vector2>& points) const;
    void Composite(const Mask& mask, const Paint& paint);

    int fullWidth_, fullHeight_;
    int ox_ = 0, oy_ = 0;
    int width_, height_;
    float scale_;
    std::vector<float> pixels_;  // premultiplied RGBA
    std::vector<float> spare_;   // the last mask's buffer, reused by the next shape
};

}  // namespace art
