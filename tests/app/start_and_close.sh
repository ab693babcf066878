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

cd "$(mktemp -d)"
"$program" >/dev/null 2>&1 &
pid=$!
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
sleep 0.3
owner=$(xprop -id "$info" WM_TRANSIENT_FOR | awk '{print $NF}')
[ "$((owner))" = "$((window))" ] || fail "info window is not transient for the main window ($owner)"
xprop -id "$info" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "info window has a taskbar entry"
xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR && fail "main window has no taskbar entry"
echo "info window $info is owned by the main window"

# Alt+F4 closes the active window: the main window once the window manager has activated it.
timeout 30 xdotool windowactivate --sync "$window" || fail "the main window could not be activated"
xdotool key --clearmodifiers alt+F4

for _ in $(seq 1 300); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
if kill -0 $pid 2>/dev/null; then
  echo "velarix still runs after Alt+F4"
  kill $pid
  exit 1
fi
wait $pid && rc=0 || rc=$?
echo "exit code $rc"
exit $rc
