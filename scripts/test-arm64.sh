#!/usr/bin/env bash
# Cross-builds Plotwerk for 64-bit ARM (Debian arm64) into build/arm64 with
# Debian's aarch64 tool chain and the arm64 Qt and codec libraries
# (multiarch), runs the tests that need no display (formula engine,
# renderer, encoders, image-file library) under qemu-user, runs this
# machine's plotwerk-render tests against the arm64 program under qemu, and
# makes the arm64 .deb with CPack and lists its contents. Installs what it
# needs (scripts/install-deps.sh --arm64).
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)

scripts/install-deps.sh --arm64

dir=build/arm64
export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-$(command -v ccache || true)}
export CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER:-$(command -v ccache || true)}
# One tree for the tests and the package: the package's install step takes
# the programs as built and does not build every test first.
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
        -DCMAKE_BUILD_TYPE=Release -DPLOTWERK_BENCHMARKS=OFF \
        -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
fi
# The tests that run without a display or a print server, and the programs
# and library the package holds.
source scripts/display_free_tests.sh
cmake --build "$dir" -j "$(nproc)" --target "${in_process_tests[@]}" plotwerk plotwerk-render GrafikRW2

echo "=== arm64 tests (qemu-user)"
status=0
rm -f "$dir/Testing/skipped.txt"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" -R "$in_process_pattern" \
  --output-junit junit.xml || status=1

# qemu-user cannot start child processes the way the toolkit does, so the
# tests of plotwerk-render are the build machine's: they run the arm64
# program under qemu and compare it with what this machine draws.
echo "=== arm64 plotwerk-render, held to this machine's images"
scripts/build.sh release --target "${render_tests[@]}"
PLOTWERK_RENDER_UNDER_TEST=$PWD/$dir/src/render_cli/plotwerk-render \
PLOTWERK_RENDER_EMULATOR=qemu-aarch64-static \
  ctest --test-dir build/release --output-on-failure -j "$(nproc)" -R "$render_pattern" \
  --output-junit junit-arm64.xml || status=1

echo "=== arm64 package"
rm -rf "$dir/package"
cpack -G DEB --config "$dir/CPackConfig.cmake" -B "$dir/package" >/dev/null || status=1
for deb in "$dir"/package/*.deb; do
  [ -f "$deb" ] || { echo "no arm64 package was made"; status=1; continue; }
  echo "$deb"
  dpkg-deb --info "$deb" | grep -E '^ (Package|Architecture|Depends):'
  dpkg-deb --contents "$deb"
done

echo "=== arm64 done in $(( ($(date +%s) - started + 59) / 60 )) min (tests $([ $status -eq 0 ] && echo passed || echo FAILED))"
exit $status
