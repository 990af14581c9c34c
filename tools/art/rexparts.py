"""Shared drawing for the rex's body pieces (used for both sides)."""
import svglib as S
from svglib import OUT, PAL, smooth_path, capsule, lighten

RW = 6.0   # rex outline width: drawn at scale 2 (the rex object is scaled about 0.5)


def scaled(points, ax, ay, s):
    return [(ax + (x - ax) * s, ay + (y - ay) * s) for x, y in points]


def shaded_blob(sp, points, base, shade, anchor, s=0.86, light=None, lanchor=None, ls=0.6, k=0.2):
    """A body mass: shade colour under a lighter inner copy shrunk towards anchor,
    so the shade collects on the far side from the anchor (the belly side)."""
    sp.path(smooth_path(points, k=k), fill=shade, stroke=None)
    sp.path(smooth_path(scaled(points, anchor[0], anchor[1], s), k=k), fill=base, stroke=None)
    if light:
        la = lanchor or anchor
        sp.path(smooth_path(scaled(points, la[0], la[1], ls), k=k), fill=light, stroke=None, extra='opacity="0.55"')


def outline(sp, points, w=RW, k=0.2):
    sp.path(smooth_path(points, k=k), fill=None, stroke=OUT, sw=w)


def stripes(sp, segs, col, w=14):
    for a, b, c in segs:
        sp.path("M%s,%s Q%s,%s %s,%s" % (S.f(a[0]), S.f(a[1]), S.f(b[0]), S.f(b[1]), S.f(c[0]), S.f(c[1])),
                fill=None, stroke=col, sw=w)


def claw(sp, x, y, ang_deg, length, width, col=None, w=4):
    """A curved claw whose base centre is (x, y), pointing along ang_deg (screen angle, y down)."""
    import math
    a = math.radians(ang_deg)
    ux, uy = math.cos(a), math.sin(a)
    nx, ny = -uy, ux
    b1 = (x + nx * width / 2, y + ny * width / 2)
    b2 = (x - nx * width / 2, y - ny * width / 2)
    tip = (x + ux * length + nx * length * 0.35, y + uy * length + ny * length * 0.35)
    ctl = (x + ux * length * 0.7 - nx * width * 0.2, y + uy * length * 0.7 - ny * width * 0.2)
    d = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
        S.f(b1[0]), S.f(b1[1]), S.f(x + ux * length * 0.5 + nx * width * 0.6), S.f(y + uy * length * 0.5 + ny * width * 0.6),
        S.f(tip[0]), S.f(tip[1]), S.f(ctl[0]), S.f(ctl[1]), S.f(b2[0]), S.f(b2[1]))
    sp.path(d, fill=col or PAL["claw"], stroke=OUT, sw=w)
