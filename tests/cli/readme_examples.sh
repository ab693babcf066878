#!/usr/bin/env bash
# Every example of the README's "From the shell" section runs as printed, with a German and an
# American locale (by LANG and by LC_ALL): each "$ " line is run in a scratch folder where
# build/velarix-cli is the program under test; it must succeed, and what it prints on standard
# output must be the lines printed below it, up to a line "..." (the rest left out). The README
# prints the English messages, which LANGUAGE=en keeps under the German locale too.
# Usage: readme_examples.sh <velarix-cli> <README.md>
set -euo pipefail
cli=${1:?usage: readme_examples.sh <velarix-cli> <README.md>}
readme=${2:?usage: readme_examples.sh <velarix-cli> <README.md>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/build"
ln -s "$cli" "$work/build/velarix-cli"

# The section's indented lines: commands and their printed output.
section=$(awk '/^## From the shell/ {on = 1; next} /^## / {on = 0} on && /^    / {print substr($0, 5)}' "$readme")
[ "$(grep -c '^\$ ' <<<"$section")" -ge 3 ] || { echo "FAIL: no examples found"; exit 1; }

failed=0
for locale in LANG=de_DE.UTF-8 LANG=en_US.UTF-8 LC_ALL=de_DE.UTF-8 LC_ALL=en_US.UTF-8; do
  command="" expected="" cut=0
  check() {
    [ -n "$command" ] || return 0
    # Standard output only: bash itself warns on stderr of a locale the machine lacks, which
    # velarix-cli (reading the name as the window does) does not need.
    local status=0
    got=$(cd "$work" && env -i PATH="$PATH" LANGUAGE=en "$locale" bash -c "$command" 2>/dev/null) || status=$?
    if [ $status -ne 0 ]; then
      echo "FAIL ($locale): $command exits with $status"
      failed=1
    fi
    if [ $cut -eq 1 ]; then
      got=$(head -n "$(wc -l <<<"$expected")" <<<"$got")
    fi
    if [ -n "$expected" ] || [ $cut -eq 0 ]; then
      if [ "$got" != "$expected" ]; then
        echo "FAIL ($locale): $command"
        diff <(echo "$expected") <(echo "$got") || true
        failed=1
      fi
    fi
  }
  while IFS= read -r line; do
    if [[ $line == '$ '* ]]; then
      check
      command=${line#\$ } expected="" cut=0
    elif [[ $line == ... ]]; then
      cut=1
    elif [ $cut -eq 0 ]; then
      expected+=${expected:+$'\n'}$line
    fi
  done <<<"$section"
  check
done
[ $failed -eq 0 ] && echo "every README example runs as printed"
exit $failed
