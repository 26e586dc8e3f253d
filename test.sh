#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer in build/asan, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/install-deps.sh
dpmr_install_deps

jobs=$(nproc)
cmake -S . -B build/asan -DDPMR_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/asan -j"$jobs"
cd build/asan
# A test that fails is run once more before it counts as failed: the integration tests run the
# radio emulator beside the program, and this virtual machine now and then stops every process
# for a second or two, longer than the radio's own time-outs. A real fault fails twice.
ctest --output-on-failure -j"$jobs" --repeat until-pass:2 "$@"
