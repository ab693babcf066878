#!/usr/bin/env bash
# Builds the Debian packages twice, from two fresh clones of the last commit at two different
# paths (scripts/package.sh in each, SOURCE_DATE_EPOCH unset, so each takes the commit's), and
# compares the packages and the source package byte for byte. Where they differ, diffoscope
# (Debian's diffoscope-minimal, when installed) shows how. Prints the time of each build.
# Usage: scripts/reproducible.sh [work folder, by default a temporary one]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup-debian.sh" package
work=${1:-}
if [ -z "$work" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
unset SOURCE_DATE_EPOCH
# Both clones of one commit, whatever is committed while they build.
commit=$(git -C "$top" rev-parse HEAD)
echo "commit $commit"
clones=("$work/first/velarix" "$work/second-clone/at/another/depth/src")
for clone in "${clones[@]}"; do
  git clone --quiet --no-hardlinks --no-checkout "$top" "$clone"
  git -C "$clone" checkout --quiet "$commit"
done
for clone in "${clones[@]}"; do
  start=$(date +%s)
  VELARIX_PACKAGE_DIR="$clone/../packages-of-$(basename "$clone")" "$clone/scripts/package.sh" >/dev/null
  echo "built in ${clone#$work/}: $(($(date +%s) - start)) s"
done
one=${clones[0]}/../packages-of-velarix/packages
two=${clones[1]}/../packages-of-src/packages
status=0
for f in "$one"/*.deb "$one"/*.dsc "$one"/*.tar.*; do
  name=$(basename "$f")
  if cmp -s "$f" "$two/$name"; then
    echo "identical: $name ($(sha256sum <"$f" | cut -c1-16))"
  else
    echo "DIFFERENT: $name"
    status=1
    if command -v diffoscope >/dev/null; then diffoscope "$f" "$two/$name" || true; fi
  fi
done
[ "$(ls "$one" | grep -v '\.buildinfo$\|\.changes$')" = "$(ls "$two" | grep -v '\.buildinfo$\|\.changes$')" ] ||
  { echo "the two builds made different files"; status=1; }
exit $status
