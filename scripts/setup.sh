#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing relwaves
# need, when they are missing. Safe to run again. With the argument "fuzz"
# it also installs clang and its libFuzzer runtime for the fuzz target.
set -euo pipefail

packages=(
  g++ cmake make pkg-config gzip
  libsdl2-dev libpng-dev libgif-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  console-setup-linux xfonts-base
  xvfb xauth xdotool imagemagick jq
)
if [[ ${1:-} == fuzz ]]; then
  packages+=(clang libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
