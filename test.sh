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
ctest --output-on-failure -j"$jobs" "$@"
