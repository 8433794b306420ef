#!/usr/bin/env bash
# Runs a command on an X server of its own. With -displayfd the server takes a free display
# itself and names it once it accepts clients, so tests never race for a display number, and
# the server has exited before this script returns, so the next test cannot meet it.
# Usage: with_xvfb.sh "SERVER ARGUMENTS" COMMAND...
set -euo pipefail
read -r -a server_args <<<"$1"
shift
work=$(mktemp -d)
Xvfb -displayfd 3 -nolisten tcp "${server_args[@]}" 3>"$work/display" 2>"$work/log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 600); do
  [ -s "$work/display" ] && break
  kill -0 "$server" 2>/dev/null || { cat "$work/log" >&2; echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
[ -s "$work/display" ] || { echo "Xvfb named no display within 30 s" >&2; exit 1; }
rc=0
DISPLAY=:$(head -n 1 "$work/display") "$@" || rc=$?
exit "$rc"
