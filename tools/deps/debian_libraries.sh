# Building the libraries the game links from Debian's own source packages,
# for a home whose compiler is not the system's (the browser, Windows). Sourced
# by tools/web/build_deps.sh and tools/windows/build_deps.sh, which say how
# their compiler is called and then build zlib, libpng, libogg, libvorbis,
# SDL2 and SDL2_mixer into one install prefix.
#
# The sources come from the Debian archive the machine already uses, through a
# private source list, so the system's apt configuration is never touched.
#
# Before sourcing, the caller sets:
#   deps             the cache folder (sources in deps/src, builds in
#                    deps/build, the install prefix in deps/prefix)
#   DEPS_CMAKE       array: how cmake configures (e.g. (emcmake cmake))
#   DEPS_CONFIGURE   array: the wrapper for ./configure (may be empty)
#   DEPS_MAKE        array: how make is called (e.g. (emmake make))
#   DEPS_HOST        the --host triplet for autotools packages
#   DEPS_CFLAGS      the C flags every library is compiled with (empty: each
#                    package's own)
# Each step is done once: a finished step leaves deps/build/NAME.done.

# shellcheck shell=bash
prefix=$deps/prefix
jobs=${DEPS_JOBS:-$(nproc)}
mkdir -p "$deps/apt/parts" "$deps/apt/lists/partial" "$deps/src" "$deps/build" "$prefix"

# --- sources ---------------------------------------------------------------
# The machine's own archive entries, turned into source entries. Where the
# security archive offers no sources (some mirrors carry only binaries), the
# main archive's are taken.
deps_source_entries() {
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
deps_apt=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$deps/apt/parts"
          -o "Dir::State::Lists=$deps/apt/lists" -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
deps_packages=(zlib libpng1.6 libogg libvorbis libsdl2 libsdl2-mixer)
deps_fetch_from() {
  deps_source_entries "$1"
  apt-get "${deps_apt[@]}" -qq update &&
    (cd "$deps/src" && apt-get "${deps_apt[@]}" -qq source --download-only "${deps_packages[@]}")
}
# deps_fetch: every source package, downloaded once.
deps_fetch() {
  ls "$deps/src"/libsdl2-mixer_*.dsc >/dev/null 2>&1 && return 0
  deps_fetch_from 0 2>"$deps/apt/first-try.log" || { rm -f "$deps/src"/*; deps_fetch_from 1; }
}

# deps_unpack NAME: the source tree of package NAME, unpacked once with Debian's patches applied.
deps_unpack() {
  local dsc dir=$deps/src/$1
  dsc=$(ls "$deps/src/$1"_*.dsc | head -n1)
  [ -d "$dir" ] || dpkg-source --no-check -x "$dsc" "$dir" >/dev/null
  echo "$dir"
}

# --- build steps -----------------------------------------------------------
# deps_step_done NAME: true when NAME was built before.
deps_step_done() { [ -f "$deps/build/$1.done" ]; }

# deps_cmake_build NAME SOURCE [cmake options...]
deps_cmake_build() {
  local name=$1 src=$2
  shift 2
  deps_step_done "$name" && return 0
  echo "== $name"
  {
    "${DEPS_CMAKE[@]}" -S "$src" -B "$deps/build/$name" -DCMAKE_BUILD_TYPE=Release \
      ${DEPS_CFLAGS:+"-DCMAKE_C_FLAGS=$DEPS_CFLAGS"} -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
      -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" &&
      cmake --build "$deps/build/$name" -j "$jobs" && cmake --install "$deps/build/$name"
  } >"$deps/build/$name.log" 2>&1 || { tail -n 20 "$deps/build/$name.log"; return 1; }
  touch "$deps/build/$name.done"
}

# deps_configure_build NAME SOURCE [configure options...]: an autotools
# package, built in a copy of its tree.
deps_configure_build() {
  local name=$1 src=$2
  shift 2
  deps_step_done "$name" && return 0
  echo "== $name"
  rm -rf "$deps/build/$name" && cp -a "$src" "$deps/build/$name"
  # The tarballs' config.sub may predate the host; autotools-dev's knows it.
  cp /usr/share/misc/config.sub "$deps/build/$name/config.sub"
  (cd "$deps/build/$name" &&
    "${DEPS_CONFIGURE[@]}" ./configure --host="$DEPS_HOST" --prefix="$prefix" \
      --disable-shared --enable-static ${DEPS_CFLAGS:+"CFLAGS=$DEPS_CFLAGS"} "$@" &&
    "${DEPS_MAKE[@]}" -j "$jobs" && "${DEPS_MAKE[@]}" install) >"$deps/build/$name.log" 2>&1 ||
    { tail -n 20 "$deps/build/$name.log"; return 1; }
  touch "$deps/build/$name.done"
}

# deps_build_libraries ZLIB_STEP: zlib by the caller's function ZLIB_STEP
# (zlib's own build differs by home), then the rest, alike for every home.
deps_build_libraries() {
  local zlib_step=$1
  deps_fetch
  if ! deps_step_done zlib; then
    echo "== zlib"
    "$zlib_step"
    touch "$deps/build/zlib.done"
  fi

  deps_cmake_build libpng "$(deps_unpack libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
    -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DM_LIBRARY=

  deps_configure_build libogg "$(deps_unpack libogg)"
  deps_configure_build libvorbis "$(deps_unpack libvorbis)" --with-ogg="$prefix" --disable-docs \
    --disable-examples --disable-oggtest

  deps_cmake_build sdl2 "$(deps_unpack libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF

  # The game hands the mixer decoded samples; of the mixer's own decoders only
  # Ogg Vorbis (through libvorbisfile, as on the desktop) is kept.
  deps_cmake_build sdl2_mixer "$(deps_unpack libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_WAVE=OFF -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_INSTALL=ON

  # The mixer installs a pkg-config file only for a shared build; the game's
  # build finds its libraries through pkg-config, so one is written here.
  cat >"$prefix/lib/pkgconfig/SDL2_mixer.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SDL2_mixer
Description: the mixer library for SDL2, built from Debian's source
Version: 2.6.2
Requires: sdl2 vorbisfile
Libs: -L\${libdir} -lSDL2_mixer
Cflags: -I\${includedir}/SDL2
PC
}
