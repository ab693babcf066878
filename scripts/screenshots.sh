#!/usr/bin/env bash
# Takes the screenshots of the AppStream data from the real program on a virtual X server with a
# window manager: the main window with the worked example calculated (decimal comma), and the two
# info windows. Writes main-window.png, roughness.png and local-losses.png (the windows' client
# areas, without metadata) into the folder given, by default res/desktop/screenshots/.
# Needs Debian's xvfb, xauth, openbox, x11-utils, xdotool, python3 and imagemagick.
# Usage: scripts/screenshots.sh [<velarix> [<folder>]]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$top/build/velarix}")
folder=$(realpath -m "${2:-$top/res/desktop/screenshots}")
source "$top/scripts/x_session.sh"
x_session "$program" "$folder"
mkdir -p "$folder"

work=$(mktemp -d)
cd "$work"
LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 "$program" >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT

shoot() {
  sleep 0.5
  import -window "$1" -strip "$folder/$2"
  echo "$folder/$2: $(identify -format '%w x %h' "$folder/$2")"
}

main=$(window_named Velarix $pid)
click() { click_control "$main" "$1"; sleep 0.2; }
# The fields and what the worked example types into them.
type_into() {
  click "$1"
  xdotool type --delay 30 "$2"
}
type_into LabeledEdit1 "0,1"   # Rauheit ks  [mm]
type_into LabeledEdit2 "2"     # Örtliche Verluste  [1]
type_into LabeledEdit3 "100"   # Durchmesser D  [mm]
type_into LabeledEdit6 "0,01"  # Durchfluss Q  [m³/s]
type_into LabeledEdit8 "100"   # Rohrlänge L  [m]
click Button1                  # Berechnen
shoot "$main" main-window.png

click Button2                  # Hilfe beside the roughness field
form2=$(window_named "Info - Rauheiten ks" $pid)
shoot "$form2" roughness.png
xdotool windowactivate --sync "$form2" key --clearmodifiers alt+F4
sleep 0.3

click Button3                  # Hilfe beside the local-losses field
form3=$(window_named "Info - .+rtliche Verluste" $pid)  # Ö: xdotool matches bytes
shoot "$form3" local-losses.png
