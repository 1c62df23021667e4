// The desktop platform: an SDL2 window with an OpenGL ES 2 context, the frame loop that steps a
// World with the real clock and the mouse or touch pointer, and draws what the world shows.
//
// Who calls what: the desktop front end opens one platform (Open), then calls Run with its world
// and hooks; Run returns when the window closes, the hooks ask to quit, or the frame budget ends.
// Prefetch may run first, before the window exists. One frame of Run: events (pointer, resize, pause) -> hooks.beforeStep -> World::Step ->
// SceneCollector -> GlesRenderer -> hooks.afterDraw (screenshots) -> present -> pacing.
// Minimising the window or losing focus sends World::SendApplicationPause(true) once, and getting
// it back sends false; while minimised the world is not stepped. Frame time is clamped by
// FrameClock; the swap waits for vsync and, where the display does not, the loop sleeps to 60 Hz.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/draw/Image.h"
#include "engine/data/Result.h"
#include "engine/time/FrameTime.h"
#include "engine/data/Math.h"
#include "platform/shared/Damage.h"
#include "platform/shared/DrawList.h"
#include "platform/shared/FrameClock.h"
#include "platform/shared/Letterbox.h"
#include "platform/shared/PicturePainter.h"
#include "platform/shared/PointerTracker.h"
#include "platform/shared/SceneCollector.h"
#include "platform/shared/UiCollector.h"

namespace engine {
class World;
}

namespace platform {

class GlesRenderer;

struct DesktopConfig {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    engine::Vector2 design{540, 960};  // the aspect the board is laid out for
    double fixedFrame = 0;             // > 0: every frame is this long (scripted runs)
    long frameLimit = -1;              // > 0: Run returns after this many frames
    std::string title = "Quillmere";
    std::string cacheFolder;           // where the linked shader program is kept; empty: nowhere
    bool composeBackdrop = true;       // GlesRenderer::SetComposeStill
    bool partialRedraw = true;         // repaint only what changed, where the driver keeps the back buffer
};

struct DesktopHooks {
    // Before the world steps: a script may replace the pointer, the front end may add objects.
    std::function<void(engine::World&, engine::FrameInput&)> beforeStep;
    // What the front end draws that the world does not hold (backdrops, badges).
    std::function<SceneExtras(engine::World&, const DrawView&)> extras;
    // After drawing, before presenting: the moment a screenshot shows this frame.
    std::function<void(engine::World&)> afterDraw;
    // Pause (true) and resume (false), after the world heard it; the front end saves then.
    std::function<void(bool paused)> onPause;
    // A key went down (not a repeat), by SDL's key name ("F2", "Escape").
    std::function<void(engine::World&, const std::string& key)> onKey;
};

// Figures the loop measures about itself (the --stats line).
struct DesktopStats {
    long long contextRealtimeNs = 0;  // the GL context exists: what is left is ours and the first draw's
    long long firstPresentRealtimeNs = 0;
    long frames = 0;
    double idleCpuMsPerFrame = 0;  // CPU time per frame from frame 60 on
    double longestFrameMs = 0;     // the longest time between two presents, after the first
    long peakRssKb = 0;
    long endRssKb = 0;  // resident memory when the loop ended
    long partialFrames = 0;     // frames that repainted less than the whole window
    double repaintedShare = 0;  // the share of the window repainted per frame, from frame 60 on
};

class DesktopPlatform {
public:
    // `painter` paints every sprite and text the window draws; the app owns it, and it outlives
    // the platform. Starts loading the GL driver's libraries on a thread, for Open, and connects
    // to the display: make the platform first thing, so they are done while the app loads its
    // own things.
    explicit DesktopPlatform(const engine::SpritePainter& painter);
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    // Makes the window and the GL context, or says why not (no display, no GLES 2).
    engine::Result<void> Open(const DesktopConfig& config);

    // Before Run: lays the world's current scene and its UI out for the configured window and
    // starts painting their pictures on worker threads, so they are ready by the first frame. Optional. It touches
    // nothing Open does, so one thread may Prefetch while another Opens (the world loads while the
    // window and its GL context are made); both must be done before Run.
    void Prefetch(engine::World& world, const DesktopConfig& config, const DesktopHooks& hooks);
    // Before Prefetch and Run: pictures painted at an earlier start are read back from `folder`
    // instead of painted, and those painted now are kept there, all for `version` (the word for
    // everything they depend on besides their requests; see PictureCache). Like Prefetch, it may
    // run while another thread Opens.
    void KeepPictures(const std::string& folder, const std::string& version);

    void Run(engine::World& world, const DesktopHooks& hooks);
    void RequestQuit() { quit_ = true; }

    // The frame just drawn, as the player sees it (call from afterDraw).
    engine::Image Screenshot() const;

    const DesktopStats& Stats() const { return stats_; }
    const SceneCollector::Counts& LastCounts() const { return collector_.LastCounts(); }

private:
    void HandleEvents(engine::World& world, const DesktopHooks& hooks);
    void SetPaused(engine::World& world, const DesktopHooks& hooks, bool paused);
    engine::Vector2 ToScreen(float windowX, float windowY) const;
    void UpdateSize();
    // Finds the driver's way to present part of the back buffer and keep the rest (see Present);
    // asked only where pixels are filled in software.
    void FindPartialPresent();
    // Shows the frame just drawn: where the driver copies part of the back buffer to the window
    // and keeps the back buffer as it is, only `changed` (or the whole window when the window's
    // pixels are not known to be the last frame's); else the usual swap.
    void Present(const PixelRect& changed);

    DesktopConfig config_;
    void* window_ = nullptr;
    void* context_ = nullptr;
    PicturePainter painter_;
    std::unique_ptr<GlesRenderer> renderer_;
    SceneCollector collector_;
    DrawList list_;
    UiCollector uiCollector_;
    DrawList uiList_;
    FrameClock clock_;
    PointerTracker pointer_;
    Letterbox box_;
    engine::Vector2 drawable_{540, 960};
    engine::Vector2 windowPoints_{540, 960};
    bool videoStarted_ = false;  // SDL's video is initialised (SDL_Quit is due)
    bool quit_ = false;
    bool paused_ = false;
    bool minimised_ = false;
    DesktopStats stats_;
    // GLX_MESA_copy_sub_buffer, where the window's context is GLX and offers it: the back buffer
    // is never swapped, so it always holds the last frame drawn (its age is 1).
    struct PartialPresent {
        void* (*currentDisplay)() = nullptr;
        unsigned long (*currentDrawable)() = nullptr;
        void (*copySubBuffer)(void* display, unsigned long drawable, int x, int y, int width, int height) = nullptr;
    };
    PartialPresent partial_;
    int bufferAge_ = 0;         // of the back buffer, for the next frame; 0: unknown
    bool windowShown_ = false;  // the window shows the last frame presented, whole
    static constexpr int kSteadyFrames = 4;
    engine::Vector2 presentedSize_{0, 0};  // the window's size when the last frame was presented
    int steadyFrames_ = 0;                 // frames presented at that size
    double repaintedSum_ = 0;
    std::thread preload_;  // loading the GL driver's libraries, from construction
};

}  // namespace platform
