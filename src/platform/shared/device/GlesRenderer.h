// Draws a DrawList with OpenGL ES 2 (the same calls WebGL 1 offers, so the browser build can share
// it): one shader, one streamed vertex buffer, one draw call per run of triangles.
//
// Contract: made and used on the thread that owns the current GL context, after the context is
// current (Init) and before it is destroyed (the destructor needs it still current). Pictures come
// from the platform's PicturePainter (painted by the app's engine::SpritePainter, maybe ahead of
// time) and are kept as textures, premultiplied, keyed by ImageRequest::Key; a picture unused for
// a few seconds (a badge's old number) is dropped at EndFrame.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/draw/Image.h"
#include "engine/data/Math.h"
#include "engine/data/Result.h"
#include "platform/shared/Damage.h"
#include "platform/shared/DrawList.h"
#include "platform/shared/Letterbox.h"
#include "platform/shared/PicturePainter.h"
#include "platform/shared/SceneCollector.h"

namespace platform {

class GlesRenderer {
public:
    explicit GlesRenderer(PicturePainter& painter) : painter_(painter) {}
    ~GlesRenderer();
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    // Where the linked shader programs may be kept between runs (ProgramCache): a file path and
    // the context's lookup of extension functions. The program that copies the composed backdrop
    // is kept beside it, at the path with "-copy" added. An empty path keeps nothing.
    struct ProgramStore {
        std::string path;
        std::function<void*(const char* name)> getProcAddress;
    };

    // Makes the shader program (from the store where it can, else compiled, then stored) and the
    // vertex buffer. Fails, saying why, when GL refuses.
    engine::Result<void> Init(const ProgramStore& store = {});
    // Whether Init took the program from the store.
    bool ProgramFromStore() const { return programFromStore_; }

    // Draws one frame: clears the window to the view's background, draws `list` through `view`
    // (the box being where the engine's screen sits in a window of `windowPixels`), then `overlay`
    // over it, its vertices in window pixels (origin bottom-left): the UI.
    //
    // `bufferAge` is how many frames ago the back buffer was last drawn by this call (1: the frame
    // before), as the platform knows it from its driver; 0 when unknown. With an age, only what
    // changed since then is repainted (see Damage.h), under a scissor, and the window's pixels are
    // the same as a whole redraw would leave. Returns what was repainted and what differs from the
    // frame before (the part to present).
    //
    // The still runs that open the list (a backdrop of several layers) are composed, with the
    // background, into one window-sized picture once they have looked the same on the window for
    // two frames in a row, and from then on drawn as that one opaque picture, without blending,
    // until they change (another theme, another window size or zoom). The window's pixels are the
    // same either way.
    //
    // A repeating tile in the overlay whose offset drifts from frame to frame (the menu's glitter
    // between its sky and its hills) would change every pixel it covers each frame, and with them
    // everything drawn over it. So, once the first frame is shown, what the frame draws under that
    // tile and what it draws over it are kept as two window-sized pictures, each repainted only
    // where its own runs change, and the window is made from them and the tile in one pass: each
    // pixel is the over picture on the tile on the under picture. A frame where only the tile has
    // drifted repaints just the boxes its visible texels leave and reach (see DriftDamage).
    // A repaint in part and a whole one give the same pixels; they may differ by a step of
    // rounding from the runs drawn one over another (SetComposeStill(false) draws them so).
    //
    // Overlay runs with a clip draw inside their scissor box; glyph runs sample the glyph atlas,
    // made at run time from the letters and pixel sizes in use, and consecutive runs that share a
    // texture and a clip go out as one draw call.
    DamageTracker::Frame DrawFrame(const DrawList& list, const DrawView& view, const Letterbox& box, const DrawList& overlay,
                                   engine::Vector2 windowPixels, int bufferAge);
    // Off: every run is drawn every frame, one over another (to compare against). On by default.
    void SetComposeStill(bool on) { composeStill_ = on; }
    // Whether the last frame showed the composed backdrop.
    bool DrewComposed() const { return drewComposed_; }
    // Off: every frame is repainted whole, whatever the buffer's age (to compare against). On by
    // default.
    void SetPartialRedraw(bool on) { partialRedraw_ = on; }
    // On: a drifting tile is drawn through the two kept pictures under and over it (see DrawFrame).
    // That pays where pixels are filled in software; a graphics chip fills the layers for next to
    // nothing and would only hold two more window-sized textures. Off by default.
    void SetDriftThroughPictures(bool on) { driftThroughPictures_ = on; }

    // Pixel size of a picture, painting it now if needed (the collector lays text out with it).
    engine::Vector2 ImageSize(const ImageRequest& request);

    // The window's pixels as last drawn (call before presenting), row 0 at the top.
    engine::Image ReadPixels(int width, int height) const;

    // Drops pictures not drawn for a while. Call once per presented frame.
    void EndFrame();

    size_t TextureCount() const { return textures_.size(); }
    size_t TextureBytes() const { return textureBytes_ + composed_.bytes + drift_.under.bytes + drift_.over.bytes; }
    int LastDrawCalls() const { return drawCalls_; }

private:
    // A picture's texture holds only the part of it that is not transparent (a backdrop's hills,
    // a block without the air around it) and can be on screen, so no pixel is kept or shaded for
    // nothing; quads sampling it are shrunk to that part when drawn. Fully opaque pictures are
    // drawn without blending.
    struct Texture {
        std::uint32_t id = 0;
        int width = 0;   // of the whole picture
        int height = 0;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // the kept part, in the whole picture's 0..1
        bool trimmed = false;
        bool empty = false;   // nothing visible: drawn as nothing
        bool opaque = false;
        size_t bytes = 0;
        std::int64_t lastUsed = 0;
        std::vector<TileBox> blobs;  // a repeating tile's parts that show (TileBlobs)
    };

    // A letter's place in the atlas: the painted cell's kept box (offset from the cell's top-left,
    // in pixels) and its texture coordinates.
    struct AtlasGlyph {
        int x0 = 0, y0 = 0, w = 0, h = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        bool empty = true;
    };
    // The atlas starts small, 512 x 256 (the menu's and a level's letters fill about 150 and 50
    // of its rows), and grows the first time a frame's letters do not fit: to 512 x 512, then to
    // the largest; a full atlas of the largest size starts again empty.
    static constexpr int kFirstAtlasWidth = 512;
    static constexpr int kFirstAtlasHeight = 256;
    static constexpr int kMaxAtlasSize = 1024;

    // The window-sized picture the still runs are composed into, and what it shows.
    struct Composed {
        std::uint32_t texture = 0;
        std::uint32_t framebuffer = 0;
        int width = 0, height = 0;
        size_t bytes = 0;
        std::string key;  // empty: nothing composed
    };

    Texture& Ensure(const ImageRequest& request);
    // A frame is made ready (pictures painted, letters packed, quads placed) before any of it is
    // drawn, so its damage is known first.
    void PrepareWorld(const DrawList& list, const DrawView& view, const Letterbox& box, engine::Vector2 windowPixels);
    void RenderWorld(const DrawList& list, engine::Vector2 windowPixels);
    void PrepareOverlay(const DrawList& list);
    // Draws runs [begin, end) of the overlay (all of them by default).
    void RenderOverlay(const DrawList& list, engine::Vector2 windowPixels, size_t begin = 0, size_t end = static_cast<size_t>(-1));
    // The overlay's drifting tile: the run's index, or -1 when it has none (or drifting is off).
    int DriftRun(const DrawList& overlay) const;
    static TileMap MapOf(const DrawList& overlay, size_t run);
    // Makes the under and over pictures at this size (and the program); false where GL refuses.
    bool EnsureDriftTargets(int width, int height);
    void ReleaseDriftTargets();
    // Draws the frame through the drifting tile (see DrawFrame) and completes `frame`.
    // `inPart`: the back buffer holds the last frame, so this one may be repainted in part.
    void DrawDrifting(const DrawList& list, const DrawList& overlay, engine::Vector2 windowPixels, size_t pivot, std::uint64_t underHash,
                      bool inPart, DamageTracker::Frame& frame);
    void WorldItems(const DrawList& list, engine::Vector2 windowPixels, std::vector<DrawnItem>& items) const;
    // Also keeps each run's box (overlayBoxes_), so a repaint in part skips the runs outside it.
    void OverlayItems(const DrawList& list, std::vector<DrawnItem>& items);
    // The scissor for what this frame repaints (none when it repaints the whole window).
    void ApplyRepaint() const;
    static PixelRect ClipRect(const DrawClip& clip);
    // Draws runs [begin, end) of `list` (already staged and uploaded), each with its texture,
    // without blending where a picture is opaque and drawn at full alpha.
    void DrawRuns(const DrawList& list, const std::vector<const Texture*>& runTextures, size_t begin, size_t end);
    // Composes the first `count` runs over `background` into composed_; false where GL refuses.
    bool Compose(const DrawList& list, const std::vector<const Texture*>& runTextures, size_t count, engine::Color background,
                 int width, int height);
    static std::string StillKey(const DrawList& list, size_t count, const float transform[4], engine::Vector2 windowPixels,
                                engine::Color background);
    // The glyph's place, painting and packing it if new; nullopt when the atlas is full.
    std::optional<AtlasGlyph> Glyph(const ImageRequest& request);
    void ResetAtlas(bool grow);
    static void PlaceGlyph(const AtlasGlyph& g, DrawVertex* quad, std::uint32_t count);
    static void ShrinkSubQuads(const Texture& t, DrawVertex* vertices, std::uint32_t count);
    static engine::Result<std::uint32_t> Build(const char* vertexShader, const char* fragmentShader, int position = -1, int uv = -1);
    static engine::Result<std::uint32_t> MakeProgram(const ProgramStore& store, const std::string& path, const char* vertexShader,
                                                     const char* fragmentShader, int position, int uv, bool* fromStore);
    static Texture Upload(const Picture& picture);
    static void ShrinkQuads(const Texture& t, DrawVertex* vertices, std::uint32_t count);

    PicturePainter& painter_;  // owned by the platform, which outlives this
    ProgramStore store_;
    std::unordered_map<std::string, Texture> textures_;
    std::unordered_map<std::string, AtlasGlyph> glyphs_;
    std::uint32_t atlas_ = 0;
    int atlasWidth_ = kFirstAtlasWidth;
    int atlasHeight_ = kFirstAtlasHeight;
    int atlasX_ = 0, atlasY_ = 0, shelfHeight_ = 0;
    std::vector<DrawVertex> staged_;
    size_t textureBytes_ = 0;
    std::int64_t frame_ = 0;
    int drawCalls_ = 0;
    Composed composed_;
    // The program that copies the composed picture onto the window (made when first composing).
    struct CopyProgram {
        std::uint32_t program = 0;
        int transform = -1, texture = -1;
    };
    CopyProgram copy_;
    std::string lastStillKey_;  // the still runs as the frame before showed them
    // The frame being drawn: the world's part, made ready by PrepareWorld.
    struct WorldFrame {
        bool drawn = false;
        float transform[4] = {1, 1, 0, 0};
        size_t still = 0;     // runs opening the list that are still
        bool compose = false; // compose them this frame
        int composedFirst = 0;
        engine::Color background;
        std::vector<const Texture*> runTextures;
    };
    WorldFrame world_;
    // The drifting tile's pictures (see DrawFrame): under it, and over it (premultiplied, clear
    // where nothing is drawn over the tile).
    struct Target {
        std::uint32_t texture = 0, framebuffer = 0;
        size_t bytes = 0;
    };
    struct Drift {
        Target under, over;
        int width = 0, height = 0;
        bool valid = false;    // the pictures hold the last frame's runs
        bool failed = false;   // GL refused: draw the runs one over another from now on
        bool last = false;     // the last frame was drawn through the tile
        TileMap map;           // the tile as the last frame drew it
        std::uint64_t underHash = 0;
        std::uint32_t program = 0;
        int transform = -1, underUnit = -1, overUnit = -1, tileUnit = -1, pixel = -1, tileMap = -1, tileBox = -1, tileColor = -1;
        std::vector<DrawVertex> quads;
        // Which blocks of kOpaqueBlock x kOpaqueBlock pixels the over picture covers wholly
        // (opaque there, nothing under it shows, so the tile's drift changes none of them); read
        // back where the picture is repainted (MarkOpaqueBlocks).
        std::vector<std::uint8_t> opaque;
        bool opaqueKnown = false;  // every block read since the pictures were last made or repainted unread
        int blocksX = 0, blocksY = 0;
        std::vector<std::uint8_t> readBack;
    };
    static constexpr int kOpaqueBlock = 8;
    void MarkOpaqueBlocks(const PixelRect& repainted, bool read);
    bool CoveredOver(const PixelRect& r) const;
    Drift drift_;
    std::vector<DrawVertex> overlayStaged_;
    std::vector<std::uint32_t> overlayTextures_;
    std::vector<PixelRect> overlayBoxes_;  // this frame's, when its items were made; else empty
    bool atlasReset_ = false;  // this frame's letters were packed into an atlas made anew
    DamageTracker damage_;
    PixelRect repaint_;
    bool repaintWhole_ = true;
    bool partialRedraw_ = true;
    bool driftThroughPictures_ = false;
    bool composeStill_ = true;
    bool drewComposed_ = false;
    bool programFromStore_ = false;
    std::uint32_t program_ = 0;
    std::uint32_t buffer_ = 0;
    int attribPosition_ = -1;
    int attribUv_ = -1;
    int attribColor_ = -1;
    int uniformTransform_ = -1;
    int uniformTexture_ = -1;
    int uniformRepeat_ = -1;
};

}  // namespace platform
