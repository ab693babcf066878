#!/usr/bin/env bash
# Builds Velarix (installing missing Debian packages first) and starts the calculator.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VELARIX_BUILD_DIR:-$top/build}
"$top/scripts/setup-debian.sh" build
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELARIX_BUILD_TESTS=OFF -DVELARIX_BUILD_BENCH=OFF
cmake --build "$build" -j2 --target velarix
exec "$build/velarix" "$@"
