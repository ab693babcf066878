#!/usr/bin/env bash
# Builds Velarix for 64-bit Windows on Debian 12 (installing the Debian packages it needs first):
# velarix.exe and velarix-cli.exe cross-built with MinGW-w64 against the project's Qt
# (windows/qt6-base-*-mingw64-shared.tar.xz), then from them
#   <build>/velarix-<version>-windows-x64.zip        the programs with the DLLs and plugins they load
#   <build>/velarix-<version>-windows-x64-setup.exe  the installer (NSIS)
# <build> is build/windows unless VELARIX_WINDOWS_BUILD_DIR says otherwise. With --tests the
# tests are built as well (scripts/test.sh runs them under Wine; VELARIX_LINUX_CALC_TRACE names
# the Linux build's velarix-calc-trace to compare the calculations with).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VELARIX_WINDOWS_BUILD_DIR:-$top/build/windows}
tests=OFF
[ "${1:-}" = --tests ] && tests=ON

"$top/scripts/setup-debian.sh" windows

# Qt, checked against its recorded SHA-256 and unpacked once per archive.
qt_archive=$(ls "$top"/windows/qt6-base-*-mingw64-shared.tar.xz)
mkdir -p "$build"
(cd "$top/windows" && sha256sum --quiet -c "$(basename "$qt_archive").sha256")
qt_sum=$(cut -d' ' -f1 "$qt_archive.sha256")
qt=$build/qt/mingw-shared
if [ "$(cat "$build/qt/unpacked" 2>/dev/null)" != "$qt_sum" ]; then
  rm -rf "$build/qt" && mkdir -p "$build/qt"
  # Unpacked with the time of unpacking, so a new Qt relinks what was built against the old one.
  tar -xJmf "$qt_archive" -C "$build/qt"
  echo "$qt_sum" > "$build/qt/unpacked"
fi

# The other library for the target: googletest, built from Debian's source of it into a prefix
# of the target, so the cross build sees nothing of the host's /usr/include.
deps=$build/deps
if [ ! -f "$deps/done" ]; then
  rm -rf "$deps" && mkdir -p "$deps/include" "$deps/lib" "$deps/share/cmake"
  cmake -S /usr/src/googletest -B "$build/deps-build/googletest" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$top/windows/toolchain-mingw64.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_INSTALL_PREFIX="$deps" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF
  cmake --build "$build/deps-build/googletest" -j"${VELARIX_JOBS:-$(nproc)}"
  cmake --install "$build/deps-build/googletest"
  touch "$deps/done"
fi

cmake -S "$top" -B "$build/velarix" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$top/windows/toolchain-mingw64.cmake" \
  -DQT_HOST_PATH=/usr -DCMAKE_FIND_ROOT_PATH="$qt;$deps" \
  -DVELARIX_BUILD_TESTS=$tests -DVELARIX_BUILD_BENCH=OFF \
  -DVELARIX_WINDOWS_EMULATOR="$top/windows/run-wine.sh" -DVELARIX_WINDOWS_PACKAGE_DIR="$build" \
  -DVELARIX_LINUX_CALC_TRACE="${VELARIX_LINUX_CALC_TRACE:-}"
cmake --build "$build/velarix" -j"${VELARIX_JOBS:-$(nproc)}"
"$top/packaging/windows/package.sh" "$build"
