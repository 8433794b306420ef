#!/usr/bin/env bash
# Configures and builds into build/ (or $LUMBRA_BUILD_DIR) with any extra CMake arguments given.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMBRA_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "$@"
cmake --build "$build" --parallel "$(nproc)"
