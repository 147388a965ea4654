#!/usr/bin/env bash
# ctest's way into the Windows test: builds the Windows zip (its libraries only
# the first time), then plays it under wine in Xvfb (windows_test.py), with the
# wine prefix inside BUILD_DIR.
#
#   run_windows_test.sh BUILD_DIR ARTIFACTS_DIR [--screenshot PNG]
#
# Exits 77, ctest's "skipped", with the reason on one line, where mingw-w64 or
# wine is absent; with QM_REQUIRE_WINDOWS set (CI, which installs both) that
# is a failure instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "$1") artifacts=$2
shift 2

skip() {
  if [ -n "${QM_REQUIRE_WINDOWS:-}" ]; then
    echo "FAILED: $*"
    exit 1
  fi
  echo "SKIPPED: $*"
  exit 77
}
command -v x86_64-w64-mingw32-g++-posix >/dev/null ||
  skip "mingw-w64 is not installed (apt-get install g++-mingw-w64-x86-64-posix)"
command -v wine >/dev/null && command -v wineboot >/dev/null ||
  skip "wine is not installed (apt-get install wine wine64)"

zip=$("$root/tools/windows/build.sh" "$build" | tail -n 1)
exec python3 "$root/tests/windows/windows_test.py" --zip "$zip" --prefix "$build/wineprefix" \
  --assets "$root/assets" --artifacts "$artifacts" "$@"
