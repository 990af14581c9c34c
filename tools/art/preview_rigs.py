#!/usr/bin/env python3
"""Assembles rigs from the tables the generators wrote (tools/art/rigs/*.json):
every shown piece is put with its pivot on its joint, unrotated, in table
order, which must rebuild the machine exactly; beside it go the pieces that
the assembly leaves out (other paints, the wreck, flashes).

  tools/art/preview_rigs.py OUT.png [--ppu 60] RIG_KEY_OR_GLOB..."""
import argparse
import fnmatch
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import sdlrender as R  # noqa: E402
import assemble as A  # noqa: E402
import vehlib as V  # noqa: E402


def bbox_of(names):
    """Union of the sprites' boxes in model space, from their pivots and sizes."""
    x0 = y0 = 1e9
    x1 = y1 = -1e9
    for name, (jx, jy) in names:
        p = os.path.join(A.ROOT, name + ".svg")
        w, h = R.svg_size(p)
        piv = R.sidecar(p).get("pivot", [0.5, 0.5])
        left, top = jx - piv[0] * w, jy - (1 - piv[1]) * h
        x0, y0, x1, y1 = min(x0, left), min(y0, top), max(x1, left + w), max(y1, top + h)
    m = max(x1 - x0, y1 - y0) * 0.25 if len(names) > 1 else 20   # room for turned pieces
    return x0 - m, y0 - m, x1 + m, y1 + m


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("keys", nargs="+")
    ap.add_argument("--ppu", type=float, default=60)
    ap.add_argument("--bg", default="a9cfe8")
    a = ap.parse_args()
    rigs = V.load_rigs()
    keys = [k for k in rigs if any(fnmatch.fnmatch(k, g) for g in a.keys)]
    rows = []
    for k in keys:
        r = rigs[k]
        shown = [(p["sprite"], tuple(p["joint"])) for p in r["pieces"] if p["sprite"] and p.get("show", True)]
        alts = []
        seen = set(s for s, _ in shown)
        for p in r["pieces"]:
            if p["sprite"] and not p.get("show", True) and p["sprite"] not in seen:
                seen.add(p["sprite"])
                alts.append((p["sprite"], tuple(p["joint"])))
        cells = []
        if shown:
            box = bbox_of(shown)
            rots = [-p.get("rot", 0) for p in r["pieces"] if p["sprite"] and p.get("show", True)]
            cells.append((A.render([(n, j, rr) for (n, j), rr in zip(shown, rots)], box, a.ppu), box, shown))
        for n, j in alts:
            box = bbox_of([(n, j)])
            cells.append((A.render([(n, j, 0)], box, a.ppu), box, [(n, j)]))
        rows.append((k, cells))
    W = max(sum(c[0].contents.w + 12 for c in cells) for _, cells in rows) + 12
    H = sum(max(c[0].contents.h for c in cells) + 34 for _, cells in rows) + 12
    can = R.new_canvas(int(W), int(H), int(a.bg, 16))
    y = 8
    for k, cells in rows:
        R.label(can, k, 8, y, 13, 0x202020)
        x = 8
        hmax = 0
        for s, box, pl in cells:
            R.blit(s, can, x, y + 20)
            for n, (jx, jy) in pl:
                px, py = x + (jx - box[0]) * a.ppu / 100, y + 20 + (jy - box[1]) * a.ppu / 100
                R.fill(can, px - 4, py - 1, 9, 3, 0xff2020)
                R.fill(can, px - 1, py - 4, 3, 9, 0xff2020)
            x += s.contents.w + 12
            hmax = max(hmax, s.contents.h)
        y += hmax + 34
    R.save_png(can, a.out)
    print("wrote", a.out)


if __name__ == "__main__":
    main()
