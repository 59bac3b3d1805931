#!/usr/bin/env bash
# The C++ sources keep the house style of .clang-format:
#   tools/check_format.sh         lists every place that differs and fails
#   tools/check_format.sh --fix   rewrites the files in the house style
# Debian's clang-format 14 is the reference; other versions may differ in
# details.
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format || true)
if [[ -z $format ]]; then
  echo "check_format.sh: clang-format is missing (scripts/setup.sh installs it)" >&2
  exit 1
fi
mapfile -t files < <(find src tests tools bench fuzz \( -name '*.cpp' -o -name '*.h' \) | LC_ALL=C sort)
if [[ ${1:-} == --fix ]]; then
  "$format" -i "${files[@]}"
else
  "$format" --dry-run --Werror "${files[@]}"
fi
