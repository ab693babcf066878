#!/usr/bin/env bash
# Builds the Debian package velarix_<version>_<architecture>.deb from a stripped Release build in
# its own folder, build-package/ (set VELARIX_PACKAGE_DIR for another), installing missing
# Debian packages first. The package lands in that folder's packages/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VELARIX_PACKAGE_DIR:-$top/build-package}
"$top/scripts/setup-debian.sh" build
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELARIX_BUILD_TESTS=OFF -DVELARIX_BUILD_BENCH=OFF
cmake --build "$build" -j"${VELARIX_JOBS:-$(nproc)}"
cpack --config "$build/CPackConfig.cmake" -B "$build/packages"
ls "$build"/packages/*.deb
