// Paints the browser build's home-screen icons with the game's own art: the first theme's sky
// behind two stone towers, a sword on the taller one. Usage: web-icons <output folder> SIZE...
// writes icon-SIZE.png for each size (square, opaque, the picture kept inside the middle 80% so a
// launcher's round mask does not cut it).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "art/Canvas.h"
#include "art/PaintSprite.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"

namespace {

void Place(art::Canvas& canvas, const art::Image& image, float centreX, float bottomY) {
    canvas.Blit(image, static_cast<int>(std::lround(centreX - static_cast<float>(image.width) / 2)),
                static_cast<int>(std::lround(bottomY - static_cast<float>(image.height))));
}

art::Image Icon(int size) {
    const float s = static_cast<float>(size);
    art::Canvas canvas(size, size, s / 4);
    // The sky: the middle of a 12 x 20 backdrop, 4 units of it across the icon.
    const float skyPpu = s / 4;
    const art::Image sky = art::PaintSprite("theme1_bg1", {12, 20}, skyPpu);
    canvas.Blit(sky, -static_cast<int>(std::lround(4 * skyPpu)), -static_cast<int>(std::lround(9 * skyPpu)));
    const float ppu = s / 3.4f;
    const art::Image block = art::PaintSprite("theme1_block_normal", {1, 1.5f}, ppu);
    const art::Image hero = art::PaintSprite("theme1_block_unlock", {1, 1.5f}, ppu);
    const art::Image sword = art::PaintSprite("item_sword", {0.6f, 0.6f}, ppu);
    Place(canvas, block, s * 0.34f, s * 0.86f);
    Place(canvas, hero, s * 0.64f, s * 0.78f);
    Place(canvas, sword, s * 0.64f, s * 0.78f - static_cast<float>(hero.height) * 0.62f);
    art::Image image = canvas.ToImage();
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: web-icons <output folder> SIZE...\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 16 || size > 2048) {
            std::fprintf(stderr, "web-icons: bad size %s\n", argv[i]);
            return 2;
        }
        const art::Image image = Icon(size);
        const std::string path = folder + "/icon-" + std::to_string(size) + ".png";
        if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
            std::fprintf(stderr, "web-icons: could not write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
