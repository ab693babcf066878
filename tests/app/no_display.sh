#!/usr/bin/env bash
# Without a display the program writes one line to stderr and ends with status 1 (no abort,
# no core dump): with DISPLAY unset, and with a display that does not exist.
set -uo pipefail
program=${1:?usage: no_display.sh <velarix>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
status=0
for display in "" ":987"; do
  if [ -z "$display" ]; then
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" >out 2>err
  else
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$program" >out 2>err
  fi
  rc=$?
  lines=$(wc -l <err)
  echo "DISPLAY='$display': exit $rc, stderr: $(cat err)"
  [ "$rc" -eq 1 ] || { echo "expected exit status 1"; status=1; }
  [ "$lines" -eq 1 ] || { echo "expected one line on stderr, got $lines"; status=1; }
  grep -q '^velarix: cannot open' err || { echo "unclear message"; status=1; }
  [ ! -s out ] || { echo "unexpected output on stdout"; status=1; }
done
exit $status
