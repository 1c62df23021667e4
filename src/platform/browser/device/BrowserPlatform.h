// The browser platform: a WebGL 1 canvas filling the page, the frame loop on the browser's
// animation frames, touch and mouse as the pointer, page hidden / shown as pause / resume.
//
// Who calls what: the browser front end opens one platform (Open) and then calls Run with its
// world and hooks; Run hands the loop to the browser and returns at once (main() ends, the page
// keeps running the frames), so the world, the platform and everything they use must outlive
// main(). One frame: resize to the page (CSS size times the device pixel ratio) -> hooks.beforeStep
// -> World::Step -> SceneCollector -> GlesRenderer (the desktop's renderer, on WebGL 1) ->
// hooks.afterDraw. The page's safe-area insets (env(safe-area-inset-*)) reach the world's UI
// canvas, measured on the engine's screen (the part of the page the board is laid out in). While the page is hidden the browser sends no animation frames; the world
// hears SendApplicationPause(true) when it hides and false when it shows again.
//
// Input: the first finger down on the canvas is the pointer until it lifts; a cancelled touch
// (the browser took the gesture, a call came in) lets it go (PointerTracker). The mouse is the
// pointer where there is no touch. The page is kept from scrolling, zooming and opening the
// long-press menu by the page's style (index.html) and by taking every touch on the canvas.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/data/Math.h"
#include "engine/time/FrameTime.h"
#include "engine/ui/UiSystem.h"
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

struct BrowserConfig {
    std::string canvas = "#canvas";
    engine::Vector2 design{540, 960};  // the aspect the board is laid out for
};

struct BrowserHooks {
    std::function<void(engine::World&, engine::FrameInput&)> beforeStep;
    std::function<SceneExtras(engine::World&, const DrawView&)> extras;
    std::function<void(engine::World&)> afterDraw;
    // Pause (true) and resume (false), after the world heard it.
    std::function<void(bool paused)> onPause;
    // The first touch or click: the moment a browser lets a page start its sound.
    std::function<void()> onFirstGesture;
};

class BrowserPlatform {
public:
    // `painter` paints every sprite and text the page draws; the app owns it, and it outlives the
    // platform.
    explicit BrowserPlatform(const engine::SpritePainter& painter);
    ~BrowserPlatform();
    BrowserPlatform(const BrowserPlatform&) = delete;
    BrowserPlatform& operator=(const BrowserPlatform&) = delete;

    // Makes the WebGL 1 context and the renderer and listens for input and visibility. Returns an
    // error text (no WebGL), empty on success.
    std::string Open(const BrowserConfig& config);
    void Run(engine::World& world, BrowserHooks hooks);

    // A page point (CSS pixels from the top-left) in the engine's screen pixels, and back.
    engine::Vector2 PageToScreen(float cssX, float cssY) const;
    engine::Vector2 ScreenToPage(engine::Vector2 screen) const;

    long Frames() const { return frames_; }
    // What notches, rounded corners and a home bar cover of the engine's screen, in its pixels;
    // the world's UI gets it (World::Ui().SetSafeArea) whenever it changes.
    const engine::ui::SafeArea& Insets() const { return insets_; }

    // Event handlers (called from the html5 callbacks).
    void TouchStart(long id, float cssX, float cssY);
    void TouchMove(long id, float cssX, float cssY);
    void TouchEnd(long id, float cssX, float cssY);
    void TouchCancel();
    void MouseDown(float cssX, float cssY);
    void MouseMove(float cssX, float cssY);
    void MouseUp(float cssX, float cssY);
    void Visibility(bool hidden);
    void Gesture();

    void Frame();

private:
    void UpdateSize();
    void SetPaused(bool paused);

    BrowserConfig config_;
    engine::World* world_ = nullptr;
    BrowserHooks hooks_;
    int context_ = 0;
    PicturePainter painter_;  // without workers: the page has no threads
    std::unique_ptr<GlesRenderer> renderer_;
    SceneCollector collector_;
    DrawList list_;
    UiCollector uiCollector_;
    DrawList uiList_;
    FrameClock clock_;
    PointerTracker pointer_;
    Letterbox box_;
    engine::Vector2 css_{540, 960};
    engine::Vector2 drawable_{540, 960};
    float ratio_ = 1;
    engine::ui::SafeArea insets_;
    bool insetsSent_ = false;
    bool paused_ = false;
    bool gestured_ = false;
    bool touching_ = false;  // a touch is in progress: the mouse events browsers copy from it are ignored
    long frames_ = 0;
};

}  // namespace platform
