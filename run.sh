#!/usr/bin/env bash
# Installs what is missing, builds in build/release and starts the editor.
# Without a display it shows the main job headless instead: it writes a codeplug with a few
# channels to the radio emulator, reads it back, compares and prints the summary.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/install-deps.sh
dpmr_install_deps

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDPMR_BUILD_TESTS=OFF >/dev/null
echo "Building in build/release ..."
cmake --build build/release -j"$(nproc)" >build/release/build.log 2>&1 || { cat build/release/build.log; exit 1; }

bin=build/release/bin
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin/dpmr-cps" "$@"
fi

echo "No display found: showing a write and a read against the radio emulator."
# The emulator shares this machine with the program: on a loaded machine it may not be
# scheduled in time for the radio's time-outs, so give the link some slack.
export DPMR_LINK_SLACK_MS=1000
work=$(mktemp -d)
trap 'kill ${sim_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
# A new codeplug with a few channels (CTCSS and DCS tones, a repeater split, aliases).
"$bin/dpmr-demo-codeplug" "$work/demo.dat"
"$bin/dpmr-radio-sim" --link "$work/radio" --band 400-470 --save-on-exit "$work/radio.dat" --serve-forever &
sim_pid=$!
for _ in $(seq 50); do [ -e "$work/radio" ] && break; sleep 0.1; done
"$bin/dpmr-cps-cli" write --port "$work/radio" "$work/demo.dat"
"$bin/dpmr-cps-cli" read --port "$work/radio" "$work/back.dat"
# The summary of what came back, and whether it is what was written (all but the file name).
"$bin/dpmr-cps-cli" info "$work/back.dat"
echo
if cmp -s <("$bin/dpmr-cps-cli" info "$work/demo.dat" | tail -n +2) <("$bin/dpmr-cps-cli" info "$work/back.dat" | tail -n +2); then
  echo "The codeplug read back from the radio matches the one written."
else
  echo "The codeplug read back differs from the one written:" >&2
  diff <("$bin/dpmr-cps-cli" info "$work/demo.dat" | tail -n +2) <("$bin/dpmr-cps-cli" info "$work/back.dat" | tail -n +2) >&2 || true
  exit 1
fi
echo
echo "To start the editor on a desktop: ./run.sh   (or $bin/dpmr-cps [FILE.dat])"
