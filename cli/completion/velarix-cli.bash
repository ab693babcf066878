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
        --encoding)
            COMPREPLY=($(compgen -W 'utf-8 windows-1252' -- "$cur"))
            return
            ;;
        --solve)
            COMPREPLY=($(compgen -W 'D I Q' -- "$cur"))
            return
            ;;
        --flow-unit)
            COMPREPLY=($(compgen -W 'm3/s l/s' -- "$cur"))
            return
            ;;
        --slope-unit)
            COMPREPLY=($(compgen -W 'percent permille' -- "$cur"))
            return
            ;;
        --diameter-table)
            _filedir '@(csv|CSV|txt|TXT)'
            return
            ;;
        --catalogue)
            # The built-in catalogues by name, as the program lists them, and the user's files.
            local IFS=$'\n'
            COMPREPLY=($(compgen -W "$("$1" --list-catalogues --format tsv 2>/dev/null | tail -n +2 | cut -f1)" \
                -- "$cur"))
            compopt -o filenames
            _filedir '@(csv|CSV|tsv|TSV|txt|TXT)'
            return
            ;;
        --batch)
            [[ $cur == -* && $cur != - ]] || { _filedir '@(csv|CSV|txt|TXT)'; return; }
            ;;
        --ks | --zeta | -D | --diameter | --area | --perimeter | -Q | --flow-rate | -I | \
            --slope-percent | -L | --length | --viscosity | --temperature | --keep | --max-head-loss | \
            --max-gradient | --max-velocity | --target-flow | --diameters | --step | --slopes)
            return
            ;;
    esac
    $split && return

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '--flow --slope --circular --compact --ks= --zeta= --diameter=
            --area= --perimeter= --flow-rate= --slope-percent= --length= --decimal-separator=
            --viscosity= --temperature= --format= --batch --csv-delimiter= --keep= --encoding= --solve=
            --max-head-loss= --max-gradient= --max-velocity= --target-flow= --diameters=
            --diameter-table= --step= --catalogue= --list-catalogues --table --slopes= --flow-unit=
            --slope-unit= --help
            --version -D -Q -I -L -h -V' -- "$cur"))
        [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
    fi
} &&
    complete -F _velarix_cli velarix-cli
