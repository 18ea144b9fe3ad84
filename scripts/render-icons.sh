#!/usr/bin/env bash
# Renders the program's PNG icons from packaging/icons/kalvo.svg (run after
# changing the SVG; needs Debian's librsvg2-bin). The PNGs are kept in the
# repository, so that building needs no SVG renderer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "$root/packaging/icons/${size}x${size}"
  rsvg-convert -w "$size" -h "$size" "$root/packaging/icons/kalvo.svg" -o "$root/packaging/icons/${size}x${size}/kalvo.png"
done
