#!/usr/bin/env bash
# ctest's way into the browser test: builds the browser version (its libraries
# only the first time), then plays it in headless Chromium.
#
#   run_web_test.sh BUILD_DIR ARTIFACTS_DIR [--screenshot PNG]
#
# Exits 77, ctest's "skipped", with the reason on one line, where emscripten,
# Chromium, node or the test's own node packages are absent.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1 artifacts=$2
shift 2

skip() {
  echo "SKIPPED: $*"
  exit 77
}
command -v emcc >/dev/null || skip "emscripten is not installed (apt-get install emscripten)"
[ -x "${CHROMIUM:-/usr/bin/chromium}" ] || skip "Chromium is not installed (apt-get install chromium)"
command -v node >/dev/null || skip "node is not installed (apt-get install nodejs)"
[ -d "$root/tests/web/node_modules/playwright-core" ] ||
  skip "playwright-core is not installed (npm ci --prefix tests/web)"

"$root/tools/web/build.sh" "$build"
exec node "$root/tests/web/web_test.js" --build "$build" --assets "$root/assets" \
  --artifacts "$artifacts" "$@"
