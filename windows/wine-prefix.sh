#!/bin/sh
# wine-prefix.sh PREFIX: makes the Wine prefix PREFIX once (a lock keeps parallel tests from
# making it twice) and waits until Wine has finished setting it up.
set -eu
prefix=$1
mkdir -p "$prefix"
exec 9>"$prefix.lock"
flock 9
if [ ! -f "$prefix/velarix-ready" ]; then
    WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= wineboot --init >/dev/null 2>&1
    WINEPREFIX=$prefix wineserver --wait
    touch "$prefix/velarix-ready"
fi
