#!/usr/bin/env bash
# Makes the icon's PNG sizes for the desktop's hicolor theme from doc/icons/kelvorati.svg. The PNGs
# are kept in the tree so that building needs no SVG renderer; run this after changing the SVG
# (rsvg-convert is in the Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../doc/icons"
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" --output "kelvorati-$size.png" kelvorati.svg
done
