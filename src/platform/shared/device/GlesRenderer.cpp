// The OpenGL ES 2 renderer: textures painted on demand, triangles streamed once per frame.
#include "platform/shared/device/GlesRenderer.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/data/Log.h"
#include "platform/shared/ProgramCache.h"

namespace platform {

namespace {

// A picture not drawn for this many frames is dropped (about five seconds at 60 Hz).
constexpr std::int64_t kKeepFrames = 300;

const char* kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
uniform vec4 uTransform;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition * uTransform.xy + uTransform.zw, 0.0, 1.0);
}
)";

// A repeating tile's coordinates run past 0..1 and wrap round here, inside its own picture:
// OpenGL ES 2 and WebGL 1 repeat only power-of-two textures, and a painted tile is whatever size
// its density makes it.
const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
uniform float uRepeat;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vec2 uv = uRepeat > 0.5 ? fract(vUv) : vUv;
    gl_FragColor = texture2D(uTexture, uv) * vColor;
}
)";

// The composed backdrop, copied onto the window pixel for pixel: a shader that only samples, which
// a software driver can run as a plain copy of memory.
const char* kCopyVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
uniform vec4 uTransform;
varying vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = vec4(aPosition * uTransform.xy + uTransform.zw, 0.0, 1.0);
}
)";

const char* kCopyFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUv;
void main() {
    gl_FragColor = texture2D(uTexture, vUv);
}
)";

// The window through the drifting tile: each pixel is the over picture on the tile on the under
// picture, the two pictures read pixel for pixel and the tile where the pixel's centre falls, so
// a pixel comes out the same whichever quad draws it. Tile coordinates run to tens of tiles:
// high precision where the GPU has it.
const char* kDriftVertexShader = R"(
attribute vec2 aPosition;
uniform vec4 uTransform;
void main() {
    gl_Position = vec4(aPosition * uTransform.xy + uTransform.zw, 0.0, 1.0);
}
)";

const char* kDriftFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uUnder;
uniform sampler2D uOver;
uniform sampler2D uTile;
uniform vec2 uPixel;
uniform vec4 uTileMap;
uniform vec4 uTileBox;
uniform vec4 uTileColor;
void main() {
    vec2 p = gl_FragCoord.xy;
    vec4 under = texture2D(uUnder, p * uPixel);
    vec4 over = texture2D(uOver, p * uPixel);
    vec2 uv = fract(vec2(p.x * uTileMap.x + uTileMap.y, p.y * uTileMap.z + uTileMap.w));
    float inside = step(uTileBox.x, p.x) * (1.0 - step(uTileBox.z, p.x)) * step(uTileBox.y, p.y) * (1.0 - step(uTileBox.w, p.y));
    vec4 tile = texture2D(uTile, uv) * uTileColor * inside;
    vec4 drifted = tile + (1.0 - tile.a) * under;
    gl_FragColor = over + (1.0 - over.a) * drifted;
}
)";

// At most this many boxes a frame for the drifting tile's texels; more repaint its whole box.
constexpr size_t kMaxDriftBoxes = 4096;

engine::Result<GLuint> Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        return engine::Error{std::string("shader did not compile: ") + log};
    }
    return shader;
}

bool AllOpaque(const std::vector<DrawVertex>& vertices, const DrawRun& run) {
    for (std::uint32_t i = run.firstVertex; i < run.firstVertex + run.vertexCount; ++i)
        if (vertices[i].a != 255) return false;
    return true;
}

}  // namespace

GlesRenderer::~GlesRenderer() {
    ReleaseDriftTargets();
    if (drift_.program) glDeleteProgram(drift_.program);
    if (copy_.program) glDeleteProgram(copy_.program);
    if (composed_.framebuffer) glDeleteFramebuffers(1, &composed_.framebuffer);
    if (composed_.texture) glDeleteTextures(1, &composed_.texture);
    if (atlas_) glDeleteTextures(1, &atlas_);
    for (auto& entry : textures_)
        if (entry.second.id) glDeleteTextures(1, &entry.second.id);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (program_) glDeleteProgram(program_);
}

engine::Result<std::uint32_t> GlesRenderer::Build(const char* vertexShader, const char* fragmentShader, int position, int uv) {
    const engine::Result<GLuint> vertex = Compile(GL_VERTEX_SHADER, vertexShader);
    if (!vertex) return vertex.Failure();
    const GLuint vs = *vertex;
    const engine::Result<GLuint> fragment = Compile(GL_FRAGMENT_SHADER, fragmentShader);
    if (!fragment) {
        glDeleteShader(vs);
        return fragment.Failure();
    }
    const GLuint fs = *fragment;
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Where given, the attributes sit where the vertex buffer already feeds them.
    if (position >= 0) glBindAttribLocation(program, static_cast<GLuint>(position), "aPosition");
    if (uv >= 0) glBindAttribLocation(program, static_cast<GLuint>(uv), "aUv");
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(program);
        return engine::Error{"shader program did not link"};
    }
    return std::uint32_t{program};
}

namespace {

// The driver's calls for handing linked programs out and back, where it has them.
struct BinaryCalls {
    PFNGLGETPROGRAMBINARYOESPROC get = nullptr;
    PFNGLPROGRAMBINARYOESPROC put = nullptr;

    explicit BinaryCalls(const GlesRenderer::ProgramStore& store) {
        const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        if (store.path.empty() || !store.getProcAddress || !extensions || !std::strstr(extensions, "GL_OES_get_program_binary")) return;
        GLint formats = 0;
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS_OES, &formats);
        if (formats <= 0) return;
        get = reinterpret_cast<PFNGLGETPROGRAMBINARYOESPROC>(store.getProcAddress("glGetProgramBinaryOES"));
        put = reinterpret_cast<PFNGLPROGRAMBINARYOESPROC>(store.getProcAddress("glProgramBinaryOES"));
    }
    bool Available() const { return get && put; }
};

std::string GlText(GLenum name) {
    const char* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? s : "";
}

// The stored program, if it is there, whole, and the driver takes it; else 0 (and why, logged).
GLuint LoadStored(const BinaryCalls& calls, const std::string& path, const std::string& key) {
    const engine::Result<ProgramBinary> stored = ProgramCache::Read(path, key);
    if (!stored) {
        engine::Log::Info("Compiling the shader program: " + stored.error());
        return 0;
    }
    const GLuint program = glCreateProgram();
    calls.put(program, stored->format, stored->bytes.data(), static_cast<GLint>(stored->bytes.size()));
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(program);
        engine::Log::Info("The driver refused the stored shader program, compiling it");
        return 0;
    }
    engine::Log::Info("Shader program loaded from " + path);
    return program;
}

void Store(const BinaryCalls& calls, GLuint program, const std::string& path, const std::string& key) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH_OES, &length);
    ProgramBinary binary;
    if (length > 0 && static_cast<size_t>(length) <= ProgramCache::kMaxBinaryBytes) {
        binary.bytes.resize(static_cast<size_t>(length));
        GLsizei got = 0;
        GLenum format = 0;
        calls.get(program, length, &got, &format, binary.bytes.data());
        binary.bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
        binary.format = format;
    }
    const engine::Result<void> stored = ProgramCache::Write(path, key, binary);
    if (!stored) engine::Log::Warning("Shader program not stored: " + stored.error());
}

}  // namespace

// A program from the store when it is there and the driver takes it, else built and stored.
// `position` and `uv`, where given, are the attribute places it is linked with: they are part of
// what is stored, so they are part of the key, and a stored program that puts them elsewhere is
// built again.
engine::Result<std::uint32_t> GlesRenderer::MakeProgram(const ProgramStore& store, const std::string& path, const char* vertexShader,
                                                        const char* fragmentShader, int position, int uv, bool* fromStore) {
    *fromStore = false;
    const BinaryCalls calls(store);
    std::string key;
    if (calls.Available() && !path.empty()) {
        std::string vertex = vertexShader;
        if (position >= 0 || uv >= 0) vertex += "\n// aPosition " + std::to_string(position) + ", aUv " + std::to_string(uv) + "\n";
        key = ProgramCache::Key(GlText(GL_VENDOR), GlText(GL_RENDERER), GlText(GL_VERSION), vertex, fragmentShader);
        if (const GLuint program = LoadStored(calls, path, key)) {
            if ((position < 0 || glGetAttribLocation(program, "aPosition") == position) && (uv < 0 || glGetAttribLocation(program, "aUv") == uv)) {
                *fromStore = true;
                return std::uint32_t{program};
            }
            glDeleteProgram(program);
        }
    }
    const engine::Result<std::uint32_t> built = Build(vertexShader, fragmentShader, position, uv);
    if (built && !key.empty()) Store(calls, *built, path, key);
    return built;
}

engine::Result<void> GlesRenderer::Init(const ProgramStore& store) {
    // Where the driver hands linked programs out and takes them back, the one from the last run
    // spares building the shader compiler (ProgramCache).
    store_ = store;
    const engine::Result<std::uint32_t> made = MakeProgram(store, store.path, kVertexShader, kFragmentShader, -1, -1, &programFromStore_);
    if (!made) return made.Failure();
    program_ = *made;
    attribPosition_ = glGetAttribLocation(program_, "aPosition");
    attribUv_ = glGetAttribLocation(program_, "aUv");
    attribColor_ = glGetAttribLocation(program_, "aColor");
    uniformTransform_ = glGetUniformLocation(program_, "uTransform");
    uniformTexture_ = glGetUniformLocation(program_, "uTexture");
    uniformRepeat_ = glGetUniformLocation(program_, "uRepeat");
    glGenBuffers(1, &buffer_);
    return {};
}

GlesRenderer::Texture GlesRenderer::Upload(const Picture& picture) {
    Texture t;
    t.width = picture.width;
    t.height = picture.height;
    if (picture.Empty()) {
        t.empty = true;
        return t;
    }
    const int w = picture.w, h = picture.h;
    t.trimmed = w != picture.width || h != picture.height;
    t.opaque = picture.opaque;
    t.u0 = static_cast<float>(picture.x0) / static_cast<float>(picture.width);
    t.u1 = static_cast<float>(picture.x0 + w) / static_cast<float>(picture.width);
    t.v0 = static_cast<float>(picture.y0) / static_cast<float>(picture.height);
    t.v1 = static_cast<float>(picture.y0 + h) / static_cast<float>(picture.height);
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
    t.id = id;
    t.bytes = picture.rgba.size();
    return t;
}

void GlesRenderer::ShrinkQuads(const Texture& t, DrawVertex* v, std::uint32_t count) {
    // Each quad is six vertices: top-left, top-right, bottom-right, top-left, bottom-right,
    // bottom-left. A point at picture coordinates (u, v) lies at TL + u (TR - TL) + v (BL - TL).
    for (std::uint32_t q = 0; q + 6 <= count; q += 6) {
        DrawVertex* quad = v + q;
        const DrawVertex tl = quad[0], tr = quad[1], bl = quad[5];
        auto at = [&](float u, float w) {
            return engine::Vector2{tl.x + u * (tr.x - tl.x) + w * (bl.x - tl.x), tl.y + u * (tr.y - tl.y) + w * (bl.y - tl.y)};
        };
        const engine::Vector2 p[4] = {at(t.u0, t.v0), at(t.u1, t.v0), at(t.u1, t.v1), at(t.u0, t.v1)};
        const int corner[6] = {0, 1, 2, 0, 2, 3};
        for (int i = 0; i < 6; ++i) {
            quad[i].x = p[corner[i]].x;
            quad[i].y = p[corner[i]].y;
        }
    }
}

GlesRenderer::Texture& GlesRenderer::Ensure(const ImageRequest& request) {
    const std::string key = request.Key();
    auto found = textures_.find(key);
    if (found == textures_.end()) {
        Picture picture = painter_.Take(request);
        Texture t = Upload(picture);
        // A repeating tile keeps its whole picture: where it shows anything tells where it can drift.
        if (request.repeat && !picture.Empty()) t.blobs = TileBlobs(picture.rgba.data(), picture.w, picture.h);
        painter_.Discard(std::move(picture));
        textureBytes_ += t.bytes;
        found = textures_.emplace(key, t).first;
    }
    found->second.lastUsed = frame_;
    return found->second;
}

engine::Vector2 GlesRenderer::ImageSize(const ImageRequest& request) {
    const Texture& t = Ensure(request);
    return {static_cast<float>(t.width), static_cast<float>(t.height)};
}

void GlesRenderer::PrepareWorld(const DrawList& list, const DrawView& view, const Letterbox& box, engine::Vector2 windowPixels) {
    world_.drawn = false;
    world_.compose = false;
    world_.background = view.background;
    drewComposed_ = false;
    if (list.Vertices().empty() || windowPixels.x <= 0 || windowPixels.y <= 0 || view.unitsPerPixel <= 0) return;
    world_.drawn = true;

    // World -> the box's pixels -> the window's pixels -> clip space, as one scale and offset.
    const float sx = 2 / (view.unitsPerPixel * windowPixels.x), sy = 2 / (view.unitsPerPixel * windowPixels.y);
    const float ox = (box.x + view.screenSize.x * 0.5f - view.centre.x / view.unitsPerPixel) * 2 / windowPixels.x - 1;
    const float oy = (box.y + view.screenSize.y * 0.5f - view.centre.y / view.unitsPerPixel) * 2 / windowPixels.y - 1;
    float* transform = world_.transform;
    transform[0] = sx;
    transform[1] = sy;
    transform[2] = ox;
    transform[3] = oy;

    // The still runs that open the list: shown from the composed picture when it shows them as
    // they are now, composed anew once they have stayed the same for two frames. Not in the first
    // frame, which draws everything one way (see DrawRuns).
    size_t still = 0;
    while (still < list.Runs().size() && list.Runs()[still].still) ++still;
    world_.still = still;
    if (composeStill_ && still > 0 && frame_ > 0) {
        std::string key = StillKey(list, still, transform, windowPixels, view.background);
        if (key == composed_.key) drewComposed_ = true;
        else world_.compose = key == lastStillKey_;
        lastStillKey_ = std::move(key);
    } else {
        lastStillKey_.clear();
    }

    // Pictures not drawn before all start painting on workers at once, then the textures (they may
    // shrink their quads). The still pictures stay in use while composed, so a new window size or
    // zoom composes again without painting them anew.
    for (const DrawRun& run : list.Runs())
        if (run.image.kind != ImageRequest::Kind::White && !textures_.count(run.image.Key())) painter_.Prefetch(run.image);
    staged_ = list.Vertices();
    world_.runTextures.clear();
    world_.runTextures.reserve(list.Runs().size());
    for (const DrawRun& run : list.Runs()) {
        const Texture& t = Ensure(run.image);
        if (t.trimmed && run.image.kind != ImageRequest::Kind::White) ShrinkQuads(t, staged_.data() + run.firstVertex, run.vertexCount);
        world_.runTextures.push_back(&t);
    }
    // The composed picture's quad, in window pixels, after the list's own vertices. Its texture's
    // first row is the window's bottom one.
    world_.composedFirst = static_cast<GLint>(staged_.size());
    {
        const float w = windowPixels.x, h = windowPixels.y;
        const DrawVertex corners[4] = {{0, h, 0, 1}, {w, h, 1, 1}, {w, 0, 1, 0}, {0, 0, 0, 0}};
        for (const int c : {0, 1, 2, 0, 2, 3}) staged_.push_back(corners[c]);
    }
}

void GlesRenderer::RenderWorld(const DrawList& list, engine::Vector2 windowPixels) {
    glViewport(0, 0, static_cast<GLsizei>(windowPixels.x), static_cast<GLsizei>(windowPixels.y));
    ApplyRepaint();
    glClearColor(world_.background.r, world_.background.g, world_.background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!world_.drawn) return;
    const float* transform = world_.transform;
    const std::vector<const Texture*>& runTextures = world_.runTextures;

    glUseProgram(program_);
    glUniform4f(uniformTransform_, transform[0], transform[1], transform[2], transform[3]);
    glUniform1i(uniformTexture_, 0);
    glUniform1f(uniformRepeat_, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);

    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto bytes = static_cast<GLsizeiptr>(staged_.size() * sizeof(DrawVertex));
    glBufferData(GL_ARRAY_BUFFER, bytes, staged_.data(), GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(DrawVertex));
    glEnableVertexAttribArray(static_cast<GLuint>(attribPosition_));
    glEnableVertexAttribArray(static_cast<GLuint>(attribUv_));
    glEnableVertexAttribArray(static_cast<GLuint>(attribColor_));
    glVertexAttribPointer(static_cast<GLuint>(attribPosition_), 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(DrawVertex, x)));
    glVertexAttribPointer(static_cast<GLuint>(attribUv_), 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(DrawVertex, u)));
    glVertexAttribPointer(static_cast<GLuint>(attribColor_), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(DrawVertex, r)));

    if (world_.compose) {
        std::string key = lastStillKey_;
        if (Compose(list, runTextures, world_.still, world_.background, static_cast<int>(windowPixels.x),
                    static_cast<int>(windowPixels.y))) {
            composed_.key = std::move(key);
            drewComposed_ = true;
        }
        glViewport(0, 0, static_cast<GLsizei>(windowPixels.x), static_cast<GLsizei>(windowPixels.y));
        ApplyRepaint();
    }
    if (drewComposed_) {
        // One opaque copy for every still layer; it covers the whole window.
        glDisable(GL_BLEND);
        glUseProgram(copy_.program);
        glUniform4f(copy_.transform, 2 / windowPixels.x, 2 / windowPixels.y, -1, -1);
        glUniform1i(copy_.texture, 0);
        glDisableVertexAttribArray(static_cast<GLuint>(attribColor_));
        glBindTexture(GL_TEXTURE_2D, composed_.texture);
        glDrawArrays(GL_TRIANGLES, world_.composedFirst, 6);
        ++drawCalls_;
        glEnableVertexAttribArray(static_cast<GLuint>(attribColor_));
        glUseProgram(program_);
        glEnable(GL_BLEND);
        DrawRuns(list, runTextures, world_.still, list.Runs().size());
    } else {
        DrawRuns(list, runTextures, 0, list.Runs().size());
    }
    glEnable(GL_BLEND);
}

void GlesRenderer::ApplyRepaint() const {
    if (repaintWhole_) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        glEnable(GL_SCISSOR_TEST);
        glScissor(repaint_.x0, repaint_.y0, repaint_.x1 - repaint_.x0, repaint_.y1 - repaint_.y0);
    }
}

DamageTracker::Frame GlesRenderer::DrawFrame(const DrawList& list, const DrawView& view, const Letterbox& box, const DrawList& overlay,
                                             engine::Vector2 windowPixels, int bufferAge) {
    drawCalls_ = 0;
    atlasReset_ = false;
    const bool wasComposed = drewComposed_;
    const std::string composedKey = composed_.key;
    PrepareWorld(list, view, box, windowPixels);
    PrepareOverlay(overlay);
    const int width = static_cast<int>(windowPixels.x), height = static_cast<int>(windowPixels.y);
    const int pivot = driftThroughPictures_ && width > 0 && height > 0 ? DriftRun(overlay) : -1;
    const bool drifting = pivot >= 0;

    // The backdrop switching between its layers and its composed picture, or a glyph atlas made
    // anew, changes no pixel meant to change (they look the same either way), but it is repainted
    // whole rather than trusted to the last bit; it happens once per theme, size or atlas. So is
    // the switch to or from drawing through a drifting tile.
    const bool unsure = wasComposed != drewComposed_ || world_.compose || composedKey != composed_.key || atlasReset_ || drifting != drift_.last;
    std::vector<DrawnItem> items;
    std::uint64_t underHash = 0;
    // Through a drifting tile the items are needed even for whole repaints: they tell which part of
    // the under and over pictures to repaint.
    if (partialRedraw_ || drifting) {
        items.reserve(list.Runs().size() + overlay.Runs().size() + 2);
        ItemHash frameHash;
        frameHash.AddValue(world_.background.r);
        frameHash.AddValue(world_.background.g);
        frameHash.AddValue(world_.background.b);
        frameHash.AddValue(world_.drawn);
        items.push_back({frameHash.Value(), {0, 0, width, height}});
        if (world_.drawn) WorldItems(list, windowPixels, items);
        items.push_back({0x6f7665726c6179ULL, {}});  // where the overlay starts
        const size_t overlayStart = items.size();
        OverlayItems(overlay, items);
        if (drifting) {
            // The tile's offset is left out: its drift is tracked apart, texel by texel.
            const DrawRun& run = overlay.Runs()[static_cast<size_t>(pivot)];
            ItemHash hash;
            const std::string key = run.image.Key();
            hash.Add(key.data(), key.size());
            for (std::uint32_t k = run.firstVertex; k < run.firstVertex + run.vertexCount; ++k) {
                const DrawVertex& v = overlay.Vertices()[k];
                hash.AddValue(v.x);
                hash.AddValue(v.y);
                hash.Add(&v.r, 4);
            }
            items[overlayStart + static_cast<size_t>(pivot)].hash = hash.Value();
            ItemHash under;
            for (size_t i = 0; i < overlayStart + static_cast<size_t>(pivot); ++i) {
                under.AddValue(items[i].hash);
                under.AddValue(items[i].box);
            }
            underHash = under.Value();
        }
    }
    DamageTracker::Frame frame;
    if (drifting) {
        // Only a back buffer one frame old is repainted in part (the drift is tracked frame to frame).
        const bool inPart = partialRedraw_ && bufferAge == 1;
        frame = damage_.Next(std::move(items), width, height, inPart ? 1 : 0, unsure);
        DrawDrifting(list, overlay, windowPixels, static_cast<size_t>(pivot), underHash, inPart, frame);
    } else {
        if (drift_.last) ReleaseDriftTargets();
        drift_.last = false;
        frame = damage_.Next(std::move(items), width, height, partialRedraw_ ? bufferAge : 0, unsure || !partialRedraw_);
        repaint_ = frame.repaint;
        repaintWhole_ = frame.whole;
        if (!frame.repaint.Empty() && width > 0 && height > 0) {
            RenderWorld(list, windowPixels);
            RenderOverlay(overlay, windowPixels);
        }
    }
    glDisable(GL_SCISSOR_TEST);
    repaintWhole_ = true;
    return frame;
}

int GlesRenderer::DriftRun(const DrawList& overlay) const {
    // Not in the first frame, which draws everything one way (see DrawRuns).
    if (!composeStill_ || drift_.failed || frame_ == 0) return -1;
    for (size_t i = 0; i < overlay.Runs().size(); ++i) {
        const DrawRun& run = overlay.Runs()[i];
        if (!run.image.repeat || run.image.kind != ImageRequest::Kind::Sprite) continue;
        // One unclipped, upright quad of one colour, on a tile that shows somewhere.
        if (run.clip.on || run.vertexCount != 6 || overlayTextures_[i] == 0) return -1;
        const auto found = textures_.find(run.image.Key());
        if (found == textures_.end() || found->second.blobs.empty()) return -1;
        const DrawVertex* v = overlay.Vertices().data() + run.firstVertex;
        if (v[0].y != v[1].y || v[1].x != v[2].x || v[2].y != v[5].y || v[5].x != v[0].x || v[0].x == v[1].x || v[0].y == v[5].y) return -1;
        for (int k = 1; k < 6; ++k)
            if (std::memcmp(&v[k].r, &v[0].r, 4) != 0) return -1;
        return static_cast<int>(i);
    }
    return -1;
}

TileMap GlesRenderer::MapOf(const DrawList& overlay, size_t run) {
    // Top-left, top-right, bottom-right, top-left, bottom-right, bottom-left; v = 0 at the top.
    const DrawVertex* v = overlay.Vertices().data() + overlay.Runs()[run].firstVertex;
    TileMap m;
    m.x0 = std::min(v[0].x, v[1].x);
    m.x1 = std::max(v[0].x, v[1].x);
    m.y0 = std::min(v[0].y, v[5].y);
    m.y1 = std::max(v[0].y, v[5].y);
    m.a = (v[1].u - v[0].u) / (v[1].x - v[0].x);
    m.b = v[0].u - m.a * v[0].x;
    m.c = (v[5].v - v[0].v) / (v[5].y - v[0].y);
    m.d = v[0].v - m.c * v[0].y;
    return m;
}

void GlesRenderer::MarkOpaqueBlocks(const PixelRect& repainted, bool read) {
    // The blocks the repaint touches, read back whole (the picture is valid all round them);
    // unread, they count as not covered.
    const int bx0 = std::max(0, repainted.x0 / kOpaqueBlock), by0 = std::max(0, repainted.y0 / kOpaqueBlock);
    const int bx1 = std::min(drift_.blocksX, (repainted.x1 + kOpaqueBlock - 1) / kOpaqueBlock);
    const int by1 = std::min(drift_.blocksY, (repainted.y1 + kOpaqueBlock - 1) / kOpaqueBlock);
    if (bx1 <= bx0 || by1 <= by0) return;
    const int x0 = bx0 * kOpaqueBlock, y0 = by0 * kOpaqueBlock;
    const int x1 = std::min(drift_.width, bx1 * kOpaqueBlock), y1 = std::min(drift_.height, by1 * kOpaqueBlock);
    const int w = x1 - x0, h = y1 - y0;
    if (!read) {
        for (int by = by0; by < by1; ++by)
            std::fill_n(drift_.opaque.begin() + static_cast<std::ptrdiff_t>(by * drift_.blocksX + bx0), bx1 - bx0, std::uint8_t{0});
        return;
    }
    drift_.readBack.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0, y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, drift_.readBack.data());
    for (int by = by0; by < by1; ++by)
        for (int bx = bx0; bx < bx1; ++bx) {
            // A block cut by the window's edge counts only its pixels inside.
            bool covered = true;
            for (int y = by * kOpaqueBlock; y < std::min(y1, (by + 1) * kOpaqueBlock) && covered; ++y) {
                const std::uint8_t* row = drift_.readBack.data() + static_cast<size_t>(y - y0) * static_cast<size_t>(w) * 4;
                for (int x = bx * kOpaqueBlock; x < std::min(x1, (bx + 1) * kOpaqueBlock); ++x)
                    if (row[static_cast<size_t>(x - x0) * 4 + 3] != 255) {
                        covered = false;
                        break;
                    }
            }
            drift_.opaque[static_cast<size_t>(by) * static_cast<size_t>(drift_.blocksX) + static_cast<size_t>(bx)] = covered ? 1 : 0;
        }
}

bool GlesRenderer::CoveredOver(const PixelRect& r) const {
    if (r.Empty()) return true;
    const int bx0 = std::max(0, r.x0 / kOpaqueBlock), by0 = std::max(0, r.y0 / kOpaqueBlock);
    const int bx1 = std::min(drift_.blocksX, (r.x1 + kOpaqueBlock - 1) / kOpaqueBlock);
    const int by1 = std::min(drift_.blocksY, (r.y1 + kOpaqueBlock - 1) / kOpaqueBlock);
    for (int by = by0; by < by1; ++by)
        for (int bx = bx0; bx < bx1; ++bx)
            if (!drift_.opaque[static_cast<size_t>(by) * static_cast<size_t>(drift_.blocksX) + static_cast<size_t>(bx)]) return false;
    return true;
}

void GlesRenderer::ReleaseDriftTargets() {
    for (Target* t : {&drift_.under, &drift_.over}) {
        if (t->framebuffer) glDeleteFramebuffers(1, &t->framebuffer);
        if (t->texture) glDeleteTextures(1, &t->texture);
        *t = {};
    }
    drift_.width = drift_.height = 0;
    drift_.blocksX = drift_.blocksY = 0;
    drift_.opaque.clear();
    drift_.opaqueKnown = false;
    drift_.valid = false;
}

bool GlesRenderer::EnsureDriftTargets(int width, int height) {
    if (!drift_.program) {
        bool fromStore = false;
        const engine::Result<std::uint32_t> built =
            MakeProgram(store_, store_.path.empty() ? std::string() : store_.path + "-drift", kDriftVertexShader, kDriftFragmentShader,
                        attribPosition_, attribUv_, &fromStore);
        if (!built) {
            engine::Log::Warning("The drifting tile is drawn layer by layer: " + built.error());
            return false;
        }
        drift_.program = *built;
        const GLuint p = drift_.program;
        drift_.transform = glGetUniformLocation(p, "uTransform");
        drift_.underUnit = glGetUniformLocation(p, "uUnder");
        drift_.overUnit = glGetUniformLocation(p, "uOver");
        drift_.tileUnit = glGetUniformLocation(p, "uTile");
        drift_.pixel = glGetUniformLocation(p, "uPixel");
        drift_.tileMap = glGetUniformLocation(p, "uTileMap");
        drift_.tileBox = glGetUniformLocation(p, "uTileBox");
        drift_.tileColor = glGetUniformLocation(p, "uTileColor");
    }
    if (drift_.width == width && drift_.height == height && drift_.under.texture) return true;
    ReleaseDriftTargets();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    bool complete = true;
    for (Target* t : {&drift_.under, &drift_.over}) {
        glGenTextures(1, &t->texture);
        glBindTexture(GL_TEXTURE_2D, t->texture);
        // Read pixel for pixel: nearest is exact and the cheapest to sample.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        t->bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
        glGenFramebuffers(1, &t->framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->texture, 0);
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        engine::Log::Warning("The drifting tile is drawn layer by layer: the driver cannot draw into a texture");
        ReleaseDriftTargets();
        return false;
    }
    drift_.width = width;
    drift_.height = height;
    drift_.blocksX = (width + kOpaqueBlock - 1) / kOpaqueBlock;
    drift_.blocksY = (height + kOpaqueBlock - 1) / kOpaqueBlock;
    drift_.opaque.assign(static_cast<size_t>(drift_.blocksX) * static_cast<size_t>(drift_.blocksY), 0);
    return true;
}

void GlesRenderer::DrawDrifting(const DrawList& list, const DrawList& overlay, engine::Vector2 windowPixels, size_t pivot,
                                std::uint64_t underHash, bool inPart, DamageTracker::Frame& frame) {
    const int width = static_cast<int>(windowPixels.x), height = static_cast<int>(windowPixels.y);
    const PixelRect window{0, 0, width, height};
    if (!EnsureDriftTargets(width, height)) {
        // Never again; this frame is drawn whole, one run over another.
        drift_.failed = true;
        drift_.last = false;
        frame.repaint = frame.changed = window;
        frame.whole = true;
        frame.repaintedPixels = window.Area();
        repaint_ = window;
        repaintWhole_ = true;
        RenderWorld(list, windowPixels);
        RenderOverlay(overlay, windowPixels);
        return;
    }
    const TileMap map = MapOf(overlay, pivot);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);

    // The pictures, where their runs changed since the last frame (all of them when they hold
    // nothing known). The under one only when something under the tile changed.
    const bool fresh = !drift_.valid;
    const PixelRect pictures = fresh ? window : frame.changed;
    if (!pictures.Empty()) {
        repaint_ = pictures;
        repaintWhole_ = pictures == window;
        if (fresh || repaintWhole_ || underHash != drift_.underHash) {
            glBindFramebuffer(GL_FRAMEBUFFER, drift_.under.framebuffer);
            RenderWorld(list, windowPixels);
            RenderOverlay(overlay, windowPixels, 0, pivot);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, drift_.over.framebuffer);
        glViewport(0, 0, width, height);
        ApplyRepaint();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        RenderOverlay(overlay, windowPixels, pivot + 1);
        // Only worth a read back (which waits for the drawing) where frames are repainted in part.
        MarkOpaqueBlocks(pictures, inPart);
        drift_.opaqueKnown = drift_.opaqueKnown && inPart;
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        glDisable(GL_SCISSOR_TEST);
    }
    if (inPart && !drift_.opaqueKnown) {
        // Repainting in part from now on: what covers the tile, everywhere, once.
        glBindFramebuffer(GL_FRAMEBUFFER, drift_.over.framebuffer);
        MarkOpaqueBlocks(window, true);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        drift_.opaqueKnown = true;
    }

    // The window: what the frame repaints, and where the tile's texels were and are.
    std::vector<PixelRect> boxes;
    if (frame.whole) {
        boxes.push_back(window);
        frame.changed = window;  // the tile drifted everywhere it shows
    } else {
        if (!frame.repaint.Empty()) boxes.push_back(frame.repaint);
        const Texture& tile = textures_.at(overlay.Runs()[pivot].image.Key());
        const std::vector<PixelRect> drifted = DriftDamage(drift_.map, map, tile.blobs, window, kMaxDriftBoxes);
        for (const PixelRect& r : drifted) {
            if (CoveredOver(r)) continue;
            boxes.push_back(r);
            frame.changed = frame.changed.Union(r);
            frame.repaintedPixels += r.Area();
        }
        frame.repaintedPixels = std::min(frame.repaintedPixels, window.Area());
    }
    drift_.quads.clear();
    for (const PixelRect& r : boxes) {
        const auto f = [](int n) { return static_cast<float>(n); };
        const DrawVertex corners[4] = {{f(r.x0), f(r.y1)}, {f(r.x1), f(r.y1)}, {f(r.x1), f(r.y0)}, {f(r.x0), f(r.y0)}};
        for (const int c : {0, 1, 2, 0, 2, 3}) drift_.quads.push_back(corners[c]);
    }
    if (!drift_.quads.empty()) {
        const DrawRun& run = overlay.Runs()[pivot];
        const DrawVertex& colour = overlay.Vertices()[run.firstVertex];
        glViewport(0, 0, width, height);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);  // every pixel drawn is made whole here
        glUseProgram(drift_.program);
        glUniform4f(drift_.transform, 2 / windowPixels.x, 2 / windowPixels.y, -1, -1);
        glUniform2f(drift_.pixel, 1 / windowPixels.x, 1 / windowPixels.y);
        glUniform4f(drift_.tileMap, map.a, map.b, map.c, map.d);
        glUniform4f(drift_.tileBox, map.x0, map.y0, map.x1, map.y1);
        glUniform4f(drift_.tileColor, colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, colour.a / 255.0f);
        glUniform1i(drift_.underUnit, 0);
        glUniform1i(drift_.overUnit, 1);
        glUniform1i(drift_.tileUnit, 2);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, drift_.under.texture);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, drift_.over.texture);
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, overlayTextures_[pivot]);
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(drift_.quads.size() * sizeof(DrawVertex)), drift_.quads.data(), GL_STREAM_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(DrawVertex));
        glEnableVertexAttribArray(static_cast<GLuint>(attribPosition_));
        glDisableVertexAttribArray(static_cast<GLuint>(attribUv_));
        glDisableVertexAttribArray(static_cast<GLuint>(attribColor_));
        glVertexAttribPointer(static_cast<GLuint>(attribPosition_), 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(DrawVertex, x)));
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(drift_.quads.size()));
        ++drawCalls_;
        glEnableVertexAttribArray(static_cast<GLuint>(attribUv_));
        glEnableVertexAttribArray(static_cast<GLuint>(attribColor_));
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_BLEND);
        glUseProgram(program_);
    }
    drift_.map = map;
    drift_.underHash = underHash;
    drift_.valid = true;
    drift_.last = true;
}

namespace {

// The pixels around `count` vertices, each placed in window pixels by `place`.
template <class Place>
PixelRect BoxAround(const DrawVertex* vertices, std::uint32_t count, Place place) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (std::uint32_t k = 0; k < count; ++k) {
        const engine::Vector2 p = place(vertices[k]);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return PixelRect::Around(x0, y0, x1, y1);
}

// What decides a run's pixels besides its corners: its picture, clip and kind.
void HashRun(ItemHash& hash, const DrawRun& run, const std::vector<DrawVertex>& vertices) {
    const std::string key = run.image.Key();
    hash.Add(key.data(), key.size());
    hash.AddValue(run.still);
    hash.AddValue(run.clip.on);
    if (run.clip.on) {
        hash.AddValue(run.clip.x0);
        hash.AddValue(run.clip.y0);
        hash.AddValue(run.clip.x1);
        hash.AddValue(run.clip.y1);
    }
    if (run.vertexCount > 0) hash.Add(vertices.data() + run.firstVertex, sizeof(DrawVertex) * run.vertexCount);
}

}  // namespace

void GlesRenderer::WorldItems(const DrawList& list, engine::Vector2 windowPixels, std::vector<DrawnItem>& items) const {
    const float* t = world_.transform;
    const float kx = 0.5f * windowPixels.x, ky = 0.5f * windowPixels.y;
    for (size_t i = 0; i < list.Runs().size(); ++i) {
        const DrawRun& run = list.Runs()[i];
        ItemHash hash;
        hash.Add(t, sizeof world_.transform);
        HashRun(hash, run, list.Vertices());
        DrawnItem item{hash.Value(), {}};
        if (run.vertexCount > 0 && !world_.runTextures[i]->empty) {
            // The list's own corners: the texture's kept part only ever shrinks them.
            item.box = BoxAround(list.Vertices().data() + run.firstVertex, run.vertexCount, [&](const DrawVertex& v) {
                return engine::Vector2{(v.x * t[0] + t[2] + 1) * kx, (v.y * t[1] + t[3] + 1) * ky};
            });
        }
        items.push_back(item);
    }
}

void GlesRenderer::OverlayItems(const DrawList& list, std::vector<DrawnItem>& items) {
    overlayBoxes_.clear();
    for (size_t i = 0; i < list.Runs().size(); ++i) {
        const DrawRun& run = list.Runs()[i];
        ItemHash hash;
        HashRun(hash, run, list.Vertices());
        DrawnItem item{hash.Value(), {}};
        if (run.vertexCount > 0 && overlayTextures_[i] != 0) {
            // Where it is drawn: letters are placed in their cells, pieces cut to what is painted.
            item.box = BoxAround(overlayStaged_.data() + run.firstVertex, run.vertexCount,
                                 [](const DrawVertex& v) { return engine::Vector2{v.x, v.y}; });
            if (run.clip.on) item.box = item.box.Intersect(ClipRect(run.clip));
        }
        items.push_back(item);
        overlayBoxes_.push_back(item.box);
    }
}

PixelRect GlesRenderer::ClipRect(const DrawClip& clip) {
    const auto x = static_cast<GLint>(clip.x0), y = static_cast<GLint>(clip.y0);
    const auto w = static_cast<GLsizei>(std::max(0.0f, clip.x1 - clip.x0)), h = static_cast<GLsizei>(std::max(0.0f, clip.y1 - clip.y0));
    return {x, y, x + w, y + h};
}

void GlesRenderer::DrawRuns(const DrawList& list, const std::vector<const Texture*>& runTextures, size_t begin, size_t end) {
    bool blending = true;
    for (size_t i = begin; i < end; ++i) {
        const DrawRun& run = list.Runs()[i];
        const Texture& t = *runTextures[i];
        if (run.vertexCount == 0 || t.empty) continue;
        // An opaque picture drawn at full alpha needs no blending: the sky costs one plain pass.
        // Not in the first frame, though: a software driver builds its pixel code for each way of
        // drawing when first used, and the first frame can show the same pixels with one.
        const bool opaque = frame_ > 0 && t.opaque && run.image.kind == ImageRequest::Kind::Sprite && AllOpaque(staged_, run);
        if (opaque == blending) {
            blending = !opaque;
            if (blending) glEnable(GL_BLEND);
            else glDisable(GL_BLEND);
        }
        glBindTexture(GL_TEXTURE_2D, t.id);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.firstVertex), static_cast<GLsizei>(run.vertexCount));
        ++drawCalls_;
    }
    glEnable(GL_BLEND);
}

std::string GlesRenderer::StillKey(const DrawList& list, size_t count, const float transform[4], engine::Vector2 windowPixels,
                                   engine::Color background) {
    // What the still runs put on the window: their pictures, and their corners in window pixels
    // to an eighth of a pixel (a camera that moves, with the backdrop following it, leaves the
    // corners where they were, to within a rounding of its position).
    std::string key;
    const auto put = [&key](float v) {
        const auto n = static_cast<std::int32_t>(std::lround(v * 8));
        key.append(reinterpret_cast<const char*>(&n), sizeof n);
    };
    put(windowPixels.x);
    put(windowPixels.y);
    for (const float c : {background.r, background.g, background.b}) put(c * 255);
    for (size_t i = 0; i < count; ++i) {
        const DrawRun& run = list.Runs()[i];
        key += run.image.Key();
        key += '\n';
        for (std::uint32_t k = run.firstVertex; k < run.firstVertex + run.vertexCount; ++k) {
            const DrawVertex& v = list.Vertices()[k];
            put((v.x * transform[0] + transform[2] + 1) * 0.5f * windowPixels.x);
            put((v.y * transform[1] + transform[3] + 1) * 0.5f * windowPixels.y);
            put(v.u * 1024);
            put(v.v * 1024);
            key.append(reinterpret_cast<const char*>(&v.r), 4);
        }
    }
    return key;
}

bool GlesRenderer::Compose(const DrawList& list, const std::vector<const Texture*>& runTextures, size_t count,
                           engine::Color background, int width, int height) {
    if (!copy_.program) {
        // Stored too: compiling it would build the shader compiler after all, megabytes at the
        // moment the backdrop is first composed.
        bool fromStore = false;
        const engine::Result<std::uint32_t> built =
            MakeProgram(store_, store_.path.empty() ? std::string() : store_.path + "-copy", kCopyVertexShader, kCopyFragmentShader,
                        attribPosition_, attribUv_, &fromStore);
        if (!built) {
            engine::Log::Warning("The backdrop is drawn layer by layer: " + built.error());
            composeStill_ = false;
            return false;
        }
        copy_.program = *built;
        copy_.transform = glGetUniformLocation(copy_.program, "uTransform");
        copy_.texture = glGetUniformLocation(copy_.program, "uTexture");
    }
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    if (composed_.width != width || composed_.height != height || !composed_.texture) {
        if (!composed_.texture) {
            glGenTextures(1, &composed_.texture);
            glBindTexture(GL_TEXTURE_2D, composed_.texture);
            // Drawn pixel for pixel onto the window: nearest is exact and the cheapest to sample.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        } else {
            glBindTexture(GL_TEXTURE_2D, composed_.texture);
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        composed_.width = width;
        composed_.height = height;
        composed_.bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
        composed_.key.clear();
    }
    if (!composed_.framebuffer) {
        glGenFramebuffers(1, &composed_.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, composed_.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, composed_.texture, 0);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, composed_.framebuffer);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        glDisable(GL_SCISSOR_TEST);  // the whole picture, whatever part of the window is repainted
        glViewport(0, 0, width, height);
        glClearColor(background.r, background.g, background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        DrawRuns(list, runTextures, 0, count);
    } else {
        // Never again: draw every layer every frame, as without composing.
        engine::Log::Warning("The backdrop is drawn layer by layer: the driver cannot draw into a texture");
        composeStill_ = false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return complete;
}

void GlesRenderer::ResetAtlas(bool grow) {
    atlasReset_ = true;
    if (grow && atlas_) {
        if (atlasHeight_ < atlasWidth_) atlasHeight_ *= 2;
        else if (atlasWidth_ < kMaxAtlasSize) atlasWidth_ = atlasHeight_ = std::min(kMaxAtlasSize, atlasWidth_ * 2);
    }
    glyphs_.clear();
    atlasX_ = atlasY_ = shelfHeight_ = 0;
    if (!atlas_) {
        glGenTextures(1, &atlas_);
        glBindTexture(GL_TEXTURE_2D, atlas_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glBindTexture(GL_TEXTURE_2D, atlas_);
    }
    // Cleared to transparent, so the one-pixel gutters around letters sample nothing: a band of
    // rows at a time, so no atlas-sized buffer of zeros is made alongside the texture.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, atlasWidth_, atlasHeight_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    constexpr int kBand = 32;
    const std::vector<std::uint8_t> clear(static_cast<size_t>(atlasWidth_) * kBand * 4, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int y = 0; y < atlasHeight_; y += kBand)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, atlasWidth_, std::min(kBand, atlasHeight_ - y), GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
}

std::optional<GlesRenderer::AtlasGlyph> GlesRenderer::Glyph(const ImageRequest& request) {
    const std::string key = request.Key();
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    if (!atlas_) ResetAtlas(false);
    const Picture p = painter_.Take(request);
    AtlasGlyph g;
    if (!p.Empty()) {
        // Shelves, left to right, one pixel apart.
        const int w = p.w, h = p.h;
        if (w + 2 > kMaxAtlasSize || h + 2 > kMaxAtlasSize) return AtlasGlyph{};
        if (w + 2 > atlasWidth_ || h + 2 > atlasHeight_) return std::nullopt;  // a larger atlas holds it
        if (atlasX_ + w + 1 > atlasWidth_) {
            atlasX_ = 0;
            atlasY_ += shelfHeight_ + 1;
            shelfHeight_ = 0;
        }
        if (atlasY_ + h + 1 > atlasHeight_) return std::nullopt;
        const int x = atlasX_ + 1, y = atlasY_ + 1;
        glBindTexture(GL_TEXTURE_2D, atlas_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
        atlasX_ += w + 1;
        shelfHeight_ = std::max(shelfHeight_, h + 1);
        const float kx = 1.0f / static_cast<float>(atlasWidth_), ky = 1.0f / static_cast<float>(atlasHeight_);
        const auto f = [](int n) { return static_cast<float>(n); };
        g = {p.x0, p.y0, w, h, f(x) * kx, f(y) * ky, f(x + w) * kx, f(y + h) * ky, false};
    }
    glyphs_.emplace(key, g);
    return g;
}

void GlesRenderer::PlaceGlyph(const AtlasGlyph& g, DrawVertex* quad, std::uint32_t count) {
    // The collector's quad spans the letter's whole cell; only the painted box is drawn.
    for (std::uint32_t q = 0; q + 6 <= count; q += 6) {
        DrawVertex* v = quad + q;
        const float shear = v[0].x - v[5].x;  // italics lean the top edge
        const float left = v[5].x, top = v[0].y, cellHeight = v[0].y - v[5].y;
        const float x0 = left + static_cast<float>(g.x0), x1 = x0 + static_cast<float>(g.w);
        const float y0 = top - static_cast<float>(g.y0), y1 = y0 - static_cast<float>(g.h);
        auto lean = [&](float y) { return cellHeight > 0 ? shear * (y - (top - cellHeight)) / cellHeight : 0.0f; };
        const DrawVertex corners[4] = {{x0 + lean(y0), y0, g.u0, g.v0, v[0].r, v[0].g, v[0].b, v[0].a},
                                       {x1 + lean(y0), y0, g.u1, g.v0, v[0].r, v[0].g, v[0].b, v[0].a},
                                       {x1 + lean(y1), y1, g.u1, g.v1, v[0].r, v[0].g, v[0].b, v[0].a},
                                       {x0 + lean(y1), y1, g.u0, g.v1, v[0].r, v[0].g, v[0].b, v[0].a}};
        const int order[6] = {0, 1, 2, 0, 2, 3};
        for (int i = 0; i < 6; ++i) v[i] = corners[order[i]];
    }
}

void GlesRenderer::ShrinkSubQuads(const Texture& t, DrawVertex* quad, std::uint32_t count) {
    // A quad sampling part of a picture (a nine-slice piece): cut to the kept part and sample the
    // texture, which holds only that part, in its own coordinates.
    const float du = t.u1 - t.u0, dv = t.v1 - t.v0;
    if (du <= 0 || dv <= 0) return;
    for (std::uint32_t q = 0; q + 6 <= count; q += 6) {
        DrawVertex* v = quad + q;
        const DrawVertex tl = v[0], br = v[2];
        const float ua = tl.u, ub = br.u, va = tl.v, vb = br.v;
        const float cu0 = std::clamp(ua, t.u0, t.u1), cu1 = std::clamp(ub, t.u0, t.u1);
        const float cv0 = std::clamp(va, t.v0, t.v1), cv1 = std::clamp(vb, t.v0, t.v1);
        auto x = [&](float u) { return ub != ua ? tl.x + (br.x - tl.x) * (u - ua) / (ub - ua) : tl.x; };
        auto y = [&](float w) { return vb != va ? tl.y + (br.y - tl.y) * (w - va) / (vb - va) : tl.y; };
        const float x0 = x(cu0), x1 = x(cu1), y0 = y(cv0), y1 = y(cv1);
        const float u0 = (cu0 - t.u0) / du, u1 = (cu1 - t.u0) / du, w0 = (cv0 - t.v0) / dv, w1 = (cv1 - t.v0) / dv;
        const DrawVertex corners[4] = {{x0, y0, u0, w0, tl.r, tl.g, tl.b, tl.a},
                                       {x1, y0, u1, w0, tl.r, tl.g, tl.b, tl.a},
                                       {x1, y1, u1, w1, tl.r, tl.g, tl.b, tl.a},
                                       {x0, y1, u0, w1, tl.r, tl.g, tl.b, tl.a}};
        const int order[6] = {0, 1, 2, 0, 2, 3};
        for (int i = 0; i < 6; ++i) v[i] = corners[order[i]];
    }
}

void GlesRenderer::PrepareOverlay(const DrawList& list) {
    overlayBoxes_.clear();
    overlayTextures_.assign(list.Runs().size(), 0);
    overlayStaged_.clear();
    if (list.Vertices().empty()) return;
    for (const DrawRun& run : list.Runs())
        if (run.image.kind == ImageRequest::Kind::Sprite && !textures_.count(run.image.Key())) painter_.Prefetch(run.image);
    overlayStaged_ = list.Vertices();
    // Each run's texture: a picture of its own, or the atlas for letters. A full atlas grows (see
    // kFirstAtlasWidth) or starts again empty, and this frame's letters are packed anew.
    std::vector<std::uint32_t>& runTextures = overlayTextures_;
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool full = false;
        for (size_t i = 0; i < list.Runs().size() && !full; ++i) {
            const DrawRun& run = list.Runs()[i];
            if (run.image.kind != ImageRequest::Kind::Glyph) continue;
            const std::optional<AtlasGlyph> g = Glyph(run.image);
            if (!g) {
                full = true;
                break;
            }
            runTextures[i] = g->empty ? 0 : atlas_;
            if (!g->empty && attempt == 0) PlaceGlyph(*g, overlayStaged_.data() + run.firstVertex, run.vertexCount);
        }
        if (!full) break;
        ResetAtlas(true);
        overlayStaged_ = list.Vertices();
        for (size_t i = 0; i < list.Runs().size(); ++i) {
            const DrawRun& run = list.Runs()[i];
            if (run.image.kind != ImageRequest::Kind::Glyph) continue;
            const std::optional<AtlasGlyph> g = Glyph(run.image);
            runTextures[i] = g && !g->empty ? atlas_ : 0;
            if (g && !g->empty) PlaceGlyph(*g, overlayStaged_.data() + run.firstVertex, run.vertexCount);
        }
        break;
    }
    for (size_t i = 0; i < list.Runs().size(); ++i) {
        const DrawRun& run = list.Runs()[i];
        if (run.image.kind == ImageRequest::Kind::Glyph) continue;
        const Texture& t = Ensure(run.image);
        if (t.trimmed && run.image.kind == ImageRequest::Kind::Sprite)
            ShrinkSubQuads(t, overlayStaged_.data() + run.firstVertex, run.vertexCount);
        runTextures[i] = t.empty ? 0 : t.id;
    }
}

void GlesRenderer::RenderOverlay(const DrawList& list, engine::Vector2 windowPixels, size_t begin, size_t end) {
    end = std::min(end, list.Runs().size());
    if (list.Vertices().empty() || windowPixels.x <= 0 || windowPixels.y <= 0 || begin >= end) return;
    const std::vector<std::uint32_t>& runTextures = overlayTextures_;
    glViewport(0, 0, static_cast<GLsizei>(windowPixels.x), static_cast<GLsizei>(windowPixels.y));
    glUseProgram(program_);
    glUniform4f(uniformTransform_, 2 / windowPixels.x, 2 / windowPixels.y, -1, -1);
    glUniform1i(uniformTexture_, 0);
    bool repeating = false;
    glUniform1f(uniformRepeat_, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlayStaged_.size() * sizeof(DrawVertex)), overlayStaged_.data(),
                 GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(DrawVertex));
    glEnableVertexAttribArray(static_cast<GLuint>(attribPosition_));
    glEnableVertexAttribArray(static_cast<GLuint>(attribUv_));
    glEnableVertexAttribArray(static_cast<GLuint>(attribColor_));
    glVertexAttribPointer(static_cast<GLuint>(attribPosition_), 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(DrawVertex, x)));
    glVertexAttribPointer(static_cast<GLuint>(attribUv_), 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(DrawVertex, u)));
    glVertexAttribPointer(static_cast<GLuint>(attribColor_), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(DrawVertex, r)));

    // The scissor is the run's clip, within what this frame repaints.
    const PixelRect window{0, 0, static_cast<int>(windowPixels.x), static_cast<int>(windowPixels.y)};
    const PixelRect repaint = repaintWhole_ ? window : repaint_;
    bool scissorSet = false;
    PixelRect scissor;
    bool scissorOn = false;
    size_t i = begin;
    const auto& runs = list.Runs();
    while (i < end) {
        // Consecutive runs on one texture and one clip are contiguous: one call draws them all.
        size_t j = i + 1;
        while (j < end && runTextures[j] == runTextures[i] && runs[j].clip == runs[i].clip &&
               runs[j].firstVertex == runs[j - 1].firstVertex + runs[j - 1].vertexCount)
            ++j;
        const std::uint32_t first = runs[i].firstVertex;
        const std::uint32_t count = runs[j - 1].firstVertex + runs[j - 1].vertexCount - first;
        // Where the runs' boxes are known, those wholly outside a repaint in part are not even
        // handed to the driver (each call costs a software one a little, whatever the scissor).
        bool outside = false;
        if (!repaintWhole_ && overlayBoxes_.size() == runs.size()) {
            PixelRect drawn;
            for (size_t k = i; k < j; ++k) drawn = drawn.Union(overlayBoxes_[k]);
            outside = drawn.Intersect(repaint).Empty();
        }
        if (runTextures[i] != 0 && count > 0 && !outside) {
            const bool on = runs[i].clip.on || !repaintWhole_;
            const PixelRect box = runs[i].clip.on ? ClipRect(runs[i].clip).Intersect(repaint) : repaint;
            if (on && box.Empty()) {
                i = j;
                continue;  // nothing of it is repainted
            }
            if (!scissorSet || on != scissorOn || (on && !(box == scissor))) {
                scissorSet = true;
                scissorOn = on;
                scissor = box;
                if (on) {
                    glEnable(GL_SCISSOR_TEST);
                    glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
                } else {
                    glDisable(GL_SCISSOR_TEST);
                }
            }
            // Runs joined into one call share a texture, so they are all tiles or none.
            if (runs[i].image.repeat != repeating) {
                repeating = runs[i].image.repeat;
                glUniform1f(uniformRepeat_, repeating ? 1.0f : 0.0f);
            }
            glBindTexture(GL_TEXTURE_2D, runTextures[i]);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
            ++drawCalls_;
        }
        i = j;
    }
    glDisable(GL_SCISSOR_TEST);
}

engine::Image GlesRenderer::ReadPixels(int width, int height) const {
    engine::Image image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(height - 1 - y)), row,
                    image.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
    // The window is opaque; a driver may leave alpha as blending wrote it.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

void GlesRenderer::EndFrame() {
    ++frame_;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            textureBytes_ -= it->second.bytes;
            if (it->second.id) glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
