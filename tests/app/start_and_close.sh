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
if [ -z "${INSIDE_XVFB:-}" ]; then
  export INSIDE_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" bash "$0" "$program" "$desktop"
fi

unset QT_QPA_PLATFORM
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true' EXIT
sleep 0.5

cd "$(mktemp -d)"
"$program" >/dev/null 2>&1 &
pid=$!

window=
for _ in $(seq 1 100); do
  window=$(xdotool search --onlyvisible --name '^Velarix$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 $pid 2>/dev/null || { echo "velarix ended before its window appeared"; exit 1; }
  sleep 0.1
done
[ -n "$window" ] || { echo "no window named Velarix"; kill $pid; exit 1; }
echo "window $window is up"

fail() { echo "$*"; kill $pid 2>/dev/null; exit 1; }

if [ -n "$desktop" ]; then
  class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
  xprop -id "$window" WM_CLASS | grep -q ", \"$class\"\$" ||
    fail "WM_CLASS is not StartupWMClass=$class: $(xprop -id "$window" WM_CLASS)"
  echo "window class $class as the desktop entry says"
fi

# "Hilfe" beside the roughness field: Button2 at 262,218, 39 x 22 in the client area.
read -r left top < <(xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}')
xdotool mousemove $((left + 281)) $((top + 229)) click 1
info=
for _ in $(seq 1 50); do
  info=$(xdotool search --onlyvisible --name '^Info - Rauheiten ks$' 2>/dev/null | head -n 1 || true)
  [ -n "$info" ] && break
  sleep 0.1
done
[ -n "$info" ] || fail "the roughness info window did not open"
sleep 0.3
owner=$(xprop -id "$info" WM_TRANSIENT_FOR | awk '{print $NF}')
[ "$((owner))" = "$((window))" ] || fail "info window is not transient for the main window ($owner)"
xprop -id "$info" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "info window has a taskbar entry"
xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR && fail "main window has no taskbar entry"
echo "info window $info is owned by the main window"

xdotool windowactivate "$window" 2>/dev/null || true
sleep 0.3
xdotool key --clearmodifiers alt+F4

for _ in $(seq 1 50); do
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
