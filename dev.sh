#!/usr/bin/env bash
# Quillmoor's commands on a Debian 12 machine (as root, or a user with sudo):
#   ./dev.sh play      install what the game needs, build the game alone, start it
#   ./dev.sh test      install what is missing, build, run every test
#   ./dev.sh package   install what the game needs, build it, pack build-game/quillmoor_*.deb
#   ./dev.sh web        build the browser version into build-web/
#   ./dev.sh web-serve  serve build-web/ at http://127.0.0.1:8000/
#   ./dev.sh windows    cross-build build-windows/quillmoor.exe and its zip
#   ./dev.sh dist      every home of this commit in dist/: the .deb, the page's zip, the
#                      Windows zip, SHA256SUMS (the same bytes wherever it is built)
set -euo pipefail
cd "$(dirname "$0")"

# What the game needs to build and run; the tests need the rest as well.
GAME_PACKAGES=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-mixer-dev libpng-dev zlib1g-dev libogg-dev libvorbis-dev
)
PACKAGES=(
  "${GAME_PACKAGES[@]}"
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick sox x11-utils python3 python3-xlib
  clang-format
  dpkg-dev file lintian desktop-file-utils appstream
  # The Windows build and its test under wine.
  g++-mingw-w64-x86-64-posix wine wine64 autotools-dev
)
# Checkers that want none of their many recommendations: hardening-check
# (devscripts) for the package's test, diffoscope for the rebuild's.
CHECKER_PACKAGES=(devscripts diffoscope-minimal)

# The browser version: the compiler, the tools that unpack and configure
# Debian's library sources, and the browser its test plays in.
WEB_PACKAGES=(emscripten dpkg-dev autotools-dev pkg-config cmake make python3 chromium nodejs)
# The Windows version: the cross-compiler (the POSIX-threads variant), and
# the tools that unpack and configure Debian's library sources.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix dpkg-dev autotools-dev pkg-config cmake make python3)

# install_missing_packages [--no-install-recommends] [PACKAGE...]: the named
# packages, or PACKAGES.
install_missing_packages() {
  local options=()
  [ "${1:-}" = --no-install-recommends ] && { options=("$1"); shift; }
  local wanted=("$@") missing=()
  [ $# -eq 0 ] && wanted=("${PACKAGES[@]}")
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${options[@]}" "${missing[@]}"
}

# build DIR [cmake options...]
build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}

# The game alone, in a folder of its own: no tests, benchmarks or tools to build first.
build_game() {
  cmake -S . -B build-game -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_TESTS=OFF -DQM_BENCH=OFF >/dev/null
  cmake --build build-game -j "$(nproc)" --target "$@"
}

case "${1:-}" in
  play)
    install_missing_packages "${GAME_PACKAGES[@]}"
    build_game quillmoor
    exec build-game/quillmoor
    ;;
  package)
    install_missing_packages "${GAME_PACKAGES[@]}" dpkg-dev file
    build_game all
    packaging/build_deb.sh build-game build-game
    ;;
  test)
    install_missing_packages
    install_missing_packages --no-install-recommends "${CHECKER_PACKAGES[@]}"
    # CI sets QM_WERROR=ON: warnings fail its build, never a player's.
    build build -DQM_WERROR="${QM_WERROR:-OFF}"
    ctest --test-dir build --output-on-failure -j "$(nproc)"
    ;;
  web)
    install_missing_packages "${WEB_PACKAGES[@]}"
    tools/web/build.sh build-web
    echo "The game for the browser is in build-web/ (index.html, quillmoor.js, quillmoor.wasm)."
    echo "Serve it with: ./dev.sh web-serve   then open http://127.0.0.1:8000/"
    ;;
  web-serve)
    exec python3 tools/web/serve.py build-web 8000
    ;;
  windows)
    install_missing_packages "${WINDOWS_PACKAGES[@]}"
    zip=$(tools/windows/build.sh build-windows | tail -n 1)
    echo "The game for Windows: build-windows/quillmoor.exe, and the zip to hand out: $zip"
    ;;
  dist)
    install_missing_packages "${GAME_PACKAGES[@]}" dpkg-dev file git "${WEB_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
    tools/dist/dist.sh dist
    ;;
  *)
    echo "usage: $0 play|test|package|web|web-serve|windows|dist" >&2
    exit 2
    ;;
esac
