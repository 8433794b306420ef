#!/usr/bin/env bash
# The walk that reads folders ahead on several threads against find and du, side by side in one
# run (alternate.py: the commands take turns; medians and the median of pair-by-pair ratios):
# on the 1,000,000-file tree of tree_run.sh, and on a 10,000-file tree (10 files in each of
# 1,010 folders) seen through slow_fs, a FUSE mirror that answers each call after a delay, as a
# share across a network does. Then the peak resident set of the large walk with details.
#
#   bash bench/parallel_run.sh [--reps 5] [--cache DIR] [--delay-ms 1]
#
# Needs fuse3 and libfuse3-dev, and /dev/fuse; without them the slow file system is skipped
# with a note. Environment as tree_run.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMBRA_BENCH_BUILD_DIR:-$root/build-bench}
cache=${LUMBRA_BENCH_CACHE:-${XDG_CACHE_HOME:-/tmp}/lumbra-bench}
reps=5
delay=1
while (($#)); do
  case $1 in
    --reps) reps=$2; shift 2 ;;
    --cache) cache=$2; shift 2 ;;
    --delay-ms) delay=$2; shift 2 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target lumbra-list --parallel "$(nproc)" >/dev/null
list=$build/lumbra-list
alternate() { python3 "$root/bench/alternate.py" "$reps" "$@"; }
export LC_ALL=${LC_ALL:-C.UTF-8}

tree() { # name groups files-per-folder -> folder, made once
  local dir=$cache/$1
  [ -d "$dir" ] || python3 "$root/bench/make_tree.py" "$dir" "$2" "$3" >&2
  echo "$dir"
}

echo "locale $LC_ALL, $(nproc) cores, cache $cache, $reps pairs each (warm cache)"
large=$(tree tree-1000000 100 100)
echo
echo "== 1,000,000 files in $(find "$large" -type d | wc -l) folders =="
alternate list-plain "'$list' -r --format plain '$large'" find "find '$large' -printf '%P\n'"
alternate list-csv "'$list' -r --details --format csv '$large'" du-a "du -a '$large'"
peak=$(/usr/bin/time -f %M "$list" -r --details --format csv "$large" 2>&1 >/dev/null | tail -1)
awk -v p="$peak" 'BEGIN { printf "peak resident set, -r --details --format csv: %.1f MiB\n", p / 1024 }'

echo
echo "== 10,000 files in 1,010 folders behind slow_fs, $delay ms a call =="
if [ ! -e /dev/fuse ] || ! pkg-config --exists fuse3 || ! command -v fusermount3 >/dev/null; then
  echo "skipped: needs /dev/fuse, fuse3 and libfuse3-dev"
  exit 0
fi
slow_fs=$build/slow_fs
g++ -std=c++20 -O2 -o "$slow_fs" "$root/bench/slow_fs.cpp" $(pkg-config --cflags --libs fuse3)
small=$(tree tree-10000-in-1010 10 10)
mount=$(mktemp -d)
"$slow_fs" --delay-ms "$delay" "$small" "$mount" -f -o ro &
trap 'fusermount3 -u "$mount" 2>/dev/null; rmdir "$mount"' EXIT
for _ in $(seq 50); do mountpoint -q "$mount" && break; sleep 0.1; done
mountpoint -q "$mount" || { echo "slow_fs did not mount" >&2; exit 1; }
alternate list-plain "'$list' -r --format plain '$mount'" find "find '$mount' -printf '%P\n'"
