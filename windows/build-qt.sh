#!/bin/sh
# Builds qtbase for the 64-bit Windows target from Debian's own source package and packs the
# installed prefix for the project: windows/qt6-base-<version>-mingw64-shared.tar.xz, its SHA-256
# beside it, the exact source package version (qt-source-version.txt) and the licence texts of
# what the archive holds (qt-licences/), all written into windows/ in place of the ones there.
#
#   windows/build-qt.sh [WORKDIR]      (default WORKDIR: build/qt-mingw; about 1.5 GB, about an hour
#                                       on two cores; JOBS=N sets the build's parallelism, default 2)
#
# Needs root for apt (a deb-src entry for bookworm is added if none is there).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
work=${1:-$repo/build/qt-mingw}
jobs=${JOBS:-2}

apt_get() { apt-get -o DPkg::Lock::Timeout=900 "$@"; }

. "$here/ensure-deb-src.sh"
apt_get install -y --no-install-recommends dpkg-dev g++-mingw-w64-x86-64-posix mingw-w64-tools \
    ninja-build cmake qt6-base-dev xz-utils

mkdir -p "$work"
cd "$work"
if [ ! -d src ]; then
    rm -rf fetch && mkdir fetch
    (cd fetch && apt_get source --download-only qt6-base && dpkg-source -x ./*.dsc ../src-unpacked >/dev/null)
    # With Debian's patches applied (its security fixes among them): the source the version names.
    mv src-unpacked src
fi
version=$(cd fetch && ls ./*.dsc | sed 's|^\./qt6-base_||; s|\.dsc$||')
upstream=${version%%+*}

prefix=$work/mingw-shared
rm -rf build "$prefix"
mkdir build
cd build
# Shared qtbase with only what the programs and their tests load: Core, Gui, Widgets, Test and the
# windows platform plugin with its styles. No OpenGL, D-Bus, ICU, SQL, network, printing, XML or
# Concurrent. The dfsg source lacks src/3rdparty/wintab, hence no tablet events; direct2d stays on
# because Qt 6.4 builds its DirectWrite font code into QtGui only with it.
../src/configure -prefix "$prefix" -xplatform win32-g++ -qt-host-path /usr -release -shared \
    -no-opengl -no-dbus -no-icu -nomake examples -nomake tests \
    -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion \
    -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-xml \
    -no-feature-concurrent -no-feature-tabletevent -no-feature-vulkan \
    -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/toolchain-mingw64.cmake" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
cmake --build . --parallel "$jobs"
cmake --install .

cd "$work"
name=qt6-base-$upstream-mingw64-shared.tar.xz
tar --sort=name --mtime=@0 --owner=0 --group=0 --numeric-owner -cf - mingw-shared | xz -9 -T1 > "$name"
sha256sum "$name" > "$name.sha256"
echo "qt6-base $version (Debian bookworm source package)" > qt-source-version.txt
rm -rf qt-licences && mkdir qt-licences
cp src/LICENSES/*.txt qt-licences/
# Qt's commercial licence is not one this build is under, and the GFDL covers Qt's
# documentation, which the archive does not hold.
rm -f qt-licences/LicenseRef-Qt-Commercial.txt qt-licences/GFDL-1.3-no-invariants-only.txt
cp src/debian/copyright qt-licences/debian-copyright
rm -f "$here"/qt6-base-*-mingw64-shared.tar.xz "$here"/qt6-base-*-mingw64-shared.tar.xz.sha256
rm -rf "$here/qt-licences"
cp -r "$name" "$name.sha256" qt-source-version.txt qt-licences "$here/"
echo "packed: $here/$name"
cat "$name.sha256"
