#!/usr/bin/env bash
# Start-up work counted without the noise of a shared machine: the instructions from exec to the
# first mapped window, for the program and for the bare Qt window, each run under callgrind on
# one virtual X server (no window manager, so the window is mapped directly on the root).
# callgrind writes the count so far as the program asks the X server to map its first window
# (--dump-before=xcb_map_window), so the count does not depend on how soon anyone looks; once
# xwininfo sees the window viewable, the program is ended.
# Prints both counts and their ratio; with -k it keeps the dump files for
#   callgrind_annotate --inclusive=yes <file>
# Needs Debian's valgrind, xvfb, xauth and x11-utils.
# Usage: bench/startup/callgrind.sh [-k <folder>] [<velarix> [<bare_window>]]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
keep=
if [ "${1:-}" = -k ]; then
  keep=$(realpath -m "$2")
  shift 2
fi
program=$(realpath "${1:-$top/build/velarix}")
bare=$(realpath "${2:-$top/build/bench/startup/bare_window}")

if [ -z "${INSIDE_XVFB:-}" ]; then
  export INSIDE_XVFB=1
  exec xvfb-run -a -n $((100 + RANDOM % 400)) -s "-screen 0 1280x1024x24 -dpi 96 -noreset" bash "$0" ${keep:+-k "$keep"} "$program" "$bare"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb

# count <program> <window title>: the instructions up to the map of the window of that title.
count() {
  local out=$work/callgrind.out.$2
  valgrind --tool=callgrind --dump-before=xcb_map_window --callgrind-out-file="$out" "$1" >/dev/null 2>"$work/log" &
  local pid=$!
  local until=$((SECONDS + 300))
  while [ $SECONDS -lt $until ]; do
    if xwininfo -name "$2" 2>/dev/null | grep -q IsViewable; then
      kill "$pid"
      wait "$pid" 2>/dev/null || true
      local dump=$out.1  # the first dump: the one at the first map
      [ -f "$dump" ] || { echo "no dump of $1" >&2; exit 1; }
      [ -z "$keep" ] || { mkdir -p "$keep"; cp "$dump" "$keep/$(basename "$1").callgrind"; }
      awk '/^summary:/{print $2}' "$dump"
      return
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.02
  done
  kill "$pid" 2>/dev/null || true
  echo "the window \"$2\" of $1 never mapped" >&2
  cat "$work/log" >&2
  exit 1
}

p=$(count "$program" Velarix)
b=$(count "$bare" Bare)
printf 'program  %12d instructions to the first map\n' "$p"
printf 'bare Qt  %12d instructions to the first map\n' "$b"
awk -v p="$p" -v b="$b" 'BEGIN{printf "ratio    %.3f\n", p / b}'
