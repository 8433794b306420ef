#!/usr/bin/env bash
# Builds the benchmark in Release, makes the fixture folders once (10,000 to 1,000,000 entries)
# and prints every figure with its ratio to the floor, then the peak resident set per entry.
#
#   bash bench/run.sh [--sizes 10000,100000] [--reps 7] [--cache DIR]
#
# Environment: LUMBRA_BENCH_BUILD_DIR (default build-bench/), LUMBRA_BENCH_CACHE (default
# $XDG_CACHE_HOME/lumbra-bench, else /tmp/lumbra-bench).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMBRA_BENCH_BUILD_DIR:-$root/build-bench}
cache=${LUMBRA_BENCH_CACHE:-${XDG_CACHE_HOME:-/tmp}/lumbra-bench}
sizes=10000,100000,1000000
reps=7
while (($#)); do
  case $1 in
    --sizes) sizes=$2; shift 2 ;;
    --reps) reps=$2; shift 2 ;;
    --cache) cache=$2; shift 2 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DLUMBRA_BENCH=ON >/dev/null
cmake --build "$build" --target lumbra_bench --parallel "$(nproc)"

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} LC_ALL=${LC_ALL:-C.UTF-8}
bench=$build/bench/lumbra_bench
echo "locale $LC_ALL, $(nproc) cores, cache $cache, $reps repetitions"
"$bench" --cache "$cache" --sizes "$sizes" --reps "$reps"

# Peak resident set of a process that lists one folder, against one that lists an empty folder.
peak_kb() {
  /usr/bin/time -v "$bench" --cache "$cache" --resident "$1" 2>&1 >/dev/null |
    awk -F': ' '/Maximum resident set size/ {print $2}'
}
empty_kb=$(peak_kb 0)
echo
echo "== peak resident set (/usr/bin/time -v) =="
printf '%-12s %12s %18s\n' entries "peak KiB" "bytes/entry beyond empty"
printf '%-12s %12s %18s\n' 0 "$empty_kb" -
for n in ${sizes//,/ }; do
  kb=$(peak_kb "$n")
  printf '%-12s %12s %18.1f\n' "$n" "$kb" "$(awk -v k="$kb" -v e="$empty_kb" -v n="$n" 'BEGIN {print (k - e) * 1024 / n}')"
done
