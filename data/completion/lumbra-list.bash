# bash completion for lumbra-list                                  -*- shell-script -*-

_lumbra_list()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    # "--format=c" arrives as three words: "--format", "=", "c".
    if [[ $cur == = ]]; then
        prev=${COMP_WORDS[COMP_CWORD - 1]}
        cur=
    elif [[ $prev == = ]] && ((COMP_CWORD >= 2)); then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi

    case $prev in
    --format)
        mapfile -t COMPREPLY < <(compgen -W 'plain tree csv html json pdf' -- "$cur")
        return
        ;;
    --encoding)
        mapfile -t COMPREPLY < <(compgen -W 'ansi ascii unicode unicode-be utf-8 utf-7' -- "$cur")
        return
        ;;
    --sort)
        mapfile -t COMPREPLY < <(compgen -W 'name size date extension' -- "$cur")
        return
        ;;
    -o | --output)
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        return
        ;;
    --printer)
        # Not through compgen -W, which would expand a "$(...)" in a printer's name.
        local printer
        while IFS= read -r printer; do
            [[ $printer == "$cur"* ]] && COMPREPLY+=("$printer")
        done < <(lpstat -e 2>/dev/null)
        return
        ;;
    --mask | --max-depth | --exclude)
        return
        ;;
    esac

    # Options until "--"; after it, and for any word that is not an option, a folder.
    local i
    for ((i = 1; i < COMP_CWORD; i++)); do
        [[ ${COMP_WORDS[i]} == -- ]] && break
    done
    if [[ $cur == -* ]] && ((i == COMP_CWORD)); then
        mapfile -t COMPREPLY < <(compgen -W '--mask --hidden --system --strip-ext --encoding
            -r --recursive --max-depth --details --bytes --exclude --sort --reverse --folders
            --format -o
            --output --follow-links
            --one-file-system --print --printer -h --help --version --' -- "$cur")
        return
    fi
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -d -- "$cur")
} &&
    complete -F _lumbra_list lumbra-list
