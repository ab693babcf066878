#!/usr/bin/env bash
# Makes the zip and the installer of the Windows build (scripts/windows.sh calls it):
#   package.sh BUILD
# BUILD holds velarix/ (the cross build) and qt/mingw-shared (the Qt it was built with). The
# programs go in with every DLL they load, found by following their imports through Qt's and
# MinGW's folders, the Qt plugins the windows load (the windows platform, the Windows style),
# and the licence texts. Writes BUILD/velarix-<version>-windows-x64.zip and
# BUILD/velarix-<version>-windows-x64-setup.exe. Beside the programs: Liesmich.txt (the README)
# and the script of the Start menu's console.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
qt=$build/qt/mingw-shared
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/velarix/CMakeCache.txt")
search=("$qt/bin" /usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)

stage=$build/stage/Velarix
rm -rf "$build/stage" && mkdir -p "$stage/platforms" "$stage/styles" "$stage/licences"
for exe in velarix.exe velarix-cli.exe; do
  x86_64-w64-mingw32-strip -o "$stage/$exe" "$build/velarix/$exe"
done
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"

# Every DLL imported by a file of the stage that is not part of Windows itself, repeated until
# nothing new comes in. A DLL found in none of the folders is Windows' own.
while :; do
  added=0
  for dll in $(find "$stage" -name '*.exe' -o -name '*.dll' | xargs x86_64-w64-mingw32-objdump -p |
               sed -n 's/^\s*DLL Name: //p' | sort -u); do
    [ -e "$stage/$dll" ] && continue
    for dir in "${search[@]}"; do
      if [ -e "$dir/$dll" ]; then
        x86_64-w64-mingw32-strip -o "$stage/$dll" "$dir/$dll"
        added=1
        break
      fi
    done
  done
  [ $added = 0 ] && break
done

cp "$top/LICENSE" "$stage/licences/Velarix-MIT.txt"
# The README as the installer's "Liesmich" and the uninstall entry's help: UTF-8 with its mark
# and CRLF, which every Notepad reads.
{ printf '\xef\xbb\xbf'; sed 's/$/\r/' "$top/README.md"; } > "$stage/Liesmich.txt"
# What the Start-menu entry "Velarix-Eingabeaufforderung" runs in its console.
printf '%s\r\n' '@echo off' 'set "PATH=%~dp0;%PATH%"' \
  'echo velarix-cli steht in dieser Eingabeaufforderung bereit ("velarix-cli --help").' \
  > "$stage/velarix-eingabeaufforderung.cmd"
cp "$top/res/fonts/COPYING.LGPL-2.1" "$stage/licences/Tahoma-LGPL-2.1.txt"
mkdir -p "$stage/licences/Qt"
cp "$top"/windows/qt-licences/* "$top/windows/qt-source-version.txt" "$stage/licences/Qt/"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licences/MinGW-GCC-runtime.txt"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$stage/licences/MinGW-w64-runtime.txt"

name=velarix-$version-windows-x64
rm -f "$build/$name.zip"
(cd "$build/stage" && TZ=UTC find Velarix -exec touch -h -d @0 {} + && find Velarix | sort | zip -X -q -9 "$build/$name.zip" -@)

# The installer installs exactly the stage; its uninstaller removes exactly those files, the
# folders they made, the Start-menu entry and its own registry key.
files=$build/stage/files.nsh
: > "$files"
(cd "$stage" && find . -type d | sort | sed 's|^\./\?||' | while read -r d; do
  win=${d//\//\\}
  printf '  SetOutPath "$INSTDIR%s"\n' "${win:+\\$win}" >> "$files"
  find "./${d:-.}" -maxdepth 1 -type f | sort | while read -r f; do
    printf '  File "%s"\n' "$stage/${f#./}" >> "$files"
  done
done)
remove=$build/stage/remove.nsh
: > "$remove"
(cd "$stage" && find . -type f | sort | sed 's|^\./||; s|/|\\|g' | while read -r f; do
  printf '  Delete "$INSTDIR\\%s"\n' "$f" >> "$remove"
done
find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g' | while read -r d; do
  printf '  RMDir "$INSTDIR\\%s"\n' "$d" >> "$remove"
done)
size_kb=$(du -sk --apparent-size "$stage" | cut -f1)
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSIZE_KB="$size_kb" -DFILES="$files" -DREMOVE="$remove" \
  -DLICENSE_FILE="$top/LICENSE" -DICON="$top/res/icon/velarix.ico" \
  -DOUTFILE="$build/$name-setup.exe" "$top/packaging/windows/velarix.nsi"
ls -l "$build/$name.zip" "$build/$name-setup.exe"
