#!/usr/bin/env bash
# Sets up a fresh machine, builds the program (not the test suite) and starts it; arguments go
# to the program (a folder to start in).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
LUMBRA_TARGETS=lumbra "$root/scripts/build.sh"
exec "${LUMBRA_BUILD_DIR:-$root/build}/lumbra" "$@"
