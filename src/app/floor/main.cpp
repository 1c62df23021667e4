// quillmere-floor: the least a desktop window can do (an SDL2 window with a GLES2 context that only
// clears and presents), built beside the game so its start-up, memory and idle cost have a floor
// to be measured against. Same options and report as the game: --window WxH --frames N --stats.
#include <SDL.h>
#include <GLES2/gl2.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

long long RealtimeNs() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long PeakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 540, height = 960, frames = -1;
    bool stats = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--window" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) return 2;
        } else if (a == "--frames" && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else if (a == "--stats") {
            stats = true;
        } else {
            std::fprintf(stderr, "usage: quillmere-floor [--window WxH] [--frames N] [--stats]\n");
            return 2;
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "quillmere-floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("quillmere-floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!window) {
        std::fprintf(stderr, "quillmere-floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        std::fprintf(stderr, "quillmere-floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(1);
    long long firstPresentNs = 0;
    double idleCpuStart = 0;
    int idleFrames = 0;
    constexpr int kSettleFrames = 60;  // the same warm-up the game's report skips
    bool running = true;
    for (int frame = 0; running && (frames < 0 || frame < frames); ++frame) {
        const Uint64 begin = SDL_GetPerformanceCounter();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) running = false;
        glClearColor(0.1f, 0.1f, 0.15f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        if (frame == 0) firstPresentNs = RealtimeNs();
        if (frame == kSettleFrames) idleCpuStart = CpuSeconds();
        if (frame >= kSettleFrames) ++idleFrames;
        // The same 60 Hz cap the game uses when the swap does not wait for the display.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - begin) / static_cast<double>(SDL_GetPerformanceFrequency());
        if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
    }
    if (stats) {
        const double perFrame = idleFrames > 0 ? (CpuSeconds() - idleCpuStart) / idleFrames * 1000.0 : 0;
        std::printf("{\"firstPresentRealtimeNs\":%lld,\"peakRssKb\":%ld,\"idleCpuMsPerFrame\":%.4f}\n", firstPresentNs, PeakRssKb(),
                    perFrame);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
