#!/bin/bash
# The command loads Qt Core and ICU and nothing of the desktop: no Qt Gui, Widgets,
# PrintSupport or DBus, no print system, no display or font libraries.
# Usage: links_core_only.sh LUMBRA_LIST LUMBRA
set -euo pipefail
command=$1
window=$2
desktop='libQt6(Gui|Widgets|PrintSupport|DBus|XcbQpa|OpenGL)|libcups|libX11|libxcb|libGL|libEGL|libfontconfig|libfreetype|libdbus'

libraries() {
    # ldd lists what the loader would map, the libraries' own dependencies included.
    ldd "$1" | awk '{ print $1 }'
}

command_libraries=$(libraries "$command")
for needed in libQt6Core libicui18n; do
    if ! grep -q "^$needed" <<<"$command_libraries"; then
        echo "FAIL: $command does not load $needed; ldd says:"
        echo "$command_libraries"
        exit 1
    fi
done
if loaded=$(grep -E "^($desktop)" <<<"$command_libraries"); then
    echo "FAIL: $command loads the desktop's libraries:"
    echo "$loaded"
    exit 1
fi
# The pattern itself must find what the window's program loads, or it proves nothing.
if ! grep -qE '^libQt6PrintSupport' <<<"$(libraries "$window")" ||
    ! grep -qE '^libcups' <<<"$(libraries "$window")"; then
    echo "FAIL: the pattern does not find the print support that $window loads"
    exit 1
fi
echo "$command loads $(wc -l <<<"$command_libraries") libraries, none of the desktop's"
