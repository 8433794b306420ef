#!/usr/bin/env bash
# Runs the real lumbra-list under several locales: its messages and --help follow the user's
# language, stay exactly English under C and English locales, and its listings never change.
# Usage: command_languages.sh <lumbra-list>
set -uo pipefail
list=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/sub" "$work/tree/locked"
printf 'x' >"$work/tree/a.txt"
printf 'yy' >"$work/tree/sub/b.txt"
chmod 000 "$work/tree/locked"

fail=0
problem() { echo "$*" >&2; fail=1; }
# Runs lumbra-list with only LANG set to $1; its standard error into $work/err.
in_locale() {
  local locale=$1
  shift
  env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG="$locale" "$list" "$@" 2>"$work/err"
}

english_help=$(in_locale C --help)
grep -q 'List hidden files and enter hidden folders\.' <<<"$english_help" ||
  problem "C: --help is not the English text"
[ "$(in_locale en_US.UTF-8 --help)" = "$english_help" ] || problem "en_US: --help differs from C"
[ "$(in_locale en_GB.UTF-8 --help)" = "$english_help" ] || problem "en_GB: --help differs from C"

# locale | arguments | exit status | text on standard error or output
while IFS='|' read -r locale args status text; do
  read -ra argv <<<"$args"
  rc=0
  out=$(cd "$work" && in_locale "$locale" "${argv[@]}") || rc=$?
  [ "$rc" = "$status" ] || problem "$locale, $args: exit status $rc, not $status"
  grep -qF -- "$text" <<<"$out"$'\n'"$(cat "$work/err")" ||
    problem "$locale, $args: no '$text' in: $out $(cat "$work/err")"
done <<'CASES'
C|--format xml|2|lumbra-list: invalid --format 'xml'; choose one of plain, tree, csv, html, json
de_DE.UTF-8|--format xml|2|lumbra-list: ungültiges --format „xml“; möglich sind plain, tree, csv, html, json
fr_FR.UTF-8|--format xml|2|lumbra-list : --format « xml » non valable ; choisissez parmi plain, tree, csv, html, json
es_ES.UTF-8|--format xml|2|lumbra-list: --format «xml» no válido; elija entre plain, tree, csv, html, json
de_AT.UTF-8|--mask ;x tree|2|Suchbegriff darf nicht leer sein
fr_CA.UTF-8|--mask ;x tree|2|La chaîne de recherche ne peut pas être vide
C|--mask ;x tree|2|Search string cannot be blank
de_DE.UTF-8|--help|0|Diese Hilfe zeigen und beenden.
fr_FR.UTF-8|--help|0|Afficher cette aide et quitter.
es_ES.UTF-8|--help|0|Mostrar esta ayuda y salir.
es_ES.UTF-8|a b|2|un solo FOLDER, no 2
CASES

# A folder that cannot be read is named in the user's language; root reads every folder.
if [ "$(id -u)" -ne 0 ]; then
  while IFS='|' read -r locale text; do
    rc=0
    (cd "$work" && in_locale "$locale" -r tree >/dev/null) || rc=$?
    [ "$rc" = 1 ] || problem "$locale: unreadable folder gives exit status $rc, not 1"
    grep -qF -- "$text" "$work/err" || problem "$locale: no '$text' in: $(cat "$work/err")"
  done <<'CASES'
C|lumbra-list: cannot read tree/locked:
de_DE.UTF-8|lumbra-list: tree/locked kann nicht gelesen werden:
fr_FR.UTF-8|lumbra-list : impossible de lire tree/locked :
CASES
fi
chmod 755 "$work/tree/locked"

# The listings themselves: the same bytes in every language, but for the time of making (the
# web page's and the JSON's), which may have moved on by a second.
listing() {
  (cd "$work" && in_locale "$1" -r --details --format "$2" --encoding utf-8 tree) |
    sed -e 's#<dt>Generated</dt><dd>[^<]*</dd>#<dt>Generated</dt><dd></dd>#' \
      -e 's#^ "generated": "[^"]*",$# "generated": "",#' | od -c
}
for format in plain tree csv html json; do
  expected=$(listing C "$format")
  for locale in de_DE.UTF-8 fr_FR.UTF-8 es_ES.UTF-8; do
    got=$(listing "$locale" "$format")
    [ "$got" = "$expected" ] || problem "$locale: the $format listing differs from C's"
  done
done
exit $fail
