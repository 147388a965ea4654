#!/usr/bin/env bash
# Checks that every C++ line written or changed since the code style was set
# down (the commit that added .clang-format) follows it; lines older than that
# keep the layout they were written in.
#   tools/check-format.sh         list the lines that are off-style; exit 1 if any
#   tools/check-format.sh --fix   reformat just those lines in the working tree
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(git rev-parse --is-shallow-repository)" = true ]; then
  echo "check-format: needs the whole history (git fetch --unshallow)" >&2
  exit 2
fi
base=$(git log --diff-filter=A --format=%H -- .clang-format | tail -n 1)
if [ -z "$base" ]; then
  echo "check-format: .clang-format is not committed" >&2
  exit 2
fi

if [ "${1:-}" = --fix ]; then
  git clang-format --force --extensions cpp,h "$base"
  exit 0
fi
out=$(git clang-format --diff --extensions cpp,h "$base" || true)
if [ -n "$out" ] && [[ "$out" == diff* ]]; then
  printf '%s\n' "$out"
  echo "check-format: the lines above are off-style; tools/check-format.sh --fix reformats them" >&2
  exit 1
fi
echo "check-format: clean"
