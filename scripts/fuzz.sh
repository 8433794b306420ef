#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) into build-fuzz/ (or
# $LUMBRA_FUZZ_BUILD_DIR) and runs them.
#   scripts/fuzz.sh            the short run of the test suite: ctest -L fuzz (30 s each)
#   scripts/fuzz.sh 3600       each fuzzer for an hour
#   scripts/fuzz.sh 3600 -jobs=2 -workers=2   extra arguments go to libFuzzer
# After a long run, fold what it found into the committed seeds with
#   <fuzzer> -merge=1 tests/fuzz/corpus/<fuzzer> build-fuzz/tests/fuzz/<fuzzer>-run/corpus
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMBRA_FUZZ_BUILD_DIR:-$root/build-fuzz}
fuzzers=(mask_fuzzer strip_file_ext_fuzzer)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLUMBRA_SANITIZE=ON -DLUMBRA_FUZZ=ON -DBUILD_TESTING=ON -DLUMBRA_WERROR=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target "${fuzzers[@]}"
if [ $# -eq 0 ]; then
    ctest --test-dir "$build" -L fuzz --output-on-failure
    for f in "${fuzzers[@]}"; do
        echo "$f: $(grep -h '^Done' "$build/tests/fuzz/$f-run/last.log")"
    done
    exit
fi
seconds=$1
shift
for f in "${fuzzers[@]}"; do
    echo "== $f, $seconds s"
    "$root/tests/fuzz/run_fuzzer.sh" "$build/tests/fuzz/$f" "$root/tests/fuzz/corpus/$f" \
        "$seconds" "$@"
done
