#!/usr/bin/env bash
# Without a display the program writes one line to stderr and ends with status 1 (no abort,
# no core dump): with DISPLAY unset, and with a display that does not exist; an argument other
# than --help and --version (--bemessung too) still starts the window, and so fails the same way. --help and
# --version answer on stdout with status 0 without opening any display, and a failed write of
# the answer ends with status 1 and its reason.
set -uo pipefail
program=${1:?usage: no_display.sh <velarix>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
status=0
fail() { echo "  $*"; status=1; }
# display | arguments | stdout | exit status | stderr's one line | stdout's first line
while IFS='|' read -r display args stdout rc_expected err_expected out_expected; do
  out=$work/out
  [ "$stdout" = full ] && out=/dev/full
  if [ -z "$display" ]; then
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" $args >"$out" 2>err
  else
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$program" $args >"$out" 2>err
  fi
  rc=$?
  echo "DISPLAY='$display' velarix $args: exit $rc, stderr: $(cat err)"
  [ "$rc" -eq "$rc_expected" ] || fail "expected exit status $rc_expected"
  if [ -n "$err_expected" ]; then
    [ "$(wc -l <err)" -eq 1 ] || fail "expected one line on stderr, got $(wc -l <err)"
    grep -q "^$err_expected" err || fail "stderr is not '$err_expected…'"
  else
    [ ! -s err ] || fail "unexpected output on stderr"
  fi
  [ "$stdout" = full ] && continue
  if [ -n "$out_expected" ]; then
    head -n 1 out | grep -qE "^$out_expected\$" || fail "stdout begins '$(head -n 1 out)', not '$out_expected'"
  else
    [ ! -s out ] || fail "unexpected output on stdout"
  fi
done <<'CASES'
||stdout|1|velarix: cannot open|
:987||stdout|1|velarix: cannot open|
|--bogus|stdout|1|velarix: cannot open|
:987|--bemessung|stdout|1|velarix: cannot open|
|--help|stdout|0||Usage: velarix \[--help \| --version \| --bemessung\]
:987|--version|stdout|0||velarix [0-9]+(\.[0-9]+)+
|--version --help|stdout|0||velarix [0-9]+(\.[0-9]+)+
|--help|full|1|velarix: write error: No space left on device|
CASES
exit $status
