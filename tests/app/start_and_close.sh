#!/usr/bin/env bash
# Starts the real program on a virtual X server with a window manager, waits for the window
# "Velarix", opens the roughness info window with its "Hilfe" button and checks that the window
# manager sees it as owned by the main window (transient for it, no taskbar entry of its own),
# then closes the main window with the window manager's Alt+F4 and expects exit code 0.
# Given a desktop entry, it also checks that the entry's StartupWMClass names the main window's
# class.
set -euo pipefail
program=${1:?usage: start_and_close.sh <velarix> [<desktop entry>]}
desktop=${2:-}
source "$(dirname "$0")/../../scripts/x_session.sh"
x_session "$program" "$desktop"

work=$(mktemp -d)
cd "$work"
"$program" >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "$*"; kill $pid 2>/dev/null; exit 1; }

window=$(window_named Velarix $pid) || fail "the main window did not appear"
echo "window $window is up"

if [ -n "$desktop" ]; then
  class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
  xprop -id "$window" WM_CLASS | grep -q ", \"$class\"\$" ||
    fail "WM_CLASS is not StartupWMClass=$class: $(xprop -id "$window" WM_CLASS)"
  echo "window class $class as the desktop entry says"
fi

# "Hilfe" beside the roughness field.
click_control "$window" Button2
info=$(window_named "Info - Rauheiten ks" $pid) || fail "the roughness info window did not open"
# Once the window manager has made the info window active, it has handled its showing, which
# then cannot undo the main window's activation below.
for _ in $(seq 1 600); do
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$info" ] && break
  sleep 0.1
done
[ "$(xdotool getactivewindow 2>/dev/null)" = "$info" ] || fail "the info window does not become active"
owner=$(xprop -id "$info" WM_TRANSIENT_FOR | awk '{print $NF}')
[ "$((owner))" = "$((window))" ] || fail "info window is not transient for the main window ($owner)"
xprop -id "$info" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "info window has a taskbar entry"
xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR && fail "main window has no taskbar entry"
echo "info window $info is owned by the main window"

# Alt+F4 closes the active window: the main window once the window manager has activated it.
# On a busy machine the key can still be lost, or taken by the info window when the program's
# own activation of it comes late: while the program runs, the main window is activated again
# and gets the key again, three times in all. A program that does not end on Alt+F4 fails.
for attempt in 1 2 3; do
  timeout 30 xdotool windowactivate --sync "$window" || fail "the main window could not be activated"
  xdotool key --clearmodifiers alt+F4
  for _ in $(seq 1 100); do
    kill -0 $pid 2>/dev/null || break 2
    sleep 0.1
  done
  if xdotool search --onlyvisible --name '^Info - Rauheiten ks$' >/dev/null 2>&1; then
    echo "velarix still runs 10 s after Alt+F4 number $attempt, the info window open"
  else
    echo "velarix still runs 10 s after Alt+F4 number $attempt, the info window closed"
  fi
done
if kill -0 $pid 2>/dev/null; then
  echo "velarix still runs after Alt+F4 (active window $(xdotool getactivewindow 2>/dev/null))"
  kill $pid
  exit 1
fi
wait $pid && rc=0 || rc=$?
echo "exit code $rc"
exit $rc
