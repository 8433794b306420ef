#!/usr/bin/env bash
# Builds the tests that run our code on more than one thread (the tree walk reading ahead, the
# sort, the directory reader) with ThreadSanitizer into build-tsan/ (or $LUMBRA_TSAN_BUILD_DIR)
# and runs them. Only their targets are built, so it stays quick; any report ends the test
# process with an error, so the run fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMBRA_TSAN_BUILD_DIR:-$root/build-tsan}
# The walk reading ahead (writing every format), the sort, the name cache and the directory
# reader on two threads, and the command itself over hostile trees.
tests=(
    listing.entry_order_test listing.name_cache_test listing.tree_walker_test
    listing.read_ahead_readers_test
    unit.read_ahead_test unit.disk_tree_source_test unit.directory_reader_test
    unit.huge_page_resource_test cli.hostile_tree_test
)
targets=(lumbra-list) # what the cli tests run
for test in "${tests[@]}"; do
    targets+=("${test#*.}")
done
# -O1 keeps the build and the instrumented tests quick; -g gives the reports their lines.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DLUMBRA_TSAN=ON -DBUILD_TESTING=ON -DLUMBRA_WERROR=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
ctest --test-dir "$build" --output-on-failure --timeout 600 --no-tests=error --parallel "$(nproc)" \
    -R "^($(IFS='|'; echo "${tests[*]//./\\.}"))\$" "$@"
