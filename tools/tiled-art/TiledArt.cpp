// Writes the art a level designer sees in Tiled into a folder (content/levels/): the painted
// blocks of the three themes as the board's tileset (blocks.png, blocks.tsx), and every actor —
// hero, the three enemy kinds, princess, the six item kinds, padlock — as an image-collection
// tileset (actors/*.png, actors.tsx), each picture the actor exactly as the game draws it.
//
// The actors are not painted a second time for the editor: the game itself opens a board with
// one of each, and its own drawing model (the scene collector the window uses) is drawn into
// pictures by a small software rasteriser here, so an actor in Tiled is the actor in the game.
// Usage: tiled-art <folder>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "actors/Entity.h"
#include "app/cli/HeadlessGame.h"
#include "art/Canvas.h"
#include "art/GamePainter.h"
#include "art/PaintSprite.h"
#include "core/TileBlock.h"
#include "platform/shared/PicturePainter.h"
#include "platform/shared/SceneCollector.h"
#include "progress/Config.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"

namespace {

using engine::Vector2;

constexpr float kMapPixelsPerUnit = 64;  // a 64×32 map tile is one grid cell, (1, 0.5) units
constexpr float kPaintPixelsPerUnit = 128;  // actors are painted at twice that, for zooming in
// Every actor picture reaches this far below the actor's feet (its shadow), in painted pixels; the
// tileset's offset moves the pictures down by as much, so the feet stand on the object's point.
constexpr int kBelowFeet = 20;

bool WritePng(const std::string& path, const art::Image& img) {
    if (!stbi_write_png(path.c_str(), img.width, img.height, 4, img.rgba.data(), img.width * 4)) {
        std::fprintf(stderr, "tiled-art: could not write %s\n", path.c_str());
        return false;
    }
    std::printf("wrote %s (%dx%d)\n", path.c_str(), img.width, img.height);
    return true;
}

bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) {
        std::fprintf(stderr, "tiled-art: could not write %s\n", path.c_str());
        return false;
    }
    std::printf("wrote %s\n", path.c_str());
    return true;
}

// Premultiplied RGBA floats, the blending the GPU renderer does.
struct Pixel {
    float r = 0, g = 0, b = 0, a = 0;
};

class Raster {
public:
    // World box [min, max] drawn at `ppu` pixels per unit; world y points up, the picture's down.
    Raster(Vector2 min, Vector2 max, float ppu)
        : min_(min), ppu_(ppu), w_(static_cast<int>(std::lround((max.x - min.x) * ppu))),
          h_(static_cast<int>(std::lround((max.y - min.y) * ppu))), px_(static_cast<size_t>(w_ * h_)) {}

    void Draw(const platform::DrawList& list) {
        static const art::GamePainter painter;
        const platform::PicturePainter pictures(painter, false);
        const auto& v = list.Vertices();
        for (const platform::DrawRun& run : list.Runs()) {
            const art::Image texture = run.image.kind == platform::ImageRequest::Kind::White
                                           ? art::Image{}
                                           : pictures.PaintPart(run.image).image;
            for (std::uint32_t i = run.firstVertex; i + 2 < run.firstVertex + run.vertexCount; i += 3)
                Triangle(v[i], v[i + 1], v[i + 2], texture, run.image.kind == platform::ImageRequest::Kind::White);
        }
    }

    art::Image ToImage() const {
        art::Image img;
        img.width = w_;
        img.height = h_;
        img.rgba.resize(px_.size() * 4);
        for (size_t i = 0; i < px_.size(); ++i) {
            const Pixel& p = px_[i];
            const float a = std::clamp(p.a, 0.0f, 1.0f);
            const float un = a > 0 ? 1 / a : 0;
            const float c[4] = {p.r * un, p.g * un, p.b * un, a};
            for (int k = 0; k < 4; ++k)
                img.rgba[i * 4 + static_cast<size_t>(k)] = static_cast<std::uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255));
        }
        return img;
    }

private:
    static Pixel Sample(const art::Image& t, float u, float v) {
        // Bilinear, straight alpha premultiplied per texel.
        const float x = u * static_cast<float>(t.width) - 0.5f, y = v * static_cast<float>(t.height) - 0.5f;
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
        Pixel out;
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) {
                const int sx = std::clamp(x0 + dx, 0, t.width - 1), sy = std::clamp(y0 + dy, 0, t.height - 1);
                const float wgt = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy);
                const std::uint8_t* p = t.Pixel(sx, sy);
                const float a = static_cast<float>(p[3]) / 255;
                out.r += wgt * static_cast<float>(p[0]) / 255 * a;
                out.g += wgt * static_cast<float>(p[1]) / 255 * a;
                out.b += wgt * static_cast<float>(p[2]) / 255 * a;
                out.a += wgt * a;
            }
        return out;
    }

    void Triangle(const platform::DrawVertex& a, const platform::DrawVertex& b, const platform::DrawVertex& c,
                  const art::Image& texture, bool white) {
        if (!white && texture.Empty()) return;
        auto sx = [&](const platform::DrawVertex& p) { return (p.x - min_.x) * ppu_; };
        auto sy = [&](const platform::DrawVertex& p) { return static_cast<float>(h_) - (p.y - min_.y) * ppu_; };
        const float ax = sx(a), ay = sy(a), bx = sx(b), by = sy(b), cx = sx(c), cy = sy(c);
        const float area = (bx - ax) * (cy - ay) - (cx - ax) * (by - ay);
        if (std::fabs(area) < 1e-9f) return;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({ax, bx, cx}))));
        const int x1 = std::min(w_ - 1, static_cast<int>(std::ceil(std::max({ax, bx, cx}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({ay, by, cy}))));
        const int y1 = std::min(h_ - 1, static_cast<int>(std::ceil(std::max({ay, by, cy}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                const float wa = ((bx - px) * (cy - py) - (cx - px) * (by - py)) / area;
                const float wb = ((cx - px) * (ay - py) - (ax - px) * (cy - py)) / area;
                const float wc = 1 - wa - wb;
                if (wa < 0 || wb < 0 || wc < 0) continue;
                auto mix = [&](float va, float vb, float vc) { return wa * va + wb * vb + wc * vc; };
                // Vertex colours are premultiplied already.
                const Pixel colour{mix(a.r, b.r, c.r) / 255, mix(a.g, b.g, c.g) / 255, mix(a.b, b.b, c.b) / 255,
                                   mix(a.a, b.a, c.a) / 255};
                Pixel s = colour;
                if (!white) {
                    const Pixel t = Sample(texture, mix(a.u, b.u, c.u), mix(a.v, b.v, c.v));
                    s = {t.r * colour.r, t.g * colour.g, t.b * colour.b, t.a * colour.a};
                }
                Pixel& d = px_[static_cast<size_t>(y * w_ + x)];
                d = {s.r + d.r * (1 - s.a), s.g + d.g * (1 - s.a), s.b + d.b * (1 - s.a), s.a + d.a * (1 - s.a)};
            }
    }

    Vector2 min_;
    float ppu_;
    int w_, h_;
    std::vector<Pixel> px_;
};

// One of each actor, on towers far enough apart that none overlaps another's picture.
struct ActorArt {
    const char* file;   // the picture's name in actors/
    const char* kind;   // the object's type (class)
    const char* enemy;  // for enemies
};
constexpr ActorArt kActors[] = {
    {"hero", "Player", nullptr},   {"lich", "Enemy", "Lich"}, {"mightygorgon", "Enemy", "MightyGorgon"},
    {"sprite", "Enemy", "Sprite"}, {"princess", "Princess", nullptr}, {"food", "Food", nullptr},
    {"sword", "Sword", nullptr},   {"key", "Key", nullptr},   {"padlock", "PadLock", nullptr},
    {"spikes", "Spikes", nullptr}, {"trap", "Trap", nullptr},
};
constexpr int kSpacing = 4;  // screen columns between two towers: two units apart

// The board: tower i in screen column kSpacing·i, all at height 0, so cell (2i, -2i) before shifting.
std::string ShowcaseMap() {
    const int n = static_cast<int>(std::size(kActors));
    const int side = kSpacing / 2 * (n - 1) + 1;  // x runs 0..2(n-1), y runs 2(n-1)..0 once shifted
    std::vector<int> data(static_cast<size_t>(side * side), 0);
    std::string objects;
    for (int i = 0; i < n; ++i) {
        const int x = kSpacing / 2 * i, y = kSpacing / 2 * (n - 1 - i);
        const int row = side - 1 - x, col = side - 1 - y;
        data[static_cast<size_t>(row * side + col)] = 1;
        if (!objects.empty()) objects += ",";
        objects += "{\"id\":" + std::to_string(i + 1) + ",\"type\":\"" + kActors[i].kind + "\",\"x\":" +
                   std::to_string((col + 0.5) * 32) + ",\"y\":" + std::to_string((row + 0.5) * 32) +
                   ",\"properties\":[{\"name\":\"point\",\"type\":\"int\",\"value\":1}" +
                   (kActors[i].enemy ? std::string(",{\"name\":\"enemy\",\"type\":\"string\",\"value\":\"") + kActors[i].enemy + "\"}"
                                     : std::string()) +
                   "]}";
    }
    std::string tiles;
    for (size_t i = 0; i < data.size(); ++i) tiles += (i ? "," : "") + std::to_string(data[i]);
    return "{\"type\":\"map\",\"orientation\":\"isometric\",\"width\":" + std::to_string(side) + ",\"height\":" +
           std::to_string(side) + ",\"tilewidth\":64,\"tileheight\":32,\"layers\":[{\"type\":\"tilelayer\",\"name\":\"board\",\"width\":" +
           std::to_string(side) + ",\"height\":" + std::to_string(side) + ",\"data\":[" + tiles +
           "]},{\"type\":\"objectgroup\",\"name\":\"actors\",\"objects\":[" + objects + "]}]}";
}

struct Painted {
    art::Image image;
};

// The actors as the game draws them standing on their towers, badges and blocks left out.
bool PaintActors(std::vector<Painted>& out) {
    progress::Config::Reset();
    cli::HeadlessGame game;
    cli::GameSetup setup;
    setup.levelFile = "showcase.tmj";
    setup.levelText = ShowcaseMap();
    if (const engine::Result<void> opened = game.Open(setup); !opened) {
        std::fprintf(stderr, "tiled-art: the showcase board does not open: %s\n", opened.error().c_str());
        return false;
    }
    game.Start();
    engine::World& world = game.GetWorld();
    for (core::TileBlock* b : world.FindObjectsOfType<core::TileBlock>()) b->Owner().SetActive(false);
    std::vector<actors::Entity*> entities = world.FindObjectsOfType<actors::Entity>();
    if (entities.size() != std::size(kActors)) {
        std::fprintf(stderr, "tiled-art: the showcase board has %zu actors, expected %zu\n", entities.size(), std::size(kActors));
        return false;
    }
    // Left to right on screen is the order they were placed in.
    std::sort(entities.begin(), entities.end(), [](const actors::Entity* a, const actors::Entity* b) { return a->Position().x < b->Position().x; });
    platform::SceneCollector collector;
    for (const actors::Entity* e : entities) {
        const Vector2 feet{e->Position().x, e->Position().y};
        const Vector2 min = feet - Vector2{0.9f, 0.4f}, max = feet + Vector2{0.9f, 2.2f};
        platform::DrawView view;
        view.centre = (min + max) * 0.5f;
        view.unitsPerPixel = 1 / kPaintPixelsPerUnit;
        view.screenSize = (max - min) * kPaintPixelsPerUnit;
        view.background = {0, 0, 0, 0};
        platform::DrawList list;
        collector.Collect(world, view, {}, list);
        Raster raster(min, max, kPaintPixelsPerUnit);
        raster.Draw(list);
        const art::Image full = raster.ToImage();
        // Keep what shows, symmetric about the feet so the picture's bottom middle can stand on them.
        int top = full.height, bottom = -1, reach = 0;
        const int feetX = full.width / 2, feetY = static_cast<int>(std::lround((max.y - feet.y) * kPaintPixelsPerUnit));
        for (int y = 0; y < full.height; ++y)
            for (int x = 0; x < full.width; ++x)
                if (full.Pixel(x, y)[3] > 8) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    reach = std::max(reach, std::abs(x - feetX) + 1);
                }
        if (bottom < 0) {
            std::fprintf(stderr, "tiled-art: an actor drew nothing\n");
            return false;
        }
        bottom = feetY + kBelowFeet - 1;
        reach += reach % 2;  // even sizes halve exactly to the map's scale
        int height = bottom - top + 1;
        top -= height % 2;
        height += height % 2;
        art::Image cropped;
        cropped.width = 2 * reach;
        cropped.height = height;
        cropped.rgba.assign(static_cast<size_t>(cropped.width * cropped.height * 4), 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < cropped.width; ++x) {
                const int fx = feetX - reach + x, fy = top + y;
                if (fx < 0 || fy < 0 || fx >= full.width || fy >= full.height) continue;
                std::copy_n(full.Pixel(fx, fy), 4, &cropped.rgba[static_cast<size_t>((y * cropped.width + x) * 4)]);
            }
        out.push_back({cropped});
    }
    return true;
}

std::string Attr(const std::string& name, const std::string& value) { return " " + name + "=\"" + value + "\""; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tiled-art <folder>   (content/levels: blocks.png, blocks.tsx, actors/, actors.tsx)\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::error_code made;
    std::filesystem::create_directories(dir + "/actors", made);
    bool ok = true;

    // The board: one tile per theme, a block 1 × 1.5 units whose top face is the map's tile.
    const int bw = static_cast<int>(kMapPixelsPerUnit), bh = static_cast<int>(1.5f * kMapPixelsPerUnit);
    art::Canvas sheet(3 * bw, bh, 1);
    for (int t = 0; t < 3; ++t)
        sheet.Blit(art::PaintSprite("theme" + std::to_string(t + 1) + "_block_normal", {1, 1.5f}, kMapPixelsPerUnit), t * bw, 0);
    ok = WritePng(dir + "/blocks.png", sheet.ToImage()) && ok;
    std::string blocks = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<!-- Written by tiled-art: the board's blocks, one tile per theme. Any tile paints a tower. -->\n"
                         "<tileset version=\"1.8\" tiledversion=\"1.8.2\" name=\"blocks\"" +
                         Attr("tilewidth", std::to_string(bw)) + Attr("tileheight", std::to_string(bh)) +
                         " tilecount=\"3\" columns=\"3\">\n"
                         // Tiled stands a tile on its cell's bottom edge; the block hangs from its top face instead.
                         " <tileoffset x=\"0\"" + Attr("y", std::to_string(bh - bw / 2)) + "/>\n"
                         " <image source=\"blocks.png\"" + Attr("width", std::to_string(3 * bw)) + Attr("height", std::to_string(bh)) + "/>\n";
    for (int t = 0; t < 3; ++t)
        blocks += " <tile id=\"" + std::to_string(t) + "\">\n  <properties>\n   <property name=\"theme\" propertytype=\"Theme\" value=\"Theme" +
                  std::to_string(t + 1) + "\"/>\n  </properties>\n </tile>\n";
    blocks += "</tileset>\n";
    ok = WriteText(dir + "/blocks.tsx", blocks) && ok;

    std::vector<Painted> painted;
    if (!PaintActors(painted)) return 1;
    int maxW = 0, maxH = 0;
    for (const Painted& p : painted) {
        maxW = std::max(maxW, p.image.width);
        maxH = std::max(maxH, p.image.height);
    }
    std::string actors = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<!-- Written by tiled-art: every actor as the game draws it, painted at twice the map's scale.\n"
                         "     Each tile's type and properties are the object's when it is placed from here. -->\n"
                         "<tileset version=\"1.8\" tiledversion=\"1.8.2\" name=\"actors\"" +
                         Attr("tilewidth", std::to_string(maxW)) + Attr("tileheight", std::to_string(maxH)) +
                         Attr("tilecount", std::to_string(painted.size())) + " columns=\"0\" objectalignment=\"bottom\">\n"
                         " <tileoffset x=\"0\"" + Attr("y", std::to_string(kBelowFeet / 2)) + "/>\n"
                         " <grid orientation=\"orthogonal\" width=\"1\" height=\"1\"/>\n";
    for (size_t i = 0; i < painted.size(); ++i) {
        const ActorArt& a = kActors[i];
        const std::string file = std::string("actors/") + a.file + ".png";
        ok = WritePng(dir + "/" + file, painted[i].image) && ok;
        actors += " <tile" + Attr("id", std::to_string(i)) + Attr("type", a.kind) + ">\n";
        if (a.enemy) actors += "  <properties>\n   <property name=\"enemy\" propertytype=\"EnemyKind\"" + Attr("value", a.enemy) + "/>\n  </properties>\n";
        actors += "  <image" + Attr("width", std::to_string(painted[i].image.width)) + Attr("height", std::to_string(painted[i].image.height)) +
                  Attr("source", file) + "/>\n </tile>\n";
    }
    actors += "</tileset>\n";
    ok = WriteText(dir + "/actors.tsx", actors) && ok;
    return ok ? 0 : 1;
}
