#!/usr/bin/env bash
# Runs scripts/run.sh against a fresh build folder with a cmake in front of the real one that
# configures for real but, for the build step, lists the commands that building the targets
# asked for would run (ninja -t commands: all of them, up to date or not) and leaves a stand-in
# program where the real one would be. The program must be among them, nothing of the tests.
# Usage: run_builds_program.sh <source folder>
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -n "${KEEP:-}" ] && trap - EXIT
real_cmake=$(command -v cmake)
mkdir "$work/bin"
cat >"$work/bin/cmake" <<SHIM
#!/usr/bin/env bash
set -euo pipefail
if [ "\$1" = --build ]; then
  targets=()
  while [ \$# -gt 0 ]; do
    [ "\$1" = --target ] && { targets+=("\$2"); shift; }
    shift
  done
  ninja -C "$work/build" -t commands "\${targets[@]}" >>"$work/commands"
  printf '#!/bin/sh\nprintf "%%s\\\\n" "\$@" >"$work/started"\n' >"$work/build/lumbra"
  chmod +x "$work/build/lumbra"
else
  exec "$real_cmake" "\$@"
fi
SHIM
chmod +x "$work/bin/cmake"

PATH=$work/bin:$PATH LUMBRA_BUILD_DIR=$work/build bash "$source/scripts/run.sh" /some/folder \
  >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }

fail=0
problem() { echo "$*" >&2; fail=1; }
echo "build commands run.sh asks for: $(wc -l <"$work/commands")"
grep -q -- '-o lumbra ' "$work/commands" || problem "the program is not built"
tests=$(grep -E 'tests/|gtest|-o [^ ]*_test |lumbra-list' "$work/commands" | cut -c1-200 || true)
[ -z "$tests" ] || problem "run.sh builds more than the program: $tests"
[ "$(cat "$work/started" 2>/dev/null)" = /some/folder ] ||
  problem "run.sh did not start the built program with its argument"
exit $fail
