# Shared set-up for the project's scripts: Debian packages when missing, then a configured build.
# Sourced, not run.

QM_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Installs every Debian package named that is not installed yet (as root, or through sudo).
qm_need_packages() {
    local missing=()
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing Debian packages: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
            echo "error: packages ${missing[*]} are missing and there is no root or sudo to install them" >&2
            return 1
        fi
    fi
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >/dev/null ||
        { $sudo apt-get update -q >/dev/null && $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >/dev/null; } ||
        { echo "error: could not install ${missing[*]}" >&2; return 1; }
}

QM_BUILD_PACKAGES=(g++ cmake ninja-build pkg-config)
QM_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev emscripten xdotool)
# The desktop window (SDL2, OpenGL ES 2 with Mesa's software fallback, OpenAL Soft), the header-only
# stb image code, the embedded font, and a virtual display for runs without a screen.
QM_DESKTOP_PACKAGES=(libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libopenal-dev libstb-dev fonts-dejavu-core
                     xvfb xauth)

# The browser build: emscripten (em++ and its OpenAL and WebGL), the font cutter, and for its tests
# Debian's chromium (driven by npm's puppeteer-core, which brings no browser of its own).
QM_BROWSER_PACKAGES=(emscripten python3-fonttools libstb-dev fonts-dejavu-core nodejs)
QM_BROWSER_TEST_PACKAGES=(chromium)

# Configures and builds into $1 with the remaining arguments passed to cmake.
qm_build() {
    local dir="$1"
    shift
    cmake -S "$QM_ROOT" -B "$dir" -G Ninja "$@" >/dev/null || return 1
    cmake --build "$dir" --parallel "$(nproc)"
}

# Installs what the desktop window needs and builds it into $1: Release, without tests.
qm_build_desktop() {
    qm_need_packages "${QM_BUILD_PACKAGES[@]}" "${QM_DESKTOP_PACKAGES[@]}"
    qm_build "$1" -DCMAKE_BUILD_TYPE=Release -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=OFF -DQM_BUILD_DESKTOP=ON >/dev/null
}

# Writes a profile past the first-level lessons into data folder $2 (as the window reads it from
# XDG_DATA_HOME=$2), with build $1's quillmere-cli, so scripted window runs play at once.
qm_seasoned_profile() {
    mkdir -p "$2/quillmere"
    "$1/quillmere-cli" app --prefs "$2/quillmere/prefs" --script "wait 0.1" >/dev/null
}
