#!/usr/bin/env bash
# Compiles every engine and game source with the browser toolchain (compile only), so the code
# never drifts from what em++ and its libc++ accept. Usage: check-browser-compile.sh EMXX SRCDIR
set -euo pipefail
EMXX="$1"
SRC="$2"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
mapfile -t files < <(cd "$SRC/src" && find engine progress services core actors boss tutorial screens monetisation sdk scenes \
    -name '*.cpp' 2>/dev/null | sort)
[ ${#files[@]} -gt 0 ] || { echo "no sources found under $SRC/src" >&2; exit 1; }
failed=0
compile() {
    "$EMXX" -std=c++20 -fexceptions -O1 -Wno-deprecated-experimental-coroutine -I"$SRC/src" \
        -DQM_DEFAULT_CONTENT_DIR='"content"' -DQM_CONTENT_DIR='"content"' -c "$SRC/src/$1" -o "$out/$(echo "$1" | tr / _).o"
}
export -f compile
export EMXX SRC out
# A few at a time: em++ starts slowly, and the machine has cores to spare.
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -I{} bash -c 'compile "$@" || { echo "browser toolchain failed on $1" >&2; exit 255; }' _ {} || failed=1
if [ $failed -ne 0 ]; then exit 1; fi
echo "browser toolchain compiled ${#files[@]} sources"
