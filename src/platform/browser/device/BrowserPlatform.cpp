// The WebGL canvas, the html5 event callbacks and the animation-frame loop.
#include "platform/browser/device/BrowserPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/data/Log.h"
#include "engine/scene/World.h"
#include "platform/shared/LocalZone.h"
#include "platform/shared/device/GlesRenderer.h"

namespace platform {

namespace {

// Connects the page's events and animation frames to the engine's world. The html5 callbacks
// receive the platform as their user pointer and forward to its handlers; touch and mouse
// positions go into the pointer tracker, which Frame reads once per step. Open has to succeed
// before Run, because Frame draws with the renderer that Open creates. UpdateSize refreshes the
// pixel ratio, drawable size and letterbox at the start of a running frame, and the conversions
// between page and screen points depend on those same fields. Pausing stops Frame early and
// restarts the clock.
BrowserPlatform* AsPlatform(void* user) { return static_cast<BrowserPlatform*>(user); }

std::int64_t WallClockMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// One event can carry several fingers, and the loop forwards those that changed. A cancel drops
// the pointer as a whole, without looking at the individual touches.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    BrowserPlatform* p = AsPlatform(user);
    if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
        p->TouchCancel();
        return EM_TRUE;
    }
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that are merely resting on the screen; without this test a
        // second finger's start would be reported again for the first.
        if (!t.isChanged) continue;
        const auto x = static_cast<float>(t.clientX), y = static_cast<float>(t.clientY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) p->TouchStart(t.identifier, x, y);
        else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) p->TouchMove(t.identifier, x, y);
        else p->TouchEnd(t.identifier, x, y);
    }
    // Browsers count the end of a touch, not its start, as the user activation that lets audio
    // begin.
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) p->Gesture();
    // Taken: no scrolling, no zoom, no long-press menu, no mouse events copied from the touch.
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    BrowserPlatform* p = AsPlatform(user);
    const auto x = static_cast<float>(e->clientX), y = static_cast<float>(e->clientY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0) p->MouseDown(x, y);
    else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) p->MouseMove(x, y);
    else if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0) {
        p->MouseUp(x, y);
        p->Gesture();
    }
    // Returning true makes Emscripten prevent the browser's default action. Moves are heard on the
    // whole window, so they are left to the page.
    return type == EMSCRIPTEN_EVENT_MOUSEMOVE ? EM_FALSE : EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    AsPlatform(user)->Visibility(e->hidden != 0);
    return EM_FALSE;
}

void OnFrame(void* user) { AsPlatform(user)->Frame(); }

// clang-format off
// The insets the page's style reports (env(safe-area-inset-*) on a probe element, see index.html).
EM_JS(void, qm_safe_area, (float* out), {
    var probe = document.getElementById('safe-area');
    var s = probe ? getComputedStyle(probe) : null;
    var read = function(v) { var n = s ? parseFloat(v) : 0; return isFinite(n) ? n : 0; };
    HEAPF32[(out >> 2) + 0] = s ? read(s.paddingTop) : 0;
    HEAPF32[(out >> 2) + 1] = s ? read(s.paddingRight) : 0;
    HEAPF32[(out >> 2) + 2] = s ? read(s.paddingBottom) : 0;
    HEAPF32[(out >> 2) + 3] = s ? read(s.paddingLeft) : 0;
});

// Browsers keep an audio context suspended until the page has been touched: resume it then. The
// first gesture says in the console how the sound stands (some browsers, headless ones, let it
// run from the start).
EM_JS(void, qm_resume_audio, (int first), {
    var ctx = (typeof AL !== 'undefined' && AL.currentCtx) ? AL.currentCtx.audioCtx : null;
    if (!ctx) return;
    if (ctx.state !== 'running') {
        ctx.resume().then(function() { console.log('Quillmere: sound running (started by the touch)'); });
    } else if (first) {
        console.log('Quillmere: sound running (the browser let it start before the first touch)');
    }
});

// The moment the first frame is drawn, for the page and its tests (performance.now() is measured
// from the navigation's start).
EM_JS(void, qm_first_frame, (), {
    window.qmFirstFrameMs = performance.now();
    var splash = document.getElementById('splash');
    if (splash) splash.remove();
});
// clang-format on

}  // namespace

BrowserPlatform::BrowserPlatform(const engine::SpritePainter& painter) : painter_(painter, false) {}

BrowserPlatform::~BrowserPlatform() {
    // As a member, the renderer would otherwise be destroyed after this body, when its GL context
    // is already gone.
    renderer_.reset();
    if (context_) emscripten_webgl_destroy_context(context_);
}

std::string BrowserPlatform::Open(const BrowserConfig& config) {
    config_ = config;
    clock_ = FrameClock(FrameClock::kMaxFrame, 0);
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;  // as on the desktop: the painted outlines hide the steps
    attributes.premultipliedAlpha = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(config.canvas.c_str(), &attributes);
    if (context <= 0) return "this browser gives the page no WebGL";
    // Stored before Init can fail, so the destructor destroys the context on that path too.
    context_ = static_cast<int>(context);
    // GL calls go to the current context, so this has to come before the renderer's Init.
    emscripten_webgl_make_context_current(context);
    renderer_ = std::make_unique<GlesRenderer>(painter_);
    if (const engine::Result<void> ready = renderer_->Init(); !ready) return ready.error();
    // The collector asks the renderer for image sizes, so the renderer must exist whenever a scene
    // is collected.
    collector_.imageSize = [this](const ImageRequest& r) { return renderer_->ImageSize(r); };

    const char* canvas = config_.canvas.c_str();
    // Listeners are registered after the steps that can fail, so a failed Open leaves no callback
    // pointing at this object.
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, OnMouse);
    // Moves and the release anywhere on the page, so a drag that leaves the canvas still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    // Gives input that arrives before the first frame a real ratio and box to be converted with.
    UpdateSize();
    return "";
}

// Derives the pixel sizes from the canvas's CSS size: 400 by 800 CSS pixels at ratio 2 give a
// drawable of 800 by 1600.
void BrowserPlatform::UpdateSize() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(config_.canvas.c_str(), &w, &h);
    const auto ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
    // ScreenToPage divides by the ratio, so zero must not be stored.
    ratio_ = ratio > 0 ? ratio : 1;
    css_ = {static_cast<float>(w), static_cast<float>(h)};
    const int pw = static_cast<int>(std::lround(w * ratio_)), ph = static_cast<int>(std::lround(h * ratio_));
    // Setting a canvas's size clears it and reallocates its buffer even when the numbers are the
    // same, so it is done on a change alone.
    if (pw != static_cast<int>(drawable_.x) || ph != static_cast<int>(drawable_.y))
        emscripten_set_canvas_element_size(config_.canvas.c_str(), pw, ph);
    drawable_ = {static_cast<float>(pw), static_cast<float>(ph)};
    box_ = Letterbox::Fit(drawable_, config_.design);
    // The page's insets (CSS pixels: top, right, bottom, left) as far as they reach into the box.
    float inset[4] = {0, 0, 0, 0};
    qm_safe_area(inset);
    // box_.y counts up from the bottom, so the bar above the box is what remains over its top
    // edge. With a drawable 1600 high and a box at y 100 with height 1400, that bar is 100; a top
    // inset of 60 CSS pixels at ratio 2 is 120, of which 20 reach into the box.
    const float above = drawable_.y - (box_.y + box_.height), right = drawable_.x - (box_.x + box_.width);
    insets_.top = std::max(0.0f, inset[0] * ratio_ - above);
    insets_.right = std::max(0.0f, inset[1] * ratio_ - right);
    insets_.bottom = std::max(0.0f, inset[2] * ratio_ - box_.y);
    insets_.left = std::max(0.0f, inset[3] * ratio_ - box_.x);
}

engine::Vector2 BrowserPlatform::PageToScreen(float cssX, float cssY) const {
    return box_.WindowToScreen({cssX * ratio_, cssY * ratio_}, drawable_.y);
}

engine::Vector2 BrowserPlatform::ScreenToPage(engine::Vector2 screen) const {
    // The inverse of Letterbox::WindowToScreen: the box's bottom-left corner, y up, in pixels.
    const float px = screen.x + box_.x;
    // With a drawable height of 1600, box_.y 100 and screen y 300, this gives 1600 - 400 = 1200,
    // which is 600 CSS pixels at ratio 2.
    const float py = drawable_.y - (screen.y + box_.y);
    return {px / ratio_, py / ratio_};
}

void BrowserPlatform::TouchStart(long id, float x, float y) {
    // Neither TouchEnd nor TouchCancel clears this, so the mouse handlers stay silent from the
    // first touch on, including for copied mouse events that arrive after the finger has lifted.
    touching_ = true;
    pointer_.FingerDown(id, PageToScreen(x, y));
}
void BrowserPlatform::TouchMove(long id, float x, float y) { pointer_.FingerMove(id, PageToScreen(x, y)); }
void BrowserPlatform::TouchEnd(long id, float x, float y) { pointer_.FingerUp(id, PageToScreen(x, y)); }
void BrowserPlatform::TouchCancel() { pointer_.Cancel(); }

void BrowserPlatform::MouseDown(float x, float y) {
    if (!touching_) pointer_.Down(PageToScreen(x, y));
}
void BrowserPlatform::MouseMove(float x, float y) {
    if (!touching_) pointer_.Move(PageToScreen(x, y));
}
void BrowserPlatform::MouseUp(float x, float y) {
    if (!touching_) pointer_.Up(PageToScreen(x, y));
}

void BrowserPlatform::Gesture() {
    // Runs on later gestures as well, since a browser can suspend the audio context again; the
    // hook below fires just once.
    qm_resume_audio(gestured_ ? 0 : 1);
    if (gestured_) return;
    gestured_ = true;
    if (hooks_.onFirstGesture) hooks_.onFirstGesture();
}

void BrowserPlatform::Visibility(bool hidden) { SetPaused(hidden); }

void BrowserPlatform::SetPaused(bool paused) {
    // Repeated events are ignored, and so are those that come before Run has supplied a world to
    // tell.
    if (paused == paused_ || !world_) return;
    paused_ = paused;
    // The release may not reach a hidden page, so a held press is let go here rather than staying
    // down after the return.
    if (paused) pointer_.Cancel();
    engine::Log::Info(paused ? "Page hidden: paused" : "Page shown: resumed");
    world_->SendApplicationPause(paused);
    if (hooks_.onPause) hooks_.onPause(paused);
    // Keeps the time spent hidden from reaching the world as one long frame.
    clock_.Reset();
}

void BrowserPlatform::Run(engine::World& world, BrowserHooks hooks) {
    world_ = &world;
    hooks_ = std::move(hooks);
    // A rate of 0 selects the browser's animation frames, and EM_FALSE lets this call return
    // instead of simulating an endless loop.
    emscripten_set_main_loop_arg(OnFrame, this, 0, EM_FALSE);
}

void BrowserPlatform::Frame() {
    if (paused_ || !world_) return;
    engine::World& world = *world_;
    UpdateSize();
    const engine::ui::SafeArea sent = world.Ui().GetSafeArea();
    // Compared with what the UI holds now, so a value replaced elsewhere is sent again.
    // insetsSent_ forces the first send even when the insets already match.
    if (!insetsSent_ || sent.top != insets_.top || sent.right != insets_.right || sent.bottom != insets_.bottom ||
        sent.left != insets_.left) {
        world.Ui().SetSafeArea(insets_);
        engine::Log::Info("Safe area (screen pixels): top " + std::to_string(static_cast<int>(insets_.top)) + ", right " +
                          std::to_string(static_cast<int>(insets_.right)) + ", bottom " +
                          std::to_string(static_cast<int>(insets_.bottom)) + ", left " + std::to_string(static_cast<int>(insets_.left)));
        insetsSent_ = true;
    }
    world.SetScreenSize(box_.Size());
    world.Ui().SetWindow(drawable_, {box_.x, box_.y});
    engine::FrameInput input;
    // The step length comes from a timer in milliseconds, converted to seconds; the wall clock
    // below can jump when the system time is changed.
    input.unscaledDelta = clock_.Tick(emscripten_get_now() / 1000.0);
    input.pointer = pointer_.NextFrame();
    input.wallClockMs = WallClockMs();
    input.localOffsetMs = LocalOffsetMs(input.wallClockMs);
    // The hook gets the input by reference and runs before Step, so what it changes there takes
    // effect in this same frame.
    if (hooks_.beforeStep) hooks_.beforeStep(world, input);
    world.Step(input);

    // Taken after Step, so the view and both draw lists show the state this step produced.
    const DrawView view = SceneCollector::ViewOf(world, drawable_);
    const SceneExtras extras = hooks_.extras ? hooks_.extras(world, view) : SceneExtras{};
    collector_.Collect(world, view, extras, list_);
    uiCollector_.Collect(world, uiList_);
    // The page's canvas is not preserved between frames (preserveDrawingBuffer would cost the
    // browser a copy of it each frame): every frame is repainted whole.
    renderer_->DrawFrame(list_, view, box_, uiList_, drawable_, 0);
    if (hooks_.afterDraw) hooks_.afterDraw(world);
    renderer_->EndFrame();
    // Tested before the count goes up, so the splash is removed once, after a frame has been drawn
    // beneath it.
    if (frames_ == 0) qm_first_frame();
    ++frames_;
}

}  // namespace platform
