#!/usr/bin/env bash
# Starts the real program with Qt's AT-SPI bridge on a private session bus and reads its window
# as a screen reader would (atspi_read.py). The accessibility bus and registry start on demand.
set -euo pipefail
lumbra=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/folder"
touch "$work/folder/a.txt" "$work/folder/b.txt"
export LUMBRA=$lumbra HERE=$here
cd "$work/folder"
# Debian's python3 has pyatspi; another python3 first on PATH may not.
dbus-run-session -- bash -c '
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$LUMBRA" & pid=$!
  trap "kill $pid 2>/dev/null; wait $pid 2>/dev/null" EXIT
  /usr/bin/python3 "$HERE/atspi_read.py"
' 2> >(grep -v -e "^dbus-daemon" -e "SpiRegistry daemon" >&2)
