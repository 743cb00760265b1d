#!/bin/sh
# Renders the application icon from its SVG source into the PNG sizes that
# the desktop's icon theme looks up first. Run it after changing the SVG and
# commit the PNGs with it; the build installs the files as they are, so it
# needs no SVG renderer. Needs ImageMagick.
set -eu
cd "$(dirname "$0")"
for size in 32 48 64 128 256; do
    # Rendered large and scaled down so that the edges are smoothed.
    convert -background none -density 1536 plotwerk.svg -resize "${size}x${size}" -strip \
        "PNG32:plotwerk-$size.png"
done
