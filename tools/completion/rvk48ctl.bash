# Bash completion for rvk48ctl: commands, their options, data files (*.dat) and serial ports.
# Source it from ~/.bashrc, or install it as /usr/share/bash-completion/completions/rvk48ctl.
# It needs nothing from the bash-completion package.

_rvk48ctl_options() {
    local common="--quiet --verbose --help"
    case $1 in
    dump) echo "--json $common" ;;
    new) echo "--model --band $common" ;;
    read) echo "--port --no-backup $common" ;;
    write) echo "--port --force --number-from --message-a --message-b $common" ;;
    log) echo "--json --since $common" ;;
    ports) echo "--long --json $common" ;;
    compare | identify) echo "--port --json $common" ;;
    export-csv | import-csv | build) echo "$common" ;;
    print) echo "--language --layout $common" ;;
    esac
}

# The serial ports as the tool itself lists them; a full device path is completed as a file.
_rvk48ctl_ports() {
    local program=${1/#\~/$HOME}
    [[ $program == */* && -x $program ]] || program=rvk48ctl
    "$program" ports 2>/dev/null
}

_rvk48ctl() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev= option= command= words_end=0 i
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()

    # Bash splits "--port=tty" at the "=": the option is then one or two words back.
    if [[ $cur == = ]]; then
        option=$prev
        cur=
    elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then
        option=${COMP_WORDS[COMP_CWORD - 2]}
    elif [[ $prev == --port || $prev == --model || $prev == --band || $prev == --language ||
        $prev == --layout || $prev == --number-from || $prev == --message-a ||
        $prev == --message-b || $prev == --since ]]; then
        option=$prev
    fi

    for ((i = 1; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
        --) words_end=1 ;;
        -* | =) ;;
        *) [[ -z $command ]] && command=${COMP_WORDS[i]} ;;
        esac
    done

    if [[ -z $command ]]; then
        local list="dump new build read write compare export-csv import-csv ports identify print log help"
        [[ $cur == -* ]] && list="--help --version --quiet --verbose"
        COMPREPLY=($(compgen -W "$list" -- "$cur"))
        return 0
    fi

    case $option in
    --port)
        if [[ $cur == /* ]]; then
            COMPREPLY=($(compgen -f -- "$cur"))
            compopt -o filenames 2>/dev/null
        else
            COMPREPLY=($(compgen -W "$(_rvk48ctl_ports "${COMP_WORDS[0]}")" -- "$cur"))
        fi
        return 0
        ;;
    --model)
        COMPREPLY=($(compgen -W "R451 R151" -- "$cur"))
        return 0
        ;;
    --band)
        # Band texts hold spaces; there is nothing safe to offer.
        return 0
        ;;
    --number-from | --message-a | --message-b | --since)
        # A number, a line of text or a date: nothing to offer.
        return 0
        ;;
    --language)
        COMPREPLY=($(compgen -W "English Chinese" -- "$cur"))
        return 0
        ;;
    --layout)
        COMPREPLY=($(compgen -W "report table" -- "$cur"))
        return 0
        ;;
    esac

    if [[ $command == help ]]; then
        COMPREPLY=($(compgen -W "dump new build read write compare export-csv import-csv ports identify print log" -- "$cur"))
        return 0
    fi
    if [[ $cur == -* && $words_end == 0 ]]; then
        COMPREPLY=($(compgen -W "$(_rvk48ctl_options "$command")" -- "$cur"))
        return 0
    fi
    [[ $command == ports || $command == identify || $command == log ]] && return 0
    local IFS=$'\n' name
    for name in $(compgen -d -- "$cur") $(compgen -f -X '!*.[dD][aA][tT]' -- "$cur") \
        $(compgen -f -X '!*.[cC][sS][vV]' -- "$cur") $(compgen -f -X '!*.[jJ][sS][oO][nN]' -- "$cur"); do
        # Before "--" a name with a leading dash would be taken as an option.
        [[ $words_end == 0 && $name == -* ]] || COMPREPLY+=("$name")
    done
    compopt -o filenames 2>/dev/null
    return 0
}

complete -F _rvk48ctl rvk48ctl
