#!/usr/bin/env bash
# Builds the Debian source package and the binary packages velarix and velarix-cli (with their
# -dbgsym) with dpkg-buildpackage from debian/, in a copy of the sources under build-package/
# (set VELARIX_PACKAGE_DIR for another folder), installing missing Debian packages first. The
# packages, the .dsc with its tarball and the .buildinfo land in that folder's packages/.
# SOURCE_DATE_EPOCH is the last commit's unless set, so two builds of one commit give the same
# packages wherever they are built (scripts/reproducible.sh checks that).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${VELARIX_PACKAGE_DIR:-$top/build-package}
"$top/scripts/setup-debian.sh" package
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$top" log -1 --format=%ct)}
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)

# The files of the working tree that git knows or would add, without the build folders.
rm -rf "$out/source" "$out/packages"
src=$out/source/velarix-$version
mkdir -p "$src" "$out/packages"
git -C "$top" ls-files -z --cached --others --exclude-standard |
  (cd "$top" && xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh) |
  tar -C "$top" --null -T - -cf - | tar -C "$src" -xf -

(cd "$src" && dpkg-buildpackage -us -uc -J"${VELARIX_PACKAGE_JOBS:-${VELARIX_JOBS:-$(nproc)}}") >"$out/build.log" 2>&1 ||
  { tail -n 60 "$out/build.log"; echo "dpkg-buildpackage failed; the whole log: $out/build.log"; exit 1; }
mv "$out"/source/*.deb "$out"/source/*.dsc "$out"/source/*.tar.* "$out"/source/*.buildinfo \
   "$out"/source/*.changes "$out/packages/"
rm -rf "$out/source"
ls "$out"/packages/
