#!/usr/bin/env bash
# Builds the Debian package from the build folder with CPack, lints it with lintian (errors and
# warnings fail: a warning to accept needs an override with its reason in a lintian overrides
# file that the package installs), unpacks it with dpkg -x into a temporary folder, checks that
# velarix-cli and its shell completions are in it, and starts the
# unpacked program on a virtual X server with the end-to-end check of
# tests/app/start_and_close.sh (which also checks the window class of the desktop entry).
# Usage: build_and_start.sh <build folder> <start_and_close.sh>
set -euo pipefail
build=${1:?usage: build_and_start.sh <build folder> <start_and_close.sh>}
start_and_close=${2:?usage: build_and_start.sh <build folder> <start_and_close.sh>}
for tool in cpack lintian dpkg-deb dpkg-shlibdeps readelf xvfb-run; do
  command -v $tool >/dev/null || { echo "$tool is missing: run scripts/setup-debian.sh test"; exit 1; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/velarix_*.deb)
echo "built $(basename "$deb"), $(stat -c %s "$deb") bytes"
dpkg-deb --field "$deb" Package Version Section Installed-Size Depends Recommends

lintian --fail-on error,warning --show-overrides "$deb"
echo "lintian: no errors or warnings"

dpkg -x "$deb" "$out/root"
# The command-line program and its shell completions travel in the package.
for f in usr/bin/velarix-cli usr/share/bash-completion/completions/velarix-cli \
         usr/share/zsh/vendor-completions/_velarix-cli usr/share/fish/vendor_completions.d/velarix-cli.fish; do
  [ -f "$out/root/$f" ] || { echo "the package lacks $f"; exit 1; }
done
"$out/root/usr/bin/velarix-cli" --version >/dev/null
program=$out/root/usr/bin/velarix
if readelf -S "$program" | grep -qE '\.(symtab|debug_info)'; then
  echo "the packaged program is not stripped"
  exit 1
fi
bash "$start_and_close" "$program" "$out/root/usr/share/applications/example.velarix.Velarix.desktop"
