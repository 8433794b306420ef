#!/usr/bin/env bash
# Times the folders view (lumbra-list --folders -r, every folder with its totals) against
# du -b, which also sums every folder with its subfolders, side by side in one run (median of
# the repetitions, the commands taking turns); then the view's peak resident set.
# The trees (empty files, 100 per folder) are made once and kept, as tree_run.sh makes them.
#
#   bash bench/folders_run.sh [--reps 5] [--sizes 100000,1000000]
#
# Environment: LUMBRA_BENCH_BUILD_DIR (default build-bench/), LUMBRA_BENCH_CACHE (default
# $XDG_CACHE_HOME/lumbra-bench, else /tmp/lumbra-bench).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMBRA_BENCH_BUILD_DIR:-$root/build-bench}
cache=${LUMBRA_BENCH_CACHE:-${XDG_CACHE_HOME:-/tmp}/lumbra-bench}
reps=5
sizes=100000,1000000
while (($#)); do
  case $1 in
    --reps) reps=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target lumbra-list --parallel "$(nproc)" >/dev/null
list=$build/lumbra-list
export LC_ALL=${LC_ALL:-C.UTF-8}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
seconds() {
  local start=$EPOCHREALTIME
  bash -c "$1"
  awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN {printf "%.3f\n", e - s}'
}

echo "locale $LC_ALL, $(nproc) cores, cache $cache, median of $reps runs (warm cache)"
for n in ${sizes//,/ }; do
  dir=$cache/tree-$n
  [ -d "$dir" ] || python3 "$root/bench/make_tree.py" "$dir" $((n / 10000)) >&2
  view="'$list' --folders -r --sort size --format plain -o '$out/view' '$dir'"
  du="du -b '$dir' >'$out/du'"
  bash -c "$view"; bash -c "$du" # warm the cache
  v=() d=()
  for ((rep = 0; rep < reps; rep++)); do
    v+=("$(seconds "$view")")
    d+=("$(seconds "$du")")
  done
  vm=$(printf '%s\n' "${v[@]}" | median)
  dm=$(printf '%s\n' "${d[@]}" | median)
  peak=$(/usr/bin/time -v bash -c "$view" 2>&1 | awk -F': ' '/Maximum resident set size/ {print $2}')
  echo
  echo "== $n files in $(wc -l <"$out/du") folders =="
  awk -v v="$vm" -v d="$dm" -v p="$peak" 'BEGIN {
    r = v / d
    printf "folders view %.3f s, du -b %.3f s: %.2f  %s; peak %.1f MiB  %s\n", v, d, r,
      (r <= 1.2 ? "ok (<= 1.2)" : "OVER 1.2"), p / 1024, (p <= 64 * 1024 ? "ok (<= 64 MiB)" : "OVER 64 MiB")
  }'
done
