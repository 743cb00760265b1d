#!/usr/bin/env bash
# Cross-builds Plotwerk for 64-bit ARM (Debian arm64) into build/arm64 with
# Debian's aarch64 tool chain and the arm64 Qt and codec libraries
# (multiarch), runs the tests that need no display (formula engine,
# renderer, image-file library, plotwerk-render) under qemu-user, and makes
# the arm64 .deb with CPack and lists its contents. Installs what it needs.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

packages=(
  crossbuild-essential-arm64 qemu-user-static
  qt6-base-dev:arm64 qt6-svg-dev:arm64 libgl-dev:arm64 libxcb1-dev:arm64 libcups2-dev:arm64
  libjpeg62-turbo-dev:arm64 libtiff-dev:arm64 libgif-dev:arm64 libopenjp2-7-dev:arm64
)
update=0
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  $sudo dpkg --add-architecture arm64
  update=1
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

dir=build/arm64
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLOTWERK_BENCHMARKS=OFF
fi
cmake --build "$dir" -j "$(nproc)"

# Tests without a display and without a print server, under qemu-aarch64.
echo "=== arm64 tests (qemu-user)"
status=0
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" \
      -R '^(formula_|plot_|grafikrw2_|render_cli_|export_)' || status=1

echo "=== arm64 package"
rm -rf "$dir/package"
cpack -G DEB --config "$dir/CPackConfig.cmake" -B "$dir/package" >/dev/null
for deb in "$dir"/package/*.deb; do
  echo "$deb"
  dpkg-deb --info "$deb" | grep -E '^ (Package|Architecture|Depends):'
  dpkg-deb --contents "$deb"
done

echo "=== arm64 done in $(( ($(date +%s) - started + 59) / 60 )) min (tests $([ $status -eq 0 ] && echo passed || echo FAILED))"
exit $status
