#!/usr/bin/env bash
# Starts the real program in a folder that was deleted: its window must come up and the
# program must have moved to the nearest folder still there.
set -euo pipefail
lumbra=$1
tool=$2
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
touch "$work/a.txt"
mkdir "$work/gone"
cd "$work/gone"
rmdir "$work/gone"
"$lumbra" &
pid=$!
size=$("$tool" Lumbra 30) || exit 1
echo "window client area: $size"
cwd=$(readlink "/proc/$pid/cwd")
echo "program's folder: $cwd"
[ "$cwd" = "$work" ]
