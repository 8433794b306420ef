#!/usr/bin/env bash
# The real program with a print server that accepts and never answers. A press of Print shows
# the "no default printer" box within seconds; a close request during the wait is honoured.
set -euo pipefail
lumbra=$1
tool=$2
listener=$3
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
touch "$work/a.txt"
"$listener" >"$work/port" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
port=$(cat "$work/port")
echo "silent print server on port $port"
cd "$work"

now_ms() { echo $(($(date +%s%N) / 1000000)); }
lumbra_windows() { xdotool search --onlyvisible --name '^Lumbra$' 2>/dev/null | wc -l; }

# Starts the program and presses Print; sets pid and pressed (ms).
start_and_press() {
  # Nothing of the machine's own print set-up may leak in.
  env -u PRINTER -u LPDEST CUPS_SERVER="127.0.0.1:$port" CUPS_SERVERROOT="$work" HOME="$work" \
    "$lumbra" &
  pid=$!
  pids+=($pid)
  local window height
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Lumbra$' | head -n 1)
  # The Print button: in the bottom panel of 73 pixels, at (128, 46) and 75 by 25 in it.
  height=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p')
  xdotool mousemove --window "$window" 165 $((height - 73 + 58)) click 1
  pressed=$(now_ms)
}

# 1. The message box (a second window with the program's title) comes within 15 s.
start_and_press
until [ "$(lumbra_windows)" -ge 2 ]; do
  if [ $(($(now_ms) - pressed)) -gt 15000 ]; then
    echo "no message box within 15 s of Print"
    exit 1
  fi
  sleep 0.1
done
echo "message box $(($(now_ms) - pressed)) ms after Print"
kill "$pid"
wait "$pid" 2>/dev/null || true

# 2. A close request during the wait ends the program within 5 s, without the box.
start_and_press
sleep 1
kill -0 "$pid" || { echo "the program ended on Print"; exit 1; }
"$tool" Lumbra 5 >/dev/null
asked=$(now_ms)
while kill -0 "$pid" 2>/dev/null; do
  if [ $(($(now_ms) - asked)) -gt 5000 ]; then
    echo "the close request was not honoured within 5 s"
    exit 1
  fi
  sleep 0.1
done
rc=0
wait "$pid" || rc=$?
echo "ended $(($(now_ms) - asked)) ms after the close request, exit code $rc"
[ "$rc" -eq 0 ]
