"""Small helpers for writing sprite SVGs in the game's convention.

Shapes are written in "model" coordinates (SVG units, y down, 100 units =
1 world unit). On save the sprite's box is fitted to what actually draws
(rasterised through SDL2_image), the content is shifted so the viewBox starts
at 0 0, and the pivot (given in model coordinates) becomes the normalised
sidecar value with (0, 0) at the bottom left."""
import json
import math
import os

import sdlrender as R

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites"))

# ---- palette -------------------------------------------------------------
OUT = "#2b1d14"       # the one outline colour for everything
OUT_W = 3.0           # outline width for world-size art (people, props, UI scale 1)
WHITE = "#fff8ec"
SHADOW = "#000000"

PAL = {
    # rex
    "rex": "#7c8f34", "rex_dark": "#5e6d27", "rex_far": "#55622a", "rex_far_dark": "#434d20",
    "rex_light": "#9fb04a", "rex_belly": "#e2cf93", "rex_belly_dark": "#c2a96d",
    "rex_stripe": "#4d5a20", "tooth": "#fbf3dc", "claw": "#efe3c4",
    "mouth": "#7a2430", "mouth_dark": "#561722", "tongue": "#d2566a", "gum": "#b53e4e",
    "eye": "#ffcf33", "eye_dark": "#e0a21a",
    # skin
    "skin1": "#f6d2b0", "skin2": "#e4ad83", "skin3": "#bf8558", "skin4": "#8a5636", "skin5": "#5e3822",
    # hair
    "hair_black": "#2e2624", "hair_brown": "#6e4427", "hair_blond": "#e8bd52", "hair_red": "#b8532a",
    "hair_grey": "#b4b2ae", "hair_auburn": "#8c3a22",
    # cloth
    "red": "#dc4a3c", "blue": "#3d73c6", "green": "#4f9c48", "yellow": "#f2c23c", "purple": "#7e54aa",
    "orange": "#ec8a3a", "teal": "#2f9e9a", "white": "#f1efe8", "grey": "#8d939a", "dark": "#3b404c",
    "pink": "#ea84aa", "denim": "#4a639a", "khaki": "#b89e66", "brown": "#7d5438", "navy": "#2e4075",
    "sky": "#8fbbe6", "lime": "#a6cc44", "maroon": "#8e3040", "cream": "#efe1bb", "black": "#2f3036",
    "police": "#2c3e72", "police_light": "#9dbbe2", "gold": "#f3c53e",
    "metal": "#aab4bc", "metal_dark": "#6f7a84", "metal_light": "#d7dee3",
    # UI
    "ui_panel": "#2d3a5c", "ui_panel_dark": "#1f2842", "ui_cream": "#fff1d2", "ui_orange": "#ffa62b",
    "ui_orange_dark": "#e07b12", "ui_red": "#e8493b", "ui_green": "#5cc24a", "ui_blue": "#3a9fe3",
    "ui_yellow": "#ffd43b", "ui_purple": "#9a5ad6",
    # world
    "grass": "#6dbb3c", "grass_dark": "#4b9a2c", "grass_light": "#96d457", "dirt": "#8a5a34",
    "dirt_dark": "#6b4226", "dirt_light": "#a8744a", "stone": "#9a948a", "wood": "#b57a42",
    "wood_dark": "#8a5528", "wood_light": "#d49a5c",
}


def lighten(hexc, k):
    """Mixes a colour towards white (k > 0) or black (k < 0)."""
    r, g, b = (int(hexc[i:i + 2], 16) for i in (1, 3, 5))
    if k >= 0:
        r, g, b = (round(c + (255 - c) * k) for c in (r, g, b))
    else:
        r, g, b = (round(c * (1 + k)) for c in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)


def f(v):
    """Compact number formatting for path data."""
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def pts(points):
    return " ".join(f(x) + "," + f(y) for x, y in points)


def smooth_path(points, closed=True, k=0.2):
    """A Catmull-Rom style closed curve through the points, as path data."""
    n = len(points)
    if n < 3:
        return "M" + " L".join(f(x) + "," + f(y) for x, y in points)
    d = "M%s,%s" % (f(points[0][0]), f(points[0][1]))
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = points[(i - 1) % n] if (closed or i > 0) else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k)
        c2 = (p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k)
        d += " C%s,%s %s,%s %s,%s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return d + (" Z" if closed else "")


def capsule(x1, y1, x2, y2, r1, r2=None):
    """Path of a tapered capsule from (x1, y1) radius r1 to (x2, y2) radius r2."""
    if r2 is None:
        r2 = r1
    dx, dy = x2 - x1, y2 - y1
    L = math.hypot(dx, dy) or 1e-6
    ux, uy = dx / L, dy / L
    nx, ny = -uy, ux
    # tangent offset for unequal radii
    s = (r1 - r2) / L
    s = max(-0.99, min(0.99, s))
    c = math.sqrt(1 - s * s)
    ax, ay = nx * c - ux * s, ny * c - uy * s     # normal on side A
    bx, by = -nx * c - ux * s, -ny * c - uy * s   # side B
    p1 = (x1 + ax * r1, y1 + ay * r1)
    p2 = (x2 + ax * r2, y2 + ay * r2)
    p3 = (x2 + bx * r2, y2 + by * r2)
    p4 = (x1 + bx * r1, y1 + by * r1)
    le = 1 if s < 0 else 0
    ls = 1 if s > 0 else 0
    return ("M%s,%s L%s,%s A%s,%s 0 %d 0 %s,%s L%s,%s A%s,%s 0 %d 0 %s,%s Z" % (
        f(p1[0]), f(p1[1]), f(p2[0]), f(p2[1]), f(r2), f(r2), le, f(p3[0]), f(p3[1]),
        f(p4[0]), f(p4[1]), f(r1), f(r1), ls, f(p1[0]), f(p1[1])))


class Sprite:
    catalogue = []

    def __init__(self, name, desc, pivot=None, box=None, border=None, margin=1.5, sw=OUT_W):
        self.name, self.desc = name, desc
        self.pivot, self.box, self.border, self.margin = pivot, box, border, margin
        self.sw = sw
        self.defs, self.els = [], []
        self._gid = 0

    # -- elements -----------------------------------------------------------
    def raw(self, s):
        self.els.append(s)
        return self

    def _style(self, fill, stroke, sw, extra):
        a = ' fill="%s"' % (fill or "none")
        if stroke:
            a += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (
                stroke, f(self.sw if sw is None else sw))
        return a + ((" " + extra) if extra else "")

    def path(self, d, fill=None, stroke=OUT, sw=None, extra=""):
        return self.raw('<path d="%s"%s/>' % (d, self._style(fill, stroke, sw, extra)))

    def poly(self, points, fill=None, stroke=OUT, sw=None, extra=""):
        return self.raw('<polygon points="%s"%s/>' % (pts(points), self._style(fill, stroke, sw, extra)))

    def line(self, points, stroke=OUT, sw=None, extra=""):
        return self.raw('<polyline points="%s"%s/>' % (pts(points), self._style(None, stroke, sw, extra)))

    def circle(self, cx, cy, r, fill=None, stroke=OUT, sw=None, extra=""):
        return self.raw('<circle cx="%s" cy="%s" r="%s"%s/>' % (f(cx), f(cy), f(r), self._style(fill, stroke, sw, extra)))

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=OUT, sw=None, extra=""):
        return self.raw('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (
            f(cx), f(cy), f(rx), f(ry), self._style(fill, stroke, sw, extra)))

    def rect(self, x, y, w, h, rx=0, fill=None, stroke=OUT, sw=None, extra=""):
        r = (' rx="%s" ry="%s"' % (f(rx), f(rx))) if rx else ""
        return self.raw('<rect x="%s" y="%s" width="%s" height="%s"%s%s/>' % (
            f(x), f(y), f(w), f(h), r, self._style(fill, stroke, sw, extra)))

    def group(self, transform=None, opacity=None):
        a = ""
        if transform:
            a += ' transform="%s"' % transform
        if opacity is not None:
            a += ' opacity="%s"' % f(opacity)
        self.els.append("<g%s>" % a)
        return self

    def end(self):
        self.els.append("</g>")
        return self

    # -- gradients (always in user space: the only kind the game draws right)
    def lin(self, x1, y1, x2, y2, stops):
        self._gid += 1
        gid = "g%d" % self._gid
        st = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(o), c, (' stop-opacity="%s"' % f(a)) if a is not None else "") for o, c, a in _stops(stops))
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>' % (
            gid, f(x1), f(y1), f(x2), f(y2), st))
        return "url(#%s)" % gid

    def rad(self, cx, cy, r, stops, fx=None, fy=None):
        self._gid += 1
        gid = "g%d" % self._gid
        st = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(o), c, (' stop-opacity="%s"' % f(a)) if a is not None else "") for o, c, a in _stops(stops))
        foc = (' fx="%s" fy="%s"' % (f(fx), f(fy))) if fx is not None else ""
        self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>' % (
            gid, f(cx), f(cy), f(r), foc, st))
        return "url(#%s)" % gid

    # -- output -------------------------------------------------------------
    def _doc(self, box):
        x0, y0, x1, y1 = box
        w, h = x1 - x0, y1 - y0
        desc = self.desc.replace("--", "-").replace(">", "").replace("<", "")
        s = ['<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">' % (f(w), f(h), f(w), f(h)),
             "<!-- %s: %s -->" % (self.name, desc)]
        if self.defs:
            s.append("<defs>" + "".join(self.defs) + "</defs>")
        s.append('<g transform="translate(%s,%s)">' % (f(-x0), f(-y0)))
        s.extend(self.els)
        s.append("</g></svg>")
        return "\n".join(s) + "\n"

    def fit(self):
        if self.box is not None:
            return self.box
        big = (-3000, -3000, 3000, 3000)
        k = 0.2
        surf = R.render_svg_bytes(self._doc(big).encode(), 6000 * k, 6000 * k)
        bb = R.alpha_bbox(surf)
        R.free(surf)
        if bb is None:
            raise RuntimeError("sprite %s draws nothing" % self.name)
        cb = (big[0] + bb[0] / k - 10, big[1] + bb[1] / k - 10, big[0] + bb[2] / k + 10, big[1] + bb[3] / k + 10)
        k = 2.0
        surf = R.render_svg_bytes(self._doc(cb).encode(), (cb[2] - cb[0]) * k, (cb[3] - cb[1]) * k)
        bb = R.alpha_bbox(surf)
        R.free(surf)
        m = self.margin
        x0, y0 = math.floor(cb[0] + bb[0] / k - m), math.floor(cb[1] + bb[1] / k - m)
        x1, y1 = math.ceil(cb[0] + bb[2] / k + m), math.ceil(cb[1] + bb[3] / k + m)
        if self.pivot is not None:
            # keep the pivot inside the box so its normalised value stays in 0..1
            px, py = self.pivot
            x0, y0 = min(x0, math.floor(px - 1)), min(y0, math.floor(py - 1))
            x1, y1 = max(x1, math.ceil(px + 1)), max(y1, math.ceil(py + 1))
        return (x0, y0, x1, y1)

    def save(self):
        box = self.fit()
        path = os.path.join(ROOT, self.name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as fh:
            fh.write(self._doc(box))
        x0, y0, x1, y1 = box
        w, h = x1 - x0, y1 - y0
        side = {}
        piv = None
        if self.pivot is not None:
            px, py = self.pivot
            piv = [round((px - x0) / w, 4), round(1 - (py - y0) / h, 4)]
            side["pivot"] = piv
        if self.border is not None:
            side["border"] = list(self.border)
        jpath = path[:-4] + ".json"
        if side:
            with open(jpath, "w") as fh:
                json.dump(side, fh)
                fh.write("\n")
        elif os.path.exists(jpath):
            os.remove(jpath)
        Sprite.catalogue.append(dict(name=self.name, desc=self.desc, w=w / 100, h=h / 100, pivot=piv,
                                     border=self.border, box=box))
        return self


def _stops(stops):
    for s in stops:
        if len(s) == 2:
            yield s[0], s[1], None
        else:
            yield s
