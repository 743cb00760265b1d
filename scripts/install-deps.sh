#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Plotwerk
# need. Only what is missing is installed; a machine that has everything is
# left alone and no network is touched.
set -euo pipefail

packages=(
  # tool chain
  cmake g++ ninja-build pkg-config clang libclang-rt-14-dev
  # toolkit
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libxcb1-dev libqt6svg6
  qt6-svg-dev
  # print queues: their default resolution (libcups); a private CUPS server
  # with the PDF printer driver for the printing tests
  libcups2-dev cups-daemon cups-client cups-filters printer-driver-cups-pdf
  fonts-liberation
  # Qt's own dialogs in the user's language
  qt6-translations-l10n
  # image-file library codecs
  libjpeg62-turbo-dev libtiff-dev libgif-dev libopenjp2-7-dev
  # benchmarks
  libbenchmark-dev libmuparser-dev libmagick++-dev
  # tests: independent decoders, PDF rasteriser, X server and input
  netpbm imagemagick poppler-utils libopenjp2-tools xvfb xauth xdotool x11-utils
  libxml2-utils
  # tests: an SVG rasteriser, the X clipboard, and the screen-reader stack
  # (a session bus, the AT-SPI bus and registry, Python's AT-SPI client)
  librsvg2-bin xclip dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0
  # packaging and its validators
  dpkg-dev file desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
