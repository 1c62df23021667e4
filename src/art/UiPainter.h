// Paints every picture the screens use: panels, buttons, marks, icons, toggle parts and the
// tutorial's pointers. The table below is art::UiPictures' data (the one copy, which
// screens::UiArt makes the screens' sprites by), with what each picture is for.
//
// Called by PaintSprite for every name starting "ui/"; pure, resolution independent (shapes are
// laid out in fractions of the picture), safe from any thread. The look follows the storybook
// style of the board: flat two-tone fills, a dark outline, a soft shadow under raised things.
//
// The names, each picture's native size in canvas units (the UI's reference pixels, portrait
// 1080 x 1920) and, for the ones meant to be nine-sliced, the slice border as engine::ui::Border
// {left, bottom, right, top} in the same units. Make the engine::Sprite with its world size set
// to the native size / engine::ui::Image::kUnitsPerWorldUnit (100): "ui/panel" is
// Sprite::Create("ui/panel", {2.4f, 2.4f}), so Image::NativeSize() gives 240 x 240.
//
//   name                                  native      slice border {l, b, r, t}   use
//   ui/panel                              240 x 240   {72, 80, 72, 72}            a card: cream face, brown rim, soft shadow below
//   ui/slot                               240 x 240   {72, 80, 72, 72}            the lighter card a panel holds (skin slot, setting row, offer)
//   ui/panel_inset                        160 x 160   {40, 40, 40, 40}            a sunken well inside a panel (lists, slots)
//   ui/button_<colour>_large              560 x 176   {80, 96, 80, 72}            Play, Continue, Buy
//   ui/button_<colour>_medium             400 x 148   {68, 82, 68, 60}            Next, Retry, Home
//   ui/button_<colour>_small              240 x 120   {56, 66, 56, 48}            side buttons, "x2"
//   ui/button_<colour>_<size>_pressed     as above    as above                    the same button pushed in (face lowered onto its lip)
//       <colour>: green (go), blue (neutral), gold (reward), red (close), grey (off, not yet); the label sits on the
//       face, whose centre is 42 % of the height down (normal) and 50 % (pressed), so move the
//       label down by 8 % of the height while pressed. Stretch buttons in width only.
//   ui/close                              120 x 120   -                           the red round close button with a white cross
//   ui/close_pressed                      120 x 120   -
//   ui/coin                               96 x 96     -                           the coin beside every amount
//   ui/star_full                          128 x 128   -                           a won star
//   ui/star_empty                         128 x 128   -                           a star still to win (a dark socket)
//   ui/padlock                            112 x 136   -                           a locked level or item
//   ui/toggle_track_on                    200 x 104   {72, 0, 72, 0}              the switch's green track
//   ui/toggle_track_off                   200 x 104   {72, 0, 72, 0}              its grey track
//   ui/toggle_knob                        96 x 96     -                           the white knob; centre it 52 px in from the track's end
//   ui/focus_ring                         240 x 240   {84, 84, 84, 84}            a glowing ring round the control the tutorial points at;
//                                                                                 size it 40 px larger than the control on each side
//   ui/hand                               168 x 208   -                           the tutorial's pointing hand; its fingertip is at
//                                                                                 (0.36, 0.03) of the picture (x right, y down)
//   ui/frame                              240 x 240   {60, 60, 60, 60}            the library's gold selection frame, behind an item
//   ui/stage                              100 x 100   -                           the soft light a figure stands in
//   ui/check                              100 x 100   -                           a white tick on a green disc (played, worn)
//   ui/video                              100 x 100   -                           "watch a video"
//   ui/sparkles                           120 x 120   -                           one tile of the menu sky's glitter (repeated)
//   ui/icon_<what>                        100 x 100   -                           white outlined icons for buttons: settings, map,
//                                                                                 skin, library, shop, gift, trophy, friends, castle,
//                                                                                 quest, noads, close, star, globe, play, music, sound
#pragma once

#include <string>
#include <vector>

#include "art/Canvas.h"
#include "art/Image.h"

namespace art {

class UiPainter {
public:
    // One ui sprite as the table above (art::UiPictures) gives it.
    struct Entry {
        std::string name;
        engine::Vector2 nativeSize;  // canvas units
        float border[4];             // left, bottom, right, top; all 0 when not meant for slicing
    };
    static const std::vector<Entry>& Entries();

    // `kind` is the name without "ui/". Unknown kinds return an empty image.
    static Image Paint(const std::string& kind, engine::Vector2 sizeWorld, float pixelsPerUnit);
};

}  // namespace art
