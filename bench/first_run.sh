#!/usr/bin/env bash
# The window's first listing of a large folder, caches cold, against the floor of reading it:
# each sample is a fresh process (bench/lumbra_bench --first), so nothing is learnt before. With
# --vs, a second benchmark binary takes turns with this build's, for a ratio side by side.
#
#   bash bench/first_run.sh [--size 1000000] [--runs 7] [--cache DIR] [--vs OTHER_LUMBRA_BENCH]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMBRA_BENCH_BUILD_DIR:-$root/build-bench}
cache=${LUMBRA_BENCH_CACHE:-${XDG_CACHE_HOME:-/tmp}/lumbra-bench}
size=1000000
runs=7
other=
while (($#)); do
  case $1 in
    --size) size=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --cache) cache=$2; shift 2 ;;
    --vs) other=$2; shift 2 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DLUMBRA_BENCH=ON >/dev/null
cmake --build "$build" --target lumbra_bench --parallel "$(nproc)" >/dev/null
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} LC_ALL=${LC_ALL:-C.UTF-8}
this=$build/bench/lumbra_bench
"$this" --cache "$cache" --sizes "$size" --reps 1 >/dev/null # makes the fixture once

echo "locale $LC_ALL, $(nproc) cores, $size entries, $runs runs each, load $(cut -d' ' -f1-3 /proc/loadavg)"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for ((i = 0; i < runs; i++)); do
  for name in this ${other:+other}; do
    binary=$this
    [ "$name" = other ] && binary=$other
    echo "$name: $("$binary" --cache "$cache" --first "$size" 2>/dev/null)" | tee -a "$log"
  done
done
python3 - "$log" <<'PY'
import re, statistics, sys
runs = {}
for line in open(sys.argv[1]):
    m = re.match(r"(\w+): floor ([\d.]+) ms, first listing ([\d.]+) ms, ratio ([\d.]+)", line)
    if m:
        runs.setdefault(m[1], []).append([float(x) for x in m.groups()[1:]])
for name, rows in runs.items():
    floor, first, ratio = (statistics.median(col) for col in zip(*rows))
    ratios = [row[2] for row in rows]
    print(f"{name}: floor {floor:.0f} ms, first listing {first:.0f} ms (medians); first listing / "
          f"floor, median {ratio:.2f} (min {min(ratios):.2f}, max {max(ratios):.2f})")
PY
