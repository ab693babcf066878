#!/usr/bin/env bash
# Starts the real program with --bemessung on a virtual X server with a window manager: the main
# window "Velarix" and "Bemessung" both appear, "Bemessung" active and with a taskbar entry of its
# own. Alt+F4 closes only "Bemessung"; Ctrl+B in the main window opens it again; closing the main
# window ends the program with exit code 0.
set -euo pipefail
program=${1:?usage: design_window.sh <velarix>}
source "$(dirname "$0")/../../scripts/x_session.sh"
x_session "$program"

work=$(mktemp -d)
cd "$work"
"$program" --bemessung >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "$*"; kill $pid 2>/dev/null; exit 1; }
# active_is WINDOW: waits up to a minute until WINDOW is the active window.
active_is() {
  for _ in $(seq 1 600); do
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

main=$(window_named Velarix $pid) || fail "the main window did not appear"
design=$(window_named Bemessung $pid) || fail "the window Bemessung did not appear"
active_is "$design" || fail "Bemessung is not the active window"
xprop -id "$design" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR && fail "Bemessung has no taskbar entry"
echo "main window $main and Bemessung $design are up, Bemessung active"

# A key can be lost on a busy machine, or reach the window before the window manager has handed
# it the focus: each key below is given again, up to three times, to the window activated anew.
shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
# gone_within TENTHS NAME: waits until no visible window is named NAME.
gone_within() {
  for _ in $(seq 1 "$1"); do shown "$2" || return 0; sleep 0.1; done
  return 1
}
closed=
for _ in 1 2 3; do
  xdotool windowactivate --sync "$design" key --clearmodifiers alt+F4 2>/dev/null || true
  gone_within 200 Bemessung && { closed=1; break; }
done
[ -n "$closed" ] || fail "Alt+F4 did not close Bemessung"
kill -0 $pid 2>/dev/null || fail "closing Bemessung ended the program"
echo "Alt+F4 closed Bemessung; the program runs on"

opened=
for _ in 1 2 3; do
  xdotool windowactivate --sync "$main" key --clearmodifiers ctrl+b 2>/dev/null || true
  for _ in $(seq 1 200); do shown Bemessung && { opened=1; break; }; sleep 0.1; done
  [ -n "$opened" ] && break
done
[ -n "$opened" ] || fail "Ctrl+B did not open Bemessung"
design=$(window_named Bemessung $pid)
active_is "$design" || fail "Bemessung opened by Ctrl+B is not active"
echo "Ctrl+B opened Bemessung $design again"

for _ in 1 2 3; do
  xdotool windowactivate --sync "$main" key --clearmodifiers alt+F4 2>/dev/null || true
  for _ in $(seq 1 200); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  kill -0 $pid 2>/dev/null || break
done
kill -0 $pid 2>/dev/null && fail "closing the main window did not end the program"
rc=0
wait $pid || rc=$?
[ $rc = 0 ] || fail "exit code $rc"
echo "closing the main window ended the program with 0"

