#!/bin/sh
# check_desktop_data.sh METAINFO PACKAGING_DIR VERSION
# The AppStream metainfo passes appstreamcli (without the network) and names this version as
# its release; the desktop file passes desktop-file-validate; each PNG icon has the size of
# its folder.
set -eu
metainfo=$1
packaging=$2
version=$3
. "$(dirname "$0")/failures.sh"

for tool in appstreamcli desktop-file-validate; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/install-deps.sh installs it)" >&2; exit 1; }
done

appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli finds fault with $metainfo"
grep -q "<release version=\"$version\" date=\"[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]\"" "$metainfo" ||
    fail "$metainfo has no dated release $version"

# desktop-file-validate exits with 0 after a warning too; a warning counts here, a hint not.
out=$(desktop-file-validate "$packaging/dpmr-cps.desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -n "$out" ] && printf '%s\n' "$out"
printf '%s\n' "$out" | grep -v ': hint: ' | grep -q . && fail "desktop-file-validate warns"

for size in 16 32 48 64 128 256; do
    icon=$packaging/icons/hicolor/${size}x${size}/apps/dpmr-cps.png
    file "$icon" | grep -q "PNG image data, $size x $size," || fail "$icon is not a ${size}x${size} PNG: $(file -b "$icon")"
done

finish "metainfo, desktop file and icons: fine"
