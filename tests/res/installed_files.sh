#!/usr/bin/env bash
# Installs the build into a temporary folder and checks what a desktop and a user find there:
# the desktop entry (desktop-file-validate) and the AppStream data (appstreamcli validate
# --no-net), both without errors or warnings, the icons that both name in every size, the
# programs and keywords the AppStream data names, and the manual pages velarix(1) and
# velarix-cli(1) without a warning of man.
# Usage: installed_files.sh <build folder>
set -euo pipefail
build=${1:?usage: installed_files.sh <build folder>}
for tool in desktop-file-validate appstreamcli man; do
  command -v $tool >/dev/null || { echo "$tool is missing: run scripts/setup-debian.sh test"; exit 1; }
done
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root/usr" >/dev/null
share=$root/usr/share
id=example.velarix.Velarix
failed=0
fail() { echo "FAIL: $*"; failed=1; }

[ -x "$root/usr/bin/velarix" ] || fail "no program usr/bin/velarix"

desktop=$share/applications/$id.desktop
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate exited with $?"
[ -z "$out" ] || echo "$out"
grep -qE ': (error|warning):' <<<"$out" && fail "desktop-file-validate reports errors or warnings"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry names another icon"
grep -qx "Exec=velarix" "$desktop" || fail "the desktop entry starts another program"

appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate failed"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$share/metainfo/$id.metainfo.xml" ||
  fail "the AppStream data launches another desktop entry"
# A software centre finds both programs, in English and in German.
for binary in velarix velarix-cli; do
  [ -x "$root/usr/bin/$binary" ] || fail "no program usr/bin/$binary"
  grep -q "<binary>$binary</binary>" "$share/metainfo/$id.metainfo.xml" || fail "the AppStream data does not provide $binary"
done
grep -q '<keyword>hydraulics</keyword>' "$share/metainfo/$id.metainfo.xml" || fail "no English keyword hydraulics"
grep -q '<keyword xml:lang="de">Druckverlust</keyword>' "$share/metainfo/$id.metainfo.xml" || fail "no German keyword Druckverlust"
keywords() { sed -n "s|^ *<keyword xml:lang=\"$1\">\(.*\)</keyword>|\1|p" "$share/metainfo/$id.metainfo.xml"; }
[ "$(keywords de_DE)" = "$(keywords de)" ] || fail "the keywords of de_DE are not those of de"
# appstreamcli search finds the keywords of the installed data, in the locale's language:
# /usr/share/metainfo and /usr/share/applications replaced in a mount namespace of its own.
while read -r lang word; do
  found=$(unshare --map-root-user --mount sh -c '
    mount --bind "$1" /usr/share/metainfo && mount -t tmpfs none /usr/share/applications &&
    env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG="$2" appstreamcli search --cachepath "$3" --no-cache "$4"
  ' sh "$share/metainfo" "$lang" "$root/appstream-cache" "$word" 2>&1 || true)
  found=${found%%$'\n'*}
  [ "$found" = "Identifier: $id [desktop-application]" ] ||
    fail "appstreamcli search under LANG=$lang does not find $word: $found"
done <<'CASES'
de_DE.UTF-8 Druckverlust
de_DE.UTF-8 Rohrhydraulik
de Rohrreibung
C.UTF-8 hydraulics
CASES

# Each PNG is as large as its folder says (width and height from the IHDR chunk).
for size in 16 24 32 48 64 128 256; do
  png=$share/icons/hicolor/${size}x$size/apps/$id.png
  if [ ! -f "$png" ]; then fail "no icon ${size}x$size"; continue; fi
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w x $h" = "$size x $size" ] || fail "icon ${size}x$size is $w x $h"
done
grep -q '<svg' "$share/icons/hicolor/scalable/apps/$id.svg" 2>/dev/null || fail "no scalable icon"

for name in velarix velarix-cli; do
  page=$share/man/man1/$name.1.gz
  if [ -f "$page" ]; then
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man failed"
    [ -z "$warnings" ] || fail "man warns: $warnings"
  else
    fail "no manual page $name(1)"
  fi
done

[ $failed -eq 0 ] && echo "installed files are valid"
exit $failed
