// The SDL2 window, its GLES2 context and the frame loop.
#include "platform/desktop/device/DesktopPlatform.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <sys/resource.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <chrono>
#include <ctime>

#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "engine/data/Log.h"
#include "platform/shared/LocalZone.h"
#include "platform/shared/PictureCache.h"
#include "platform/shared/device/GlesRenderer.h"

namespace platform {

namespace {

constexpr double kPacedFrame = 1.0 / 60.0;
constexpr long kSettleFrames = 60;

SDL_Window* AsWindow(void* w) { return static_cast<SDL_Window*>(w); }

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long long RealtimeNs() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

std::int64_t WallClockMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

double Seconds(Uint64 counter) { return static_cast<double>(counter) / static_cast<double>(SDL_GetPerformanceFrequency()); }

// Painting the first pictures on worker threads leaves their freed canvases in the workers' malloc
// arenas; hand those pages back once they are done with, instead of keeping them for the run.
void ReleaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// The painters are threads of their own; each would otherwise keep a malloc arena of its own,
// resident for the rest of the run. (Fixing the mmap threshold as well, to hand big
// blocks back at once, saved nothing and slowed start-up: the driver allocates big blocks too.)
void ShareMallocArenas() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
#endif
}

// Loads the libraries a Mesa GL context is made of: GLVND's libGL, Mesa's GLX and its driver (one
// library behind every Mesa driver name, a software renderer with LLVM in it, tens of milliseconds
// of loading and linking). The window would load them itself, on its own thread after the display
// connection and the input method are open; loaded here first, on a thread of their own, they are
// ready by then. Where a library is not there (another GL vendor), nothing is loaded and the
// window loads what it needs as before. Never unloaded: the context uses them for the whole run.
void PreloadGlDriver() {
    dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL);
    void* glx = dlopen("libGLX_mesa.so.0", RTLD_NOW | RTLD_LOCAL);
    std::string folder;
    if (const char* paths = std::getenv("LIBGL_DRIVERS_PATH"); paths && *paths) {
        folder = paths;
        folder = folder.substr(0, folder.find(':'));
    } else if (link_map* map = nullptr; glx && dlinfo(glx, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name) {
        // The drivers lie in dri/ beside Mesa's GLX.
        const std::string path = map->l_name;
        const size_t slash = path.rfind('/');
        if (slash != std::string::npos) folder = path.substr(0, slash) + "/dri";
    }
    if (!folder.empty()) dlopen((folder + "/swrast_dri.so").c_str(), RTLD_NOW | RTLD_LOCAL);
}

// Whether the GL driver fills pixels in software (defined below, beside the partial presents).
bool DrawnInSoftware();

}  // namespace

DesktopPlatform::DesktopPlatform(const engine::SpritePainter& painter) : painter_(painter) {
    ShareMallocArenas();  // before any thread of ours
    preload_ = std::thread(PreloadGlDriver);
    // SDL's video (the display connection) starts now too, beside the driver's loading, before
    // the app loads its world. The loader's lock is held while the driver loads, and this thread
    // would wait on it anyway: registering a thread_local's destructor takes it too, and the
    // game's singletons do that when first used. So SDL's own libraries and its talk with the
    // display server overlap the driver's loading instead of following it, and the world then
    // loads without waiting. Where it fails (no display), Open tries again and says why.
    videoStarted_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

DesktopPlatform::~DesktopPlatform() {
    if (preload_.joinable()) preload_.join();
    renderer_.reset();  // needs the context still current
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(AsWindow(window_));
    if (videoStarted_) SDL_Quit();
}

engine::Result<void> DesktopPlatform::Open(const DesktopConfig& config) {
    config_ = config;
    clock_ = FrameClock(FrameClock::kMaxFrame, config.fixedFrame);
    if (!videoStarted_) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            return engine::Error{std::string("no display to open a window on (") + SDL_GetError() + ")"};
        videoStarted_ = true;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // No multisampling: under a software driver it costs a fifth of a second at start-up and
    // megabytes of buffers, and the figures' painted outlines already hide their stair-steps.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (SDL_Window* window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                              config.height, flags)) {
        if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
            stats_.contextRealtimeNs = RealtimeNs();
            window_ = window;
            context_ = context;
        } else {
            SDL_DestroyWindow(window);
        }
    }
    if (!window_) {
        const std::string why = SDL_GetError();
        SDL_Quit();
        videoStarted_ = false;
        return engine::Error{"could not open an OpenGL ES 2 window (" + why + ")"};
    }
    SDL_GL_SetSwapInterval(1);
    renderer_ = std::make_unique<GlesRenderer>(painter_);
    renderer_->SetComposeStill(config.composeBackdrop);
    const bool software = DrawnInSoftware();
    if (config.partialRedraw && software) FindPartialPresent();
    renderer_->SetPartialRedraw(partial_.copySubBuffer != nullptr);
    // Whole redraws (--draw-whole) too, so they stay the pixels of the partial ones to compare with.
    renderer_->SetDriftThroughPictures(software);
    GlesRenderer::ProgramStore store;
    if (!config.cacheFolder.empty()) {
        store.path = config.cacheFolder + "/shader-program";
        store.getProcAddress = [](const char* name) { return SDL_GL_GetProcAddress(name); };
    }
    if (engine::Result<void> ready = renderer_->Init(store); !ready) return ready;
    collector_.imageSize = [this](const ImageRequest& r) { return renderer_->ImageSize(r); };
    UpdateSize();
    return {};
}

void DesktopPlatform::Prefetch(engine::World& world, const DesktopConfig& config, const DesktopHooks& hooks) {
    const Letterbox box = Letterbox::Fit({static_cast<float>(config.width), static_cast<float>(config.height)}, config.design);
    world.SetScreenSize(box.Size());
    world.Ui().SetWindow({static_cast<float>(config.width), static_cast<float>(config.height)}, {box.x, box.y});
    const DrawView view = SceneCollector::ViewOf(world, {static_cast<float>(config.width), static_cast<float>(config.height)});
    const SceneExtras extras = hooks.extras ? hooks.extras(world, view) : SceneExtras{};
    // Its own collector and list: Prefetch may run on another thread while Open sets up the loop's.
    SceneCollector collector;
    DrawList list;
    collector.Collect(world, view, extras, list);
    // The UI's pictures and letters too: a menu is mostly UI.
    UiCollector uiCollector;
    DrawList uiList;
    uiCollector.Collect(world, uiList);
    painter_.PrefetchAll({&list, &uiList});
}

void DesktopPlatform::KeepPictures(const std::string& folder, const std::string& version) {
    painter_.UseCache(std::make_unique<PictureCache>(folder, version));
}

void DesktopPlatform::UpdateSize() {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(AsWindow(window_), &w, &h);
    SDL_GL_GetDrawableSize(AsWindow(window_), &pw, &ph);
    windowPoints_ = {static_cast<float>(w), static_cast<float>(h)};
    drawable_ = {static_cast<float>(pw), static_cast<float>(ph)};
    box_ = Letterbox::Fit(drawable_, config_.design);
}

namespace {

// Whether `list`, a GLX extension string, names `name` as a whole word.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

// A software rasteriser pays for every pixel it fills, so presenting only what changed saves most
// of an idle frame. A graphics chip fills a window for next to nothing, and a part copied onto the
// window waits for no vertical blank (it could tear): there frames are swapped whole, with vsync.
bool DrawnInSoftware() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer) return false;
    for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SwiftShader"})
        if (std::strstr(renderer, name)) return true;
    return false;
}

}  // namespace

void DesktopPlatform::FindPartialPresent() {
    // Only where SDL made the context through GLX: then its GL library is loaded already, and the
    // context it gave us is GLX's current one. (Asked of another kind of context, GLX's lookup
    // would hand back a stub for any name.)
    void* library = nullptr;
    for (const char* name : {"libGL.so.1", "libGLX.so.0", "libGL.so"})
        if ((library = dlopen(name, RTLD_NOW | RTLD_NOLOAD)) != nullptr) break;
    if (!library) return;
    using CurrentContext = void* (*)();
    using CurrentDisplay = void* (*)();
    using CurrentDrawable = unsigned long (*)();
    using QueryExtensions = const char* (*)(void*, int);
    using QueryContext = int (*)(void*, void*, int, int*);
    using ProcAddress = void (*(*)(const unsigned char*))();
    const auto currentContext = reinterpret_cast<CurrentContext>(dlsym(library, "glXGetCurrentContext"));
    const auto currentDisplay = reinterpret_cast<CurrentDisplay>(dlsym(library, "glXGetCurrentDisplay"));
    const auto currentDrawable = reinterpret_cast<CurrentDrawable>(dlsym(library, "glXGetCurrentDrawable"));
    const auto queryExtensions = reinterpret_cast<QueryExtensions>(dlsym(library, "glXQueryExtensionsString"));
    const auto queryContext = reinterpret_cast<QueryContext>(dlsym(library, "glXQueryContext"));
    const auto procAddress = reinterpret_cast<ProcAddress>(dlsym(library, "glXGetProcAddressARB"));
    dlclose(library);  // SDL holds it loaded while its window lives
    if (!currentContext || !currentDisplay || !currentDrawable || !queryExtensions || !queryContext || !procAddress) return;
    void* context = currentContext();
    if (!context || context != SDL_GL_GetCurrentContext()) return;
    void* display = currentDisplay();
    constexpr int kGlxScreen = 0x800C;
    int screen = 0;
    if (!display || queryContext(display, context, kGlxScreen, &screen) != 0) return;
    if (!HasExtension(queryExtensions(display, screen), "GLX_MESA_copy_sub_buffer")) return;
    const auto copy = procAddress(reinterpret_cast<const unsigned char*>("glXCopySubBufferMESA"));
    if (!copy) return;
    partial_.currentDisplay = currentDisplay;
    partial_.currentDrawable = currentDrawable;
    partial_.copySubBuffer = reinterpret_cast<decltype(partial_.copySubBuffer)>(copy);
}

void DesktopPlatform::Present(const PixelRect& changed) {
    if (!partial_.copySubBuffer) {
        SDL_GL_SwapWindow(AsWindow(window_));
        return;
    }
    // The driver learns the window's new size only when a swap has it look again: copying part of
    // a back buffer of the old size onto the window, or a part beyond it, is refused (and Xlib ends
    // the program). So frames are swapped whole, as without partial presents, from a new size on
    // until it has held for a few frames, by which time the display server has told SDL of any
    // size the driver saw.
    if (drawable_.x != presentedSize_.x || drawable_.y != presentedSize_.y) {
        presentedSize_ = drawable_;
        steadyFrames_ = 0;
    }
    if (steadyFrames_ < kSteadyFrames) {
        ++steadyFrames_;
        SDL_GL_SwapWindow(AsWindow(window_));
        bufferAge_ = 0;  // a swapped back buffer holds nothing known
        windowShown_ = true;
        return;
    }
    const PixelRect window{0, 0, static_cast<int>(drawable_.x), static_cast<int>(drawable_.y)};
    const PixelRect shown = windowShown_ ? changed.Intersect(window) : window;
    // Nothing changed: the window already shows this frame.
    if (!shown.Empty())
        partial_.copySubBuffer(partial_.currentDisplay(), partial_.currentDrawable(), shown.x0, shown.y0, shown.x1 - shown.x0,
                               shown.y1 - shown.y0);
    windowShown_ = true;
    bufferAge_ = 1;
}

engine::Vector2 DesktopPlatform::ToScreen(float windowX, float windowY) const {
    // Mouse and touch come in window points; the box is in drawable pixels (they differ on HiDPI).
    const float sx = windowPoints_.x > 0 ? drawable_.x / windowPoints_.x : 1;
    const float sy = windowPoints_.y > 0 ? drawable_.y / windowPoints_.y : 1;
    return box_.WindowToScreen({windowX * sx, windowY * sy}, drawable_.y);
}

void DesktopPlatform::SetPaused(engine::World& world, const DesktopHooks& hooks, bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) pointer_.Cancel();
    world.SendApplicationPause(paused);
    if (hooks.onPause) hooks.onPause(paused);
    clock_.Reset();
}

void DesktopPlatform::HandleEvents(engine::World& world, const DesktopHooks& hooks) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_KEYDOWN:
                if (!e.key.repeat && hooks.onKey) hooks.onKey(world, SDL_GetKeyName(e.key.keysym.sym));
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    pointer_.Down(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    pointer_.Up(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    pointer_.Move(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const auto finger = static_cast<long long>(e.tfinger.fingerId);
                const engine::Vector2 p = ToScreen(e.tfinger.x * windowPoints_.x, e.tfinger.y * windowPoints_.y);
                if (e.type == SDL_FINGERDOWN) pointer_.FingerDown(finger, p);
                else if (e.type == SDL_FINGERMOTION) pointer_.FingerMove(finger, p);
                else pointer_.FingerUp(finger, p);
                break;
            }
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        minimised_ = true;
                        SetPaused(world, hooks, true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: SetPaused(world, hooks, true); break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        minimised_ = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        minimised_ = false;
                        SetPaused(world, hooks, false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        UpdateSize();
                        bufferAge_ = 0;  // the driver makes the buffers anew at the new size
                        steadyFrames_ = 0;
                        break;
                    case SDL_WINDOWEVENT_EXPOSED: windowShown_ = false; break;
                    default: break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND: SetPaused(world, hooks, true); break;
            case SDL_APP_DIDENTERFOREGROUND: SetPaused(world, hooks, false); break;
            default: break;
        }
    }
}

void DesktopPlatform::Run(engine::World& world, const DesktopHooks& hooks) {
    quit_ = false;
    double idleCpuStart = 0;
    long long lastPresentNs = 0;
    while (!quit_) {
        const Uint64 begin = SDL_GetPerformanceCounter();
        HandleEvents(world, hooks);
        if (quit_) break;
        if (minimised_) {
            // Nothing to show: wait for the window to come back rather than spin.
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        UpdateSize();
        world.SetScreenSize(box_.Size());
        world.Ui().SetWindow(drawable_, {box_.x, box_.y});
        engine::FrameInput input;
        input.unscaledDelta = clock_.Tick(Seconds(begin));
        input.pointer = pointer_.NextFrame();
        // Scripted runs step a virtual clock so the same script gives the same frames; it starts
        // from today, so the dates the game stores are real ones.
        input.wallClockMs = clock_.WallClockMs(WallClockMs());
        input.localOffsetMs = LocalOffsetMs(input.wallClockMs);
        if (hooks.beforeStep) hooks.beforeStep(world, input);
        world.Step(input);

        const DrawView view = SceneCollector::ViewOf(world, drawable_);
        const SceneExtras extras = hooks.extras ? hooks.extras(world, view) : SceneExtras{};
        collector_.Collect(world, view, extras, list_);
        uiCollector_.Collect(world, uiList_);
        const DamageTracker::Frame drawn = renderer_->DrawFrame(list_, view, box_, uiList_, drawable_, bufferAge_);
        if (hooks.afterDraw) hooks.afterDraw(world);
        Present(drawn.changed);
        renderer_->EndFrame();

        const long long presentedNs = RealtimeNs();
        if (stats_.frames == 0) {
            stats_.firstPresentRealtimeNs = presentedNs;
            engine::Log::Info("First frame: " + std::to_string(painter_.PicturesRead()) + " pictures read from earlier starts, " +
                              std::to_string(painter_.PicturesPainted()) + " painted");
            ReleaseFreedMemory();
        } else {
            stats_.longestFrameMs = std::max(stats_.longestFrameMs, static_cast<double>(presentedNs - lastPresentNs) / 1e6);
        }
        lastPresentNs = presentedNs;
        ++stats_.frames;
        if (!drawn.whole) ++stats_.partialFrames;
        if (stats_.frames == kSettleFrames) idleCpuStart = CpuSeconds();
        if (stats_.frames > kSettleFrames) {
            const auto settled = static_cast<double>(stats_.frames - kSettleFrames);
            stats_.idleCpuMsPerFrame = (CpuSeconds() - idleCpuStart) * 1000.0 / settled;
            const double area = static_cast<double>(drawable_.x) * static_cast<double>(drawable_.y);
            repaintedSum_ += area > 0 ? std::min(1.0, static_cast<double>(drawn.repaintedPixels) / area) : 0;
            stats_.repaintedShare = repaintedSum_ / settled;
        }
        if (config_.frameLimit > 0 && stats_.frames >= config_.frameLimit) quit_ = true;

        // The swap waits for the display where vsync works; where it does not (a virtual display),
        // sleep out the rest of a 60 Hz frame so an idle game does not spin a core.
        if (!clock_.Fixed()) {
            const double spent = Seconds(SDL_GetPerformanceCounter() - begin);
            if (spent < kPacedFrame) SDL_Delay(static_cast<Uint32>((kPacedFrame - spent) * 1000.0));
        }
    }
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    stats_.peakRssKb = u.ru_maxrss;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        long pages = 0, resident = 0;
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) == 2) stats_.endRssKb = resident * (sysconf(_SC_PAGESIZE) / 1024);
        std::fclose(statm);
    }
}

engine::Image DesktopPlatform::Screenshot() const {
    return renderer_->ReadPixels(static_cast<int>(drawable_.x), static_cast<int>(drawable_.y));
}

}  // namespace platform
