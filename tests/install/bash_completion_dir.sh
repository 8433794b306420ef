#!/usr/bin/env bash
# Configures the project with stand-ins for pkg-config and checks where the bash completion
# would be installed: below the prefix where bash-completion names a folder below its own
# prefix, that folder as it is where it lies elsewhere, and the usual folder where
# bash-completion is not installed.
# Usage: bash_completion_dir.sh <source folder>
set -uo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
problem() { echo "$*" >&2; fail=1; }

# completionsdir | prefix | folder the project must choose ("-": bash-completion absent)
while IFS='|' read -r dir prefix want; do
  fake=$work/pkg-config
  if [ "$dir" = - ]; then
    # shellcheck disable=SC2016 # for the stand-in to expand
    printf '#!/bin/sh\n[ "$1" = --version ] && echo 0.29.2 && exit 0\nexit 1\n' >"$fake"
  else
    cat >"$fake" <<FAKE
#!/bin/sh
case "\$*" in
  --version) echo 0.29.2 ;;
  *--variable=completionsdir*bash-completion*) echo "$dir" ;;
  *--variable=prefix*bash-completion*) echo "$prefix" ;;
  *) exit 1 ;;
esac
FAKE
  fi
  chmod +x "$fake"
  rm -rf "$work/build"
  cmake -S "$source" -B "$work/build" -G Ninja -DBUILD_TESTING=OFF \
    -DPKG_CONFIG_EXECUTABLE="$fake" >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
  got=$(sed -n 's/^LUMBRA_BASH_COMPLETION_DIR:STRING=//p' "$work/build/CMakeCache.txt")
  [ "$got" = "$want" ] || problem "completionsdir '$dir' under prefix '$prefix': chose '$got', not '$want'"
done <<'CASES'
/usr/share/bash-completion/completions|/usr|share/bash-completion/completions
/opt/bc/lib/completions|/opt/bc|lib/completions
/opt/b+c/share/completions|/opt/b+c|share/completions
/opt/bcx/share/completions|/opt/bc|/opt/bcx/share/completions
/etc/bash_completion.d|/usr|/etc/bash_completion.d
-||share/bash-completion/completions
CASES
exit $fail
