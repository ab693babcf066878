#!/bin/sh
# Runs a program of the Windows build under Wine, as ctest's emulator for the cross-built tests:
#   run-wine.sh PROGRAM.exe ARGS...
# The Wine prefix is the build's own (VELARIX_WINEPREFIX, else <folder of this build>/wineprefix),
# made on first use; Qt's and MinGW's DLLs are found through WINEPATH. Wine hides every host
# variable that starts with QT_, so each is passed on as WINEQT_...; Qt Test's output goes to
# standard error, not the debugger output.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
: "${VELARIX_WINEPREFIX:?VELARIX_WINEPREFIX must name the Wine prefix of the build}"
: "${VELARIX_QT_BIN:?VELARIX_QT_BIN must name the bin folder of the Qt prefix}"
export WINEPREFIX=$VELARIX_WINEPREFIX WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEPATH="$VELARIX_QT_BIN;/usr/lib/gcc/x86_64-w64-mingw32/12-posix;/usr/x86_64-w64-mingw32/lib"
export QT_FORCE_STDERR_LOGGING=1
for name in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
    eval "export WINE$name=\"\$$name\""
done
"$here/wine-prefix.sh" "$WINEPREFIX"
exec wine "$@"
