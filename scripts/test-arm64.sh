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
  qt6-base-dev:arm64 qt6-svg-dev:arm64 qt6-qpa-plugins:arm64 libgl-dev:arm64 libxcb1-dev:arm64 libcups2-dev:arm64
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
export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-$(command -v ccache || true)}
export CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER:-$(command -v ccache || true)}
toolchain=(-G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
           -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLOTWERK_BENCHMARKS=OFF)
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" "${toolchain[@]}"
fi
# Only the tests that run without a display or a print server, and the
# command-line renderer they drive.
tests=(formula_parser formula_eval formula_compiled formula_portable_extended
       plot_number_format plot_frame plot_curves plot_qpainter_canvas
       plot_scale_marks grafikrw2_formats grafikrw2_record grafikrw2_failures
       grafikrw2_resolution render_cli_pixels render_cli_vector render_cli_errors)
cmake --build "$dir" -j "$(nproc)" --target "${tests[@]}" plotwerk-render

echo "=== arm64 tests (qemu-user)"
status=0
pattern="^($(IFS='|'; echo "${tests[*]}"))$"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" -R "$pattern" || status=1

# The package from a tree without tests, so that CPack's install step does
# not build the display tests.
echo "=== arm64 package"
pkg=$dir/package-tree
if [ ! -f "$pkg/CMakeCache.txt" ]; then
  cmake -S . -B "$pkg" "${toolchain[@]}" -DBUILD_TESTING=OFF
fi
cmake --build "$pkg" -j "$(nproc)"
rm -rf "$dir/package"
cpack -G DEB --config "$pkg/CPackConfig.cmake" -B "$dir/package" >/dev/null
for deb in "$dir"/package/*.deb; do
  echo "$deb"
  dpkg-deb --info "$deb" | grep -E '^ (Package|Architecture|Depends):'
  dpkg-deb --contents "$deb"
done

echo "=== arm64 done in $(( ($(date +%s) - started + 59) / 60 )) min (tests $([ $status -eq 0 ] && echo passed || echo FAILED))"
exit $status
