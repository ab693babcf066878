#!/usr/bin/env bash
# Builds Velarix (installing missing Debian packages first) and starts the calculator.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VELARIX_BUILD_DIR:-$top/build}
"$top/scripts/setup-debian.sh" build
# The configuration scripts/test.sh uses too; only the program is built.
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"${VELARIX_JOBS:-$(nproc)}" --target velarix velarix-cli
exec "$build/velarix" "$@"
