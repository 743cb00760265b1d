#!/usr/bin/env bash
# Configures and builds one configuration of Plotwerk.
#   scripts/build.sh release   gcc, optimised with debug info  -> build/release
#   scripts/build.sh asan      clang with ASan, UBSan, fuzzers -> build/asan
#   scripts/build.sh portable  release with the portable extended number
#                              instead of long double          -> build/portable
set -euo pipefail
cd "$(dirname "$0")/.."
config=${1:-release}
shift || true
jobs=$(nproc)

case "$config" in
  release)
    args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++) ;;
  asan)
    args=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
          -DPLOTWERK_SANITIZE=ON -DPLOTWERK_FUZZ=ON -DPLOTWERK_BENCHMARKS=OFF) ;;
  portable)
    args=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++
          -DPLOTWERK_PORTABLE_EXTENDED=ON) ;;
  *) echo "unknown configuration: $config" >&2; exit 2 ;;
esac

dir=build/$config
# Compiler results are cached where ccache is installed; paths are hashed
# relative to the checkout, so another clone of the same sources hits too.
export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-$(command -v ccache || true)}
export CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER:-$(command -v ccache || true)}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" -G Ninja "${args[@]}"
fi
cmake --build "$dir" -j "$jobs" "$@"
