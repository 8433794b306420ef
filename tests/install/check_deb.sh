#!/usr/bin/env bash
# Builds the Debian package into a temporary folder and checks its contents, that its
# dependencies, worked out by dpkg-shlibdeps, name the packages of the Qt 6 libraries the
# program links, and that lintian finds neither an error nor a warning in it.
# Usage: check_deb.sh <build folder>
set -euo pipefail
build=$1
id=io.github.lumbra.Lumbra
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" ||
  { cat "$out/cpack.log" >&2; exit 1; }
debs=("$out"/lumbra_*.deb)
[ -f "${debs[0]}" ] || { echo "no lumbra_*.deb built" >&2; exit 1; }
deb=${debs[0]}

fail=0
problem() { echo "$*" >&2; fail=1; }

depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
needs() { grep -Eq "(^|, )$1( |,|$)" <<<"$depends" || problem "Depends lacks $1"; }
# Every Qt library the program links, through the package that holds it.
qt_libs=$(readelf -d "$build/lumbra" | sed -n 's/.*NEEDED.*\[\(libQt6[^]]*\)\]/\1/p')
[ -n "$qt_libs" ] || problem "lumbra links no Qt library?"
for lib in $qt_libs; do
  needs "$(dpkg -S "*/$lib" | head -n 1 | cut -d: -f1)"
done
for package in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins libc6; do
  needs "$package"
done

contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
for file in ./usr/bin/lumbra ./usr/bin/lumbra-list ./usr/share/man/man1/lumbra-list.1.gz \
  ./usr/share/applications/$id.desktop \
  ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/48x48/apps/$id.png \
  ./usr/share/icons/hicolor/scalable/apps/$id.svg ./usr/share/man/man1/lumbra.1.gz \
  ./usr/share/doc/lumbra/copyright ./usr/share/doc/lumbra/changelog.gz \
  ./usr/share/kio/servicemenus/lumbra-list-files.desktop \
  ./usr/share/bash-completion/completions/lumbra-list \
  ./usr/share/zsh/vendor-completions/_lumbra-list \
  ./usr/share/fish/vendor_completions.d/lumbra-list.fish; do
  grep -qx -- "$file" <<<"$contents" || problem "package lacks $file"
done
[ "$(dpkg-deb --field "$deb" Package)" = lumbra ] || problem "package is not named lumbra"

# Every tag of level warning or above fails; the package carries no overrides.
lintian_log=$out/lintian.log
rc=0
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$lintian_log" 2>&1 || rc=$?
cat "$lintian_log"
[ "$rc" -eq 0 ] && ! grep -qE '^[EW]: ' "$lintian_log" ||
  problem "lintian finds errors or warnings (exit $rc)"
exit $fail
