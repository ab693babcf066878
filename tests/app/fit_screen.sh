#!/usr/bin/env bash
# fit_screen.sh VELARIX SCREENSHOTS [KEEP]: the windows on screens of several sizes, each on a
# virtual X server of its own with a window manager. VELARIX is the Linux program or velarix.exe
# of the Windows build's program folder, which runs under Wine in a fresh prefix (the scale
# there is Windows' own, LogPixels, and not Qt's). For each screen it opens the main window and the two
# info windows and checks that every window with its frame (under Wine: its client area) lies
# inside the screen. Then:
#   1280x1024            the info windows fit: their pictures are the AppStream screenshots
#                        (SCREENSHOTS, res/desktop/screenshots) pixel for pixel, and the keys do
#                        not move them;
#   1366x768             "Info - Rauheiten ks" does not fit: End shows the last rows of its
#                        picture, Home the first again; Page Down and the mouse wheel move it;
#   1920x1080, scale 1,5 the same window, scrolled by End, Home and the wheel.
# With a third argument, the windows' pictures are kept in that folder, one subfolder a screen.
# Needs Debian's xvfb, xauth, openbox, x11-utils, xdotool and imagemagick.
set -euo pipefail
program=$(realpath "${1:?usage: fit_screen.sh <velarix> <screenshots folder>}")
shots=$(realpath "${2:?}")
keep=${3:+$(realpath -m "$3")}
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${FIT_SCREEN_CASE:-}" ]; then
  status=0
  case $program in
  *.exe)
    export WINEPREFIX=$(mktemp -d)/prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
    trap 'wineserver -k 2>/dev/null || true; rm -rf "$(dirname "$WINEPREFIX")"' EXIT
    "$here/../../windows/wine-prefix.sh" "$WINEPREFIX"
    ;;
  esac
  while read -r screen scale; do
    echo "== $screen, scale $scale"
    FIT_SCREEN_CASE=$screen FIT_SCREEN_SCALE=$scale VELARIX_X_SCREEN=$screen VELARIX_X_SESSION= \
      bash "$0" "$program" "$shots" ${keep:+"$keep"} || status=1
  done <<'EOF'
1280x1024 1
1366x768 1
1920x1080 1.5
EOF
  exit $status
fi

source "$here/../../scripts/x_session.sh"
x_session "$program" "$shots" ${keep:+"$keep"}
work=$(mktemp -d)
cd "$work"
case $program in
*.exe)
  # Windows' scale, read by each program at its start.
  dpi=$(awk -v s="$FIT_SCREEN_SCALE" 'BEGIN{print int(96 * s)}')
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
  wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' /v LogPixels \
    /t REG_DWORD /d "$dpi" /f >/dev/null
  wineserver -k 2>/dev/null || true
  for name in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\|WINEQT_[A-Za-z0-9_]*\|WINEPATH\)=.*/\1/p'); do unset "$name"; done
  wine "$program" >/dev/null 2>&1 &
  ;;
*)
  [ "$FIT_SCREEN_SCALE" = 1 ] || export QT_SCALE_FACTOR=$FIT_SCREEN_SCALE
  "$program" >/dev/null 2>&1 &
  ;;
esac
pid=$!
finish() {
  kill $pid 2>/dev/null || true
  [ -n "$keep" ] && mkdir -p "$keep/$FIT_SCREEN_CASE" && cp "$work"/*.png "$keep/$FIT_SCREEN_CASE/" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
fail() { echo "FAIL ($FIT_SCREEN_CASE): $*"; exit 1; }
read -r screen_w screen_h < <(xwininfo -root | awk '/^  Width/{w=$2} /^  Height/{h=$2} END{print w, h}')

# inside WINDOW: the window and its frame (_NET_FRAME_EXTENTS) lie inside the screen.
inside() {
  local x y w h left right top bottom
  read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /^  Width/{w=$2} /^  Height/{h=$2} END{print x, y, w, h}')
  read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  # Wine sizes a window by the frame Windows would draw, not by the window manager's.
  case $program in *.exe) left=0 right=0 top=0 bottom=0 ;; esac
  [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] &&
    [ $((x + w + right)) -le "$screen_w" ] && [ $((y + h + bottom)) -le "$screen_h" ] ||
    fail "$2 at ${w}x${h}+${x}+${y} (frame $left $right $top $bottom) leaves the ${screen_w}x${screen_h} screen"
  echo "$2: ${w}x${h}+${x}+${y} inside the screen"
}

active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
wait_active() {
  for _ in $(seq 1 600); do active "$1" && return 0; sleep 0.1; done
  fail "window $1 does not become active"
}
shot() { sleep 1; import -window "$1" -strip "$2"; }
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]; }

# press BUTTON: a click on a button of the main window, at the layout's place times the scale.
press() {
  local x y left top
  read -r x y < <(x_session_centre "$1")
  read -r left top < <(xwininfo -id "$main" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}')
  read -r x y < <(awk -v x="$x" -v y="$y" -v s="$FIT_SCREEN_SCALE" 'BEGIN{print int(x * s), int(y * s)}')
  xdotool mousemove $((left + x)) $((top + y)) click 1
}

# open_info BUTTON TITLE: the info window TITLE opened by BUTTON of the main window. The main
# window is made active first, and the click is given again should no window come within 15 s:
# on a loaded machine a click that arrives while the window manager is still passing the focus
# back from a closed window can be lost.
open_info() {
  local id attempt
  for attempt in 1 2 3 4; do
    timeout 10 xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
    press "$1"
    for _ in $(seq 1 150); do
      id=$(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | head -n 1 || true)
      if [ -n "$id" ]; then
        # A window that came late, after the main window was made active again.
        [ "$attempt" = 1 ] || xdotool windowactivate "$id" >/dev/null 2>&1 || true
        echo "$id"
        return 0
      fi
      kill -0 "$pid" 2>/dev/null || return 1
      sleep 0.1
    done
  done
  return 1
}

main=$(window_named Velarix $pid) || fail "no main window"
inside "$main" Velarix
form3=$(open_info Button3 "Info - .+rtliche Verluste") || fail "no window Info - Örtliche Verluste"
wait_active "$form3"
inside "$form3" "Info - Örtliche Verluste"
shot "$form3" form3.png
# Closed again, so that it covers no button.
xdotool windowactivate --sync "$form3" key --clearmodifiers alt+F4
for _ in $(seq 1 300); do
  xdotool search --onlyvisible --name "Info - .+rtliche Verluste" >/dev/null 2>&1 || break
  sleep 0.1
done
form2=$(open_info Button2 "Info - Rauheiten ks") || fail "no window Info - Rauheiten ks"
wait_active "$form2"
inside "$form2" "Info - Rauheiten ks"

# A click into the picture, so that the keys go to it whatever the window system's focus says.
read -r x y < <(xwininfo -id "$form2" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}')
xdotool mousemove $((x + 200)) $((y + 200)) click 1
shot "$form2" start.png
case $FIT_SCREEN_CASE in
1280x1024)
  same start.png "$shots/roughness.png" || fail "Info - Rauheiten ks is not its screenshot"
  same form3.png "$shots/local-losses.png" || fail "Info - Örtliche Verluste is not its screenshot"
  xdotool key --clearmodifiers End Next
  shot "$form2" keys.png
  same keys.png start.png || fail "End and Page Down move the picture of a window that fits"
  echo "both info windows are their screenshots; the keys move nothing"
  ;;
*)
  read -r w h < <(identify -format '%w %h\n' start.png)
  xdotool key --clearmodifiers End
  shot "$form2" end.png
  ! same end.png start.png || fail "End does not scroll"
  if [ "$FIT_SCREEN_SCALE" = 1 ]; then
    # The picture's own rows: its first at the top at the start, its last at the bottom at the end.
    convert "$shots/roughness.png" -crop "666x$h+0+0" +repage first.png
    convert "$shots/roughness.png" -gravity SouthWest -crop "666x$h+0+0" +repage last.png
    convert start.png -crop "666x$h+0+0" +repage start-picture.png
    convert end.png -crop "666x$h+0+0" +repage end-picture.png
    same start-picture.png first.png || fail "the window does not start with the picture's first rows"
    same end-picture.png last.png || fail "End does not show the picture's last rows"
    echo "End shows the last $h of 873 rows, the start the first"
  fi
  xdotool key --clearmodifiers Home
  shot "$form2" home.png
  same home.png start.png || fail "Home does not go back to the start"
  xdotool key --clearmodifiers Next
  shot "$form2" page.png
  ! same page.png start.png || fail "Page Down does not scroll"
  xdotool key --clearmodifiers Home
  xdotool mousemove $((x + w / 3)) $((y + h / 2)) click 5 click 5
  shot "$form2" wheel.png
  ! same wheel.png start.png || fail "the mouse wheel does not scroll"
  echo "End, Home, Page Down and the wheel scroll the ${w}x${h} window"
  ;;
esac
