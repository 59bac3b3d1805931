#!/usr/bin/env bash
# Sets up, builds and starts relwaves. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DRELWAVES_TESTS=OFF -DRELWAVES_BENCH=OFF
cmake --build build/release -j"$(nproc)" --target relwaves
exec ./build/release/relwaves "$@"
