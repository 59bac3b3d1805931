#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing relwaves
# need, when they are missing. Safe to run again. With the argument "fuzz"
# it also installs clang and its libFuzzer runtime for the fuzz target.
set -euo pipefail

packages=(
  g++ cmake make pkg-config gzip gettext
  libsdl2-dev libpng-dev libgif-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  console-setup-linux xfonts-base
  xvfb xauth xdotool imagemagick jq locales
)
if [[ ${1:-} == fuzz ]]; then
  packages+=(clang libclang-rt-dev)
fi
# The web edition and its test: Emscripten builds it, headless Chromium runs
# it. Where the distribution has no candidate for them, the web test skips
# itself with a message and everything else still builds and runs.
optional=(emscripten chromium)

# Each answer is read whole into a variable and matched by the shell: a
# pipeline into an early-exiting reader (grep -q) kills the writer with
# SIGPIPE, which pipefail turns into a random "no".
installed() {
  local status
  status=$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null) || return 1
  [[ $status == *"install ok installed"* ]]
}
has_candidate() {
  local policy
  policy=$(apt-cache policy "$1" 2>/dev/null) || return 1
  [[ $policy =~ Candidate:\ [0-9] ]]
}

missing=()
missing_optional=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
for p in "${optional[@]}"; do
  installed "$p" || missing_optional+=("$p")
done

if ((${#missing[@]} + ${#missing_optional[@]} > 0)); then
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update
  for p in "${missing_optional[@]}"; do
    if has_candidate "$p"; then
      missing+=("$p")
    else
      echo "setup.sh: no Debian package $p here: the web edition and its test are skipped"
    fi
  done
fi
if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# A locale with a decimal comma, so that the test that numbers are read with
# a dot whatever the locale has one to run under.
locales_present=$(locale -a 2>/dev/null) || locales_present=""
if [[ $locales_present != *fr_FR.utf8* ]]; then
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" localedef -i fr_FR -f UTF-8 fr_FR.UTF-8
fi
