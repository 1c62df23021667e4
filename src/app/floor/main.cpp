// quillmere-floor: the least a desktop window can do (an SDL2 window with a GLES2 context that only
// clears and presents), built beside the game so its start-up, memory and idle cost have a floor
// to be measured against. Same options and report as the game: --window WxH --frames N --stats.
// With --textured it also draws one blended, textured quad each frame: what a driver charges for
// the first shader and the first textured draw, before any game runs.
#include <SDL.h>
#include <GLES2/gl2.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// Opens an SDL window with a GLES2 context, clears and presents it frame after frame, and can
// print its own timings as one line of JSON. The main function reads the options, sets up SDL and
// runs the loop, while the small clock and usage helpers supply the figures for --stats.
// TexturedQuad::Build needs the context to be current and leaves its program, buffer, texture and
// blending set, which is why Draw can be a single call. Failed setup ends with exit code 1, bad
// options with 2.
long long RealtimeNs() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Adds the user and system time of the whole process, all its threads included. The total counts
// from process start, so the cost of a stretch of frames is the difference between two calls.
double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// This is a high-water mark: memory given back later does not lower it. Linux counts it in
// kilobytes, which the name of the JSON field relies on.
long PeakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// One quad, a 2x2 texture, a colour per vertex and premultiplied blending: the least a sprite
// renderer asks of the driver. Returns false when the driver refuses it.
struct TexturedQuad {
    GLuint program = 0, texture = 0, buffer = 0;
    GLint position = -1, colour = -1;

    bool Build() {
        // Corners run from -1 to 1. Halving and shifting them gives texture coordinates from 0 to
        // 1, and the factor 0.8 leaves a margin: corner (-1, 1) samples at (0, 1) and lands at
        // (-0.8, 0.8).
        const char* vertex =
            "attribute vec2 p; attribute vec4 c; varying vec2 t; varying vec4 k;\n"
            "void main() { t = p * 0.5 + 0.5; k = c; gl_Position = vec4(p * 0.8, 0.0, 1.0); }\n";
        const char* fragment =
            "precision mediump float; uniform sampler2D s; varying vec2 t; varying vec4 k;\n"
            "void main() { gl_FragColor = texture2D(s, t) * k; }\n";
        program = glCreateProgram();
        for (GLenum kind : {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER}) {
            const GLuint shader = glCreateShader(kind);
            const char* source = kind == GL_VERTEX_SHADER ? vertex : fragment;
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(program, shader);
            // Deleting an attached shader only marks it, and GL keeps it as long as the program
            // holds it, so the link below still has both.
            glDeleteShader(shader);
        }
        glLinkProgram(program);
        GLint linked = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (!linked) return false;
        position = glGetAttribLocation(program, "p");
        colour = glGetAttribLocation(program, "c");
        const unsigned char texels[16] = {255, 255, 255, 255, 200, 120, 40, 255, 40, 120, 200, 255, 0, 0, 0, 0};
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // The default minifying filter expects mipmaps. With level 0 alone the texture would then
        // be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        struct Vertex {
            float x, y;
            unsigned char r, g, b, a;
        };
        const Vertex quad[6] = {{-1, -1, 255, 255, 255, 255}, {1, -1, 255, 255, 255, 255}, {1, 1, 255, 255, 255, 255},
                                {-1, -1, 255, 255, 255, 255}, {1, 1, 255, 255, 255, 255}, {-1, 1, 255, 255, 255, 255}};
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
        // With a buffer bound, the last argument is a byte offset into it. A Vertex takes 12
        // bytes, two floats and four colour bytes, so colours start at byte 8, and GL_TRUE scales
        // 255 to 1.0.
        glVertexAttribPointer(static_cast<GLuint>(position), 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        glVertexAttribPointer(static_cast<GLuint>(colour), 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<const void*>(2 * sizeof(float)));
        glEnableVertexAttribArray(static_cast<GLuint>(position));
        glEnableVertexAttribArray(static_cast<GLuint>(colour));
        glUseProgram(program);
        glEnable(GL_BLEND);
        // Colours are taken as already multiplied by alpha: an opaque texel replaces the
        // background, and the all-zero one leaves it as it was.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        return true;
    }

    void Draw() const { glDrawArrays(GL_TRIANGLES, 0, 6); }
};

}  // namespace

int main(int argc, char** argv) {
    int width = 540, height = 960, frames = -1;
    bool stats = false, textured = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that needs a value but comes last matches neither of its branches and ends in
        // the usage message.
        if (a == "--window" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) return 2;
        } else if (a == "--frames" && i + 1 < argc) {
            // Text that is no number becomes 0, which draws no frame at all; a negative count,
            // like the default -1, runs until the window is closed.
            frames = std::atoi(argv[++i]);
        } else if (a == "--stats") {
            stats = true;
        } else if (a == "--textured") {
            textured = true;
        } else {
            std::fprintf(stderr, "usage: quillmere-floor [--window WxH] [--frames N] [--stats] [--textured]\n");
            return 2;
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "quillmere-floor: %s\n", SDL_GetError());
        return 1;
    }
    // SDL reads these attributes when it makes the window and the context, so they must be set
    // before both.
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
    const long long contextNs = RealtimeNs();
    SDL_GL_SetSwapInterval(1);
    TexturedQuad quad;
    if (textured && !quad.Build()) {
        std::fprintf(stderr, "quillmere-floor: the textured quad's shaders did not link\n");
        return 1;
    }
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
        if (textured) quad.Draw();
        SDL_GL_SwapWindow(window);
        if (frame == 0) firstPresentNs = RealtimeNs();
        // CPU time is counted from here on, which keeps start-up and the first frames out of the
        // idle figure.
        if (frame == kSettleFrames) idleCpuStart = CpuSeconds();
        if (frame >= kSettleFrames) ++idleFrames;
        // The same 60 Hz cap the game uses when the swap does not wait for the display.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - begin) / static_cast<double>(SDL_GetPerformanceFrequency());
        // The wait is cut to whole milliseconds: after 4 ms of work, 12.67 ms are left and the
        // delay asks for 12.
        if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
    }
    if (stats) {
        // With 60 frames or fewer, no frame reaches the settled stretch, and the figure is 0
        // instead of a division by zero.
        const double perFrame = idleFrames > 0 ? (CpuSeconds() - idleCpuStart) / idleFrames * 1000.0 : 0;
        std::printf("{\"contextRealtimeNs\":%lld,\"firstPresentRealtimeNs\":%lld,\"peakRssKb\":%ld,"
                    "\"idleCpuMsPerFrame\":%.4f}\n",
                    contextNs, firstPresentNs, PeakRssKb(), perFrame);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
