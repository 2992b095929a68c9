# bash completion for pagewright: commands, each command's options, emit's
# questions and file arguments. Commands and options are read from the
# program's own help (once per program and shell), so they always match the
# program being completed.

declare -gA _pagewright_help_cache

# The help of program $1 for command $2 (the program's own help when $2 is
# empty), cached.
_pagewright_help()
{
    local key="$1 $2"
    if [[ -z ${_pagewright_help_cache[$key]+set} ]]; then
        if [[ -n $2 ]]; then
            _pagewright_help_cache[$key]=$("$1" "$2" --help 2>/dev/null)
        else
            _pagewright_help_cache[$key]=$("$1" --help 2>/dev/null)
        fi
    fi
    printf '%s\n' "${_pagewright_help_cache[$key]}"
}

_pagewright_commands()
{
    _pagewright_help "$1" "" | sed -n '/^Commands:/,/^$/s/^  \([a-z][-a-z]*\) .*/\1/p'
}

# Options named in the usage lines and option lists of command $2.
_pagewright_options()
{
    {
        _pagewright_help "$1" "$2" | grep -o -- '\(^\|[[ ]\)--*[a-z][-a-z]*' | tr -d '[ '
        printf '%s\n' --module --help
    } | sort -u
}

# Whether option $3 of command $2 takes a value: its usage shows one after it.
_pagewright_takes_value()
{
    _pagewright_help "$1" "$2" | grep -q -- "\(^\|[[ ]\)$3[ =][A-Z]"
}

_pagewright()
{
    local cur prev words cword
    _init_completion -n = || return

    local program=${words[0]} command="" i position=0
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            --module) ((i++)) ;;
            -*) ;;
            *)
                command=${words[i]}
                break
                ;;
        esac
    done

    if [[ $prev == --module ]]; then
        _filedir upgx
        return
    fi
    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W '--module --help' -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$(_pagewright_commands "$program") help" -- "$cur"))
        fi
        return
    fi
    if [[ $command == help ]]; then
        ((cword == i + 1)) &&
            COMPREPLY=($(compgen -W "$(_pagewright_commands "$program")" -- "$cur"))
        return
    fi

    if [[ $prev == -* ]] && _pagewright_takes_value "$program" "$command" "$prev"; then
        case $command:$prev in
            *:--node-modules | publish:-o | publish:--pages | gallery:-o) _filedir -d ;;
            preview:-o) _filedir png ;;
            *:-o | *:--site) _filedir ;;
        esac
        return
    fi
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(_pagewright_options "$program" "$command")" -- "$cur"))
        return
    fi

    # Which positional argument is being typed.
    local j
    for ((j = i + 1; j < cword; j++)); do
        if [[ ${words[j]} == -* ]]; then
            [[ ${words[j]} != *=* ]] &&
                _pagewright_takes_value "$program" "$command" "${words[j]}" && ((j++))
        else
            ((position++))
        fi
    done

    case $command in
        emit)
            if ((position == 0)); then
                COMPREPLY=($(compgen -W "$(_pagewright_help "$program" emit |
                    sed -n '/is one of:/,/^$/s/^  \([a-z][-a-z]*=\{0,1\}\).*/\1/p')" -- "$cur"))
                [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
            else
                _filedir pwx
            fi
            ;;
        load-json) _filedir json ;;
        site) _filedir ;;
        *) _filedir pwx ;;
    esac
} &&
    complete -F _pagewright pagewright

# ex: filetype=sh
