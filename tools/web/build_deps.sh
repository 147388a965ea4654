#!/usr/bin/env bash
# Builds the libraries the game links, for the browser, from Debian's own
# source packages: zlib, libpng, libogg, libvorbis, SDL2 and SDL2_mixer, each
# compiled with emscripten into one install prefix. Emscripten's own ports
# would download their sources; these come from the Debian archive
# (tools/deps/debian_libraries.sh, shared with the Windows build).
#
#   tools/web/build_deps.sh DEPS_DIR
#
# Everything lands in DEPS_DIR (DEPS_DIR/prefix is the install prefix). A
# finished cache is left alone: delete DEPS_DIR to build it again.
set -euo pipefail

deps=$(realpath -m "${1:?usage: $0 DEPS_DIR}")
[ -f "$deps/prefix/.complete" ] && exit 0
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # the optimiser's acorn, where node is not Debian's

DEPS_CMAKE=(emcmake cmake)
DEPS_CONFIGURE=(emconfigure)
DEPS_MAKE=(emmake make)
# libogg and libvorbis build with their configure scripts (their CMake
# type-size checks fail under emscripten).
DEPS_HOST=wasm32-unknown-emscripten
DEPS_CFLAGS=
# shellcheck source=../deps/debian_libraries.sh
. "$(dirname "$0")/../deps/debian_libraries.sh"

# zlib's own configure script (Debian's source drops files its CMake build names).
web_zlib() {
  rm -rf "$deps/build/zlib" && cp -a "$(deps_unpack zlib)" "$deps/build/zlib"
  (cd "$deps/build/zlib" && emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j "$jobs" libz.a && emmake make install) >"$deps/build/zlib.log" 2>&1
}

deps_build_libraries web_zlib
touch "$prefix/.complete"
echo "libraries for the browser in $prefix"
