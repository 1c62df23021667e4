// The table of the screens' painted pictures, written once for both sides of a sprite's name:
// art::UiPainter paints every name below at its native size, and screens::UiArt makes the
// sprites at that size and slices the images by its border.
//
// Header only and made of engine types alone, so game code reads it without linking the art
// library (the headless tools have none). The names, sizes and borders are described, with what
// each picture is for, in UiPainter.h.
#pragma once

#include <string>
#include <vector>

#include "engine/data/Math.h"
#include "engine/ui/Image.h"

namespace art {

class UiPictures {
public:
    UiPictures() = delete;
    struct Picture {
        std::string name;            // "ui/..."
        engine::Vector2 nativeSize;  // canvas units (the UI's reference pixels)
        engine::ui::Border border;   // the slice border; all 0 when not meant for slicing
    };

    // Every picture, in a fixed order (the art preview lays its sheets out in it).
    static const std::vector<Picture>& All() {
        static const std::vector<Picture> all = Make();
        return all;
    }
    // The picture of that name, or null when there is none (the screens build their controls with
    // it once, so a look through the short table is enough).
    static const Picture* Find(const std::string& name) {
        for (const Picture& p : All())
            if (p.name == name) return &p;
        return nullptr;
    }

private:
    static std::vector<Picture> Make() {
        std::vector<Picture> out;
        auto add = [&](std::string name, float w, float h, engine::ui::Border border = {}) {
            out.push_back({std::move(name), {w, h}, border});
        };
        add("ui/panel", 240, 240, {72, 80, 72, 72});
        add("ui/slot", 240, 240, {72, 80, 72, 72});
        add("ui/panel_inset", 160, 160, {40, 40, 40, 40});
        struct ButtonSize {
            const char* name;
            float w, h;
            engine::ui::Border border;
        };
        const ButtonSize sizes[] = {
            {"large", 560, 176, {80, 96, 80, 72}},
            {"medium", 400, 148, {68, 82, 68, 60}},
            {"small", 240, 120, {56, 66, 56, 48}},
        };
        for (const char* colour : {"green", "blue", "gold", "red", "grey"})
            for (const ButtonSize& size : sizes)
                for (const char* state : {"", "_pressed"})
                    add(std::string("ui/button_") + colour + "_" + size.name + state, size.w, size.h, size.border);
        add("ui/close", 120, 120);
        add("ui/close_pressed", 120, 120);
        add("ui/coin", 96, 96);
        add("ui/star_full", 128, 128);
        add("ui/star_empty", 128, 128);
        add("ui/padlock", 112, 136);
        add("ui/toggle_track_on", 200, 104, {72, 0, 72, 0});
        add("ui/toggle_track_off", 200, 104, {72, 0, 72, 0});
        add("ui/toggle_knob", 96, 96);
        add("ui/focus_ring", 240, 240, {84, 84, 84, 84});
        add("ui/hand", 168, 208);
        add("ui/frame", 240, 240, {60, 60, 60, 60});
        for (const char* mark : {"stage", "check", "video"}) add(std::string("ui/") + mark, 100, 100);
        add("ui/sparkles", 120, 120);
        // "noads" is the shop's remove-ads picture.
        for (const char* icon : {"settings", "map", "skin", "library", "shop", "gift", "trophy", "friends", "castle", "quest",
                                 "noads", "close", "star", "globe", "play", "music", "sound"})
            add(std::string("ui/icon_") + icon, 100, 100);
        return out;
    }
};

}  // namespace art
