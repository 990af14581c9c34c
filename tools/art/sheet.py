#!/usr/bin/env python3
"""Contact sheet of sprites, drawn by SDL2_image exactly as the game draws them.

  tools/art/sheet.py OUT.png [--ppu 100] [--cols 8] [--bg 7f8c8d] [--cell 0] NAME_OR_GLOB...

Names are sprite names (paths under assets/sprites without .svg); globs work
("rex/*"). Each cell shows the sprite, its pivot as a red cross and its name."""
import argparse
import glob
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import sdlrender as R  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites"))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("names", nargs="+")
    ap.add_argument("--ppu", type=float, default=100, help="pixels per world unit")
    ap.add_argument("--cols", type=int, default=8)
    ap.add_argument("--bg", default="7f8c8d")
    ap.add_argument("--nolabel", action="store_true")
    ap.add_argument("--maxcell", type=int, default=420)
    a = ap.parse_args()
    files = []
    for n in a.names:
        hits = sorted(glob.glob(os.path.join(ROOT, n + ".svg")))
        files += hits
    items = []
    for p in files:
        s = R.render_file(p, a.ppu)
        if not s:
            print("cannot render", p)
            continue
        items.append((os.path.relpath(p, ROOT)[:-4], s, R.sidecar(p)))
    if not items:
        sys.exit("nothing to show")
    lab = 0 if a.nolabel else 18
    cw = min(a.maxcell, max(i[1].contents.w for i in items)) + 12
    rows = [items[i:i + a.cols] for i in range(0, len(items), a.cols)]
    heights = [max(i[1].contents.h for i in r) + 12 + lab for r in rows]
    W = cw * min(a.cols, len(items))
    H = sum(heights)
    can = R.new_canvas(W, H, int(a.bg, 16))
    y = 0
    for r, rh in zip(rows, heights):
        for c, (name, s, side) in enumerate(r):
            x = c * cw + 6
            sw, sh = s.contents.w, s.contents.h
            R.fill(can, x - 1, y + 5, min(sw, cw - 10) + 2, sh + 2, int(a.bg, 16) + 0x080808)
            R.blit(s, can, x, y + 6)
            piv = side.get("pivot", [0.5, 0.5])
            px, py = x + piv[0] * sw, y + 6 + (1 - piv[1]) * sh
            R.fill(can, px - 5, py - 1, 11, 3, 0xff2020)
            R.fill(can, px - 1, py - 5, 3, 11, 0xff2020)
            if lab:
                R.label(can, name, x, y + rh - lab, 12)
        y += rh
    R.save_png(can, a.out)
    print("wrote", a.out, W, "x", H)


if __name__ == "__main__":
    main()
