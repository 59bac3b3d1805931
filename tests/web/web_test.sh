#!/usr/bin/env bash
# Builds the web edition and drives it in Debian's headless Chromium against
# the native program given as $1. Exit 77 (skipped) only when Emscripten or
# Chromium is not installed, with the reason.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
binary=$1
missing=()
command -v emcmake >/dev/null || missing+=(emscripten)
command -v chromium >/dev/null || missing+=(chromium)
if ((${#missing[@]} > 0)); then
  echo "web test skipped: Debian package(s) ${missing[*]} not installed (./scripts/setup.sh installs them)"
  exit 77
fi
RELWAVES_WERROR=ON "$root/scripts/web.sh" build
exec python3 "$root/tests/web/web_test.py" "$root/build/web" "$binary"
