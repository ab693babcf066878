#!/usr/bin/env python3
"""Writes tahoma.ttf, Wine's Tahoma measured as Windows measures the face, from Wine's file.

FreeType takes the line metrics of Wine's Tahoma from its embedded bitmap strikes (EBLC/EBDT) at
the small sizes, and otherwise from the short typographic ascent that USE_TYPO_METRICS (bit 7 of
fsSelection in OS/2) asks for. Either way 12 px text gets a 12 px line, which cuts off the dots of
"Ö" in a label sized to its text. Windows measures the face by winAscent/winDescent (a 14 px line
at 12 px, the heights the window layouts were designed with). Renaming the bitmap tables in the
table directory (an unknown tag is ignored) and clearing the bit makes Qt measure and draw the
outlines the same way. Nothing else changes: the file keeps its size and every other byte.

Usage: windows-line-metrics.py [<Wine's tahoma.ttf> [<output>]]
  (by default /usr/share/wine/fonts/tahoma.ttf of Debian's fonts-wine, and tahoma.ttf beside
  this script)
"""
import pathlib
import struct
import sys

here = pathlib.Path(__file__).resolve().parent
source = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "/usr/share/wine/fonts/tahoma.ttf")
target = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else here / "tahoma.ttf")

font = bytearray(source.read_bytes())
(tables,) = struct.unpack_from(">H", font, 4)
seen = set()
for i in range(tables):
    entry = 12 + 16 * i
    tag = bytes(font[entry:entry + 4])
    if tag in (b"EBLC", b"EBDT", b"EBSC"):
        font[entry] = ord("x")
        seen.add(tag)
    elif tag == b"OS/2":
        (offset,) = struct.unpack_from(">I", font, entry + 8)
        font[offset + 62 + 1] &= ~0x80 & 0xFF  # fsSelection, low byte: USE_TYPO_METRICS
        seen.add(tag)
if b"OS/2" not in seen:
    sys.exit(f"{source}: no OS/2 table")
target.write_bytes(font)
