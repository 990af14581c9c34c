"""Puts sprites together the way a rig does (pivot at a point, rotation about it)
into one SVG and rasterises it through SDL2_image, to check that pieces fit."""
import json
import os
import re

import sdlrender as R
from svglib import ROOT


def _load(name):
    p = os.path.join(ROOT, name + ".svg")
    txt = open(p).read()
    w, h = R.svg_size(p)
    side = R.sidecar(p)
    px, py = side.get("pivot", [0.5, 0.5])
    defs = re.search(r"<defs>(.*?)</defs>", txt, re.S)
    body = re.search(r'(<g transform="translate\(.*)</svg>', txt, re.S).group(1)
    return w, h, px * w, (1 - py) * h, defs.group(1) if defs else "", body


def _parts(placements, defs, parts, counter):
    for pl in placements:
        if pl[0] == "@group":
            parts.append('<g transform="%s">' % pl[1])
            _parts(pl[2], defs, parts, counter)
            parts.append("</g>")
            continue
        name, (x, y), rot = pl[0], pl[1], pl[2]
        op = pl[3] if len(pl) > 3 else None
        sc = pl[4] if len(pl) > 4 else 1
        w, h, pvx, pvy, d, body = _load(name)
        counter[0] += 1
        pre = "s%d_" % counter[0]
        d = re.sub(r'id="', 'id="' + pre, d)
        body = re.sub(r"url\(#", "url(#" + pre, body)
        defs.append(d)
        o = (' opacity="%s"' % op) if op is not None else ""
        sx, sy = (sc if isinstance(sc, tuple) else (sc, sc))
        parts.append('<g transform="translate(%s,%s) rotate(%s) scale(%s,%s) translate(%s,%s)"%s>%s</g>' % (
            x, y, rot, sx, sy, -pvx, -pvy, o, body))


def compose(placements, box, flip=False):
    """placements: list of (sprite name, (x, y) pivot position, rotation degrees[, opacity[, scale]])
    or ("@group", transform, [placements]). box: (x0, y0, x1, y1) of the scene in SVG units."""
    defs, parts = [], []
    _parts(placements, defs, parts, [0])
    x0, y0, x1, y1 = box
    W, H = x1 - x0, y1 - y0
    tf = "translate(%s,%s)" % (-x0, -y0)
    if flip:
        tf = "translate(%s,%s) scale(-1,1)" % (x1, -y0)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s"><defs>%s</defs><g transform="%s">%s</g></svg>'
            % (W, H, W, H, "".join(defs), tf, "".join(parts)))


def render(placements, box, ppu=100, flip=False):
    svg = compose(placements, box, flip)
    W, H = box[2] - box[0], box[3] - box[1]
    return R.render_svg_bytes(svg.encode(), W * ppu / 100, H * ppu / 100)
