#!/usr/bin/env bash
# Starts the program from the unpacked package on an X server of its own,
# with a bare environment (no LD_LIBRARY_PATH, no Qt plugin path), waits until
# its window is on the screen and has drawn itself, then asks the window to
# close as the window's close button does and expects exit code 0. A missing
# library, plugin or run path ends the program early and fails the test.
#   start_installed.sh <output folder of build_package.sh> <send_close_request>
set -euo pipefail
here=$(dirname "$0")
. "$here/unpack.sh"
unpack_package "$1"
close_request=$2
program=$root/usr/bin/plotwerk
[ -x "$program" ] || { echo "the package holds no $program" >&2; exit 1; }

fail() {
    echo "FAIL: $*" >&2
    echo "--- output of the program:" >&2
    cat "$work/program.log" >&2 2>/dev/null || true
    exit 1
}
# Polls a condition every 0.2 s for up to 90 s (sanitizer builds start slowly).
wait_until() {
    for _ in $(seq 450); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}

# An X server for this test alone; it tells its display number once it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
cleanup_steps+=("kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null")
wait_until test -s "$work/display" || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=:$(head -n1 "$work/display")
export DISPLAY

mkdir -m 700 "$work/runtime"
mkdir "$work/home"
passed=()
for var in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
    [ -n "${!var:-}" ] && passed+=("$var=${!var}")
done
env -i PATH=/usr/bin:/bin LANG=C.UTF-8 DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb \
    HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
    XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
    "${passed[@]}" "$program" >"$work/program.log" 2>&1 &
app=$!
# Once reaped, its process id may belong to someone else.
reaped=""
cleanup_steps+=("[ -z \"\$reaped\" ] && kill -9 $app 2>/dev/null")

running() { kill -0 "$app" 2>/dev/null; }
find_window() {
    running || fail "the program ended before it showed a window"
    window=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n1 || true)
    [ -n "$window" ]
}
wait_until find_window || fail "no window of the program appeared"

# Drawn means more than the few flat colours of a fresh, unpainted window.
painted() {
    running || fail "the program ended while showing its window"
    local colours
    colours=$(import -window "$window" png:- 2>/dev/null | identify -format '%k' - 2>/dev/null) || return 1
    [ "${colours:-0}" -ge 8 ]
}
wait_until painted || fail "the window never drew itself"

# The desktop matches windows to the menu entry (and its icon) by class.
desktop=$(echo "$root"/usr/share/applications/*.desktop)
wanted=$(sed -n 's/^StartupWMClass=//p' "$desktop")
class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*= "[^"]*", "\([^"]*\)"$/\1/p' || true)
[ "$class" = "$wanted" ] || fail "the window's class is '$class', the menu entry expects '$wanted'"

"$close_request" "$window" || fail "the close request could not be delivered"
running_after_close() { ! running; }
wait_until running_after_close || fail "the program did not end after its window was closed"
set +e
wait "$app"
code=$?
reaped=yes  # read by the cleanup step above
set -e
[ $code -eq 0 ] || fail "the program ended with exit code $code"
echo "the installed program showed its window and ended with exit code 0"
