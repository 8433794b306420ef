#!/usr/bin/env bash
# Builds Lumbra and its tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ (or $LUMBRA_ASAN_BUILD_DIR) and runs the whole suite there. Any report, leaks
# included, ends the test process with an error, so the run fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMBRA_ASAN_BUILD_DIR:-$root/build-asan}
# -O1 keeps the build and the instrumented tests quick; -g gives the reports their lines.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DLUMBRA_SANITIZE=ON -DBUILD_TESTING=ON -DLUMBRA_WERROR=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0
# Packaging and the validators of the desktop files run no code of ours: the normal run has them.
ctest --test-dir "$build" --output-on-failure --timeout 600 \
    -E '^(install\.|desktop\.(entry|metainfo)_valid$)' "$@"
