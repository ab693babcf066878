# bash completion for velarix-cli, loaded by bash-completion from
# share/bash-completion/completions/velarix-cli. The options are those of velarix-cli --help.

_velarix_cli()
{
    local cur prev words cword split
    _init_completion -s || return

    case $prev in
        --format)
            COMPREPLY=($(compgen -W 'text csv tsv json jsonl' -- "$cur"))
            return
            ;;
        --decimal-separator)
            COMPREPLY=($(compgen -W ', .' -- "$cur"))
            return
            ;;
        --csv-delimiter)
            COMPREPLY=($(compgen -W ', ;' -- "$cur"))
            return
            ;;
        --batch)
            [[ $cur == -* && $cur != - ]] || { _filedir '@(csv|CSV|txt|TXT)'; return; }
            ;;
        --ks | --zeta | -D | --diameter | --area | --perimeter | -Q | --flow-rate | -I | \
            --slope-percent | -L | --length | --viscosity | --temperature | --keep)
            return
            ;;
    esac
    $split && return

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '--flow --slope --circular --compact --ks= --zeta= --diameter=
            --area= --perimeter= --flow-rate= --slope-percent= --length= --decimal-separator=
            --viscosity= --temperature= --format= --batch --csv-delimiter= --keep= --help
            --version -D -Q -I -L -h -V' -- "$cur"))
        [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
    fi
} &&
    complete -F _velarix_cli velarix-cli
