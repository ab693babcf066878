#!/usr/bin/env bash
# Start-up work counted without the noise of a shared machine: the instructions from exec to the
# first mapped window and to its first complete paint, for the program and for the bare Qt
# window, each run under callgrind on one virtual X server (no window manager, so the window is
# mapped directly on the root).
# callgrind writes the count so far as the program asks the X server to map its first window
# (--dump-before=xcb_map_window) and again after each frame it hands to the X server
# (--dump-after the backing store's flush). The first complete paint is the last frame before
# the program falls quiet (no new frame for 5 s): the expose, every paint event (the program
# paints twice, the second time as its window becomes active), the pictures decoded, the work
# queued for the loop's start done. The counts do not depend on how soon anyone looks.
# Prints both counts of both programs, the part after the map, and the ratios; with -k it keeps
# the dump files for
#   callgrind_annotate --inclusive=yes <file>
# (<program>.callgrind up to the map, <program>.paint.N.callgrind each frame's share after it).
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

# count <program> <window title>: the instructions up to the map of the window of that title and
# up to its first complete paint, as two numbers.
count() {
  local out=$work/callgrind.out.$2
  valgrind --tool=callgrind --dump-before=xcb_map_window --dump-after='QBackingStore::flush*' \
    --callgrind-out-file="$out" "$1" >/dev/null 2>"$work/log" &
  local pid=$!
  local until=$((SECONDS + 300)) dumps=0 quiet=0
  while [ $SECONDS -lt $until ]; do
    kill -0 "$pid" 2>/dev/null || break
    local now
    now=$(find "$work" -name "callgrind.out.$2.*" | wc -l)
    if [ "$now" -ne "$dumps" ]; then
      dumps=$now quiet=$SECONDS
    elif [ "$dumps" -ge 2 ] && [ $((SECONDS - quiet)) -ge 5 ] &&
      xwininfo -name "$2" 2>/dev/null | grep -q IsViewable; then
      kill "$pid"
      wait "$pid" 2>/dev/null || true
      local map=0 paint=0 i
      map=$(awk '/^summary:/{print $2}' "$out.1")
      [ -z "$keep" ] || { mkdir -p "$keep"; cp "$out.1" "$keep/$(basename "$1").callgrind"; }
      for ((i = 1; i <= dumps; i++)); do
        paint=$((paint + $(awk '/^summary:/{print $2}' "$out.$i")))
        [ -z "$keep" ] || [ $i -eq 1 ] || cp "$out.$i" "$keep/$(basename "$1").paint.$((i - 1)).callgrind"
      done
      echo "$map $paint"
      return
    fi
    sleep 0.1
  done
  kill "$pid" 2>/dev/null || true
  echo "the window \"$2\" of $1 never mapped and painted" >&2
  cat "$work/log" >&2
  exit 1
}

read -r pm pp < <(count "$program" Velarix)
read -r bm bp < <(count "$bare" Bare)
printf '%-9s %12s %12s %12s\n' '' 'to the map' 'to the paint' 'after the map'
printf '%-9s %12d %12d %12d\n' program "$pm" "$pp" $((pp - pm))
printf '%-9s %12d %12d %12d\n' 'bare Qt' "$bm" "$bp" $((bp - bm))
awk -v pm="$pm" -v pp="$pp" -v bm="$bm" -v bp="$bp" \
  'BEGIN{printf "%-9s %12.3f %12.3f %12.3f\n", "ratio", pm / bm, pp / bp, (pp - pm) / (bp - bm)}'
