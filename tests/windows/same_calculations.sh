#!/bin/sh
# same_calculations.sh LINUX_TRACE WINDOWS_TRACE COUNT RUN_WINE: both builds' velarix-calc-trace
# run COUNT calculations; their traces must be byte for byte the same.
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$1" "$3" "$work/linux.txt"
"$4" "$2" "$3" "Z:$work/windows.txt"
if ! cmp "$work/linux.txt" "$work/windows.txt"; then
    diff "$work/linux.txt" "$work/windows.txt" | head -20
    exit 1
fi
echo "identical: $(tail -n 1 "$work/linux.txt")"
