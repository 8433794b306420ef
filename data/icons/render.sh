#!/usr/bin/env bash
# Renders the program icon's PNG sizes from its SVG (needs rsvg-convert, Debian's librsvg2-bin).
# The PNGs are committed, so a build needs no SVG renderer; run this after editing the SVG.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
svg=$here/hicolor/scalable/apps/io.github.lumbra.Lumbra.svg
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "$here/hicolor/${size}x${size}/apps"
  rsvg-convert --width "$size" --height "$size" "$svg" -o "$here/hicolor/${size}x${size}/apps/io.github.lumbra.Lumbra.png"
done
