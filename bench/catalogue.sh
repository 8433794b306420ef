#!/usr/bin/env bash
# The catalogue page (lumbra-list --format html) in headless Chromium, against an empty page in
# the same run: the first screen (wall time of --screenshot, and performance.now() in the page
# when its first screen is drawn), a search given in the address (#q=, answered before the page
# has warmed its index, so it parses every folder's names), a series of searches typed one after
# the other (the first cold, the same way), and the page's bytes per file.
# The trees (FILES files, 20 a folder, with sizes) are made once and kept.
#
#   bash bench/catalogue.sh [--reps 3] [--cache DIR] [--sizes 100000,1000000]
#
# Environment: LUMBRA_LIST (a lumbra-list to use instead of building one in Release),
# LUMBRA_BENCH_BUILD_DIR (default build-bench/), LUMBRA_BENCH_CACHE (default
# $XDG_CACHE_HOME/lumbra-bench, else /tmp/lumbra-bench).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMBRA_BENCH_BUILD_DIR:-$root/build-bench}
cache=${LUMBRA_BENCH_CACHE:-${XDG_CACHE_HOME:-/tmp}/lumbra-bench}
reps=3
sizes=100000,1000000
while (($#)); do
  case $1 in
    --reps) reps=$2; shift 2 ;;
    --cache) cache=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done

if [ -n "${LUMBRA_LIST:-}" ]; then
  list=$LUMBRA_LIST
else
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$build" --target lumbra-list --parallel "$(nproc)" >/dev/null
  list=$build/lumbra-list
fi
chromium=$(command -v chromium) || { echo "chromium is not installed" >&2; exit 1; }
export LC_ALL=${LC_ALL:-C.UTF-8} TZ=${TZ:-UTC}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mkdir -p "$cache" "$out/empty"

browser() { # chromium arguments..., each run with a new empty profile
  local profile
  profile=$(mktemp -d "$out/profile.XXXXXX")
  "$chromium" --headless --no-sandbox --disable-gpu --disable-background-networking \
    --disable-component-update --disable-sync --no-first-run --user-data-dir="$profile" \
    "$@" 2>/dev/null
  rm -rf "$profile"
}
median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
attribute() { grep -o "$1=\"[0-9.]*\"" | head -1 | cut -d'"' -f2; }
screenshot_seconds() { # page -> wall seconds until the screenshot is written
  local start=$EPOCHREALTIME
  browser --window-size=1280,900 --screenshot="$out/shot.png" "file://$1" >/dev/null
  awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN {printf "%.3f\n", e - s}'
}
fixture() { # files -> folder, made once
  local dir=$cache/catalogue-$1
  [ -d "$dir" ] || python3 "$root/bench/make_catalogue_tree.py" "$dir" "$1" $(($1 / 20)) >&2
  echo "$dir"
}
page() { "$list" -r --details --format html --encoding utf-8 -o "$2" "$1"; }

# The page with searches typed as soon as its script has run (its policy removed, so the typing
# may run). Typed while the page loads: under --virtual-time-budget, performance.now() stands
# still in tasks after the load, so only this measures real time.
typed_page() {
  python3 - "$1" "$2" <<'PY'
import re, sys
page = open(sys.argv[1], encoding='utf-8-sig').read()
page = re.sub(r'<meta http-equiv="Content-Security-Policy"[^>]*>\n', '', page, count=1)
typing = """<script>
{
  const q = document.getElementById('q'), status = document.getElementById('status');
  const times = [];
  for (const text of ['n', 'ne', 'nee', 'need', 'needl', 'needle', 'needle-7f3a', '*.pdf', 'report']) {
    q.value = text;
    q.dispatchEvent(new Event('input'));
    times.push(status.dataset.ms);
  }
  const pre = document.createElement('pre');
  pre.id = 'typed';
  pre.textContent = times.join(' ');
  document.body.append(pre);
}
</script>
"""
open(sys.argv[2], 'w', encoding='utf-8').write(page.replace('</body>', typing + '</body>'))
PY
}

page "$out/empty" "$out/empty.html"
empty_bytes=$(stat -c %s "$out/empty.html")
echo "chromium $("$chromium" --version 2>/dev/null | awk '{print $2}'), $(nproc) cores, $reps repetitions, medians"
for n in ${sizes//,/ }; do
  dir=$(fixture "$n")
  html=$out/page-$n.html
  start=$EPOCHREALTIME
  page "$dir" "$html"
  written=$(awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN {printf "%.2f", e - s}')
  bytes=$(stat -c %s "$html")
  : >"$out/empty.t"; : >"$out/full.t"; : >"$out/first.t"; : >"$out/search.t"
  for ((r = 0; r < reps; r++)); do
    screenshot_seconds "$out/empty.html" >>"$out/empty.t"
    screenshot_seconds "$html" >>"$out/full.t"
    browser --virtual-time-budget=2000 --dump-dom "file://$html#q=needle-7f3a" >"$out/dom.html"
    attribute data-first-screen-ms <"$out/dom.html" >>"$out/first.t"
    attribute data-ms <"$out/dom.html" >>"$out/search.t"
    matches=$(attribute data-matches <"$out/dom.html")
  done
  typed_page "$html" "$out/typed.html"
  typed=$(browser --virtual-time-budget=2000 --dump-dom "file://$out/typed.html" |
    sed -n 's/.*<pre id="typed">\([^<]*\)<\/pre>.*/\1/p')
  empty_s=$(median <"$out/empty.t")
  full_s=$(median <"$out/full.t")
  echo
  echo "== $n files in $(find "$dir" -type d | wc -l) folders =="
  printf '%-44s %s\n' "page written by lumbra-list" "$written s, $bytes bytes"
  printf '%-44s %.1f\n' "bytes per file (beyond the empty page)" \
    "$(awk -v b="$bytes" -v e="$empty_bytes" -v n="$n" 'BEGIN {print (b - e) / n}')"
  printf '%-44s %s s (empty page %s s): %+.3f s\n' "screenshot, wall" "$full_s" "$empty_s" \
    "$(awk -v f="$full_s" -v e="$empty_s" 'BEGIN {print f - e}')"
  printf '%-44s %s ms\n' "first screen drawn, performance.now()" "$(median <"$out/first.t")"
  printf '%-44s %s ms (%s match)\n' "search from the address, #q=needle-7f3a" \
    "$(median <"$out/search.t")" "$matches"
  printf '%-44s %s\n' "typed n ne nee need needl needle needle-7f3a *.pdf report, ms" "$typed"
done
