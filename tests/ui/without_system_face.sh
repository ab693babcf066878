#!/usr/bin/env bash
# Runs a program with the system's copy of Tahoma (Debian's fonts-wine in /usr/share/wine/fonts)
# out of reach, as on a system without that package: an empty tmpfs over the folder in a private
# mount namespace, so that not even a program that opens the file by its path finds it. That
# needs root (unshare -m); without it the test is skipped with the reason (exit 77), except in CI
# (CI=true), where it must run.
# Usage: without_system_face.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
folder=/usr/share/wine/fonts

skip() {
  echo "cannot hide $folder: $*"
  if [ "${CI:-}" = true ]; then
    echo "CI must run this test"
    exit 1
  fi
  exit 77
}

if [ ! -e "$folder" ]; then
  echo "$folder is absent: nothing to hide"
  exec "$@"
fi
[ "$(id -u)" -eq 0 ] || skip "unshare -m needs root"
unshare -m true 2>/dev/null || skip "unshare -m is not permitted here"
echo "$folder hidden by an empty tmpfs"
exec unshare -m sh -c 'mount -t tmpfs none "$0" && [ -z "$(ls -A "$0")" ] && exec "$@"' "$folder" "$@"
