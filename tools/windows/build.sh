#!/usr/bin/env bash
# Builds the game for 64-bit Windows, cross-compiled with Debian's mingw-w64:
# the libraries once (tools/windows/build_deps.sh, into a cache outside any
# build folder), then OUT_DIR/quillmoor.exe and the zip a player downloads,
# OUT_DIR/quillmoor-<version>-windows-x86_64.zip (the exe, a README with the
# controls, and the licences, in a folder quillmoor-<version>/).
#
#   tools/windows/build.sh [OUT_DIR]        (default build-windows)
#
# The same commit gives the same bytes wherever and whenever it is built: the
# time stamps come from SOURCE_DATE_EPOCH (the commit's time unless set), the
# build's paths are mapped away, the exe's header carries no link time, and
# the zip's members are sorted with fixed times and permissions. The last line
# printed is the zip's path.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(realpath -m "${1:-build-windows}")
build=$out/cmake
deps=${QM_DEPS_CACHE:-$HOME/.cache/quillmoor}/windows

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null) ||
    { echo "build.sh: not a git checkout: set SOURCE_DATE_EPOCH" >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH

"$root/tools/windows/build_deps.sh" "$deps"
export PKG_CONFIG_LIBDIR=$deps/prefix/lib/pkgconfig
unset PKG_CONFIG_PATH
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQM_BENCH=OFF -DQM_TESTS=OFF \
  -DCMAKE_TOOLCHAIN_FILE="$root/tools/windows/toolchain.cmake" -DCMAKE_FIND_ROOT_PATH="$deps/prefix" \
  >/dev/null
cmake --build "$build" -j "${QM_JOBS:-$(nproc)}" --target quillmoor
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

cp "$build/quillmoor.exe" "$out/quillmoor.exe"
zip=$out/quillmoor-$version-windows-x86_64.zip
python3 "$root/tools/windows/make_zip.py" "$zip" "quillmoor-$version" \
  "quillmoor.exe=$out/quillmoor.exe" \
  "README.txt=$root/packaging/windows/README.txt.in" \
  "LICENSE.txt=$root/LICENSE" \
  "LICENSE-ART.txt=$root/LICENSE-ART" \
  --version "$version"
echo "$zip"
