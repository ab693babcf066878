#!/usr/bin/env bash
# Builds the Debian source and binary packages with scripts/package.sh (dpkg-buildpackage from
# debian/, in a temporary folder), and checks them as the distribution would:
#   - lintian --pedantic on the source and every binary package: errors and warnings fail (a
#     warning to accept needs an override with its reason in the package's lintian overrides);
#   - hardening-check on both programs: PIE, stack protector, FORTIFY, RELRO and BIND_NOW;
#   - each package holds its files, the programs come with their -dbgsym packages;
#   - installed alone into an empty root (apt's simulation against an empty package database),
#     velarix-cli pulls in no Qt Widgets or Gui and no X library, while velarix installs;
#   - the unpacked window starts and closes with tests/app/start_and_close.sh (which also checks
#     the window class of the desktop entry).
# Usage: build_and_start.sh <source folder> <start_and_close.sh>
set -euo pipefail
top=${1:?usage: build_and_start.sh <source folder> <start_and_close.sh>}
start_and_close=${2:?usage: build_and_start.sh <source folder> <start_and_close.sh>}
for tool in dpkg-buildpackage dh lintian hardening-check dpkg-deb apt-get xvfb-run; do
  command -v $tool >/dev/null || { echo "$tool is missing: run scripts/setup-debian.sh test"; exit 1; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

VELARIX_PACKAGE_DIR=$out "$top/scripts/package.sh" >"$out/package.log" 2>&1 || { cat "$out/package.log"; exit 1; }
packages=$out/packages
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
for p in velarix velarix-cli velarix-dbgsym velarix-cli-dbgsym; do
  deb=$packages/${p}_${version}_$arch.deb
  [ -f "$deb" ] || { fail "no package $p"; continue; }
  echo "built $(basename "$deb"), $(stat -c %s "$deb") bytes"
  dpkg-deb --field "$deb" Package Depends Recommends
done
[ -f "$packages/velarix_$version.dsc" ] || fail "no source package"
[ $failed -eq 0 ] || exit 1

lintian --pedantic --fail-on error,warning --show-overrides "$packages/velarix_${version}_$arch.changes" ||
  fail "lintian reports errors or warnings"

for p in velarix velarix-cli; do dpkg -x "$packages/${p}_${version}_$arch.deb" "$out/root-$p"; done
# Control-flow protection is not asked for: Debian 12's dpkg-buildflags does not set it, and its
# C library's start files carry no CET marks, so no program linked there shows it.
hardening-check --nocfprotection "$out/root-velarix/usr/bin/velarix" "$out/root-velarix-cli/usr/bin/velarix-cli" ||
  fail "hardening-check"

while read -r p files; do
  for f in $files; do [ -f "$out/root-$p/$f" ] || fail "the package $p lacks $f"; done
done <<'FILES'
velarix usr/bin/velarix usr/share/man/man1/velarix.1.gz usr/share/applications/example.velarix.Velarix.desktop usr/share/metainfo/example.velarix.Velarix.metainfo.xml usr/share/doc/velarix/copyright
velarix-cli usr/bin/velarix-cli usr/share/man/man1/velarix-cli.1.gz usr/share/man/de/man1/velarix-cli.1.gz usr/share/bash-completion/completions/velarix-cli usr/share/zsh/vendor-completions/_velarix-cli usr/share/fish/vendor_completions.d/velarix-cli.fish usr/share/doc/velarix-cli/copyright
FILES
[ ! -e "$out/root-velarix/usr/bin/velarix-cli" ] || fail "velarix carries velarix-cli too"
"$out/root-velarix-cli/usr/bin/velarix-cli" --version >/dev/null || fail "the packaged velarix-cli does not run"
LC_ALL=de_DE.UTF-8 "$out/root-velarix-cli/usr/bin/velarix-cli" --help >"$out/help-de" &&
  grep -q '^Fehler melden Sie bitte an <info@velarix.example>' "$out/help-de" ||
  fail "the packaged velarix-cli does not speak German under LC_ALL=de_DE.UTF-8"

# What each package brings into a root that holds nothing else.
: >"$out/empty-status"
installs() {
  apt-get --simulate -o Dir::State::status="$out/empty-status" -o APT::Install-Recommends=false \
    install "$packages/${1}_${version}_$arch.deb" | awk '$1 == "Inst" { print $2 }'
}
cli_root=$(installs velarix-cli) || fail "apt cannot install velarix-cli alone"
grep -qx velarix-cli <<<"$cli_root" || fail "apt does not install velarix-cli: $cli_root"
unwanted=$(grep -E '^(libqt6(widgets|gui)|libx11|libxcb|libxext|libxrender|libgl1|libglx|libegl|libopengl|xserver|x11-)' <<<"$cli_root" || true)
[ -z "$unwanted" ] || fail "velarix-cli alone pulls in $(echo $unwanted)"
echo "velarix-cli alone installs $(wc -l <<<"$cli_root") packages, none of Qt Widgets or X"
window_root=$(installs velarix) || fail "apt cannot install velarix alone"
grep -qx libqt6widgets6 <<<"$window_root" || fail "velarix does not pull in Qt Widgets: $window_root"

bash "$start_and_close" "$out/root-velarix/usr/bin/velarix" \
  "$out/root-velarix/usr/share/applications/example.velarix.Velarix.desktop" || fail "the packaged window"
exit $failed
