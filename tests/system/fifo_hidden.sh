#!/usr/bin/env bash
# Starts the real program in a folder whose .hidden is a FIFO that no one writes to: its window
# must come up (a reader that opened the FIFO would wait for ever) and close normally.
set -euo pipefail
lumbra=$1
tool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch "$work/a.txt"
mkfifo "$work/.hidden"
mkdir "$work/sub"
mkfifo "$work/sub/.hidden"
cd "$work"
"$lumbra" &
pid=$!
size=$("$tool" Lumbra 30) || { kill "$pid" 2>/dev/null; exit 1; }
echo "window client area: $size"
rc=0
wait "$pid" || rc=$?
echo "exit code: $rc"
[ "$rc" -eq 0 ]
