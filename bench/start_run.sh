#!/usr/bin/env bash
# Times lumbra-list as whole processes against find, taking turns: a folder of one file, where
# start-up is nearly all there is, and the tree of 100,000 files (bench/make_tree.py, made once
# and kept). Goals: within 2x of find for the one file, within 1.3x for the tree.
#
#   bash bench/start_run.sh [--runs 31] [--tree-runs 9] [--list PATH]
#
# --list times that lumbra-list instead of building one in Release.
# Environment: LUMBRA_BENCH_BUILD_DIR (default build-bench/), LUMBRA_BENCH_CACHE (default
# $XDG_CACHE_HOME/lumbra-bench, else /tmp/lumbra-bench).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMBRA_BENCH_BUILD_DIR:-$root/build-bench}
cache=${LUMBRA_BENCH_CACHE:-${XDG_CACHE_HOME:-/tmp}/lumbra-bench}
runs=31
tree_runs=9
list=
while (($#)); do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --tree-runs) tree_runs=$2; shift 2 ;;
    --list) list=$2; shift 2 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done

if [ -z "$list" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$build" --target lumbra-list --parallel "$(nproc)" >/dev/null
  list=$build/lumbra-list
fi
export LC_ALL=${LC_ALL:-C.UTF-8}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

one=$out/one
mkdir "$one"
: >"$one/file.txt"
tree=$cache/tree-100000
[ -d "$tree" ] || python3 "$root/bench/make_tree.py" "$tree" 10 >&2

echo "locale $LC_ALL, $(nproc) cores, $(ldd "$list" | wc -l) libraries loaded by lumbra-list"
echo
echo "== a folder of one file, $runs pairs (goal: ratio <= 2) =="
python3 "$root/bench/alternate.py" "$runs" lumbra-list "'$list' '$one'" \
  find "find '$one' -mindepth 1 -maxdepth 1 -type f -printf '%P\n'"
echo
echo "== 100,000 files in $(find "$tree" -type d | wc -l) folders, $tree_runs pairs (goal: ratio <= 1.3) =="
python3 "$root/bench/alternate.py" "$tree_runs" lumbra-list "'$list' -r --format plain '$tree'" \
  find "find '$tree' -type f -printf '%P\n'"
