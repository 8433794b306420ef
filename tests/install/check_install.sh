#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that every file is where the desktop and
# man look for it, and that the installed entry and metainfo pass their validators without a
# warning.
# Usage: check_install.sh <build folder> <project version>
set -euo pipefail
build=$1
version=$2
id=io.github.lumbra.Lumbra
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

fail=0
problem() { echo "$*" >&2; fail=1; }

[ -x "$prefix/bin/lumbra" ] || problem "bin/lumbra missing or not executable"
[ -x "$prefix/bin/lumbra-list" ] || problem "bin/lumbra-list missing or not executable"
# The installed command runs without a display and lists a folder.
if [ -x "$prefix/bin/lumbra-list" ]; then
  listed=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    "$prefix/bin/lumbra-list" "$prefix/bin" | tr -d '\r') || problem "installed lumbra-list fails"
  [ "$listed" = "$(printf 'lumbra\nlumbra-list')" ] ||
    problem "installed lumbra-list lists its own folder as: $listed"
fi
entry=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
[ -f "$entry" ] || problem "share/applications/$id.desktop missing"
[ -f "$metainfo" ] || problem "share/metainfo/$id.metainfo.xml missing"
[ -f "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ] || problem "scalable icon missing"
[ -f "$prefix/share/kio/servicemenus/lumbra-list-files.desktop" ] ||
  problem "share/kio/servicemenus/lumbra-list-files.desktop missing"
# Shell completion where bash-completion, zsh and fish look below a prefix.
for file in share/bash-completion/completions/lumbra-list share/zsh/vendor-completions/_lumbra-list \
  share/fish/vendor_completions.d/lumbra-list.fish; do
  [ -f "$prefix/$file" ] || problem "$file missing"
done

# PNG width and height are the big-endian words at bytes 16 and 20.
for size in 16 22 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x$size/apps/$id.png
  if [ ! -f "$png" ]; then
    problem "${size}x$size icon missing"
    continue
  fi
  read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$png")
  [ "$w $h" = "$size $size" ] || problem "${size}x$size icon is ${w}x$h"
done

if [ -f "$entry" ]; then
  # It exits 0 on warnings and hints: any output at all is a fault.
  report=$(desktop-file-validate "$entry" 2>&1) || problem "installed entry is not valid"
  [ -z "$report" ] || problem "desktop-file-validate: $report"
  [ "$(sed -n 's/^Exec=//p' "$entry")" = "lumbra %f" ] ||
    problem "entry does not start lumbra with a folder"
  [ "$(sed -n 's/^Icon=//p' "$entry")" = "$id" ] || problem "entry does not name the icon $id"
  [ "$(sed -n 's/^StartupWMClass=//p' "$entry")" = "$id" ] ||
    problem "entry's StartupWMClass is not $id"
fi
if [ -f "$metainfo" ]; then
  # Warnings make it exit non-zero too.
  report=$(appstreamcli validate --no-net "$metainfo" 2>&1) ||
    problem "installed metainfo is not valid: $report"
  grep -q "<id>$id</id>" "$metainfo" || problem "metainfo's id is not $id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    problem "metainfo does not launch $id.desktop"
  grep -q "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" ||
    problem "metainfo does not give the licence GPL-3.0-or-later"
  newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
  [ "$newest" = "$version" ] || problem "newest release in the metainfo is $newest, not $version"
fi

# The manual page and changelog compressed as Debian wants them: gzip -9, no name, no time.
for gz in share/man/man1/lumbra.1.gz share/man/man1/lumbra-list.1.gz share/doc/lumbra/changelog.gz; do
  if [ ! -f "$prefix/$gz" ]; then
    problem "$gz missing"
    continue
  fi
  gzip -t "$prefix/$gz" || problem "$gz is not gzip"
  # Header: flags at byte 3 (8 = a name follows), time stamp at bytes 4 to 7.
  flags=$(od -An -tu1 -j3 -N1 "$prefix/$gz" | tr -d ' ')
  stamp=$(od -An -tu4 -j4 -N4 "$prefix/$gz" | tr -d ' ')
  [ "$flags $stamp" = "0 0" ] || problem "$gz keeps a name or time stamp (flags $flags, time $stamp)"
done
# Both manual pages render without a single warning.
for page in lumbra lumbra-list; do
  report=$(zcat "$prefix/share/man/man1/$page.1.gz" 2>/dev/null | groff -man -ww -z 2>&1) ||
    problem "$page.1 does not render"
  [ -z "$report" ] || problem "$page.1 renders with warnings: $report"
done
changelog_version=$(zcat "$prefix/share/doc/lumbra/changelog.gz" 2>/dev/null |
  sed -n '1s/^lumbra (\([^)]*\)).*/\1/p')
[ "$changelog_version" = "$version" ] ||
  problem "newest changelog entry is ${changelog_version:-missing}, not $version"
copyright=$prefix/share/doc/lumbra/copyright
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright" ||
  problem "copyright file is not in the machine-readable format"
grep -qx 'License: GPL-3+' "$copyright" || problem "copyright file does not name GPL-3+"
grep -q '/usr/share/common-licenses/GPL-3' "$copyright" ||
  problem "copyright file does not point to the common GPL-3 text"

# Nothing beyond the program, its desktop files, manual page and Debian documents.
unexpected=$(cd "$prefix" && find . -type f | grep -v -E "^\./(bin/lumbra(-list)?|share/applications/$id\.desktop|share/metainfo/$id\.metainfo\.xml|share/kio/servicemenus/lumbra-list-files\.desktop|share/bash-completion/completions/lumbra-list|share/zsh/vendor-completions/_lumbra-list|share/fish/vendor_completions\.d/lumbra-list\.fish|share/icons/hicolor/[^/]+/apps/$id\.(png|svg)|share/man/man1/lumbra(-list)?\.1\.gz|share/doc/lumbra/(copyright|changelog\.gz))\$" || true)
[ -z "$unexpected" ] || problem "unexpected files installed: $unexpected"
exit $fail
