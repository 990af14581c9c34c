"""Shared drawing for machines (vehicles, aircraft, bosses, mechanisms) and the
rig tables that the sprite catalogue prints.

Every rig piece is drawn where it sits in the assembled machine, in model
coordinates (SVG units, y down, 100 units = 1 world unit, ground on y = 0 and
x = 0 under the middle of the body). Each piece's pivot is its joint, so
putting every pivot at its joint, unrotated, rebuilds the machine."""
import math
from collections import OrderedDict

import svglib as S
from svglib import OUT, PAL, smooth_path, lighten

W = 4.0            # outline width of machines (as props)
GLASS = "#9fd0f0"
GLASS_DARK = "#5f93bf"
TYRE = "#2f3036"
TYRE_LIGHT = "#4a4c55"
BUMPER = "#3b404c"
BURNT = "#4a4648"
BURNT_DARK = "#2a2628"
BURNT_LIGHT = "#6a6466"
RUST = "#7a4028"
SOOT = "#17120f"
HEADLIGHT = "#fff2a8"
TAILLIGHT = "#e8493b"

# machine paints: (light, base, shade) are derived from the base
PAINT = {
    "red": "#dc4a3c", "blue": "#3d73c6", "yellow": "#f2c23c", "white": "#eeeae2", "navy": "#2c3e72",
    "army": "#6f7d3c", "army_dark": "#525d2c", "desert": "#c9a467", "grey": "#8d939a", "orange": "#ec8a3a",
    "green": "#4f9c48", "black": "#34363d", "cat": "#f0b323", "teal": "#2f9e9a", "purple": "#7e54aa",
}

RIGS = OrderedDict()


def wu(p):
    """model point (SVG units, y down) -> world units, y up"""
    return (p[0] / 100, -p[1] / 100)


class Rig:
    """One assembled machine: its pieces (sprite, the scene object it goes on, parent,
    joint) and the named points the code or the scenes need (muzzles, seats...)."""

    def __init__(self, key, title, folder, facing, notes=()):
        self.key, self.title, self.folder, self.facing = key, title, folder, facing
        self.pieces, self.points, self.notes = [], [], list(notes)
        RIGS[key] = self

    def piece(self, name, obj, parent, joint, desc, about="", sw=W, also=(), show=True, **kw):
        """A sprite of the rig whose pivot is its joint. `also` lists further
        (object, joint) places where the same sprite goes (the second wheel...).
        `show` False marks an alternative (another paint, the wreck, a flash) that
        the assembled preview leaves out."""
        full = self.folder + "/" + name
        sp = S.Sprite(full, desc, pivot=joint, sw=sw, **kw)
        self.pieces.append(dict(sprite=full, obj=obj, parent=parent, joint=joint, about=about, show=show))
        for o, j in also:
            self.pieces.append(dict(sprite=full, obj=o, parent=parent, joint=j, about=about, show=show))
        return sp

    def use(self, sprite, obj, parent, joint, about, show=True):
        """A sprite of another set used again in this rig (the car's wheel...)."""
        self.pieces.append(dict(sprite=sprite, obj=obj, parent=parent, joint=joint, about=about, show=show))

    def origin(self, obj, joint, about, parent=None):
        """An object of the rig that carries no sprite of its own (the body "karoseria")."""
        self.pieces.append(dict(sprite=None, obj=obj, parent=parent, joint=joint, about=about, show=False))

    def sprite(self, name, desc, pivot=None, sw=W, **kw):
        """A loose sprite of the set that is not a rig piece (a wreck, an alternative)."""
        return S.Sprite(self.folder + "/" + name, desc, pivot=pivot, sw=sw, **kw)

    def point(self, name, p, about):
        self.points.append((name, p, about))

    def note(self, s):
        self.notes.append(s)


def dump(module):
    """Writes the rigs made by one generator to tools/art/rigs/<module>.json, which the
    catalogue and the previews read (so they need not redraw anything)."""
    import json
    import os
    d = os.path.join(os.path.dirname(os.path.abspath(__file__)), "rigs")
    os.makedirs(d, exist_ok=True)
    out = []
    for r in RIGS.values():
        out.append(dict(key=r.key, title=r.title, folder=r.folder, facing=r.facing, notes=r.notes,
                        pieces=r.pieces, points=[dict(name=n, p=p, about=a) for n, p, a in r.points]))
    with open(os.path.join(d, module + ".json"), "w") as fh:
        json.dump(out, fh, indent=1)
        fh.write("\n")


def load_rigs():
    import glob
    import json
    import os
    d = os.path.join(os.path.dirname(os.path.abspath(__file__)), "rigs")
    out = OrderedDict()
    for p in sorted(glob.glob(os.path.join(d, "*.json"))):
        for r in json.load(open(p)):
            out[r["key"]] = r
    return out


# ---- colour helpers ----------------------------------------------------------------
def tones(base):
    return lighten(base, 0.32), base, lighten(base, -0.24)


def bands(sp, y0, y1, cols):
    """A vertical hard-stop gradient between y0 and y1: cols = [(t_end, colour), ...].
    Gives flat cartoon bands that follow any shape without a clip path."""
    stops, t0 = [], 0.0
    for t, c in cols:
        stops.append((t0, c))
        stops.append((t, c))
        t0 = t
    return sp.lin(0, y0, 0, y1, stops)


def shaded(sp, d, base, y0, y1, top=0.2, bottom=0.76, stroke=OUT, sw=None, light=None, shade=None):
    """Fills a shape with a light band on top and a shade band below, then outlines it."""
    l, b, s = tones(base)
    sp.path(d, fill=bands(sp, y0, y1, [(top, light or l), (bottom, b), (1, shade or s)]), stroke=stroke, sw=sw)


def glass_fill(sp, x0, y0, x1, y1, base=GLASS, burnt=False):
    """Glass with two diagonal glare stripes (a hard-stop gradient across the pane)."""
    if burnt:
        return sp.lin(x0, y0, x1, y1, [(0, "#1b1718"), (0.5, "#2a2426"), (1, "#151213")])
    g = lighten(base, 0.55)
    return sp.lin(x0, y1, x1, y0, [(0, base), (0.28, base), (0.28, g), (0.42, g), (0.42, base), (0.5, base),
                                   (0.5, g), (0.55, g), (0.55, base), (1, lighten(base, -0.08))])


def window(sp, points, burnt=False, base=GLASS, sw=None, smooth=False):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    d = smooth_path(points, k=0.12) if smooth else "M" + " L".join("%s,%s" % (S.f(x), S.f(y)) for x, y in points) + " Z"
    sp.path(d, fill=glass_fill(sp, min(xs), min(ys), max(xs), max(ys), base, burnt), stroke=OUT, sw=sw or 3.5)
    if burnt:
        # a few shards left in the frame
        cx = (min(xs) + max(xs)) / 2
        sp.poly([(min(xs) + 4, max(ys) - 2), (cx - 6, max(ys) - 2), (min(xs) + 14, max(ys) - (max(ys) - min(ys)) * 0.6)],
                fill="#7c8e9c", stroke=OUT, sw=2, extra='opacity="0.8"')


def glow(sp, cx, cy, r, col, a=0.85):
    sp.circle(cx, cy, r, fill=sp.rad(cx, cy, r, [(0, col, a), (0.45, col, a * 0.45), (1, col, 0)]), stroke=None)


def wheel(sp, cx, cy, r, rim=None, tyre=TYRE, spokes=5, tread=0, hub=None, burnt=False, sw=None):
    """A tyre with a rim and bolts; the bolt pattern shows the wheel turning."""
    sw = sw or W
    if burnt:
        tyre, rim = BURNT_DARK, rim and lighten(BURNT, 0.1) or BURNT_LIGHT
    rim = rim or PAL["metal"]
    sp.circle(cx, cy, r, fill=tyre, stroke=OUT, sw=sw)
    if tread and not burnt:
        n = tread
        for i in range(n):
            a = 2 * math.pi * i / n
            c, s = math.cos(a), math.sin(a)
            sp.line([(cx + c * r * 0.8, cy + s * r * 0.8), (cx + c * (r - 1), cy + s * (r - 1))], stroke=TYRE_LIGHT, sw=max(3, r * 0.14))
    sp.circle(cx, cy, r * 0.84, fill=None, stroke=TYRE_LIGHT, sw=max(2, r * 0.05))
    rr = r * 0.56
    sp.circle(cx, cy, rr, fill=bands(sp, cy - rr, cy + rr, [(0.35, lighten(rim, 0.35)), (0.7, rim), (1, lighten(rim, -0.25))]),
              stroke=OUT, sw=sw * 0.8)
    for i in range(spokes):
        a = 2 * math.pi * i / spokes - math.pi / 2
        sp.circle(cx + math.cos(a) * rr * 0.62, cy + math.sin(a) * rr * 0.62, max(2.2, rr * 0.13),
                  fill=lighten(rim, -0.45), stroke=None)
    sp.circle(cx, cy, rr * 0.3, fill=hub or lighten(rim, -0.3), stroke=OUT, sw=sw * 0.6)


def bolts(sp, pts, r=3.5, col=None):
    for x, y in pts:
        sp.circle(x, y, r, fill=col or PAL["metal_light"], stroke=OUT, sw=1.6)


def soot(sp, cx, cy, rx, ry, a=0.75):
    sp.ellipse(cx, cy, rx, ry, fill=sp.rad(cx, cy, max(rx, ry), [(0, SOOT, a), (0.6, SOOT, a * 0.5), (1, SOOT, 0)]), stroke=None)


def rust(sp, cx, cy, r, seed):
    import random
    rr = random.Random(seed)
    pts = []
    for k in range(9):
        a = 2 * math.pi * k / 9
        q = r * rr.uniform(0.6, 1.1)
        pts.append((cx + math.cos(a) * q * 1.4, cy + math.sin(a) * q))
    sp.path(smooth_path(pts, k=0.2), fill=RUST, stroke=None, extra='opacity="0.75"')


def dent(sp, x, y, s=1.0):
    """A jagged crumple line on a wreck."""
    sp.line([(x - 18 * s, y - 4 * s), (x - 8 * s, y + 5 * s), (x, y - 3 * s), (x + 9 * s, y + 6 * s), (x + 18 * s, y - 2 * s)],
            stroke=OUT, sw=2.5)


def poly_d(points):
    return "M" + " L".join("%s,%s" % (S.f(x), S.f(y)) for x, y in points) + " Z"


def rounded_poly(points, r):
    """Path of a polygon with rounded corners (radius r, or a list of radii)."""
    n = len(points)
    rs = r if isinstance(r, (list, tuple)) else [r] * n
    d = ""
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1) or 1, math.hypot(*v2) or 1
        q = min(rs[i], l1 / 2, l2 / 2)
        a = (p1[0] + v1[0] / l1 * q, p1[1] + v1[1] / l1 * q)
        b = (p1[0] + v2[0] / l2 * q, p1[1] + v2[1] / l2 * q)
        d += ("M" if i == 0 else " L") + "%s,%s Q%s,%s %s,%s" % (S.f(a[0]), S.f(a[1]), S.f(p1[0]), S.f(p1[1]), S.f(b[0]), S.f(b[1]))
    return d + " Z"


def track(sp, x0, x1, yt, yb, r, col=TYRE, burnt=False, links=True):
    """A tank or bulldozer track belt: a stadium from x0 to x1, top yt, bottom yb, end radius r."""
    if burnt:
        col = BURNT_DARK
    d = rounded_poly([(x0, yt), (x1, yt), (x1, yb), (x0, yb)], r)
    sp.path(d, fill=col, stroke=OUT, sw=W)
    if links:
        step = 22
        x = x0 + r * 0.6
        while x < x1 - r * 0.6:
            sp.line([(x, yt + 2), (x, yt + 9)], stroke=TYRE_LIGHT if not burnt else BURNT, sw=5)
            sp.line([(x, yb - 2), (x, yb - 9)], stroke=TYRE_LIGHT if not burnt else BURNT, sw=5)
            x += step
    inner = rounded_poly([(x0 + 12, yt + 12), (x1 - 12, yt + 12), (x1 - 12, yb - 12), (x0 + 12, yb - 12)], max(2, r - 12))
    sp.path(inner, fill=lighten(col, 0.12) if not burnt else BURNT, stroke=OUT, sw=2.5)


def hazard_stripes(sp, x0, y0, w, h, step=24, col=None, sw=3):
    """Yellow and black diagonal stripes filling a rectangle (a hard-stop gradient)."""
    col = col or PAL["ui_yellow"]
    n = int(math.ceil((w + h) / math.sqrt(2) / step)) + 1
    L = n * step
    stops = []
    for i in range(n):
        c = col if i % 2 == 0 else OUT
        stops += [(i / n, c), ((i + 1) / n, c)]
    g = sp.lin(x0, y0 + h, x0 + L / math.sqrt(2), y0 + h - L / math.sqrt(2), stops)
    sp.rect(x0, y0, w, h, fill=g, stroke=OUT, sw=sw)


def body_path(upper, radii, by, arches=()):
    """Outline of a vehicle body: `upper` runs from the front end of the sill (x, by)
    over the top to the rear end of the sill; corners are rounded by `radii`
    (one per inner point); the sill from the rear back to the front is cut by the
    wheel arches [(cx, cy, r), ...], which bulge up over each wheel."""
    pts = list(upper)
    rs = radii if isinstance(radii, (list, tuple)) else [radii] * len(pts)
    d = "M%s,%s" % (S.f(pts[0][0]), S.f(pts[0][1]))
    for i in range(1, len(pts) - 1):
        p0, p1, p2 = pts[i - 1], pts[i], pts[i + 1]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1) or 1, math.hypot(*v2) or 1
        q = min(rs[i - 1] if i - 1 < len(rs) else 0, l1 / 2, l2 / 2)
        a = (p1[0] + v1[0] / l1 * q, p1[1] + v1[1] / l1 * q)
        b = (p1[0] + v2[0] / l2 * q, p1[1] + v2[1] / l2 * q)
        d += " L%s,%s Q%s,%s %s,%s" % (S.f(a[0]), S.f(a[1]), S.f(p1[0]), S.f(p1[1]), S.f(b[0]), S.f(b[1]))
    d += " L%s,%s" % (S.f(pts[-1][0]), S.f(pts[-1][1]))
    xs = sorted(arches, key=lambda a: -a[0]) if pts[-1][0] > pts[0][0] else sorted(arches, key=lambda a: a[0])
    for cx, cy, r in xs:
        dy = by - cy
        hw = math.sqrt(max(1.0, r * r - dy * dy))
        big = 1 if dy > 0 else 0
        if pts[-1][0] > pts[0][0]:   # sill runs right to left
            d += " L%s,%s A%s,%s 0 %d 0 %s,%s" % (S.f(cx + hw), S.f(by), S.f(r), S.f(r), big, S.f(cx - hw), S.f(by))
        else:
            d += " L%s,%s A%s,%s 0 %d 1 %s,%s" % (S.f(cx - hw), S.f(by), S.f(r), S.f(r), big, S.f(cx + hw), S.f(by))
    return d + " Z"
