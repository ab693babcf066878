#!/usr/bin/env bash
# install_use_uninstall.sh SETUP CLIPBOARD_TEXT WORKDIR: the installer as a user meets it,
# under Wine on a virtual X server with a window manager, in a fresh Wine prefix in WORKDIR:
# installs silently (/S); checks the program folder, the Start-menu entry and the uninstall
# entry; starts the installed program on Qt's windows platform with the user's decimal symbol
# ","; types the worked example (with "." for the separator) and reads the result fields back
# through the clipboard; ends it with "Ende" + OK (exit code 0); uninstalls silently and checks
# that nothing of it is left. Every wait is a poll with a generous bound.
set -euo pipefail
setup=${1:?usage: install_use_uninstall.sh SETUP CLIPBOARD_TEXT WORKDIR}
clipboard=${2:?}
work=${3:?}
source "$(dirname "$0")/../../scripts/x_session.sh"
x_session --wine "$@"

rm -rf "$work" && mkdir -p "$work"
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
# The program is started the way the Start menu starts it, on its own platform choice.
for name in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\|WINEQT_[A-Za-z0-9_]*\|WINEPATH\)=.*/\1/p'); do unset "$name"; done
"$(dirname "$0")/../../windows/wine-prefix.sh" "$WINEPREFIX"

program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# poll SECONDS COMMAND...: runs COMMAND every 0.2 s until it succeeds or SECONDS have passed.
poll() {
  local bound=$1; shift
  local end=$((SECONDS + bound))
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.2
  done
}

drive=$WINEPREFIX/drive_c
folder="$drive/Program Files/Velarix"
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Velarix.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velarix'

wine "$setup" /S || fail "the installer failed ($?)"
wineserver --wait
for f in velarix.exe velarix-cli.exe uninstall.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
         platforms/qwindows.dll licences/Velarix-MIT.txt licences/Tahoma-LGPL-2.1.txt \
         licences/Qt/LGPL-3.0-only.txt; do
  [ -f "$folder/$f" ] || fail "not installed: $f"
done
[ -f "$menu" ] || fail "no Start-menu entry"
wine reg query "$key" /v DisplayVersion 2>/dev/null | grep -q '1\.0\.2\.1' || fail "no uninstall entry"
echo "installed: $(find "$folder" -type f | wc -l) files, Start-menu entry, uninstall entry"

wine reg add 'HKCU\Control Panel\International' /v sDecimal /d , /f >/dev/null
wine "C:\\Program Files\\Velarix\\velarix.exe" >/dev/null 2>&1 &
program_pid=$!

find_window() { window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1); [ -n "$window" ]; }
poll 120 find_window '^Velarix$' || fail "no window named Velarix"
main=$window
echo "main window $main is up"
read -r left top < <(xwininfo -id "$main" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}')

# click X Y: a click at X,Y of the main window's client area (field centres from the layout).
click() { xdotool mousemove $((left + $1)) $((top + $2)) click 1; }
focused_is_main() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$main" ]; }
xdotool windowactivate "$main" 2>/dev/null || true
poll 30 focused_is_main || fail "the main window does not take the focus"

# type_into FIELD_X FIELD_Y TEXT: types into an input field (all start empty).
type_into() { click "$1" "$2"; xdotool type --delay 20 "$3"; }
type_into 225 229 "0.1"   # ks [mm]
type_into 225 255 "2"     # ζ
type_into 246 281 "100"   # D [mm]
type_into 246 359 "0.01"  # Q [m³/s]
type_into 246 411 "100"   # L [m]
click 319 474             # "Berechnen"

# read FIELD_X FIELD_Y: the text of a field, copied through the clipboard.
read_field() {
  click "$1" "$2"
  xdotool key --clearmodifiers ctrl+a ctrl+c
  text=$(wine "$clipboard" 2>/dev/null || true)
}
expect_field() {
  local x=$1 y=$2 want=$3
  got_want() { read_field "$x" "$y"; [ "$text" = "$want" ]; }
  poll 20 got_want || fail "field at $x,$y shows '$text', not '$want'"
}
expect_field 508 229 "1,27"    # v
expect_field 508 281 "1,84"    # hv,r
expect_field 508 307 "0,17"    # hv,ö
expect_field 508 333 "2"       # hv,ges
expect_field 508 359 "97194"   # Re
expect_field 508 385 "0,022"   # λ
expect_field 508 411 "0,08"    # v²/2g
echo "worked example: 1,27 1,84 0,17 2 97194 0,022 0,08"

click 508 474   # "Ende"
focus_on_box() { local f; f=$(xdotool getwindowfocus 2>/dev/null) && [ "$f" != "$main" ] && [ "$f" != 0 ]; }
poll 30 focus_on_box || fail "no confirmation after Ende"
xdotool key --clearmodifiers Return
ended() { ! kill -0 "$program_pid" 2>/dev/null; }
poll 60 ended || fail "velarix still runs after Ende + OK"
rc=0
wait "$program_pid" || rc=$?
program_pid=
[ $rc = 0 ] || fail "exit code $rc after Ende + OK"
echo "Ende + OK: exit code 0"

# The uninstaller copies itself away and runs from there, so its end is awaited on the files.
wine "C:\\Program Files\\Velarix\\uninstall.exe" /S
wineserver --wait
gone() { [ ! -e "$folder" ] && [ ! -e "$menu" ]; }
poll 60 gone || fail "left after uninstalling: $(find "$folder" "$menu" 2>/dev/null | head)"
if wine reg query "$key" >/dev/null 2>&1; then fail "the uninstall entry is left"; fi
echo "uninstalled: nothing left"
