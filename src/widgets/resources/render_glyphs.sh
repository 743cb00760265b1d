#!/bin/sh
# Draws the 16 x 16 button glyphs (each as a normal and a disabled PNG) that
# are compiled in as Qt resources. The shapes are drawn eight times larger and
# scaled down so that their edges come out smooth. Run it after changing a
# shape and commit the PNGs with it; the build needs only the PNGs.
# Needs ImageMagick.
set -eu
cd "$(dirname "$0")"

glyph() {
    name=$1
    shift
    convert -size 128x128 xc:none "$@" -resize 16x16 -strip "PNG32:$name.png"
    # The disabled state: grey, light and flat, as the platform draws it.
    convert "$name.png" -colorspace Gray +level 45%,80% -channel A -evaluate multiply 0.7 +channel \
        -colorspace sRGB -strip "PNG32:${name}_disabled.png"
}

# A capital letter on a red underline: the font button.
glyph font \
    -fill '#1f3f8f' \
    -draw "fill-rule evenodd path 'M18,104 L56,12 L72,12 L110,104 L91,104 L82,82 L46,82 L37,104 Z M52,66 L76,66 L64,34 Z'" \
    -fill '#d04030' -draw 'rectangle 12,114 116,124'

# A globe with meridians and parallels: links to the web.
glyph web \
    -fill '#3f86d8' -stroke '#1b4d8c' -strokewidth 8 -draw 'circle 64,64 64,10' \
    -fill none -stroke white -strokewidth 7 \
    -draw 'ellipse 64,64 22,54 0,360' \
    -draw 'line 64,10 64,118' -draw 'line 10,64 118,64' \
    -draw 'bezier 19,37 64,50 109,37' -draw 'bezier 19,91 64,78 109,91'

# A tick mark: confirming buttons.
glyph ok \
    -fill '#2e9e3e' -stroke '#1d6b28' -strokewidth 6 -draw 'stroke-linejoin round polygon 14,69 32,51 53,72 98,21 115,37 53,106'
