#!/bin/sh
# check_programs.sh VERSION EDITOR CLI SIM
# Each program's --version names it and the project's version; the editor answers --help and
# --version without a display, and does not take Qt's own single-dash options (-reverse)
# for its -v.
set -eu
version=$1
editor=$2
. "$(dirname "$0")/failures.sh"

for program in "$2" "$3" "$4"; do
    name=$(basename "$program")
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --version 2>&1) ||
        fail "$name --version exited with $?: $out"
    [ "$out" = "$name $version" ] || fail "$name --version printed '$out', not '$name $version'"
done

out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$editor" --help 2>&1) ||
    fail "dpmr-cps --help without a display exited with $?: $out"
case $out in
    *"[file]"*--version*) ;;
    *) fail "dpmr-cps --help printed no usage and no options: $out" ;;
esac

# With a display, a Qt option is no option of the editor's: it starts (and, with the start-up
# probe, says so and quits) instead of printing its version. A copy in a folder of its own
# keeps its Program.ini and "DATA" out of the build.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$editor" "$work/"
out=$(QT_QPA_PLATFORM=offscreen DPMR_STARTUP_PROBE=1 "$work/dpmr-cps" -reverse 2>"$work/stderr") ||
    fail "dpmr-cps -reverse exited with $?: $(cat "$work/stderr")"
[ "$out" = shown ] || fail "dpmr-cps -reverse printed '$out' instead of starting: $(cat "$work/stderr")"

finish "the programs' --version and the editor's --help: fine"
