#!/usr/bin/env bash
# Builds the web edition and drives it in Debian's headless Chromium against
# the native program given as $1. When Emscripten or Chromium is not
# installed it exits 77 (skipped) with the reason; under CI=true, where the
# set-up is expected to have installed them, it fails instead, so that a
# broken set-up cannot pass as a skipped test.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
binary=$1
missing=()
command -v emcmake >/dev/null || missing+=(emscripten)
command -v chromium >/dev/null || missing+=(chromium)
if ((${#missing[@]} > 0)); then
  if [[ ${CI:-} == true ]]; then
    echo "web test failed: Debian package(s) ${missing[*]} not installed although CI=true (./scripts/setup.sh installs them)"
    exit 1
  fi
  echo "web test skipped: Debian package(s) ${missing[*]} not installed (./scripts/setup.sh installs them)"
  exit 77
fi
RELWAVES_WERROR=ON "$root/scripts/web.sh" build
web_root=${RELWAVES_WEB_ROOT:-build}
[[ $web_root == /* ]] || web_root="$root/$web_root"
exec python3 "$root/tests/web/web_test.py" "$web_root/web" "$binary"
