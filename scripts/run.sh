#!/usr/bin/env bash
# Installs what is missing, builds Plotwerk and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh release --target plotwerk
exec build/release/src/app/plotwerk "$@"
