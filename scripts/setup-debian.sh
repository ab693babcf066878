#!/usr/bin/env bash
# Installs the Debian 12 packages that Velarix needs and that are missing; safe to repeat.
# Usage: scripts/setup-debian.sh build|package|test|windows
set -euo pipefail
what=${1:-build}

packages=(build-essential cmake qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
          libfontconfig-dev libgtest-dev libbenchmark-dev fonts-dejavu-core)
# velarix-cli's German: msgfmt compiles its catalogue, po4a translates its manual page.
packages+=(gettext po4a)
if [ "$what" = package ] || [ "$what" = test ]; then
  # The Debian packages are built by dpkg-buildpackage with debhelper (scripts/package.sh).
  packages+=(debhelper dpkg-dev git)
fi
if [ "$what" = test ] || [ "$what" = windows ]; then
  # The Windows build (scripts/windows.sh): MinGW-w64, Qt's host tools of the same version, the
  # sources of googletest, the installer and the zip; Wine runs its tests.
  packages+=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools ninja-build
             googletest dpkg-dev nsis zip xz-utils wine wine64)
fi
if [ "$what" = test ]; then
  # The end-to-end tests start the program on a virtual X server with a real window manager, and
  # read it through the accessibility bus on a private D-Bus session, as a screen reader does;
  # python3 reads the main window's layout for the clicks (scripts/x_session.sh).
  packages+=(xvfb xauth xfonts-base openbox x11-utils xdotool python3 dbus at-spi2-core python3-pyatspi)
  # The screen-fit tests grab the windows and compare their pictures with ImageMagick.
  packages+=(imagemagick)
  # The screen reader Orca reads the program in one of them (without speech, into its log).
  packages+=(orca)
  # The installed files and the package are validated and linted; a system copy of Tahoma
  # (fonts-wine) is there for the test that hides it.
  packages+=(desktop-file-utils appstream man-db dpkg-dev lintian fonts-wine)
  # The packages' hardening is checked with devscripts' hardening-check.
  packages+=(devscripts)
  # The manual pages are checked with groff; velarix-cli's shell completions are tried in the
  # shells themselves, and its output read back by Python's csv and json modules.
  packages+=(groff-base bash-completion zsh fish)
  # The fuzz targets: clang with its libFuzzer runtime.
  packages+=(clang libclang-rt-14-dev)
  # The window Bemessung's report is read back from its PDF (pdftotext, pdfinfo).
  packages+=(poppler-utils)
  # The sources are checked against .clang-format.
  packages+=(clang-format)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Please run as root or install sudo." >&2; exit 1; }
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
