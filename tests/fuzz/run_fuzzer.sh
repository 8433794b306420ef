#!/usr/bin/env bash
# Runs one fuzzer for a fixed time from its committed seed corpus, with a fixed seed.
# New inputs go to a scratch corpus beside the binary; a crash, leak, sanitizer report,
# mismatch or slow input is kept there as an artifact and fails the run.
# Usage: run_fuzzer.sh <fuzzer binary> <seed corpus dir> <seconds> [libFuzzer options...]
set -euo pipefail
fuzzer=$1
seeds=$2
seconds=$3
shift 3
name=$(basename "$fuzzer")
dict=$(dirname "$0")/$name.dict
work=$(dirname "$fuzzer")/$name-run
rm -rf "$work/corpus"
mkdir -p "$work/corpus" "$work/artifacts"
log=$work/last.log
rc=0
"$fuzzer" -seed=1 -max_total_time="$seconds" -timeout=10 -max_len=256 -print_final_stats=1 \
    -use_value_profile=1 -dict="$dict" -artifact_prefix="$work/artifacts/" "$@" "$work/corpus" "$seeds" >"$log" 2>&1 || rc=$?
# The last lines say how many inputs ran in how long; the rest is in the log.
grep -E '^(INFO: seed corpus|Done [0-9]+ runs|stat::number_of_executed_units|stat::peak_rss)' \
    "$log" || true
if [ "$rc" -ne 0 ]; then
    tail -n 60 "$log"
    echo "$name failed (exit $rc); artifacts in $work/artifacts" >&2
fi
exit "$rc"
