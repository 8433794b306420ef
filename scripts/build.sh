#!/usr/bin/env bash
# Configures and builds into build/ (or $LUMBRA_BUILD_DIR) with any extra CMake arguments given.
# LUMBRA_TARGETS (names separated by spaces) builds only those targets and what they need.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMBRA_BUILD_DIR:-$root/build}
targets=()
for target in ${LUMBRA_TARGETS:-}; do
  targets+=(--target "$target")
done
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "$@"
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
