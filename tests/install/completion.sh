#!/usr/bin/env bash
# Installs the build into a temporary prefix and asks the installed completions of lumbra-list
# for words: bash's by sourcing it and calling its function as bash would, zsh's by pressing Tab
# in an interactive zsh, fish's through "complete -C". The options offered must be those that
# "lumbra-list --help" shows.
# Usage: completion.sh <build folder>
set -uo pipefail
export LC_ALL=C
build=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null || exit 1
bash_file=$prefix/share/bash-completion/completions/lumbra-list
zsh_file=$prefix/share/zsh/vendor-completions/_lumbra-list
fish_file=$prefix/share/fish/vendor_completions.d/lumbra-list.fish

fail=0
problem() { echo "$*" >&2; fail=1; }
for file in "$bash_file" "$zsh_file" "$fish_file"; do
  [ -f "$file" ] || { echo "${file#"$prefix"/} not installed" >&2; exit 1; }
done

# Every option the help shows, short and long, one a line, sorted.
help_options=$("$prefix/bin/lumbra-list" --help |
  grep -oE '^ +(-[a-z], )?--[a-z-]+' | tr -d ' ' | tr ',' '\n' | sort)
[ -n "$help_options" ] || problem "no options read from lumbra-list --help"

# Folders and files to complete among: spaces, a leading "-", a file beside them.
cd "$work" || exit 1
mkdir "folder one" fox -- -dash
touch foo.txt out.txt

# shellcheck source=/dev/null
source "$bash_file"
complete_bash() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="$*"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _lumbra_list lumbra-list "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  ((${#COMPREPLY[@]})) && printf '%s\n' "${COMPREPLY[@]}" | sort
}

offered=$(complete_bash lumbra-list - | grep -vx -- --)
[ "$offered" = "$help_options" ] ||
  problem "bash offers options:"$'\n'"$offered"$'\n'"lumbra-list --help shows:"$'\n'"$help_options"

# words on the line | what bash must offer, separated by ","
while IFS='|' read -r line want; do
  read -ra words <<<"$line"
  # A trailing space on the line: a new, empty word is being completed.
  [[ $line == *' ' ]] && words+=("")
  got=$(complete_bash "${words[@]}" | paste -sd, -)
  [ "$got" = "$want" ] || problem "bash, '$line': offers '$got', not '$want'"
done <<'CASES'
lumbra-list --format |csv,html,json,pdf,plain,tree
lumbra-list --format = c|csv
lumbra-list --encoding utf|utf-7,utf-8
lumbra-list --encoding |ansi,ascii,unicode,unicode-be,utf-7,utf-8
lumbra-list --enc|--encoding
lumbra-list --sort s|size
lumbra-list -r fo|folder one,fox
lumbra-list --max-depth 2 f|folder one,fox
lumbra-list -o o|out.txt
lumbra-list --mask |
lumbra-list -- -|-dash
lumbra-list --strip-ext --follow-links --|--,--bytes,--details,--encoding,--exclude,--folders,--follow-links,--format,--help,--hidden,--mask,--max-depth,--one-file-system,--output,--print,--printer,--recursive,--reverse,--sort,--strip-ext,--system,--version
lumbra-list -- --|
CASES

# Printer names come from the print system: offered as they are, never run.
mkdir "$work/bin"
# shellcheck disable=SC2016 # the name is meant literally
printf '#!/bin/sh\necho office\necho "\\$(touch pwned)"\necho "office-2"\n' >"$work/bin/lpstat"
chmod +x "$work/bin/lpstat"
got=$(PATH=$work/bin:$PATH complete_bash lumbra-list --printer '' | paste -sd, -)
# shellcheck disable=SC2016
[ "$got" = '$(touch pwned),office,office-2' ] || problem "bash, --printer: offers '$got'"
got=$(PATH=$work/bin:$PATH complete_bash lumbra-list --printer off | paste -sd, -)
[ "$got" = 'office,office-2' ] || problem "bash, --printer off: offers '$got'"
[ ! -e pwned ] || problem "bash ran a command found in a printer's name"

zsh -n "$zsh_file" || problem "zsh completion does not parse"
grep -q '^#compdef lumbra-list$' "$zsh_file" || problem "zsh completion is not for lumbra-list"
# Tab in an interactive zsh (on a pseudo-terminal), its state kept out of the folders completed.
mkdir "$work/.zsh"
zsh_complete() {
  zsh -f "$here/zsh_complete.zsh" "${zsh_file%/*}" "$work/.zsh" "$1" | sed 's/\\//g' | sort -u |
    paste -sd, -
}
# zsh offers the folder "-dash" among the options: a folder may begin with "-".
got=$(zsh_complete 'lumbra-list -')
[ "$got" = "$(printf '%s\n' "$help_options" -dash | sort | paste -sd, -)" ] ||
  problem "zsh offers options: $got"
while IFS='|' read -r line want; do
  got=$(zsh_complete "$line")
  [ "$got" = "$want" ] || problem "zsh, '$line': offers '$got', not '$want'"
done <<'CASES'
lumbra-list --format |csv,html,json,pdf,plain,tree
lumbra-list --encoding u|unicode,unicode-be,utf-7,utf-8
lumbra-list --enc|--encoding
lumbra-list -r fo|folder one,fox
lumbra-list --max-depth 2 -r f|folder one,fox
CASES

# compinit, given the installed folder as Debian's zsh has vendor-completions, registers it.
# shellcheck disable=SC2016 # expanded by zsh
registered=$(zsh -f -c 'fpath=("$1" $fpath); autoload -U compinit; compinit -u -d "$2"
  print -r -- ${_comps[lumbra-list]}' zsh "${zsh_file%/*}" "$work/zcompdump")
[ "$registered" = _lumbra-list ] || problem "zsh's compinit does not take the completion: '$registered'"

fish_complete() {
  fish --no-config -c "source '$fish_file'; complete -C '$1'" | cut -f1 | sort | paste -sd, -
}
fish_long=$(grep -- '^--' <<<"$help_options" | paste -sd, -)
got=$(fish_complete 'lumbra-list --')
[ "$got" = "$fish_long" ] || problem "fish offers '$got', not '$fish_long'"
while IFS='|' read -r line want; do
  got=$(fish_complete "$line")
  [ "$got" = "$want" ] || problem "fish, '$line': offers '$got', not '$want'"
done <<'CASES'
lumbra-list --format |csv,html,json,pdf,plain,tree
lumbra-list --encoding=u|--encoding=unicode,--encoding=unicode-be,--encoding=utf-7,--encoding=utf-8
lumbra-list fo|folder one/,fox/
CASES
exit $fail
