#!/usr/bin/env bash
# Runs one test program for CTest:  run_test.sh SKIP-LIST PROGRAM [ARGS...]
# QtTest ends a run whose functions passed or skipped with status 0; here
# such a run with a skip ends with status 77, which CTest lists as skipped.
# Each skip line, with its reason, is repeated at the end of the output and
# added to SKIP-LIST, from which scripts/test.sh reports them.
skips=$1
shift
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# PLOTWERK_TEST_EMULATOR: the emulator that runs a cross build's tests.
# shellcheck disable=SC2086
${PLOTWERK_TEST_EMULATOR:-} "$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
if [ "$status" -eq 0 ] && grep -q '^SKIP   :' "$log"; then
  echo "--- skipped:"
  grep '^SKIP   :' "$log"
  grep '^SKIP   :' "$log" | sed "s|^SKIP   : |$(basename "$1"): |" >>"$skips"
  exit 77
fi
exit "$status"
