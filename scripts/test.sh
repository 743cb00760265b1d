#!/usr/bin/env bash
# Installs what is missing, builds everything twice (plain, and with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test of
# both builds under CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
status=0
for config in release asan; do
  echo "=== $config build"
  scripts/build.sh "$config"
  echo "=== $config tests"
  ctest --test-dir "build/$config" --output-on-failure -j "$(nproc)" || status=1
done
exit $status
