#!/usr/bin/env bash
# Sets up a fresh machine, builds Lumbra with its tests and runs the whole suite through ctest;
# then the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer, then the tests
# of the code that runs on several threads built with ThreadSanitizer, then a short run of each
# fuzzer. Any failure, sanitizer report or fuzzer finding fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DBUILD_TESTING=ON -DLUMBRA_WERROR=ON
ctest --test-dir "${LUMBRA_BUILD_DIR:-$root/build}" --output-on-failure --timeout 600
"$root/scripts/sanitize.sh"
"$root/scripts/tsan.sh"
"$root/scripts/fuzz.sh"
