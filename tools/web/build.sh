#!/usr/bin/env bash
# Builds the game for the browser into BUILD_DIR (default build-web/): the
# libraries once (into BUILD_DIR/deps), then index.html, quillmoor.js and
# quillmoor.wasm at the top of BUILD_DIR, ready to serve as they are.
#
#   tools/web/build.sh [BUILD_DIR] [extra cmake options...]
set -euo pipefail
cd "$(dirname "$0")/../.."

build=$(realpath -m "${1:-build-web}")
shift || true
# Debian's emscripten runs its JavaScript optimiser with the node on PATH; where
# that node is not Debian's own, Debian's acorn is found through NODE_PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# Every compile of the libraries leaves their folder's path out of what it
# builds (SDL's asserts name their source files), so the page is the same
# bytes wherever it is built.
EMCC_CFLAGS="-ffile-prefix-map=$build/deps/=" tools/web/build_deps.sh "$build/deps"
export PKG_CONFIG_LIBDIR=$build/deps/prefix/lib/pkgconfig
unset PKG_CONFIG_PATH
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQM_BENCH=OFF \
  -DCMAKE_FIND_ROOT_PATH="$build/deps/prefix" "$@" >/dev/null
cmake --build "$build" -j "$(nproc)" --target quillmoor
