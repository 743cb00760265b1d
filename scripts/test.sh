#!/usr/bin/env bash
# Installs what is missing, builds everything twice (plain, and with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test of
# both builds under CTest. Then the tests that need no display run twice
# more against the portable extended number: on this machine with the type
# forced, and cross-built for arm64 under qemu (scripts/test-arm64.sh, which
# also makes the arm64 package). Ends with the count of passed, failed and
# skipped tests of each build, its minutes, and the reason of every skip.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

summaries=()
# The counts of one build from CTest's JUnit report, and its skips:
#   summarise LABEL [BUILD-DIR [REPORT]]
summarise() {
  local dir=build/${2:-$1} report=${3:-junit.xml} tests failures skipped
  local minutes=$(( ($(date +%s) - step_started + 59) / 60 ))
  count() { grep -m1 -o "[[:space:]]$1=\"[0-9]*\"" "$dir/$report" 2>/dev/null | grep -o '[0-9]\+' || echo 0; }
  tests=$(count tests) failures=$(count failures) skipped=$(count skipped)
  summaries+=("$1: $((tests - failures - skipped)) passed, $failures failed, $skipped skipped ($minutes min)")
  if [ "$report" = junit.xml ] && [ -s "$dir/Testing/skipped.txt" ]; then
    while IFS= read -r line; do summaries+=("  skipped $line"); done <"$dir/Testing/skipped.txt"
  fi
}

status=0
# One house style: every C and C++ source as .clang-format lays it out.
echo "=== format"
if git rev-parse --git-dir >/dev/null 2>&1; then
  if git ls-files -z '*.cpp' '*.h' '*.c' | xargs -0 clang-format --dry-run --Werror; then
    summaries+=("format: every source file as .clang-format lays it out")
  else
    summaries+=("format: FAILED (run clang-format -i on the files above)")
    status=1
  fi
fi

for config in release asan; do
  step_started=$(date +%s)
  echo "=== $config build"
  scripts/build.sh "$config"
  echo "=== $config tests"
  rm -f "build/$config/Testing/skipped.txt"
  ctest --test-dir "build/$config" --output-on-failure -j "$(nproc)" --output-junit junit.xml || status=1
  summarise "$config"
done
source scripts/display_free_tests.sh
step_started=$(date +%s)
echo "=== portable build (the portable extended number on this machine)"
scripts/build.sh portable --target "${in_process_tests[@]}" "${render_tests[@]}"
echo "=== portable tests"
rm -f build/portable/Testing/skipped.txt
ctest --test-dir build/portable --output-on-failure -j "$(nproc)" -R "$display_free_pattern" \
  --output-junit junit.xml || status=1
summarise portable

step_started=$(date +%s)
echo "=== arm64"
scripts/test-arm64.sh || status=1
summarise arm64
summarise "arm64 plotwerk-render" release junit-arm64.xml

echo "=== summary"
printf '%s\n' "${summaries[@]}"
exit $status
