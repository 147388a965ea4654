#!/usr/bin/env bash
# Builds the libraries the game links, for 64-bit Windows, from Debian's own
# source packages (tools/deps/debian_libraries.sh, shared with the browser
# build): zlib, libpng, libogg, libvorbis, SDL2 and SDL2_mixer, each a static
# library compiled by mingw-w64 into one install prefix.
#
#   tools/windows/build_deps.sh [DEPS_DIR]
#
# DEPS_DIR defaults to ${QM_DEPS_CACHE:-$HOME/.cache/quillmoor}/windows, outside
# any build folder, so it is built once per machine; DEPS_DIR/prefix is the
# install prefix. A finished cache is left alone: delete DEPS_DIR to build it
# again.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

deps=$(realpath -m "${1:-${QM_DEPS_CACHE:-$HOME/.cache/quillmoor}/windows}")
[ -f "$deps/prefix/.complete" ] && exit 0

mingw=x86_64-w64-mingw32
DEPS_CMAKE=(cmake -DCMAKE_TOOLCHAIN_FILE="$here/toolchain.cmake")
DEPS_CONFIGURE=(env CC=$mingw-gcc-posix AR=$mingw-ar RANLIB=$mingw-ranlib)
DEPS_MAKE=(make)
# pkg-config answers from the prefix alone, never with the system's libraries.
export PKG_CONFIG_LIBDIR=$deps/prefix/lib/pkgconfig
unset PKG_CONFIG_PATH
DEPS_HOST=$mingw
# The cache's own path stays out of the objects (the sources' file names
# reach the game through the libraries' assertions), so that every machine
# builds the same bytes.
DEPS_CFLAGS="-O2 -ffile-prefix-map=$deps=/deps"
# shellcheck source=../deps/debian_libraries.sh
. "$here/../deps/debian_libraries.sh"

# zlib's own configure script (Debian's source drops its makefile for Windows
# and files its CMake build names); only the static library.
windows_zlib() {
  rm -rf "$deps/build/zlib" && cp -a "$(deps_unpack zlib)" "$deps/build/zlib"
  (cd "$deps/build/zlib" &&
    "${DEPS_CONFIGURE[@]}" CHOST=$mingw CFLAGS="$DEPS_CFLAGS" ./configure --static --prefix="$prefix" &&
    make -j "$jobs" libz.a && make install) >"$deps/build/zlib.log" 2>&1 ||
    { tail -n 20 "$deps/build/zlib.log"; return 1; }
}

deps_build_libraries windows_zlib
touch "$prefix/.complete"
echo "libraries for Windows in $prefix"
