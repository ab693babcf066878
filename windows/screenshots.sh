#!/usr/bin/env bash
# Screenshots of the same windows from the Linux program and from the Windows program under
# Wine, for comparing the two looks: the main window at start and with the worked example
# calculated (decimal comma), the two info windows, the error box (Berechnen with every
# field empty) and the window "Bemessung" (Ctrl+B). Writes linux/*.png and wine/*.png into FOLDER and the ImageMagick AE (pixels
# that differ) of each pair. Run by hand; needs xvfb, openbox, x11-utils, xdotool, imagemagick.
# Usage: windows/screenshots.sh LINUX_VELARIX WINDOWS_STAGE_FOLDER FOLDER
set -euo pipefail
linux=$(realpath "$1")
stage=$(realpath "$2")
folder=$(realpath -m "$3")
source "$(dirname "$0")/../scripts/x_session.sh"
x_session --wine "$linux" "$stage" "$folder"

shoot() { sleep 1; import -window "$1" -strip "$out/$2"; }

# session NAME COMMAND...: one run of a program, all five shots.
session() {
  out=$folder/$1; shift
  mkdir -p "$out"
  "$@" >/dev/null 2>&1 &
  local pid=$!
  local main
  main=$(window_named Velarix)
  read -r left top < <(xwininfo -id "$main" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}')
  click() { xdotool mousemove $((left + $1)) $((top + $2)) click 1; sleep 0.3; }
  # The pointer off the window, so no control shows a hover look.
  xdotool mousemove 1200 1000; shoot "$main" start.png
  click 319 474; xdotool mousemove 1200 1000      # Berechnen with empty fields: the error box
  sleep 1
  local box
  box=$(xdotool getwindowfocus)
  shoot "$box" error.png
  xdotool key --clearmodifiers Return; sleep 0.5
  for field in "225 229 0,1" "225 255 2" "246 281 100" "246 359 0,01" "246 411 100"; do
    set -- $field; click "$1" "$2"; xdotool type --delay 30 "$3"
  done
  click 319 474; xdotool mousemove 1200 1000
  shoot "$main" example.png
  click 281 229; xdotool mousemove 1200 1000
  local form2; form2=$(window_named "Info - Rauheiten ks")
  shoot "$form2" roughness.png
  xdotool windowactivate --sync "$form2" key --clearmodifiers alt+F4; sleep 0.5
  click 281 255; xdotool mousemove 1200 1000
  local form3; form3=$(window_named "Info - .+rtliche Verluste")
  shoot "$form3" local-losses.png
  xdotool windowactivate --sync "$form3" key --clearmodifiers alt+F4; sleep 0.5
  xdotool windowactivate --sync "$main" key --clearmodifiers ctrl+b
  local form4; form4=$(window_named Bemessung)
  xdotool mousemove 1200 1000
  shoot "$form4" bemessung.png
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
}

session linux env LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 "$linux"
export WINEPREFIX=$folder/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
"$(dirname "$0")/wine-prefix.sh" "$WINEPREFIX"
wine reg add 'HKCU\Control Panel\International' /v sDecimal /d , /f >/dev/null
session wine wine "$stage/velarix.exe"
wineserver -k || true

for png in start example roughness local-losses error bemessung; do
  ae=$(compare -metric AE "$folder/linux/$png.png" "$folder/wine/$png.png" "$folder/diff-$png.png" 2>&1 || true)
  echo "$png: $(identify -format '%wx%h' "$folder/linux/$png.png") vs $(identify -format '%wx%h' "$folder/wine/$png.png"), AE $ae"
done
