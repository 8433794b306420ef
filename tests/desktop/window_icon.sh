#!/usr/bin/env bash
# Starts the program under Xvfb and checks what a task bar reads from its window: the icon in the
# usual sizes (_NET_WM_ICON) and the class that the desktop entry's StartupWMClass names.
# Usage: window_icon.sh <lumbra executable> <desktop entry>
set -euo pipefail
lumbra=$1
entry=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

export LUMBRA=$lumbra
props=$(bash "$here/../with_xvfb.sh" "-screen 0 1024x768x24" bash -c '
  "$LUMBRA" & pid=$!
  trap "kill $pid 2>/dev/null; wait $pid 2>/dev/null" EXIT
  # Waits for the window, not for a time: the machine may be slow.
  wid=$(timeout 120 xdotool search --sync --onlyvisible --name "^Lumbra\$" | head -n 1)
  [ -n "$wid" ] || { echo "no Lumbra window appeared" >&2; exit 1; }
  xprop -id "$wid" WM_CLASS
  xprop -id "$wid" _NET_WM_ICON | grep -o "Icon ([0-9]* x [0-9]*)"
')
echo "$props"

fail=0
for size in 16 22 32 48; do
  grep -qx "Icon ($size x $size)" <<<"$props" || { echo "no ${size}x$size window icon" >&2; fail=1; }
done
# The class must be the entry's StartupWMClass, and that the entry's own name (its id).
class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ "$class" = "$(basename "$entry" .desktop)" ] ||
  { echo "StartupWMClass=$class is not the entry's name" >&2; fail=1; }
grep -q "^WM_CLASS(STRING) = .*\"$class\"\$" <<<"$props" ||
  { echo "window class does not match StartupWMClass=$class" >&2; fail=1; }
exit $fail
