// The three themes' colours: granite morning, sandstone dusk, basalt night.
#include "art/ThemePalette.h"

namespace art {

// Returns a fresh palette by value. Each case sets all fifteen colours itself, so a colour added
// to the struct needs a line in every case. In each theme the stone runs from a light top through
// the left face to a darker right face, with the seam darker still and the outline darkest; keep
// that order, or the blocks lose their shape.
ThemePalette ThemePalette::ForTheme(int theme) {
    ThemePalette p;
    switch (theme) {
        case 2:
            p.stoneTop = Hex(0xE8D6B8); p.stoneLeft = Hex(0xD9AE74); p.stoneRight = Hex(0xB07F48);
            p.seam = Hex(0x8C6033); p.outline = Hex(0x3E2813);
            p.skyTop = Hex(0xF27A45); p.skyBottom = Hex(0xFFDDB8); p.far = Hex(0xE99A7A); p.farShade = Hex(0xD37F66);
            p.midBack = Hex(0xF0B673); p.midFront = Hex(0xDC9A55); p.midShade = Hex(0xC07D3E); p.accent = Hex(0xFFF1C9);
            p.heldGlow = Hex(0x4FD8F0); p.heldLine = Hex(0xF2FEFF);  // sea-blue against the warm sand
            break;
        case 3:
            p.stoneTop = Hex(0x9A86C8); p.stoneLeft = Hex(0x7562A6); p.stoneRight = Hex(0x4F4080);
            p.seam = Hex(0x3A2D62); p.outline = Hex(0x1A1330);
            p.skyTop = Hex(0x0B1230); p.skyBottom = Hex(0x33306F); p.far = Hex(0x2A2858); p.farShade = Hex(0x211F48);
            p.midBack = Hex(0x3A2E66); p.midFront = Hex(0x2B2150); p.midShade = Hex(0x1E173B); p.accent = Hex(0xFFF6D0);
            // The same glow and line as in the default case, so a change to one does not reach the
            // other.
            p.heldGlow = Hex(0xFFCF3A); p.heldLine = Hex(0xFFF4C2);
            break;
        // Theme 1 has no case of its own: it lands here together with numbers such as 0 or 7.
        default:
            p.stoneTop = Hex(0xB4C3D3); p.stoneLeft = Hex(0x91A3B8); p.stoneRight = Hex(0x66778F);
            p.seam = Hex(0x4F5C70); p.outline = Hex(0x232D3B);
            p.skyTop = Hex(0x63AEEB); p.skyBottom = Hex(0xD4F0DA); p.far = Hex(0xA9C6DE); p.farShade = Hex(0x90B1CF);
            p.midBack = Hex(0x8ACB6E); p.midFront = Hex(0x62B056); p.midShade = Hex(0x4A9146); p.accent = Hex(0xFFFFFF);
            p.heldGlow = Hex(0xFFCF3A); p.heldLine = Hex(0xFFF4C2);
            break;
    }
    return p;
}

}  // namespace art
