#!/usr/bin/env bash
# Checks that every C and C++ file git tracks follows the code style in
# .clang-format. Hand-laid tables may keep their own layout between
# "// clang-format off" and "// clang-format on".
#   tools/check-format.sh         list the files that are off-style; exit 1 if any
#   tools/check-format.sh --fix   reformat them in the working tree
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.c')
if [ "${1:-}" = --fix ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
off=()
for f in "${files[@]}"; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || off+=("$f")
done
if [ ${#off[@]} -gt 0 ]; then
  printf '  %s\n' "${off[@]}"
  echo "check-format: the files above are off-style; tools/check-format.sh --fix reformats them" >&2
  exit 1
fi
echo "check-format: clean (${#files[@]} files)"
