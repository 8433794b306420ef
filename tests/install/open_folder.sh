#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed program on an X server
# the ways a desktop does: through the menu entry's and the file manager action's Exec lines
# with a folder for %f, and from a shell with or without a folder. Each must open its window in
# that folder (the program's current directory). Wrong arguments must fail with status 2 and a
# message, without a window.
# Usage: open_folder.sh <build folder> <x11_window_tool>
set -euo pipefail
build=$1
tool=$2
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
export PATH=$prefix/bin:$PATH
entry=$prefix/share/applications/io.github.lumbra.Lumbra.desktop
action=$prefix/share/kio/servicemenus/lumbra-list-files.desktop

# Folders a user may pick: spaces, a quote, a byte that is not UTF-8, a leading "-".
mkdir -p "$work/plain" "$work/with space's" "$work/sub/deeper" "$work/-dash"
odd=$work/$'caf\xe9'
mkdir "$odd"
touch "$work/a.txt"

fail=0
problem() { echo "$*" >&2; fail=1; }

# The Exec line's words with %f replaced by the folder as one argument (no field in these
# lines needs quoting).
exec_words() {
  local line
  line=$(sed -n "$2"'s/^Exec=//p' "$1" | head -n 1)
  [ -n "$line" ] || { echo "no Exec line in $1" >&2; return 1; }
  words=()
  for word in $line; do
    [ "$word" = %f ] && word=$3
    words+=("$word")
  done
}

# Starts "$@" from folder $2 and checks that its window shows up with $1 as its folder.
opens_in() {
  local want=$1 from=$2
  shift 2
  (cd "$from" && exec "$@") &
  pid=$!
  if ! timeout 60 xdotool search --sync --onlyvisible --name '^Lumbra$' >/dev/null; then
    problem "$*: no window"
    kill "$pid" 2>/dev/null
  else
    local cwd
    cwd=$(readlink "/proc/$pid/cwd")
    [ "$cwd" = "$want" ] || problem "$*: window opened in $cwd, not $want"
    "$tool" Lumbra 30 >/dev/null || problem "$*: window did not close"
  fi
  local rc=0
  wait "$pid" || rc=$?
  pid=
  [ "$rc" -eq 0 ] || problem "$*: exit status $rc"
}

exec_words "$entry" '/^\[Desktop Entry\]/,/^\[/' "$work/with space's"
opens_in "$work/with space's" / "${words[@]}"
exec_words "$action" '/^\[Desktop Action /,$' "$odd"
opens_in "$odd" / "${words[@]}"
opens_in "$work/plain" "$work" lumbra plain
opens_in "$work/sub/deeper" "$work/sub" lumbra deeper/../deeper
opens_in "$work/-dash" "$work" lumbra -- -dash
opens_in "$work/sub" "$work/sub" lumbra
grep -q '^MimeType=' "$entry" && problem "the menu entry claims MIME types: it is no folder handler"
grep -qx 'MimeType=inode/directory;' "$action" || problem "the action is not offered on folders"

# Wrong arguments: status 2, a message naming the problem, no window.
while IFS='|' read -r args message; do
  read -ra argv <<<"$args"
  rc=0
  err=$(cd "$work" && timeout 30 lumbra "${argv[@]}" 2>&1 >/dev/null) || rc=$?
  [ "$rc" -eq 2 ] || problem "lumbra $args: exit status $rc, not 2"
  grep -q -- "$message" <<<"$err" || problem "lumbra $args: message '$err' lacks '$message'"
done <<'CASES'
missing|cannot open folder missing: No such file or directory
a.txt|cannot open folder a.txt: Not a directory
plain sub|only one folder
--bogus|Usage: lumbra \[FOLDER\]
CASES
exit $fail
