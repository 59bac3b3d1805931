#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing relwaves
# need, when they are missing, and fetches the source of the libraries the
# web edition is built with. Safe to run again. With the argument "fuzz" it
# also installs clang and its libFuzzer runtime for the fuzz target; with
# "web" the web edition's packages are required rather than optional.
set -euo pipefail

mode=${1:-}
if [[ -n $mode && $mode != fuzz && $mode != web ]]; then
  echo "usage: $0 [fuzz|web]" >&2
  exit 2
fi
library_list="$(cd "$(dirname "$0")/.." && pwd)/web/library_sources.txt"

packages=(
  g++ cmake make pkg-config gzip gettext curl python3 clang-format
  libsdl2-dev libpng-dev libgif-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  console-setup-linux xfonts-base
  xvfb xauth xdotool imagemagick jq locales
)
if [[ $mode == fuzz ]]; then
  packages+=(clang libclang-rt-dev)
fi
# The web edition and its test: Emscripten builds it, rsvg-convert draws its
# icons, headless Chromium runs it. Where the distribution has no candidate
# for them, the web test skips itself with a message and everything else
# still builds and runs.
optional=(emscripten librsvg2-bin chromium)
if [[ $mode == web ]]; then
  packages+=("${optional[@]}")
  optional=()
fi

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

# The page writes its PNG captures and GIF recordings with zlib, libpng and
# giflib built by Emscripten from Debian's source tarballs: fetched from the
# pool of the Debian mirror apt uses (RELWAVES_DEBIAN_MIRROR overrides it)
# into a cache outside the tree, each checked against its sum in
# web/library_sources.txt; a tarball already there with the right sum is not
# fetched again. scripts/web.sh hands the folder to the build.
sha256_of() {
  local sum
  sum=$(sha256sum "$1")
  printf '%s' "${sum%% *}"
}
debian_mirror() {
  if [[ -n ${RELWAVES_DEBIAN_MIRROR:-} ]]; then
    printf '%s' "$RELWAVES_DEBIAN_MIRROR"
    return
  fi
  # The first source of the distribution itself, not of its updates or
  # security suites (whose pools hold only what they changed).
  local targets uri release kind
  targets=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(TARGET_OF)' 2>/dev/null) ||
    targets=""
  while read -r uri release kind; do
    if [[ $kind == deb && -n $release && $release != *-* ]]; then
      printf '%s' "$uri"
      return
    fi
  done <<< "$targets"
}
fetch_library_sources() {
  local cache=${RELWAVES_SOURCE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/relwaves/sources}
  local lines line sum path name file mirror=""
  mkdir -p "$cache"
  mapfile -t lines < "$library_list"
  for line in "${lines[@]}"; do
    [[ $line =~ ^([0-9a-f]{64})\ (.+)$ ]] || continue
    sum=${BASH_REMATCH[1]}
    path=${BASH_REMATCH[2]}
    name=${path##*/}
    file=$cache/$name
    if [[ -f $file && $(sha256_of "$file") == "$sum" ]]; then continue; fi
    if [[ -z $mirror ]]; then
      mirror=$(debian_mirror)
      if [[ -z $mirror ]]; then
        echo "setup.sh: apt names no Debian mirror to fetch $name from" \
             "(set RELWAVES_DEBIAN_MIRROR)" >&2
        exit 1
      fi
    fi
    echo "Fetching $name into $cache"
    if ! curl -fsSL --retry 3 -o "$file.part" "${mirror%/}/pool/main/$path"; then
      rm -f "$file.part"
      echo "setup.sh: cannot fetch $name from $mirror" >&2
      exit 1
    fi
    if [[ $(sha256_of "$file.part") != "$sum" ]]; then
      rm -f "$file.part"
      echo "setup.sh: $name from $mirror is not the tarball expected (its sha256 differs)" >&2
      exit 1
    fi
    mv "$file.part" "$file"
  done
}
if installed emscripten; then
  fetch_library_sources
fi
