#!/usr/bin/env bash
# Builds the Debian package from the build tree with CPack into a folder of
# its own, replacing whatever an earlier run left there, so that the package
# tests always look at the package of this build.
#   build_package.sh <cpack> <CPackConfig.cmake> <output folder>
set -euo pipefail
cpack=$1 config=$2 out=$3
rm -rf "$out"
mkdir -p "$out"
"$cpack" -G DEB --config "$config" -B "$out"
shopt -s nullglob
debs=("$out"/*.deb)
if [ ${#debs[@]} -ne 1 ]; then
    echo "expected one .deb in $out, found ${#debs[@]}" >&2
    exit 1
fi
