#!/usr/bin/env bash
# Starts the real program on an X server, finds its window, closes it, and checks the exit code:
# once as it is normally started, once through the dynamic loader named in the binary. Both runs
# go through strace, which counts the programs executed: the program must run as the one process
# it was started as, never executing itself (or anything else) again, with the environment it
# was given.
set -euo pipefail
lumbra=$(realpath "$1")
tool=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch "$work/a.txt" "$work/b.txt"
cd "$work"

# Starts "$@" under strace, closes its window and checks size, exit code, execs and environment.
check_run() {
  local label=$1
  shift
  local trace=$work/trace-$label
  # -v: each execve's whole environment, which is what the program then runs with. The leak
  # checker of a sanitizer build cannot run under ptrace; the untraced run below keeps it.
  env -u GLIBC_TUNABLES ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" strace -f --seccomp-bpf -qq -v -e trace=execve -e signal=none \
    -o "$trace" "$@" &
  local tracer=$!
  local size rc=0
  size=$("$tool" Lumbra 30) || size=none
  [ "$size" = none ] && kill "$tracer" 2>/dev/null
  wait "$tracer" || rc=$?
  # The program's own process only: Qt may fork helpers (a D-Bus launcher) of its own.
  local pid own execs
  pid=$(awk 'NR == 1 {print $1}' "$trace")
  own=$(grep -E "^$pid +execve\(" "$trace") || true
  execs=$(grep -c '= 0$' <<<"$own") || true
  echo "$label: window client area $size, exit code $rc, programs executed $execs"
  local ok=1
  [ "$size" = "292x353" ] || ok=0
  [ "$rc" -eq 0 ] || ok=0
  [ "$execs" -eq 1 ] || ok=0
  if grep -q '"GLIBC_TUNABLES=' <<<"$own"; then
    echo "$label: GLIBC_TUNABLES was added to the environment"
    ok=0
  fi
  if [ "$ok" -eq 0 ]; then
    echo "$label: FAILED; the program's execs:"
    cut -c1-200 <<<"$own" | sed 's/^/  /'
  fi
  [ "$ok" -eq 1 ]
}

# The loader the binary asks for (PT_INTERP), as the kernel would start it.
loader=$(readelf -l "$lumbra" | sed -n 's/.*Requesting program interpreter: \(.*\)]$/\1/p')
[ -x "$loader" ] || { echo "no program interpreter found in $lumbra" >&2; exit 1; }

# Untraced, as a user starts it: size and exit code (and, in a sanitizer build, no leak).
check_plain() {
  "$lumbra" &
  local pid=$! size rc=0
  size=$("$tool" Lumbra 30) || size=none
  [ "$size" = none ] && kill "$pid" 2>/dev/null
  wait "$pid" || rc=$?
  echo "plain: window client area $size, exit code $rc"
  [ "$size" = "292x353" ] && [ "$rc" -eq 0 ]
}

status=0
check_plain || status=1
check_run direct "$lumbra" || status=1
check_run loader "$loader" "$lumbra" || status=1
exit "$status"
