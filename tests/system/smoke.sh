#!/usr/bin/env bash
# Starts the real program on an X server, finds its window, closes it, and checks the exit code.
set -euo pipefail
lumbra=$1
tool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch "$work/a.txt" "$work/b.txt"
cd "$work"
env -u GLIBC_TUNABLES "$lumbra" &
pid=$!
# The program restarts itself at once with the allocator's huge-page setting.
tunables=
for _ in $(seq 100); do
  tunables=$(tr '\0' '\n' </proc/$pid/environ | sed -n 's/^GLIBC_TUNABLES=//p') || true
  [ -n "$tunables" ] && break
  sleep 0.1
done
echo "GLIBC_TUNABLES: $tunables"
size=$("$tool" Lumbra 30) || { kill "$pid" 2>/dev/null; exit 1; }
echo "window client area: $size"
rc=0
wait "$pid" || rc=$?
echo "exit code: $rc"
[ "$size" = "292x353" ] && [ "$rc" -eq 0 ] && [ "$tunables" = "glibc.malloc.hugetlb=1" ]
