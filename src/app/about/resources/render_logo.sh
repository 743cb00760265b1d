#!/bin/sh
# Draws the maker's logo shown in the about box: a 306 x 322 JPEG with a
# coordinate frame, a curve and the maker's name. Run it after changing the
# drawing and commit logo.jpg with it; the build needs only the JPEG.
# Needs ImageMagick and the Liberation fonts.
set -eu
cd "$(dirname "$0")"
fonts=/usr/share/fonts/truetype/liberation
# The sine curve as short segments: this ImageMagick closes open paths when
# stroking them, which would draw a line back along the axis.
set --
for segment in $(awk 'BEGIN {
    px = 34; py = 128
    for (x = 36; x <= 256; x += 2) {
        y = 128 - 66 * sin(3.14159265 * (x - 34) / 74)
        printf "%d,%.1f_%d,%.1f\n", px, py, x, y
        px = x; py = y
    }
}'); do
    set -- "$@" -draw "line ${segment%_*} ${segment#*_}"
done
convert -size 306x322 gradient:'#fdf6ec'-'#e9c9a2' \
    -fill '#f7e4cc' -stroke '#b07a45' -strokewidth 3 -draw 'roundrectangle 14,14 291,236 18,18' \
    -stroke '#d9b58c' -strokewidth 1 \
    -draw 'line 52,40 52,216' -draw 'line 92,40 92,216' -draw 'line 172,40 172,216' \
    -draw 'line 212,40 212,216' -draw 'line 252,40 252,216' \
    -draw 'line 32,64 272,64' -draw 'line 32,96 272,96' -draw 'line 32,160 272,160' -draw 'line 32,192 272,192' \
    -stroke '#5a3a1a' -strokewidth 2 \
    -draw 'line 30,128 276,128' -draw 'line 132,226 132,28' \
    -fill '#5a3a1a' -stroke none -draw 'polygon 280,128 270,123 270,133' -draw 'polygon 132,24 127,34 137,34' \
    -fill none -stroke '#c0392b' -strokewidth 5 \
    "$@" \
    -stroke '#1f4f99' -strokewidth 4 -draw 'line 40,206 248,62' \
    -stroke none -font "$fonts/LiberationSans-Bold.ttf" -pointsize 46 -fill '#3a2410' -gravity north \
    -annotate +0+242 'Vantlo' \
    -font "$fonts/LiberationSans-Regular.ttf" -pointsize 15 -fill '#5a3a1a' -gravity south \
    -annotate +0+8 'Software mit Weitblick' \
    -strip -quality 92 -sampling-factor 4:2:0 logo.jpg
