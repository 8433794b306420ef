#!/usr/bin/env bash
# Times lumbra-list on whole folder trees against find writing the same list, side by side in
# one run (median of the repetitions, the commands taking turns), with tree and fdfind beside
# them when installed; then the peak resident set for the large tree against the small one.
# The trees (100,000 and 1,000,000 empty files, 100 per folder) are made once and kept.
#
#   bash bench/tree_run.sh [--reps 5] [--cache DIR] [--sizes 100000,1000000]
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
    --cache) cache=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DLUMBRA_BENCH=ON >/dev/null
cmake --build "$build" --target lumbra-list lumbra_export_bench --parallel "$(nproc)" >/dev/null
list=$build/lumbra-list
export_bench=$build/bench/lumbra_export_bench
export LC_ALL=${LC_ALL:-C.UTF-8}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

fixture() { # files -> folder, made once
  local dir=$cache/tree-$1
  [ -d "$dir" ] || python3 "$root/bench/make_tree.py" "$dir" $(($1 / 10000)) >&2
  echo "$dir"
}

# Each name a command line run by bash, its output going to $out/<name>.
declare -A commands
names=()
add() { names+=("$1"); commands[$1]=$2; }

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

seconds() { # command -> wall seconds
  local start=$EPOCHREALTIME
  bash -c "$1"
  awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN {printf "%.3f\n", e - s}'
}

echo "locale $LC_ALL, $(nproc) cores, cache $cache, median of $reps runs (warm cache)"
for n in ${sizes//,/ }; do
  dir=$(fixture "$n")
  names=()
  add list-plain "'$list' -r --format plain -o '$out/list-plain' '$dir'"
  add find-plain "find '$dir' -type f -printf '%P\n' >'$out/find-plain'"
  add list-csv "'$list' -r --details --format csv -o '$out/list-csv' '$dir'"
  add find-csv "find '$dir' -type f -printf '%P,%s,%T@\n' >'$out/find-csv'"
  command -v tree >/dev/null && add tree-json "tree -J -s -D '$dir' >'$out/tree-json'"
  command -v fdfind >/dev/null && add fdfind "fdfind -u -t f . '$dir' >'$out/fdfind'"
  declare -A times=()
  for name in "${names[@]}"; do bash -c "${commands[$name]}"; done # warm the cache
  for ((rep = 0; rep < reps; rep++)); do
    for name in "${names[@]}"; do times[$name]+="$(seconds "${commands[$name]}") "; done
  done
  echo
  echo "== $n files in $(find "$dir" -type d | wc -l) folders =="
  printf '%-12s %10s %12s\n' command seconds lines
  declare -A med=()
  for name in "${names[@]}"; do
    med[$name]=$(tr ' ' '\n' <<<"${times[$name]}" | grep . | median)
    printf '%-12s %10s %12s\n' "$name" "${med[$name]}" "$(wc -l <"$out/$name")"
  done
  for kind in plain csv; do
    awk -v k="$kind" -v l="${med[list-$kind]}" -v f="${med[find-$kind]}" \
      'BEGIN {r = l / f; printf "ratio lumbra-list/find (%s): %.2f  %s\n", k, r, r <= 1.5 ? "ok (<= 1.5)" : "OVER 1.5"}'
  done
  unset times med
done

echo
echo "== peak resident set (/usr/bin/time -v), lumbra-list -r --details --format csv =="
declare -A peak=()
for n in ${sizes//,/ }; do
  dir=$(fixture "$n")
  peak[$n]=$(/usr/bin/time -v "$list" -r --details --format csv -o "$out/rss" "$dir" 2>&1 |
    awk -F': ' '/Maximum resident set size/ {print $2}')
  printf '%-10s %10s KiB\n' "$n" "${peak[$n]}"
done
sizes_list=(${sizes//,/ })
if ((${#sizes_list[@]} >= 2)); then
  small=${sizes_list[0]} large=${sizes_list[-1]}
  awk -v s="${peak[$small]}" -v l="${peak[$large]}" -v a="$small" -v b="$large" 'BEGIN {
    g = (l - s) / s * 100
    printf "%s vs %s files: %+.1f %%  %s; %.1f MiB  %s\n", b, a, g,
      (g <= 10 ? "ok (within 10 %)" : "OVER 10 %"), l / 1024,
      (l <= 64 * 1024 ? "ok (<= 64 MiB)" : "OVER 64 MiB")
  }'
fi

echo
echo "== the same plain listing saved from a window (the largest tree), taking turns with lumbra-list =="
dir=$(fixture "${sizes_list[-1]}")
window_times=() list_times=() pauses=()
for ((rep = 0; rep < reps; rep++)); do
  line=$(QT_QPA_PLATFORM=offscreen "$export_bench" "$dir" "$out/window" 2>/dev/null)
  window_times+=("$(awk '{print $2}' <<<"$line")")
  pauses+=("$(awk '{print $(NF - 1)}' <<<"$line")")
  list_times+=("$(seconds "'$list' -r --format plain -o '$out/list' '$dir'")")
done
cmp -s "$out/window" "$out/list" && same="the same bytes" || same="DIFFERENT bytes"
w=$(printf '%s\n' "${window_times[@]}" | median)
l=$(printf '%s\n' "${list_times[@]}" | median)
p=$(printf '%s\n' "${pauses[@]}" | sort -n | tail -1)
awk -v w="$w" -v l="$l" -v p="$p" -v s="$same" 'BEGIN {
  r = w / l
  printf "window %.3f s, lumbra-list %.3f s: %.2f  %s; %s\n", w, l, r, (r <= 1.2 ? "ok (<= 1.2)" : "OVER 1.2"), s
  printf "longest pause of the window event loop: %d ms  %s\n", p, (p <= 100 ? "ok (<= 100 ms)" : "OVER 100 ms")
}'
