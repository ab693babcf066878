#!/usr/bin/env bash
# The shell completions of velarix-cli: installed by cmake --install where bash-completion, zsh
# and fish look for them, and offering what velarix-cli --help names.
#   bash  complete -p names the function; "velarix-cli --" offers every long option of --help,
#         "velarix-cli --format " the formats, "velarix-cli --catalogue PE" the catalogues the
#         program lists
#   fish  the same through complete -C
#   zsh   the file parses and names every long option of --help; "velarix-cli --batch " and
#         "--batch=" offer the files of the folder, "--format " the formats, "--catalogue PE" the
#         catalogues
# Usage: completion_test.sh <velarix-cli> <build folder>
set -euo pipefail
cli=${1:?usage: completion_test.sh <velarix-cli> <build folder>}
build=${2:?usage: completion_test.sh <velarix-cli> <build folder>}
# The completions ask the program for its catalogues, by the name the shell was given.
PATH=$(cd "$(dirname "$cli")" && pwd):$PATH
export PATH
here=$(cd "$(dirname "$0")" && pwd)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root/usr" --component velarix-cli >/dev/null
share=$root/usr/share
bashFile=$share/bash-completion/completions/velarix-cli
zshFile=$share/zsh/vendor-completions/_velarix-cli
fishFile=$share/fish/vendor_completions.d/velarix-cli.fish
failed=0
fail() { echo "FAIL: $*"; failed=1; }
for f in "$bashFile" "$zshFile" "$fishFile"; do [ -f "$f" ] || fail "not installed: ${f#$root}"; done
[ $failed -eq 0 ] || exit 1

options=$("$cli" --help | grep -oE '^  (-[A-Za-z], )?    --[a-z-]+|^  -[A-Za-z], --[a-z-]+' | grep -oE -- '--[a-z-]+' | sort -u)
[ "$(wc -l <<<"$options")" -ge 20 ] || fail "--help lists too few options: $options"
formats=$'csv\njson\njsonl\ntext\ntsv'

# bash, as bash-completion loads the file.
got=$(bash --norc --noprofile -c '
  source /usr/share/bash-completion/bash_completion
  source "$1"
  complete -p velarix-cli
  offer() { COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
            COMPREPLY=(); _velarix_cli velarix-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
            printf "%s\n" "${COMPREPLY[@]}" | sort -u | tr "\n" " "; echo; }
  offer velarix-cli --
  offer velarix-cli --format ""
  offer velarix-cli --catalogue PE
' bash "$bashFile")
[ "$(sed -n 1p <<<"$got")" = "complete -F _velarix_cli velarix-cli" ] || fail "bash: complete -p says: $(sed -n 1p <<<"$got")"
[ "$(sed -n 2p <<<"$got" | tr ' ' '\n' | sed 's/=$//' | grep . | sort -u)" = "$options" ] ||
  fail "bash: '--' offers $(sed -n 2p <<<"$got"), not the options of --help"
[ "$(sed -n 3p <<<"$got" | tr ' ' '\n' | grep . | sort)" = "$formats" ] || fail "bash: '--format ' offers $(sed -n 3p <<<"$got")"
[ "$(sed -n 4p <<<"$got")" = "PE 100 SDR 11 PE 100 SDR 17 " ] || fail "bash: '--catalogue PE' offers $(sed -n 4p <<<"$got")"

# fish
got=$(fish --no-config -c "source $fishFile; complete -C 'velarix-cli --' | cut -f1 | sort -u")
[ "$got" = "$options" ] || fail "fish: '--' offers $got"
got=$(fish --no-config -c "source $fishFile; complete -C 'velarix-cli --format ' | cut -f1 | sort")
[ "$got" = "$formats" ] || fail "fish: '--format ' offers $got"
got=$(fish --no-config -c "source $fishFile; complete -C 'velarix-cli --catalogue PE' | cut -f1 | sort" | tr '\n' '|')
[ "$got" = "PE 100 SDR 11|PE 100 SDR 17|" ] || fail "fish: '--catalogue PE' offers $got"

# zsh
zsh -n "$zshFile" || fail "zsh cannot parse $zshFile"
for o in $options; do grep -qE -- "$o([]=+[]|})" "$zshFile" || fail "zsh: $o missing"; done
# What an interactive zsh offers on Tab, in a folder holding one table.
mkdir "$root/work" && touch "$root/work/pipes.csv"
offers() { (cd "$root/work" && timeout 60 zsh -f "$here/zsh_offers.zsh" "$(dirname "$zshFile")" "$1"); }
while IFS='|' read -r line expected; do
  got=$(offers "$line" | tr '\n' ' ')
  [ "$got" = "$expected" ] || fail "zsh: '$line' offers '$got', not '$expected'"
done <<'CASES'
velarix-cli --batch |pipes.csv 
velarix-cli --batch=|pipes.csv 
velarix-cli --format |csv json jsonl text tsv 
velarix-cli --catalogue PE|PE 100 SDR 11 PE 100 SDR 17 
CASES

[ $failed -eq 0 ] && echo "completions match velarix-cli --help"
exit $failed
