# shellcheck shell=bash
# Sourced by the package tests: unpacks the package that build_package.sh
# made into a fresh root, the way dpkg would install it, and removes that
# root again however the test ends. Commands added to cleanup_steps run first.
#   unpack_package <output folder of build_package.sh>   sets deb, work, root
cleanup_steps=()
run_cleanup() {
    local step
    for step in "${cleanup_steps[@]}"; do eval "$step" || true; done
    [ -n "${work:-}" ] && rm -rf "$work"
}
trap run_cleanup EXIT
# A test stopped from outside still tidies up.
trap 'exit 130' INT TERM HUP

unpack_package() {
    shopt -s nullglob
    local debs=("$1"/*.deb)
    shopt -u nullglob
    if [ ${#debs[@]} -ne 1 ]; then
        echo "no single .deb in $1: the package fixture did not run or failed" >&2
        exit 1
    fi
    deb=${debs[0]}
    # Canonical, so that paths the loader reports compare with it.
    work=$(readlink -f "$(mktemp -d "${TMPDIR:-/tmp}/plotwerk-package.XXXXXX")")
    root=$work/root
    dpkg-deb -x "$deb" "$root"
}
