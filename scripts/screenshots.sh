#!/usr/bin/env bash
# Takes the screenshots of the AppStream data from the real program on a virtual X server with a
# window manager: the main window with the worked example calculated (decimal comma), and the two
# info windows. Writes main-window.png, roughness.png and local-losses.png (the windows' client
# areas, without metadata) into the folder given, by default res/desktop/screenshots/.
# Needs Debian's xvfb, xauth, openbox, x11-utils, xdotool and imagemagick.
# Usage: scripts/screenshots.sh [<velarix> [<folder>]]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$top/build/velarix}")
folder=$(realpath -m "${2:-$top/res/desktop/screenshots}")
if [ -z "${INSIDE_XVFB:-}" ]; then
  export INSIDE_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" bash "$0" "$program" "$folder"
fi
mkdir -p "$folder"

unset QT_QPA_PLATFORM
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true' EXIT
sleep 0.5

cd "$(mktemp -d)"
LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 "$program" >/dev/null 2>&1 &
pid=$!
trap 'kill $pid $wm 2>/dev/null || true' EXIT

# The visible window whose title matches the regular expression ^$1$.
window_named() {
  local id
  for _ in $(seq 1 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "no window named $1" >&2
  return 1
}

shoot() {
  sleep 0.5
  import -window "$1" -strip "$folder/$2"
  echo "$folder/$2: $(identify -format '%w x %h' "$folder/$2")"
}

main=$(window_named Velarix)
read -r left top < <(xwininfo -id "$main" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}')
click() { xdotool mousemove $((left + $1)) $((top + $2)) click 1; sleep 0.2; }
# The centres of the fields (client coordinates) and what the worked example types into them.
type_into() {
  click "$1" "$2"
  xdotool type --delay 30 "$3"
}
type_into 225 229 "0,1"   # Rauheit ks  [mm]
type_into 225 255 "2"     # Örtliche Verluste  [1]
type_into 246 281 "100"   # Durchmesser D  [mm]
type_into 246 359 "0,01"  # Durchfluss Q  [m³/s]
type_into 246 411 "100"   # Rohrlänge L  [m]
click 319 474             # Berechnen
shoot "$main" main-window.png

click 281 229             # Hilfe beside the roughness field
form2=$(window_named "Info - Rauheiten ks")
shoot "$form2" roughness.png
xdotool windowactivate --sync "$form2" key --clearmodifiers alt+F4
sleep 0.3

click 281 255             # Hilfe beside the local-losses field
form3=$(window_named "Info - .+rtliche Verluste")  # Ö: xdotool matches bytes
shoot "$form3" local-losses.png
