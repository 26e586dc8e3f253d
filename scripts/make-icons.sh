#!/usr/bin/env bash
# Makes the program's PNG icons from packaging/dpmr-cps.svg, for the sizes the desktop's icon
# theme (hicolor) looks in: packaging/icons/hicolor/NxN/apps/dpmr-cps.png. Run it after
# changing the SVG and commit what it writes.
#
# The PNGs are kept in the repository rather than made by the build: the SVG draws its "CH1"
# in DejaVu Sans, so a picture made on a machine without that font (or with another version
# of the renderer) would differ, and the package would depend on where it was built. Needs
# rsvg-convert (Debian: librsvg2-bin) and fonts-dejavu-core.
set -euo pipefail
cd "$(dirname "$0")/.."

command -v rsvg-convert >/dev/null || { echo "make-icons.sh: needs rsvg-convert (apt-get install librsvg2-bin)" >&2; exit 1; }
fc-match -f '%{family}\n' 'DejaVu Sans' 2>/dev/null | grep -q 'DejaVu Sans' ||
  { echo "make-icons.sh: needs the font DejaVu Sans (apt-get install fonts-dejavu-core)" >&2; exit 1; }

for size in 16 32 48 64 128 256; do
  folder=packaging/icons/hicolor/${size}x${size}/apps
  mkdir -p "$folder"
  rsvg-convert --width "$size" --height "$size" --format png --output "$folder/dpmr-cps.png" packaging/dpmr-cps.svg
  echo "$folder/dpmr-cps.png"
done
