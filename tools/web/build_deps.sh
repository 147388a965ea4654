#!/usr/bin/env bash
# Builds the libraries the game links, for the browser, from Debian's own
# source packages: zlib, libpng, libogg, libvorbis, SDL2 and SDL2_mixer, each
# compiled with emscripten into one install prefix. Emscripten's own ports
# would download their sources; these come from the Debian archive through a
# private source list, so the system's apt configuration is never touched.
#
#   tools/web/build_deps.sh DEPS_DIR
#
# Everything lands in DEPS_DIR (DEPS_DIR/prefix is the install prefix). A
# finished cache is left alone: delete DEPS_DIR to build it again.
set -euo pipefail

deps=$(realpath -m "${1:?usage: $0 DEPS_DIR}")
prefix=$deps/prefix
stamp=$prefix/.complete
[ -f "$stamp" ] && exit 0

mkdir -p "$deps/apt/parts" "$deps/apt/lists/partial" "$deps/src" "$deps/build" "$prefix"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # the optimiser's acorn, where node is not Debian's
jobs=$(nproc)

# --- sources ---------------------------------------------------------------
# The machine's own archive entries, turned into source entries. Where the
# security archive offers no sources (some mirrors carry only binaries), the
# main archive's are taken.
source_entries() {
  local skip_security=$1
  rm -f "$deps/apt/parts"/*
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    awk -v skip="$skip_security" 'BEGIN { RS = ""; ORS = "\n\n" }
      !(skip && /debian-security/) { sub(/Types: deb\n/, "Types: deb-src\n"); print }' \
      /etc/apt/sources.list.d/debian.sources >"$deps/apt/parts/src.sources"
  fi
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
      { if [ "$skip_security" = 1 ]; then grep -v security; else cat; fi; } >"$deps/apt/parts/src.list"
  fi
}
apt_private=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$deps/apt/parts"
             -o "Dir::State::Lists=$deps/apt/lists" -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
packages=(zlib libpng1.6 libogg libvorbis libsdl2 libsdl2-mixer)
fetch_sources() {
  source_entries "$1"
  apt-get "${apt_private[@]}" -qq update &&
    (cd "$deps/src" && apt-get "${apt_private[@]}" -qq source --download-only "${packages[@]}")
}
if ! ls "$deps/src"/libsdl2-mixer_*.dsc >/dev/null 2>&1; then
  fetch_sources 0 2>"$deps/apt/first-try.log" || { rm -f "$deps/src"/*; fetch_sources 1; }
fi

# unpack NAME: the source tree of package NAME, unpacked once with Debian's patches applied.
unpack() {
  local dsc
  dsc=$(ls "$deps/src/$1"_*.dsc | head -n1)
  local dir=$deps/src/$1
  if [ ! -d "$dir" ]; then
    dpkg-source --no-check -x "$dsc" "$dir" >/dev/null
  fi
  echo "$dir"
}

# cmake_build NAME SOURCE [cmake options...]
cmake_build() {
  local name=$1 src=$2
  shift 2
  [ -f "$deps/build/$name.done" ] && return 0
  echo "== $name"
  emcmake cmake -S "$src" -B "$deps/build/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/build/$name.log"
  cmake --build "$deps/build/$name" -j "$jobs" >>"$deps/build/$name.log"
  cmake --install "$deps/build/$name" >>"$deps/build/$name.log"
  touch "$deps/build/$name.done"
}

# zlib's own configure script (Debian's source drops files its CMake build names).
echo "== zlib"
[ -f "$deps/build/zlib.done" ] || {
rm -rf "$deps/build/zlib" && cp -a "$(unpack zlib)" "$deps/build/zlib"
(cd "$deps/build/zlib" && emconfigure ./configure --static --prefix="$prefix" &&
  emmake make -j "$jobs" libz.a && emmake make install) >"$deps/build/zlib.log" 2>&1 &&
  touch "$deps/build/zlib.done"
}

cmake_build libpng "$(unpack libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
  -DZLIB_INCLUDE_DIR="$prefix/include" -DM_LIBRARY=

# configure_build NAME SOURCE [configure options...]: an autotools package,
# built in a copy of its tree (its CMake type-size checks fail under emscripten).
configure_build() {
  local name=$1 src=$2
  shift 2
  [ -f "$deps/build/$name.done" ] && return 0
  echo "== $name"
  rm -rf "$deps/build/$name" && cp -a "$src" "$deps/build/$name"
  # The tarballs' config.sub predates emscripten; autotools-dev's knows it.
  cp /usr/share/misc/config.sub "$deps/build/$name/config.sub"
  (cd "$deps/build/$name" &&
    emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" \
      --disable-shared --enable-static "$@" &&
    emmake make -j "$jobs" && emmake make install) >"$deps/build/$name.log" 2>&1 ||
    { tail -n 20 "$deps/build/$name.log"; return 1; }
  touch "$deps/build/$name.done"
}

configure_build libogg "$(unpack libogg)"
configure_build libvorbis "$(unpack libvorbis)" --with-ogg="$prefix" --disable-docs --disable-examples \
  --disable-oggtest

cmake_build sdl2 "$(unpack libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF

# The game hands the mixer decoded samples; of the mixer's own decoders only
# Ogg Vorbis (through libvorbisfile, as on the desktop) is kept.
cmake_build sdl2_mixer "$(unpack libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVE=OFF \
  -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_INSTALL=ON

# The mixer installs a pkg-config file only for a shared build; the game's
# build finds its libraries through pkg-config, so one is written here.
cat >"$prefix/lib/pkgconfig/SDL2_mixer.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SDL2_mixer
Description: the mixer library for SDL2, built for the browser
Version: 2.6.2
Requires: sdl2 vorbisfile
Libs: -L\${libdir} -lSDL2_mixer
Cflags: -I\${includedir}/SDL2
PC

touch "$stamp"
echo "libraries for the browser in $prefix"
