#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Plotwerk
# need. Only what is missing is installed; a machine that has everything is
# left alone and no network is touched.
#   scripts/install-deps.sh          the build machine's own packages
#   scripts/install-deps.sh --arm64  the cross build for arm64 and its tests
set -euo pipefail

packages=(
  # tool chain
  cmake g++ ninja-build pkg-config clang libclang-rt-14-dev ccache
  # toolkit
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libxcb1-dev libqt6svg6
  qt6-svg-dev
  # print queues: their default resolution (libcups); a private CUPS server
  # with the PDF printer driver for the printing tests
  libcups2-dev cups-daemon cups-client cups-filters printer-driver-cups-pdf
  fonts-liberation
  # Qt's own dialogs in the user's language; the C library's messages
  # (strerror) in German, which also need the German locale generated below
  qt6-translations-l10n locales libc-l10n
  # plot documents: the JSON reader (headers only, also for the arm64 build)
  nlohmann-json3-dev
  # image-file library codecs; zlib for the PNG encoder
  libjpeg62-turbo-dev libtiff-dev libgif-dev libopenjp2-7-dev zlib1g-dev
  # benchmarks; gnuplot for bench/compare-gnuplot.sh, rsvg-convert to rasterise SVG output
  libbenchmark-dev libmuparser-dev libmagick++-dev gnuplot-nox librsvg2-bin
  # tests: independent decoders, PDF rasteriser, X server and input
  netpbm imagemagick poppler-utils libopenjp2-tools xvfb xauth xdotool x11-utils
  x11-xkb-utils
  libxml2-utils
  # tests: an SVG rasteriser, the X clipboard, and the screen-reader stack
  # (a session bus, the AT-SPI bus and registry, Python's AT-SPI client)
  librsvg2-bin xclip dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0
  # tests: plotwerk-render's special points against their JSON Schema
  python3-jsonschema
  # packaging and its validators
  dpkg-dev file desktop-file-utils appstream shared-mime-info
  # the house style's layout check
  clang-format
)

# The cross build for Debian arm64: the aarch64 tool chain, the arm64
# libraries beside the amd64 ones (multiarch), and qemu to run its tests.
arm64_packages=(
  crossbuild-essential-arm64 qemu-user-static
  qt6-base-dev:arm64 qt6-svg-dev:arm64 qt6-qpa-plugins:arm64 libgl-dev:arm64 libxcb1-dev:arm64
  libcups2-dev:arm64 libjpeg62-turbo-dev:arm64 libtiff-dev:arm64 libgif-dev:arm64
  libopenjp2-7-dev:arm64 zlib1g-dev:arm64
)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
update=0
if [ "${1:-}" = --arm64 ]; then
  packages=("${arm64_packages[@]}")
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    $sudo dpkg --add-architecture arm64
    update=1
  fi
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  update=1
fi
if [ $update -eq 1 ]; then
  $sudo apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
[ "${1:-}" = --arm64 ] && exit 0

# The German locale, so that the C library speaks German under
# LC_ALL=de_DE.UTF-8 as on a German user's system, and the American one:
# documents and plotwerk-render's numbers are tested between the two and
# C.UTF-8 (which the C library always has).
missing_locales=()
for name in de_DE en_US; do
  locale -a 2>/dev/null | grep -qix "$name.utf8" || missing_locales+=("$name")
done
if [ ${#missing_locales[@]} -gt 0 ]; then
  for name in "${missing_locales[@]}"; do
    echo "Generating the locale $name.UTF-8"
    $sudo sed -i "s/^# *\($name.UTF-8 UTF-8\)/\1/" /etc/locale.gen
  done
  $sudo locale-gen
fi
