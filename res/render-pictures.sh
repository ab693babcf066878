#!/usr/bin/env bash
# Renders the reference pictures (res/pictures/*.svg) into the PNGs the program embeds, in the
# pixel size and PNG colour type listed in res/pictures/pictures.tsv, and again at twice that
# size for screens of a higher pixel ratio (name@2x.png, as Qt names it), and the icon sizes
# (res/icon/velarix-<size>.svg). Needs Debian's librsvg2-bin, imagemagick and fonts-dejavu-core.
# Usage: res/render-pictures.sh [name ...]   (no names: everything)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
pics="$here/pictures"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT

# Output without time stamps or other ancillary chunks, so a render reproduces the committed file.
clean=(-strip -define png:exclude-chunks=date,time,tIME,tEXt,zTXt,iTXt,bKGD,gAMA,cHRM,sRGB -define png:bit-depth=8)

render_one() {
  local name=$1 w=$2 h=$3 kind=$4 out=$5 src="$pics/$1.svg"
  [ -f "$src" ] || { echo "missing $src" >&2; return 1; }
  rsvg-convert --width "$w" --height "$h" --format png -o "$tmp/$name.png" "$src"
  case $kind in
    RGB)       convert "$tmp/$name.png" -background white -alpha remove -alpha off "${clean[@]}" -define png:color-type=2 "PNG24:$out" ;;
    RGBA)      convert "$tmp/$name.png" -background white -alpha remove -alpha on  "${clean[@]}" -define png:color-type=6 "PNG32:$out" ;;
    RGBA-ring) convert "$tmp/$name.png" "${clean[@]}" -define png:color-type=6 "PNG32:$out" ;;
    *) echo "unknown colour type $kind for $name" >&2; return 1 ;;
  esac
  echo "rendered $out ($w x $h, $kind)"
}

want=("$@")
selected() { [ ${#want[@]} -eq 0 ] && return 0; local n; for n in "${want[@]}"; do [ "$n" = "$1" ] && return 0; done; return 1; }

while IFS=$'\t' read -r name w h kind _rest; do
  case $name in ''|'#'*) continue ;; esac
  selected "$name" || continue
  render_one "$name" "$w" "$h" "$kind" "$pics/$name.png"
  render_one "$name" $((w * 2)) $((h * 2)) "$kind" "$pics/$name@2x.png"
done < "$pics/pictures.tsv"

# The icon: one hand-drawn source per size (small sizes are drawn for their size), all RGBA.
if selected icon; then
  icons=()
  for size in 16 24 32 48 64 256; do
    src="$here/icon/velarix-$size.svg"
    [ -f "$src" ] || continue
    rsvg-convert --width $size --height $size --format png -o "$tmp/icon-$size.png" "$src"
    convert "$tmp/icon-$size.png" "${clean[@]}" -define png:color-type=6 "PNG32:$here/icon/velarix-$size.png"
    icons+=("$here/icon/velarix-$size.png")
    echo "rendered $here/icon/velarix-$size.png"
  done
  # 128 px for the icon theme only (not in the .ico): the 256 px drawing, scaled.
  rsvg-convert --width 128 --height 128 --format png -o "$tmp/icon-128.png" "$here/icon/velarix-256.svg"
  convert "$tmp/icon-128.png" "${clean[@]}" -define png:color-type=6 "PNG32:$here/icon/velarix-128.png"
  echo "rendered $here/icon/velarix-128.png"
  if [ ${#icons[@]} -eq 6 ]; then
    convert "${icons[@]}" "$here/icon/velarix.ico"
    echo "rendered $here/icon/velarix.ico"
  fi
fi
