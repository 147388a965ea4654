#!/usr/bin/env bash
# Every home of the checked-out commit, in one folder, with its checksums:
#   quillmoor_<version>_amd64.deb           the Debian package
#   quillmoor-<version>-web.zip             the page, a static folder any web server hosts
#   quillmoor-<version>-windows-x86_64.zip  the Windows game
#   SHA256SUMS
#
#   tools/dist/dist.sh [OUT_DIR]            (default dist/; ./dev.sh dist runs it)
#
# One commit gives the same bytes wherever and whenever it is built: every
# time stamp is SOURCE_DATE_EPOCH, the commit's time; the compilers map the
# build's folders away; the archives' members are sorted, owned by root and
# dated at that time. tests/dist/rebuild_test.sh builds it twice to prove it.
set -euo pipefail
cd "$(dirname "$0")/../.."

out=$(realpath -m "${1:-dist}")
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH LC_ALL=C TZ=UTC
umask 022
version=$(sed -n 's/^project(Quillmoor VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "dist: the tree has changes not committed; this release is not commit $(git rev-parse --short HEAD)" >&2
fi
rm -rf "$out"
mkdir -p "$out"
jobs=${QM_JOBS:-$(nproc)}

echo "== the Debian package"
cmake -S . -B build-game -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_TESTS=OFF -DQM_BENCH=OFF \
  -DQM_HARDENING=ON >/dev/null
cmake --build build-game -j "$jobs" --target all >/dev/null
packaging/build_deb.sh build-game "$out" >/dev/null

echo "== the page"
tools/web/build.sh build-web >/dev/null
web=quillmoor-$version-web
python3 tools/dist/make_zip.py "$out/$web.zip" "$web" \
  $(for f in index.html quillmoor.js quillmoor.wasm LICENSE.txt LICENSE-ART.txt; do echo "$f=build-web/$f"; done)

echo "== Windows"
if [ -x tools/windows/build.sh ]; then
  cp "$(tools/windows/build.sh build-windows | tail -n 1)" "$out/"
else
  echo "dist: no Windows build in this tree (tools/windows/build.sh)" >&2
fi

(cd "$out" && sha256sum -- * >SHA256SUMS && cat SHA256SUMS)
echo "The release of $(git rev-parse --short HEAD) is in $out"
