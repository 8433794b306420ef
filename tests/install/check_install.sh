#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that every file is where the desktop looks
# for it, and that the installed entry and metainfo are valid.
# Usage: check_install.sh <build folder> <project version>
set -euo pipefail
build=$1
version=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

fail=0
problem() { echo "$*" >&2; fail=1; }

[ -x "$prefix/bin/lumbra" ] || problem "bin/lumbra missing or not executable"
entry=$prefix/share/applications/lumbra.desktop
metainfo=$prefix/share/metainfo/lumbra.metainfo.xml
[ -f "$entry" ] || problem "share/applications/lumbra.desktop missing"
[ -f "$metainfo" ] || problem "share/metainfo/lumbra.metainfo.xml missing"
[ -f "$prefix/share/icons/hicolor/scalable/apps/lumbra.svg" ] || problem "scalable icon missing"

# PNG width and height are the big-endian words at bytes 16 and 20.
for size in 16 22 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x$size/apps/lumbra.png
  if [ ! -f "$png" ]; then
    problem "${size}x$size icon missing"
    continue
  fi
  read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$png")
  [ "$w $h" = "$size $size" ] || problem "${size}x$size icon is ${w}x$h"
done

if [ -f "$entry" ]; then
  desktop-file-validate "$entry" || problem "installed entry is not valid"
  [ "$(sed -n 's/^Exec=//p' "$entry")" = lumbra ] || problem "entry does not start lumbra"
  [ "$(sed -n 's/^Icon=//p' "$entry")" = lumbra ] || problem "entry does not name the icon"
fi
if [ -f "$metainfo" ]; then
  # No domain of our own, so the id is the executable's name rather than reverse DNS.
  appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info "$metainfo" >/dev/null ||
    problem "installed metainfo is not valid"
  grep -q "<launchable type=\"desktop-id\">lumbra.desktop</launchable>" "$metainfo" ||
    problem "metainfo does not launch lumbra.desktop"
  newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
  [ "$newest" = "$version" ] || problem "newest release in the metainfo is $newest, not $version"
fi

# Nothing beyond the program and its desktop files.
unexpected=$(cd "$prefix" && find . -type f | grep -v -E '^\./(bin/lumbra|share/applications/lumbra\.desktop|share/metainfo/lumbra\.metainfo\.xml|share/icons/hicolor/[^/]+/apps/lumbra\.(png|svg))$' || true)
[ -z "$unexpected" ] || problem "unexpected files installed: $unexpected"
exit $fail
