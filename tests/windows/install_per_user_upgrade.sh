#!/usr/bin/env bash
# install_per_user_upgrade.sh SETUP WORKDIR [SHOTS]: the installer for one user and over a
# running copy, under Wine on a virtual X server with a window manager, in a fresh Wine prefix in
# WORKDIR:
#   1. /S /CurrentUser /Desktop /Path installs into %LOCALAPPDATA%\Programs\Velarix with the
#      user's Start-menu entries, the desktop shortcut, the folder on the user's PATH and an
#      uninstall entry under HKCU (with size and links), and nothing for all users; the
#      Start-menu console's script finds velarix-cli by the PATH it sets;
#   2. while the installed velarix.exe runs, /S ends with exit code 3 and changes no file and no
#      registry value;
#   3. interactively, with the program still running, the installer asks before it copies; after
#      the program ended, "Wiederholen" installs, and the finish page's "Velarix starten" starts
#      it (SHOTS, if given, receives the pages as PNGs);
#   4. the uninstaller removes the files, the links, the uninstall entry and the PATH entry.
# Every wait is a poll with a generous bound.
set -euo pipefail
setup=$(realpath "${1:?usage: install_per_user_upgrade.sh SETUP WORKDIR [SHOTS]}")
work=$(realpath -m "${2:?}")
shots=${3:+$(realpath -m "$3")}
if [ -z "${INSIDE_XVFB:-}" ]; then
  export INSIDE_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" bash "$0" "$@"
fi

rm -rf "$work" && mkdir -p "$work"
[ -n "$shots" ] && mkdir -p "$shots"
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
for name in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\|WINEQT_[A-Za-z0-9_]*\|WINEPATH\)=.*/\1/p'); do unset "$name"; done
"$(dirname "$0")/../../windows/wine-prefix.sh" "$WINEPREFIX"

openbox >/dev/null 2>&1 &
wm=$!
program_pid=
setup_pid=
cleanup() {
  for p in $program_pid $setup_pid $wm; do kill "$p" 2>/dev/null || true; done
  wineserver -k 2>/dev/null || true
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
poll() {
  local bound=$1; shift
  local end=$((SECONDS + bound))
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.2
  done
}
unix() { winepath -u "$(wine cmd /c echo "$1" 2>/dev/null | tr -d '\r')" 2>/dev/null; }

local_programs=$(unix '%LOCALAPPDATA%')/Programs
folder=$local_programs/Velarix
menu=$(unix '%APPDATA%')/Microsoft/Windows/Start\ Menu/Programs
desktop=$(unix '%USERPROFILE%')/Desktop
drive=$WINEPREFIX/drive_c
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Velarix'
value() { wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"; }
user_path() { value 'HKCU\Environment' Path; }

# 1. For this user only.
rc=0
wine "$setup" /S /CurrentUser /Desktop /Path || rc=$?
wineserver --wait
[ $rc = 0 ] || fail "the per-user installation ended with $rc"
for f in velarix.exe velarix-cli.exe uninstall.exe Qt6Core.dll Liesmich.txt velarix-eingabeaufforderung.cmd; do
  [ -f "$folder/$f" ] || fail "not installed: $f"
done
for link in "$menu/Velarix.lnk" "$menu/Velarix Bemessung.lnk" "$menu/Velarix-Eingabeaufforderung.lnk" \
            "$desktop/Velarix.lnk"; do
  [ -f "$link" ] || fail "no link $link"
done
[ ! -e "$drive/Program Files/Velarix" ] || fail "files for all users"
if wine reg query "HKLM\\$key" >/dev/null 2>&1; then fail "an uninstall entry for all users"; fi
[ "$(value "HKCU\\$key" DisplayVersion)" = 1.0.2.1 ] || fail "no uninstall entry for the user"
size=$(value "HKCU\\$key" EstimatedSize)
size=$((size))
[ $size -gt 10000 ] || fail "EstimatedSize is '$size'"
[ "$(value "HKCU\\$key" URLInfoAbout)" = https://velarix.example/ ] || fail "no URLInfoAbout"
help=$(value "HKCU\\$key" HelpLink)
[ -f "$(winepath -u "$help")" ] || fail "HelpLink '$help' names no file"
windows_folder=$(winepath -w "$folder")
user_path | tr ';' '\n' | grep -qixF "$windows_folder" || fail "the folder is not on the user's PATH: $(user_path)"
version=$(wine cmd /c "$windows_folder\\velarix-eingabeaufforderung.cmd >nul && velarix-cli --version" 2>/dev/null | tr -d '\r')
echo "$version" | grep -q '1\.0\.2\.1' || fail "the console's script finds no velarix-cli: '$version'"
echo "per user: $(find "$folder" -type f | wc -l) files, 3 links, HKCU entry of $size KiB, on PATH"

# 2. Over a running copy, silently.
wine "$windows_folder\\velarix.exe" >/dev/null 2>&1 &
program_pid=$!
find_window() { window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1); [ -n "$window" ]; }
poll 120 find_window '^Velarix$' || fail "the installed velarix.exe shows no window"
main=$window
state() {
  (cd "$folder" && find . -type f -printf '%p %s %T@\n' | sort && find . -type f | sort | xargs -d '\n' md5sum)
  wine reg query "HKCU\\$key" 2>/dev/null | tr -d '\r'
  user_path
}
state > "$work/before"
rc=0
# (No waiting for the Wine server: it serves the running program.)
wine "$setup" /S /CurrentUser || rc=$?
state > "$work/after"
[ $rc = 3 ] || fail "the silent upgrade over a running Velarix ended with $rc, not 3"
diff "$work/before" "$work/after" || fail "the refused upgrade changed the installation"
echo "silent upgrade while Velarix runs: exit code 3, no file and no value changed"

# 3. Interactively, over the running copy: license, mode, components, folder pages, each taken
# with Enter; the installer then asks.
shoot() { [ -n "$shots" ] && { sleep 0.5; import -window root -crop "$(geometry "$1")" +repage "$shots/$2"; } || true; }
geometry() { xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
  /^  Width/{w=$2} /^  Height/{h=$2} END{printf "%dx%d+%d+%d", w, h, x, y}'; }
wine "$setup" /CurrentUser >/dev/null 2>&1 &
setup_pid=$!
poll 120 find_window '^Installation von Velarix' || fail "the installer shows no window"
installer=$window
for page in 1-lizenz 2-installationsart 3-komponenten 4-zielordner; do
  poll 30 bash -c "[ \"\$(xdotool getactivewindow 2>/dev/null)\" = $installer ]" || xdotool windowactivate "$installer" || true
  sleep 1
  shoot "$installer" "$page.png"
  xdotool key --clearmodifiers Return
done
asking() { local w; w=$(xdotool getactivewindow 2>/dev/null) && [ "$w" != "$installer" ] && [ "$w" != "$main" ] && [ "$w" != 0 ]; }
poll 60 asking || fail "the installer does not ask while Velarix runs"
box=$(xdotool getactivewindow)
shoot "$box" 5-velarix-laeuft.png
cmp -s "$work/before" <(state) || fail "the installer changed the installation before it asked"
echo "interactive upgrade while Velarix runs: asks first, nothing changed"
# The close box ends the program without a question.
xdotool windowactivate "$main" 2>/dev/null || true
sleep 0.5
xdotool key --clearmodifiers alt+F4
ended() { ! kill -0 "$program_pid" 2>/dev/null; }
poll 60 ended || { kill "$program_pid"; poll 30 ended; } || fail "velarix.exe does not end"
program_pid=
# "Wiederholen" (Retry, the box's first button), pressed again should the box still be there.
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
finish_page() {
  if viewable "$box"; then
    xdotool windowactivate "$box" 2>/dev/null || true
    sleep 0.5
    xdotool key --clearmodifiers Return
    sleep 2
    return 1
  fi
  [ "$(value "HKCU\\$key" DisplayVersion)" = 1.0.2.1 ] && ! cmp -s "$work/before" <(state)
}
poll 180 finish_page || fail "the installation after \"Wiederholen\" did not finish"
xdotool windowactivate "$installer" 2>/dev/null || true
sleep 2
shoot "$installer" 6-fertig.png
xdotool key --clearmodifiers Return   # "Fertig stellen" with "Velarix starten" checked
rc=0
wait "$setup_pid" || rc=$?
setup_pid=
[ $rc = 0 ] || fail "the interactive installation ended with $rc"
poll 120 find_window '^Velarix$' || fail "\"Velarix starten\" started no Velarix"
xdotool key --window "$window" --clearmodifiers alt+F4 || true
echo "interactive: \"Wiederholen\" installed after Velarix ended; \"Velarix starten\" started it"
wineserver --wait || true

# 4. Uninstalled: nothing of it left, the PATH entry removed too.
wine "$windows_folder\\uninstall.exe" /S
wineserver --wait
gone() { [ ! -e "$folder" ] && [ ! -e "$menu/Velarix.lnk" ] && [ ! -e "$menu/Velarix Bemessung.lnk" ] &&
  [ ! -e "$menu/Velarix-Eingabeaufforderung.lnk" ] &&
  [ ! -e "$desktop/Velarix.lnk" ]; }
poll 60 gone || fail "left after uninstalling: $(find "$folder" "$menu"/Velarix* "$desktop/Velarix.lnk" 2>/dev/null | head)"
if wine reg query "HKCU\\$key" >/dev/null 2>&1; then fail "the uninstall entry is left"; fi
if user_path | tr ';' '\n' | grep -qixF "$windows_folder"; then fail "the folder is left on the PATH: $(user_path)"; fi
echo "uninstalled: nothing left, PATH '$(user_path)'"
