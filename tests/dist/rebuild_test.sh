#!/usr/bin/env bash
# A release anyone can rebuild to the byte: one commit cloned twice, into two
# folders of different names and depths, and `./dev.sh dist` run in each, one
# after the other (so at different times) and under a different umask, time
# zone and locale. Every file of the two dist/ folders must be the same bytes;
# where one differs, diffoscope says where.
#
#   tests/dist/rebuild_test.sh [COMMIT]        (default HEAD; run by .ci/run)
#
# The clones and their builds live in a temporary folder, kept when the test
# fails. Each clone builds the page's libraries in its own build folder. For
# the Windows libraries the first takes the usual cache (QM_DEPS_CACHE, or
# ~/.cache/quillmoor: on CI the Windows test has just filled it) and the second
# builds its own beside its clone: libraries built in two places must give the
# same bytes too, and CI builds them only once more.
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd)
commit=$(git -C "$source" rev-parse "${1:-HEAD}")
work=$(mktemp -d "${TMPDIR:-/tmp}/quillmoor-rebuild.XXXXXX")

# build DIR UMASK TZ LANG CACHE: a clean clone of the commit at DIR, and its release.
build() {
  local dir=$1 cache=$5
  git clone -q --no-hardlinks "$source" "$dir"
  git -C "$dir" -c advice.detachedHead=false checkout -q "$commit"
  echo "== the release of ${commit:0:12} built in $dir (umask $2, TZ=$3, LANG=$4)"
  local started=$SECONDS
  (cd "$dir" && umask "$2" && TZ=$3 LANG=$4 QM_DEPS_CACHE="$cache" ./dev.sh dist) >"$dir.log" 2>&1 ||
    { tail -n 30 "$dir.log"; echo "FAIL: ./dev.sh dist failed in $dir (log: $dir.log)"; exit 1; }
  echo "   $((SECONDS - started)) s"
}
build "$work/one/quillmoor" 022 UTC C.UTF-8 "${QM_DEPS_CACHE:-$HOME/.cache/quillmoor}"
build "$work/the/second/place/q" 002 Pacific/Kiritimati en_US.UTF-8 "$work/the/second/place/q.deps"
first=$work/one/quillmoor/dist
second=$work/the/second/place/q/dist

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

version=$(sed -n 's/^project(Quillmoor VERSION \([0-9.]*\).*/\1/p' "$work/one/quillmoor/CMakeLists.txt")
expected=("quillmoor_${version}_amd64.deb" "quillmoor-$version-web.zip" SHA256SUMS)
[ -x "$work/one/quillmoor/tools/windows/build.sh" ] && expected+=("quillmoor-$version-windows-x86_64.zip")
for name in "${expected[@]}"; do
  [ -s "$first/$name" ] || fail "dist/ has no $name"
done
(cd "$first" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the files beside it"
[ "$(ls "$first")" = "$(ls "$second")" ] || fail "the two dist/ folders hold different files"

for path in "$first"/*; do
  name=$(basename "$path")
  if cmp -s "$path" "$second/$name"; then
    echo "same bytes: $name ($(stat -c %s "$path") bytes)"
  else
    fail "$name differs between the two builds; diffoscope:"
    diffoscope --text - --no-progress "$path" "$second/$name" | head -n 200 || true
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s); the clones, their logs and dist/ folders are kept in $work"
  exit 1
fi
rm -rf "$work"
echo "the release rebuilds to the byte"
