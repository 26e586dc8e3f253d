#!/bin/sh
# check_deb.sh BUILD
# Builds the Debian package from the build tree BUILD (cpack -G DEB, as a release is
# packaged), checks that it holds the manual pages, the completion, the desktop data, the
# icons, the copyright file and the changelog, and runs lintian on it when lintian is
# installed: no error may remain but the placeholder maintainer address (bogus-mail-host in
# the control file and in the changelog).
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/failures.sh"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; echo "FAIL: cpack could not build the package" >&2; exit 1; }
deb=$(ls "$work"/*.deb)
dpkg-deb -c "$deb" | awk '{ print $NF }' >"$work/contents"
for path in \
    ./usr/bin/dpmr-cps ./usr/bin/dpmr-cps-cli ./usr/bin/dpmr-radio-sim \
    ./usr/share/man/man1/dpmr-cps.1.gz ./usr/share/man/man1/dpmr-cps-cli.1.gz ./usr/share/man/man1/dpmr-radio-sim.1.gz \
    ./usr/share/bash-completion/completions/dpmr-cps-cli \
    ./usr/share/applications/dpmr-cps.desktop \
    ./usr/share/icons/hicolor/scalable/apps/dpmr-cps.svg \
    ./usr/share/icons/hicolor/16x16/apps/dpmr-cps.png ./usr/share/icons/hicolor/256x256/apps/dpmr-cps.png \
    ./usr/share/doc/dpmr-cps/copyright ./usr/share/doc/dpmr-cps/changelog.gz; do
    grep -qxF "$path" "$work/contents" || fail "the package lacks $path"
done
grep -q '^\./usr/share/metainfo/.*\.metainfo\.xml$' "$work/contents" || fail "the package has no AppStream metainfo"

if command -v lintian >/dev/null; then
    status=0
    # The spelling of the programs' strings (binaries/spelling) gives only information, and
    # reading the large sanitizer builds for it is a third of lintian's time here.
    lintian --fail-on error --suppress-tags bogus-mail-host,bogus-mail-host-in-debian-changelog \
        -X binaries/spelling "$deb" >"$work/lintian" 2>&1 || status=$?
    # As root, lintian warns about that; it says nothing of the package.
    awk '!/running with root privileges/' "$work/lintian"
    [ "$status" -eq 0 ] || fail "lintian reports errors (exit status $status)"
else
    echo "lintian is not installed: the package was not checked by it"
fi

finish "package: $(basename "$deb") holds what it should"
