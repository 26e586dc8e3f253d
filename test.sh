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
# for a second or two, longer than the radio's own time-outs. A real fault fails twice. A test
# that passes only on its second run is named at the end, so that an intermittent fault is
# seen rather than hidden.
failed_log=Testing/Temporary/LastTestsFailed.log
rm -f "$failed_log"
if ctest --output-on-failure -j"$jobs" "$@"; then
  exit 0
fi
[ -s "$failed_log" ] || exit 1
mapfile -t first < <(cut -d: -f2- "$failed_log")
echo
echo "Running the ${#first[@]} failed test(s) once more: ${first[*]}"
status=0
ctest --output-on-failure -j"$jobs" --rerun-failed || status=$?
second=()
[ "$status" -eq 0 ] || mapfile -t second < <(cut -d: -f2- "$failed_log")
passed_second=()
for test in "${first[@]}"; do
  [[ " ${second[*]} " == *" $test "* ]] || passed_second+=("$test")
done
if [ "${#passed_second[@]}" -gt 0 ]; then
  echo
  echo "Passed only on their second run (an intermittent fault or a machine that stood still):"
  printf '  %s\n' "${passed_second[@]}"
fi
exit "$status"
