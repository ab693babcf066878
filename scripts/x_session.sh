# x_session.sh: a virtual X server with a window manager for the scripts that drive the real
# windows (tests/app/*.sh, scripts/screenshots.sh, and under Wine
# windows/screenshots.sh and tests/windows/install_use_uninstall.sh), and the two ways they find what to act on.
# Source it, then:
#
#   x_session [--wine] "$@"      the first call re-runs the calling script ($0 with these
#                                arguments) on a new Xvfb screen (1280x1024, 24 bit, 96 dpi;
#                                VELARIX_X_SCREEN gives another size, such as 1366x768);
#                                there it starts openbox, waits until openbox owns the screen and
#                                sets the xcb platform; with --wine it names no Qt platform, so a
#                                Windows program under Wine takes its own. The X server, and with
#                                it openbox, ends with the script.
#   window_named REGEX [PID]     the id of the visible window whose title matches ^REGEX$,
#                                waiting up to a minute (a loaded machine takes its time);
#                                fails at once should the process PID end.
#   click_control WINDOW NAME    a click into the middle of the control NAME of the main window
#                                WINDOW, at the place the window's layout (ui/main/form1.ui) gives.
#
# Needs Debian's xvfb, xauth, openbox, x11-utils, xdotool and python3.

x_session_ui=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/ui/main/form1.ui

x_session() {
  local wine=
  [ "${1:-}" = --wine ] && { wine=1; shift; }
  if [ -z "${VELARIX_X_SESSION:-}" ]; then
    export VELARIX_X_SESSION=1
    exec xvfb-run -a -s "-screen 0 ${VELARIX_X_SCREEN:-1280x1024}x24 -dpi 96" bash "$0" "$@"
  fi
  if [ -n "$wine" ]; then
    unset QT_QPA_PLATFORM
  else
    export QT_QPA_PLATFORM=xcb
  fi
  openbox >/dev/null 2>&1 &
  # Up to a minute: a loaded machine takes its time.
  for _ in $(seq 1 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  echo "openbox did not take the screen" >&2
  return 1
}

window_named() {
  local id pid=${2:-}
  for _ in $(seq 1 600); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then
      echo "the program ended before a window named $1 appeared" >&2
      return 1
    fi
    sleep 0.1
  done
  echo "no window named $1" >&2
  return 1
}

# The middle of a control in its window's client area, from the geometries of the control and
# of the widgets it lies in.
x_session_centre() {
  /usr/bin/python3 - "$x_session_ui" "$1" <<'EOF'
import sys
import xml.etree.ElementTree as ET

def walk(widget, x, y):
    for child in widget.findall("widget"):
        rect = child.find("property[@name='geometry']/rect")
        cx = x + int(rect.find("x").text)
        cy = y + int(rect.find("y").text)
        if child.get("name") == sys.argv[2]:
            return cx + int(rect.find("width").text) // 2, cy + int(rect.find("height").text) // 2
        found = walk(child, cx, cy)
        if found:
            return found
    return None

found = walk(ET.parse(sys.argv[1]).getroot().find("widget"), 0, 0)
if not found:
    sys.exit(f"no control {sys.argv[2]} in {sys.argv[1]}")
print(*found)
EOF
}

click_control() {
  local left top x y
  read -r x y < <(x_session_centre "$2") || return 1
  read -r left top < <(xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}')
  xdotool mousemove $((left + x)) $((top + y)) click 1
}
