#!/usr/bin/env bash
# Sets up, builds with warnings as errors, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
# The folders of src/ are layers: every include goes down.
./tools/check_layers.sh
# Every field of a recorded record is dumped or named as not recorded.
python3 ./tools/check_fields.py
# The C++ sources keep the house style (.clang-format).
./tools/check_format.sh
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRELWAVES_WERROR=ON
cmake --build build/test -j"$(nproc)"
ctest --test-dir build/test --output-on-failure -j"$(nproc)"
