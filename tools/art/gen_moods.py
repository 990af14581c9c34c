#!/usr/bin/env python3
"""Backgrounds and terrain for the later days, one folder per mood under
world/: a sky that fills the camera (pozadie), three parallax layers (far,
mid, near; slowest first) and the mood's terrain fill and edge strips.

Layers are 24 x 10 units and tile sideways (whatever crosses an edge is drawn
again one width over); fills are 4 x 4 and tile both ways; edges are 4 wide
with the pivot on the walking line at the left end, like world/edge_*."""
import math
import random

import svglib as S
from svglib import OUT, PAL, smooth_path, lighten
import vehlib as V
from vehlib import bands, glow, poly_d, rounded_poly, hazard_stripes

W = 4.0
LW, LH = 2400, 1000     # layer box
T = 400                 # fill tile


def rnd(seed):
    return random.Random(seed)


def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(round(x + (y - x) * t) for x, y in zip(ca, cb))


def periodic(terms, x):
    return sum(a * math.sin(2 * math.pi * k * x / LW + ph) for k, a, ph in terms)


def ridge(terms, base, step=30, bottom=LH):
    p = [(0, bottom)] + [(x, base - periodic(terms, x)) for x in range(0, LW + 1, step)] + [(LW, bottom)]
    return "M" + " L".join("%s,%s" % (S.f(x), S.f(y)) for x, y in p) + " Z"


def wrap(fn, x, *a, **k):
    """Draws an element at x and one layer width to each side, so the layer tiles."""
    for dx in (-LW, 0, LW):
        fn(x + dx, *a, **k)


def layer(mood, name, desc):
    return S.Sprite("world/%s/%s" % (mood, name), desc + ", tiles sideways", box=(0, 0, LW, LH), sw=W)


def sky(mood, name, desc, stops):
    sp = S.Sprite("world/%s/%s" % (mood, name), desc + "; fills the camera (pozadie)", box=(0, 0, LW, LH), sw=W)
    sp.rect(0, 0, LW, LH, fill=sp.lin(0, 0, 0, LH, stops), stroke=None)
    return sp


def clouds(sp, seed, n, col, y0=60, y1=420, s=(0.7, 1.3), op=None):
    q = rnd(seed)
    for i in range(n):
        cx, cy, k = q.uniform(100, LW - 100), q.uniform(y0, y1), q.uniform(*s)
        sp.group("translate(%s,%s) scale(%s)" % (S.f(cx), S.f(cy), S.f(k)), opacity=op)
        for (x, y, r) in ((-70, 10, 42), (-20, -18, 56), (40, -4, 48), (85, 14, 34)):
            sp.circle(x, y, r, fill=col, stroke=None)
        sp.rect(-110, 10, 225, 38, rx=19, fill=col, stroke=None)
        sp.end()


def stars(sp, seed, n, y1=700):
    q = rnd(seed)
    for i in range(n):
        x, y, r = q.uniform(0, LW), q.uniform(0, y1), q.uniform(1.5, 4)
        sp.circle(x, y, r, fill="#fff8e0", stroke=None, extra='opacity="%s"' % S.f(q.uniform(0.4, 1)))
    for i in range(6):
        x, y = q.uniform(100, LW - 100), q.uniform(40, y1 * 0.7)
        sp.path("M%s,%s l4,-12 l4,12 l12,4 l-12,4 l-4,12 l-4,-12 l-12,-4 Z" % (S.f(x - 4), S.f(y - 4)), fill="#fffbe8", stroke=None)


def moon(sp, x, y, r, col="#fff4c8"):
    glow(sp, x, y, r * 2.6, col, 0.35)
    sp.circle(x, y, r, fill=col, stroke=None)
    for dx, dy, rr in ((-0.3, -0.2, 0.18), (0.25, 0.15, 0.12), (0.05, 0.4, 0.1)):
        sp.circle(x + dx * r, y + dy * r, rr * r, fill=lighten(col, -0.1), stroke=None)


def buildings_row(sp, seed, base, hs, ws, cols, win=None, win_p=0.5, lit="#ffe9a8", roof_bits=0.4):
    q = rnd(seed)
    x = 0
    while x < LW:
        w = min(q.choice(ws), LW - x)
        h = q.choice(hs)
        c = q.choice(cols)
        sp.rect(x, base - h, w, h + 4, fill=c, stroke=None)
        if q.random() < roof_bits:
            sp.rect(x + w * q.uniform(0.2, 0.6), base - h - 40, 16, 40, fill=c, stroke=None)
        if win:
            for wy in range(int(base - h + 26), int(base) - 30, 56):
                for wx in range(int(x + 16), int(x + w - 26), 40):
                    if q.random() < win_p:
                        sp.rect(wx, wy, 18, 26, fill=lit if q.random() < 0.35 else win, stroke=None)
        x += w


def pine(sp, x, ground, h, col, trunk=None, snow=None, outline=False):
    st = OUT if outline else None
    if trunk:
        sp.rect(x - h * 0.04, ground - h * 0.16, h * 0.08, h * 0.16, fill=trunk, stroke=st, sw=3)
    for k in range(3):
        w = h * (0.42 - k * 0.1)
        top = ground - h * (0.55 + k * 0.2) - h * 0.25
        bot = ground - h * (0.12 + k * 0.24)
        sp.poly([(x, top), (x + w, bot), (x - w, bot)], fill=col, stroke=st, sw=3)
        if snow:
            sp.poly([(x, top), (x + w * 0.4, top + (bot - top) * 0.4), (x, top + (bot - top) * 0.3), (x - w * 0.4, top + (bot - top) * 0.4)],
                    fill=snow, stroke=None)


def round_tree(sp, x, ground, s, col, dark, trunk="#4a3a2a"):
    sp.rect(x - 10 * s, ground - 120 * s, 20 * s, 120 * s, fill=trunk, stroke=None)
    for bx, by, br in ((-50, -150, 60), (45, -160, 62), (0, -220, 76), (-20, -130, 50)):
        sp.circle(x + bx * s, ground + by * s, br * s, fill=dark, stroke=None)
    for bx, by, br in ((-50, -160, 50), (45, -170, 52), (0, -230, 64)):
        sp.circle(x + bx * s, ground + by * s, br * s, fill=col, stroke=None)


# ---- terrain helpers -------------------------------------------------------------
def fill_tile(mood, name, desc, base, spots=(), seed=1, extra=None):
    sp = S.Sprite("world/%s/%s" % (mood, name), desc + " (tiles in both directions)", box=(0, 0, T, T), sw=W)
    sp.rect(0, 0, T, T, fill=base, stroke=None)
    q = rnd(seed)
    for col, n, rmin, rmax in spots:
        for i in range(n):
            x, y, rr = q.uniform(0, T), q.uniform(0, T), q.uniform(rmin, rmax)
            for dx in (-T, 0, T):
                for dy in (-T, 0, T):
                    if -rr * 1.4 < x + dx < T + rr * 1.4 and -rr < y + dy < T + rr:
                        sp.ellipse(x + dx, y + dy, rr * 1.3, rr, fill=col, stroke=None)
    if extra:
        extra(sp)
    sp.save()


def edge(mood, name, desc, draw):
    sp = S.Sprite("world/%s/%s" % (mood, name), desc + " (tiles sideways; pivot on the walking line)", box=(0, -70, T, 60), pivot=(0, 0), sw=W)
    draw(sp)
    sp.save()


def surface(mood, name, desc, top, body, waves, seed, glowc=None):
    """A liquid surface strip (water, lava, sludge): the top 0.3 of a pool, tiling sideways;
    pivot on the surface line. The pool below uses the matching fill."""
    sp = S.Sprite("world/%s/%s" % (mood, name), desc + " (tiles sideways; pivot on the surface line)", box=(0, -30, T, 60), pivot=(0, 0), sw=W)
    sp.rect(0, 0, T, 60, fill=body, stroke=None)
    p = [(0, 60)] + [(x, -6 * math.sin(2 * math.pi * x / T * waves)) for x in range(0, T + 1, 10)] + [(T, 60)]
    sp.path(poly_d(p), fill=top, stroke=None)
    sp.path("M" + " L".join("%s,%s" % (S.f(x), S.f(-6 * math.sin(2 * math.pi * x / T * waves))) for x in range(0, T + 1, 10)),
            fill=None, stroke=OUT, sw=3)
    sp.path("M" + " L".join("%s,%s" % (S.f(x), S.f(10 - 4 * math.sin(2 * math.pi * x / T * waves + 1))) for x in range(0, T + 1, 10)),
            fill=None, stroke=lighten(top, 0.35), sw=4)
    q = rnd(seed)
    for k in range(6):
        x = q.uniform(20, T - 60)
        sp.line([(x, 24 + q.uniform(0, 20)), (x + q.uniform(20, 50), 24 + q.uniform(0, 20))], stroke=lighten(top, 0.3), sw=3, extra='opacity="0.6"')
    if glowc:
        for k in range(3):
            x = q.uniform(40, T - 40)
            sp.circle(x, q.uniform(14, 40), q.uniform(6, 10), fill=glowc, stroke=OUT, sw=2)
    sp.save()


def kerb_like(sp, top, face, lip, line=True):
    sp.rect(0, -14, T, 30, fill=top, stroke=None)
    sp.rect(0, 16, T, 24, fill=face, stroke=None)
    if line:
        sp.line([(0, -14), (T, -14)], stroke=OUT, sw=W)
    sp.line([(0, 16), (T, 16)], stroke=lip, sw=4)


# =====================================================================================
def army():
    m = "armada"
    for name, stops, desc, extra in (
            ("sky_dusk", [(0, "#2e2f5c"), (0.45, "#8a4a78"), (0.75, "#e07b5a"), (1, "#ffc28a")], "dusk over the army road (day 4)", "dusk"),
            ("sky_rain", [(0, "#59636e"), (0.6, "#8a939c"), (1, "#b8bec4")], "grey morning rain (day 7)", "rain"),
            ("sky_dust", [(0, "#9a7a50"), (0.5, "#c9a467"), (1, "#e8cf98")], "dust storm (day 16)", "dust"),
            ("sky_red_dawn", [(0, "#3a1e2e"), (0.4, "#8e3040"), (0.75, "#e8493b"), (1, "#ffb070")], "red dawn over the fortress (day 32)", "red")):
        sp = sky(m, name, desc, stops)
        if extra == "dusk":
            stars(sp, 3, 40, 300)
            clouds(sp, 4, 5, "#c06a7a", 200, 500, op=0.6)
        elif extra == "rain":
            clouds(sp, 5, 9, "#6a737c", 20, 380, (1.0, 1.8), op=0.8)
            q = rnd(6)
            for k in range(160):
                x, y = q.uniform(0, LW), q.uniform(0, LH)
                sp.line([(x, y), (x - 14, y + 46)], stroke="#dfe6ec", sw=2.5, extra='opacity="0.5"')
        elif extra == "dust":
            for k in range(6):
                y = 120 + k * 140
                sp.path("M0,%s Q600,%s 1200,%s T2400,%s L2400,%s Q1800,%s 1200,%s T0,%s Z" % (y, y - 60, y, y, y + 60, y + 120, y + 60, y + 60),
                        fill="#f0dcae", stroke=None, extra='opacity="0.25"')
            glow(sp, 1700, 250, 200, "#fff0c8", 0.5)
        else:
            glow(sp, 1400, 880, 420, "#ffd070", 0.55)
            clouds(sp, 7, 6, "#b8485a", 150, 520, (0.9, 1.6), op=0.7)
        sp.save()
    sp = layer(m, "far", "army: far ridge with radio masts and a radar dome (slowest parallax)")
    sp.path(ridge([(1, 50, 0.5), (3, 36, 1.1), (6, 14, 2.2)], 620), fill="#7d8a8e", stroke=None)
    for x in (400, 1500, 2100):
        def mast(x):
            sp.line([(x, 630), (x, 300)], stroke="#6a7679", sw=8)
            sp.line([(x - 40, 630), (x, 340), (x + 40, 630)], stroke="#6a7679", sw=4)
            sp.circle(x, 296, 8, fill="#ff6a5a", stroke=None)
        mast(x)
    sp.path("M940,610 A90,90 0 0 1 1120,610 Z", fill="#8d999c", stroke=None)
    sp.rect(1000, 600, 60, 60, fill="#6a7679", stroke=None)
    sp.save()
    sp = layer(m, "mid", "army: hangars, barracks and watchtowers")
    sp.path(ridge([(2, 16, 0.3), (5, 8, 1.0)], 860, step=40), fill="#5e6a5a", stroke=None)
    q = rnd(11)
    x = 60
    while x < LW - 200:
        w = q.choice([340, 420])
        sp.path("M%s,880 L%s,%s A%s,%s 0 0 1 %s,%s L%s,880 Z" % (x, x, 700, w / 2, 150, x + w, 700, x + w), fill="#6f7d6a", stroke=None)
        sp.rect(x + w * 0.3, 760, w * 0.4, 120, fill="#4f5a4c", stroke=None)
        for k in range(4):
            sp.line([(x + w * 0.3 + k * w * 0.1, 760), (x + w * 0.3 + k * w * 0.1, 880)], stroke="#5e6a5a", sw=4)
        x += w + q.choice([160, 240])
        if x < LW - 120:
            tx = x - 80
            sp.line([(tx - 40, 880), (tx - 26, 600)], stroke="#4f5a4c", sw=8)
            sp.line([(tx + 40, 880), (tx + 26, 600)], stroke="#4f5a4c", sw=8)
            sp.rect(tx - 50, 560, 100, 60, fill="#5e6a5a", stroke=None)
            sp.path("M%s,560 L%s,530 L%s,530 L%s,560 Z" % (tx - 60, tx - 40, tx + 40, tx + 60), fill="#4f5a4c", stroke=None)
    sp.save()
    sp = layer(m, "near", "army: sandbag walls, barbed wire and supply crates (near parallax)")
    sp.path(ridge([(4, 10, 0.7), (9, 5, 1.9)], 930, step=30), fill="#4f5540", stroke=None)
    q = rnd(12)
    for i in range(7):
        bx = i * LW / 7 + q.uniform(-40, 40)

        def bags(x):
            for row in range(3):
                for k in range(5 - row):
                    sp.ellipse(x + (k - (4 - row) / 2) * 56, 920 - row * 34, 32, 20, fill="#9a8a5a", stroke=OUT, sw=3)
        wrap(bags, bx)
    for x in range(0, LW + 1, 160):
        sp.line([(x, 940), (x, 800)], stroke="#3b3a30", sw=8)
    for y in (820, 860, 900):
        sp.path("M0,%s " % y + " ".join("Q%s,%s %s,%s" % (x + 40, y + 14, x + 80, y) for x in range(0, LW, 80)), fill=None, stroke="#3b3a30", sw=3)
    sp.save()

    def concrete(sp):
        for y in range(0, T, 100):
            for x in range(0, T, 200):
                off = 100 if (y // 100) % 2 else 0
                sp.rect((x + off) % T, y, 196, 96, fill="#a9a59c", stroke="#8d887e", sw=4)
                if off:
                    sp.rect((x + off) % T - T, y, 196, 96, fill="#a9a59c", stroke="#8d887e", sw=4)
    fill_tile(m, "ground_concrete", "concrete slab fill (army, docks, building sites)", "#9a958b", seed=13, extra=concrete)

    def asphalt_edge(sp):
        sp.rect(0, -14, T, 74, fill="#4a4c52", stroke=None)
        for x in range(0, T, 200):
            sp.rect(x + 40, 6, 110, 10, fill="#f2efe6", stroke=None)
        sp.rect(0, -14, T, 6, fill="#6a6c72", stroke=None)
        sp.line([(0, -14), (T, -14)], stroke=OUT, sw=W)
    edge(m, "edge_asphalt", "asphalt road with a dashed centre line", asphalt_edge)
    fill_tile(m, "ground_asphalt", "asphalt fill under roads", "#44464c", [("#3a3c42", 30, 3, 9), ("#55575e", 20, 2, 6)], 14)


def harbour():
    m = "pristav"
    for name, stops, desc in (
            ("sky_overcast", [(0, "#7d8a96"), (0.6, "#a9b4bc"), (1, "#d4d9dc")], "overcast afternoon (day 5)"),
            ("sky_fog", [(0, "#5b6670"), (0.5, "#8a949c"), (1, "#b9c0c4")], "fog over black water (day 11)"),
            ("sky_night", [(0, "#0f1630"), (0.6, "#1f2e55"), (1, "#34467a")], "night over the docks (days 6, 23 and other night days)")):
        sp = sky(m, name, desc, stops)
        if name == "sky_overcast":
            clouds(sp, 21, 10, "#c3cbd1", 20, 420, (1.0, 1.7))
        elif name == "sky_fog":
            for k in range(5):
                sp.rect(0, 300 + k * 130, LW, 90, fill="#c8ced2", stroke=None, extra='opacity="0.18"')
        else:
            stars(sp, 22, 120)
            moon(sp, 1850, 200, 70)
        sp.save()
    sp = layer(m, "far", "harbour: the sea horizon with ships and a lighthouse (slowest parallax)")
    sp.rect(0, 640, LW, 360, fill="#5f7f96", stroke=None)
    for k in range(6):
        sp.line([(k * 400 + 30, 680 + k * 20), (k * 400 + 200, 680 + k * 20)], stroke="#8aa6ba", sw=4, extra='opacity="0.6"')
    for x, s in ((300, 1.0), (1300, 0.7), (1900, 1.2)):
        sp.path("M%s,640 L%s,610 L%s,610 L%s,640 Z" % (x - 120 * s, x - 130 * s, x + 130 * s, x + 110 * s), fill="#4a5f70", stroke=None)
        sp.rect(x - 40 * s, 570 * 1, 80 * s, 40, fill="#4a5f70", stroke=None)
        sp.rect(x + 10 * s, 540, 16 * s, 30, fill="#4a5f70", stroke=None)
    sp.rect(2200, 420, 40, 220, fill="#d8d2c8", stroke=None)
    for y in (460, 540):
        sp.rect(2200, y, 40, 30, fill="#c24a3c", stroke=None)
    sp.rect(2192, 400, 56, 24, fill="#4a5f70", stroke=None)
    glow(sp, 2220, 400, 60, "#fff2a8", 0.6)
    sp.save()
    sp = layer(m, "mid", "harbour: dock cranes and warehouses")
    sp.rect(0, 820, LW, 180, fill="#5a646e", stroke=None)
    q = rnd(23)
    for i, x in enumerate((200, 900, 1650)):
        sp.rect(x - 200, 700, 400, 130, fill="#6a7480", stroke=None)
        sp.path("M%s,700 L%s,640 L%s,640 L%s,700 Z" % (x - 210, x - 180, x + 180, x + 210), fill="#5a646e", stroke=None)
        for k in range(5):
            sp.rect(x - 180 + k * 76, 740, 50, 60, fill="#8e98a2", stroke=None)
    for x in (560, 1300, 2050):
        def crane(x):
            sp.line([(x - 60, 830), (x - 40, 420)], stroke="#c2563c", sw=14)
            sp.line([(x + 60, 830), (x + 40, 420)], stroke="#c2563c", sw=14)
            for y in range(480, 820, 80):
                sp.line([(x - 50, y), (x + 50, y + 60)], stroke="#c2563c", sw=6)
            sp.rect(x - 70, 380, 140, 50, fill="#c2563c", stroke=None)
            sp.line([(x - 300, 400), (x + 180, 400)], stroke="#c2563c", sw=18)
            sp.line([(x - 220, 400), (x - 220, 600)], stroke="#3b404c", sw=3)
            sp.rect(x - 250, 600, 60, 30, fill="#3b404c", stroke=None)
        crane(x)
    sp.save()
    sp = layer(m, "near", "harbour: stacks of shipping containers (near parallax)")
    q = rnd(24)
    cols = ["#c24a3c", "#3d73c6", "#4f9c48", "#e0a21a", "#2f9e9a", "#8a5a3a"]
    x = 0
    while x < LW:
        n = q.choice([1, 2, 2, 3])
        w = 300
        for k in range(n):
            c = q.choice(cols)
            y0 = 1000 - (k + 1) * 110
            sp.rect(x + q.uniform(-10, 10), y0, w, 110, fill=c, stroke=OUT, sw=3)
            for j in range(1, 10):
                sp.line([(x + j * 30, y0 + 8), (x + j * 30, y0 + 102)], stroke=lighten(c, -0.2), sw=5)
        x += w + q.choice([0, 60, 140])
    sp.save()

    def planks(sp):
        for y in range(0, T, 50):
            sp.rect(0, y, T, 48, fill="#7d5438" if (y // 50) % 2 else "#8a5e3e", stroke=None)
            sp.line([(0, y + 48), (T, y + 48)], stroke="#5a3a24", sw=4)
            x = (y * 7) % 300
            sp.line([(x, y), (x, y + 48)], stroke="#5a3a24", sw=4)
            sp.circle(x + 10, y + 10, 3, fill="#3b404c", stroke=None)
            sp.circle(x - 10, y + 38, 3, fill="#3b404c", stroke=None)
    fill_tile(m, "ground_pier", "wooden pier planks fill", "#7d5438", seed=25, extra=planks)

    def dock(sp):
        sp.rect(0, -14, T, 40, fill="#a9a59c", stroke=None)
        sp.rect(0, 26, T, 34, fill="#7d766c", stroke=None)
        sp.line([(0, -14), (T, -14)], stroke=OUT, sw=W)
        for x in (100, 300):
            sp.circle(x, 30, 22, fill=V.TYRE, stroke=OUT, sw=4)
            sp.circle(x, 30, 10, fill=None, stroke=V.TYRE_LIGHT, sw=4)
        sp.rect(196, -30, 16, 16, rx=4, fill="#3b404c", stroke=OUT, sw=3)
    edge(m, "edge_dock", "quay edge with tyre fenders and a bollard", dock)
    surface(m, "voda", "harbour water surface (dark, for the water shark)", "#3f6f8e", "#2a4f6a", 3, 26)
    fill_tile(m, "voda_fill", "deep harbour water below the surface", "#2a4f6a", [("#24465e", 14, 10, 30)], 27)


def industry():
    m = "priemysel"
    for name, stops, desc in (
            ("sky_furnace", [(0, "#2a1a1e"), (0.5, "#6e2e24"), (0.85, "#d2602a"), (1, "#ffb050")], "furnace glow of the night shift (days 10, 29)"),
            ("sky_gas", [(0, "#101a2e"), (0.6, "#233552"), (1, "#3e4e66")], "night at the gas works (day 6)")):
        sp = sky(m, name, desc, stops)
        if name == "sky_gas":
            stars(sp, 31, 80, 500)
            moon(sp, 500, 180, 56)
        else:
            q = rnd(32)
            for k in range(40):
                sp.circle(q.uniform(0, LW), q.uniform(300, 1000), q.uniform(2, 5), fill="#ffd070", stroke=None,
                          extra='opacity="%s"' % S.f(q.uniform(0.3, 0.8)))
        sp.save()
    sp = layer(m, "far", "industry: chimneys with smoke plumes (slowest parallax)")
    sp.path(ridge([(2, 20, 0.4), (5, 10, 1.3)], 800), fill="#4a3e44", stroke=None)
    buildings_row(sp, 33, 810, [120, 180, 240], [200, 260, 320], ["#4a3e44", "#54464c"], win="#7a5a50", win_p=0.3, lit="#ffb050", roof_bits=0)
    q = rnd(34)
    for x in (200, 700, 1150, 1800, 2250):
        h = q.uniform(380, 520)
        sp.path("M%s,800 L%s,%s L%s,%s L%s,800 Z" % (x - 36, x - 24, 800 - h, x + 24, 800 - h, x + 36), fill="#3e3238", stroke=None)
        sp.rect(x - 28, 800 - h + 30, 56, 16, fill="#c24a3c", stroke=None)
        for k in range(5):
            sp.circle(x + k * 50 + q.uniform(-10, 10), 800 - h - 40 - k * 40, 40 + k * 14, fill="#8a7a78", stroke=None,
                      extra='opacity="%s"' % S.f(0.5 - k * 0.08))
    sp.save()
    sp = layer(m, "mid", "industry: gas holders, tanks and pipe racks")
    sp.rect(0, 880, LW, 120, fill="#3e4650", stroke=None)
    for x, r in ((350, 220), (1250, 260), (2000, 200)):
        def holder(x, r=r):
            sp.rect(x - r, 880 - r * 1.5, 2 * r, r * 1.5, fill="#6a7480", stroke=None)
            for k in range(6):
                xx = x - r + k * 2 * r / 5
                sp.line([(xx, 880), (xx, 880 - r * 1.6)], stroke="#4e5862", sw=10)
            for y in (880 - r * 0.5, 880 - r * 1.0, 880 - r * 1.5):
                sp.line([(x - r, y), (x + r, y)], stroke="#4e5862", sw=8)
            sp.ellipse(x, 880 - r * 1.5, r, r * 0.2, fill="#7e8894", stroke=None)
        wrap(holder, x)
    for y in (760, 800):
        sp.rect(0, y, LW, 16, fill="#8a5a3a", stroke=None)
    for x in range(0, LW, 200):
        sp.rect(x, 760, 12, 120, fill="#4e5862", stroke=None)
    sp.save()
    sp = layer(m, "near", "industry: pipe runs, valves and hazard posts (near parallax)")
    for y, c, h in ((880, "#7d8a96", 40), (940, "#b5533c", 30)):
        sp.rect(0, y, LW, h, fill=c, stroke=OUT, sw=3)
        sp.rect(0, y + 4, LW, h * 0.25, fill=lighten(c, 0.3), stroke=None)
    for x in range(100, LW, 300):
        sp.rect(x - 14, 870, 28, 80, rx=4, fill="#4e5862", stroke=OUT, sw=3)
        sp.circle(x, 860, 24, fill=None, stroke=OUT, sw=10)
        sp.circle(x, 860, 24, fill=None, stroke="#c24a3c", sw=6)
    for x in range(250, LW, 600):
        hazard_stripes(sp, x, 820, 30, 180, step=20)
    sp.save()

    def grating(sp):
        for x in range(0, T, 40):
            sp.line([(x, 0), (x, T)], stroke="#2b333c", sw=8)
        for y in range(0, T, 40):
            sp.line([(0, y), (T, y)], stroke="#56616c", sw=5)
    fill_tile(m, "ground_steel", "steel grating floor fill (factories, steelworks)", "#3e4650", seed=35, extra=grating)

    def steel_edge(sp):
        sp.rect(0, -14, T, 34, fill="#7d8a96", stroke=None)
        for x in range(0, T, 50):
            sp.circle(x + 25, 2, 4, fill="#4e5862", stroke=None)
        hazard_stripes(sp, 0, 20, T, 16, step=16, sw=0.1)
        sp.line([(0, -14), (T, -14)], stroke=OUT, sw=W)
    edge(m, "edge_steel", "riveted steel floor edge with a hazard band", steel_edge)
    surface(m, "kal", "sludge pool surface (slows the rex)", "#6b6a2c", "#4a4a20", 2, 36, glowc="#8a8a3a")


def drains():
    m = "kanal"
    sp = sky(m, "sky_tunnel", "dark dripping tunnel (days 8, 18)", [(0, "#141a20"), (0.6, "#1e2830"), (1, "#2a363e")])
    q = rnd(41)
    for k in range(40):
        x, y = q.uniform(0, LW), q.uniform(0, LH)
        sp.line([(x, y), (x, y + 30)], stroke="#5a7a8a", sw=2, extra='opacity="0.5"')
    sp.save()
    sp = layer(m, "far", "storm drain: brick arches fading into the dark (slowest parallax)")
    for x in range(0, LW + 1, 400):
        def arch(x):
            sp.path("M%s,1000 L%s,500 A200,200 0 0 1 %s,500 L%s,1000 Z" % (x - 200, x - 200, x + 200, x + 200), fill="#2e3a40", stroke=None)
            sp.path("M%s,1000 L%s,560 A150,150 0 0 1 %s,560 L%s,1000 Z" % (x - 150, x - 150, x + 150, x + 150), fill="#151c22", stroke=None)
        arch(x)
    sp.save()
    sp = layer(m, "mid", "storm drain: big pipes and gratings on the wall")
    for x in (300, 1100, 1900):
        sp.circle(x, 600, 160, fill="#4a5a60", stroke=None)
        sp.circle(x, 600, 120, fill="#1a2228", stroke=None)
        for k in range(6):
            sp.line([(x - 110 + k * 44, 500), (x - 110 + k * 44, 700)], stroke="#4a5a60", sw=8)
        sp.path("M%s,720 Q%s,850 %s,1000" % (x - 20, x, x + 10), fill=None, stroke="#5a8a9a", sw=14, extra='opacity="0.6"')
    sp.rect(0, 300, LW, 30, fill="#4a5a60", stroke=None)
    sp.save()
    sp = layer(m, "near", "storm drain: slimy pillars (near parallax)")
    for x in range(200, LW, 700):
        sp.rect(x - 60, 0, 120, LH, fill="#2e3a40", stroke=OUT, sw=3)
        sp.rect(x - 60, 860, 120, 140, fill="#3e5a4a", stroke=None)
        for y in range(40, 860, 60):
            sp.line([(x - 60, y), (x + 60, y)], stroke="#26323a", sw=3)
    sp.save()

    def bricks(sp):
        for row, y in enumerate(range(0, T, 40)):
            off = 40 if row % 2 else 0
            for x in range(-80, T + 80, 80):
                sp.rect(x + off + 3, y + 3, 74, 34, rx=4, fill="#5a5048" if (row + x // 80) % 3 else "#4e463f", stroke=None)
    fill_tile(m, "ground_bricks", "old sewer brick fill", "#3a332e", seed=42, extra=bricks)

    def ledge(sp):
        sp.rect(0, -14, T, 36, fill="#6a706c", stroke=None)
        sp.rect(0, 22, T, 20, fill="#3e5a4a", stroke=None)
        for x in range(20, T, 70):
            sp.path("M%s,22 q6,18 0,30 q-6,-12 0,-30" % x, fill="#4e7a5a", stroke=None)
        sp.line([(0, -14), (T, -14)], stroke=OUT, sw=W)
    edge(m, "edge_sewer", "wet concrete ledge with slime", ledge)
    surface(m, "voda_kanal", "murky drain water surface", "#4a6a5a", "#2e4a40", 2, 43)

    # the subway platform and tracks
    sp = layer(m, "metro_far", "subway: tiled platform wall with posters and lamps (slowest parallax)")
    sp.rect(0, 300, LW, 700, fill="#c9d0c4", stroke=None)
    for y in range(300, 1000, 40):
        sp.line([(0, y), (LW, y)], stroke="#aab2a6", sw=3)
    for x in range(0, LW, 40):
        sp.line([(x, 300), (x, 1000)], stroke="#aab2a6", sw=3)
    sp.rect(0, 560, LW, 40, fill="#3a78c9", stroke=None)
    q = rnd(44)
    for x in (200, 800, 1400, 2000):
        sp.rect(x, 380, 240, 160, fill=q.choice(["#e8493b", "#ffd43b", "#5cc24a"]), stroke="#3b404c", sw=10)
        sp.circle(x + 120, 460, 40, fill="#ffffff", stroke=None, extra='opacity="0.7"')
    for x in range(100, LW, 400):
        sp.rect(x - 60, 300, 120, 16, fill="#fff8d8", stroke=None)
        glow(sp, x, 320, 80, "#fff2b0", 0.4)
    sp.save()

    def rails(sp):
        sp.rect(0, -14, T, 74, fill="#5a4e44", stroke=None)
        for x in range(0, T, 50):
            sp.rect(x + 6, 4, 38, 14, rx=3, fill="#6b4a2c", stroke=None)
        sp.rect(0, -14, T, 12, fill="#aab4bc", stroke=None)
        sp.line([(0, -14), (T, -14)], stroke=OUT, sw=W)
        sp.line([(0, -2), (T, -2)], stroke="#6f7a84", sw=4)
    edge(m, "edge_kolaj", "railway track: rail on sleepers (subway, freight yard)", rails)


def desert():
    m = "pust"
    for name, stops, desc in (("sky_desert", [(0, "#3f9be0"), (0.6, "#a6d8f0"), (1, "#fff0c8")], "desert noon heat (day 12)"),
                              ("sky_sunset", [(0, "#3a2e6a"), (0.4, "#c2567a"), (0.7, "#ff8a4a"), (1, "#ffd080")], "sunset over the dunes (day 17)")):
        sp = sky(m, name, desc, stops)
        if name == "sky_desert":
            glow(sp, 1800, 200, 160, "#ffffff", 0.7)
            sp.circle(1800, 200, 70, fill="#fffbe8", stroke=None)
        else:
            glow(sp, 1200, 820, 300, "#ffe070", 0.6)
            sp.circle(1200, 820, 110, fill="#ffd060", stroke=None)
            for k in range(4):
                sp.rect(900, 700 + k * 40, 600, 8, fill="#ff9a5a", stroke=None, extra='opacity="0.5"')
        sp.save()
    sp = layer(m, "far", "desert: flat-topped mesas in the haze (slowest parallax)")
    for x, w, h in ((300, 500, 300), (1100, 380, 220), (1800, 600, 340)):
        def mesa(x, w=w, h=h):
            sp.path("M%s,1000 L%s,%s L%s,%s L%s,%s L%s,1000 Z" % (x - w / 2 - 60, x - w / 2, 1000 - h, x - w / 2 + 40, 1000 - h - 20, x + w / 2,
                                                                  1000 - h - 10, x + w / 2 + 80), fill="#d8a878", stroke=None)
            sp.path("M%s,%s L%s,%s" % (x - w / 2 + 10, 1000 - h + 40, x + w / 2 + 10, 1000 - h + 40), fill=None, stroke="#c8966a", sw=10)
        wrap(mesa, x)
    sp.save()
    sp = layer(m, "mid", "desert: dunes and a ruined village")
    sp.path(ridge([(1, 40, 0.2), (2, 30, 1.4), (4, 14, 0.9)], 800), fill="#e0b877", stroke=None)
    q = rnd(51)
    for x in (400, 1300, 2000):
        def ruin(x):
            sp.path("M%s,800 L%s,620 L%s,640 L%s,600 L%s,660 L%s,800 Z" % (x - 120, x - 110, x - 40, x + 20, x + 110, x + 120), fill="#c89a68",
                    stroke=None)
            sp.rect(x - 60, 700, 40, 50, fill="#8a6a48", stroke=None)
            sp.rect(x + 30, 680, 30, 40, fill="#8a6a48", stroke=None)
        wrap(ruin, x)
    sp.save()
    sp = layer(m, "near", "desert: cacti and rocks (near parallax)")
    sp.path(ridge([(3, 14, 0.3), (7, 6, 1.1)], 940), fill="#d0a264", stroke=None)
    for x in range(150, LW, 420):
        def cactus(x):
            sp.rect(x - 18, 780, 36, 180, rx=18, fill="#5a8a3a", stroke=OUT, sw=3)
            sp.path("M%s,880 L%s,880 L%s,820" % (x - 18, x - 60, x - 60), fill=None, stroke=OUT, sw=26)
            sp.path("M%s,880 L%s,880 L%s,820" % (x - 18, x - 60, x - 60), fill=None, stroke="#5a8a3a", sw=20)
            sp.path("M%s,850 L%s,850 L%s,800" % (x + 18, x + 56, x + 56), fill=None, stroke=OUT, sw=24)
            sp.path("M%s,850 L%s,850 L%s,800" % (x + 18, x + 56, x + 56), fill=None, stroke="#5a8a3a", sw=18)
        cactus(x)
        sp.ellipse(x + 200, 950, 60, 26, fill="#b08a5a", stroke=OUT, sw=3)
    sp.save()
    fill_tile(m, "ground_sand", "desert sand fill", "#e0b877", [("#d0a264", 20, 8, 22), ("#eccb8e", 16, 5, 14)], 52)

    def sand(sp):
        sp.rect(0, -6, T, 66, fill="#d0a264", stroke=None)
        p = [(0, 30)] + [(x, -10 - 8 * math.sin(2 * math.pi * x / T * 2)) for x in range(0, T + 1, 10)] + [(T, 30)]
        sp.path(poly_d(p), fill="#eccb8e", stroke=None)
        sp.path("M" + " L".join("%s,%s" % (S.f(x), S.f(-10 - 8 * math.sin(2 * math.pi * x / T * 2))) for x in range(0, T + 1, 10)), fill=None,
                stroke=OUT, sw=W)
        q = rnd(53)
        for k in range(8):
            sp.circle(q.uniform(10, T - 10), q.uniform(10, 50), q.uniform(3, 7), fill="#b08a5a", stroke=None)
    edge(m, "edge_sand", "soft sand top with ripples", sand)

    def gravel(sp):
        sp.rect(0, -14, T, 74, fill="#9a8a74", stroke=None)
        q = rnd(54)
        for k in range(40):
            sp.ellipse(q.uniform(0, T), q.uniform(-12, 56), q.uniform(6, 14), q.uniform(4, 9), fill=q.choice(["#b5a58e", "#7d6e5c", "#a89a84"]),
                       stroke=None)
        sp.line([(0, -14), (T, -14)], stroke=OUT, sw=W)
    edge(m, "edge_gravel", "gravel top (quarry haul road, building site)", gravel)


def cave():
    m = "jaskyna"
    sp = sky(m, "sky_lava", "lava cave darkness lit red from below (day 13)", [(0, "#120a0e"), (0.55, "#3a1414"), (1, "#a2341e")])
    q = rnd(61)
    for k in range(30):
        sp.circle(q.uniform(0, LW), q.uniform(400, 1000), q.uniform(2, 5), fill="#ffb050", stroke=None, extra='opacity="%s"' % S.f(q.uniform(0.3, 0.9)))
    sp.save()
    sp = layer(m, "far", "lava cave: stalactites and the far cave wall (slowest parallax)")
    p = [(0, 0)] + [(x, 160 + 60 * math.sin(x / 130) + (140 if (x // 60) % 5 == 0 else 0)) for x in range(0, LW + 1, 60)] + [(LW, 0)]
    sp.path(poly_d(p), fill="#2a1a1c", stroke=None)
    sp.path(ridge([(2, 60, 0.3), (5, 30, 1.0)], 760), fill="#3a2224", stroke=None)
    sp.save()
    sp = layer(m, "mid", "lava cave: the buried temple's pillars and a carved face")
    sp.path(ridge([(3, 20, 0.5)], 880), fill="#4a2a26", stroke=None)
    for x in (200, 600, 1000, 1700, 2100):
        def pillar(x):
            sp.rect(x - 50, 480, 100, 420, fill="#6a4a3a", stroke=None)
            sp.rect(x - 70, 450, 140, 40, fill="#7a5a48", stroke=None)
            sp.rect(x - 70, 880, 140, 30, fill="#7a5a48", stroke=None)
            for k in range(3):
                sp.line([(x - 30 + k * 30, 500), (x - 30 + k * 30, 870)], stroke="#5a3a2c", sw=6)
        wrap(pillar, x)
    sp.path("M1300,900 L1300,560 Q1350,480 1420,480 Q1490,480 1540,560 L1540,900 Z", fill="#6a4a3a", stroke=None)
    for x in (1370, 1470):
        sp.ellipse(x, 620, 24, 18, fill="#ff8a1f", stroke=None)
        glow(sp, x, 620, 50, "#ffb050", 0.5)
    sp.path("M1360,720 Q1420,760 1480,720 L1470,760 Q1420,790 1370,760 Z", fill="#3a2220", stroke=None)
    sp.save()
    sp = layer(m, "near", "lava cave: jagged rocks glowing at their feet (near parallax)")
    q = rnd(62)
    for i in range(9):
        x = i * LW / 9 + q.uniform(-40, 40)

        def rock(x):
            h = 200 + (x * 13) % 120
            sp.path("M%s,1000 L%s,%s L%s,%s L%s,%s L%s,1000 Z" % (x - 110, x - 60, 1000 - h, x, 1000 - h - 60, x + 50, 1000 - h + 20, x + 120),
                    fill="#2a1a1c", stroke=OUT, sw=3)
        wrap(rock, x)
    sp.rect(0, 960, LW, 40, fill=sp.lin(0, 960, 0, 1000, [(0, "#ff8a1f", 0), (1, "#ff8a1f", 0.7)]), stroke=None)
    sp.save()
    fill_tile(m, "ground_rock", "dark volcanic rock fill", "#4a3430", [("#3a2624", 20, 10, 28), ("#5e4640", 14, 6, 16)], 63)

    def rock_edge(sp):
        sp.rect(0, -10, T, 70, fill="#4a3430", stroke=None)
        p = [(0, 20)] + [(x, -14 - (8 if (x // 40) % 2 else 0)) for x in range(0, T + 1, 20)] + [(T, 20)]
        sp.path(poly_d(p), fill="#6a4a40", stroke=None)
        sp.path("M" + " L".join("%s,%s" % (x, -14 - (8 if (x // 40) % 2 else 0)) for x in range(0, T + 1, 20)), fill=None, stroke=OUT, sw=W)
        for x in range(20, T, 80):
            sp.line([(x, 4), (x + 24, 24)], stroke="#3a2624", sw=4)
    edge(m, "edge_rock", "rough rock top (caves, gorges)", rock_edge)
    surface(m, "lava", "lava pool surface (kills people, burns the rex)", "#ff8a1f", "#d2401e", 2, 64, glowc="#ffd23f")
    fill_tile(m, "lava_fill", "molten lava below the surface", "#d2401e", [("#ff6a1f", 14, 10, 30), ("#a82a14", 10, 8, 20)], 65)


def farm_city_site():
    # farm (day 14)
    m = "farma"
    sp = layer(m, "far", "farm: rolling fields and a windmill (slowest parallax; use world/sky_noon)")
    sp.path(ridge([(1, 40, 0.2), (3, 24, 1.0)], 700), fill="#a8c878", stroke=None)
    sp.path(ridge([(2, 30, 0.8), (4, 16, 0.3)], 800), fill="#c8b060", stroke=None)
    for k in range(8):
        sp.path("M0,%s Q1200,%s 2400,%s" % (820 + k * 24, 800 + k * 24, 820 + k * 24), fill=None, stroke="#b09a50", sw=4, extra='opacity="0.6"')
    x = 1700
    sp.path("M%s,720 L%s,480 L%s,480 L%s,720 Z" % (x - 50, x - 24, x + 24, x + 50), fill="#e8e0d0", stroke=None)
    for a in (20, 110, 200, 290):
        sp.path("M%s,480 L%s,%s" % (x, x + 180 * math.cos(math.radians(a)), 480 + 180 * math.sin(math.radians(a))), fill=None, stroke="#c8beb0", sw=12)
    sp.circle(x, 480, 14, fill="#a89a8a", stroke=None)
    sp.save()
    sp = layer(m, "mid", "farm: red barns, a silo and the airfield's hangar")
    sp.rect(0, 880, LW, 120, fill="#7ab048", stroke=None)
    for x in (300, 1400):
        def barn(x):
            sp.path("M%s,880 L%s,700 L%s,620 L%s,700 L%s,880 Z" % (x - 160, x - 160, x, x + 160, x + 160), fill="#b8483a", stroke=None)
            sp.path("M%s,880 L%s,760 L%s,760 L%s,880" % (x - 60, x - 60, x + 60, x + 60), fill="#f1efe8", stroke=None)
            sp.path("M%s,880 L%s,760 M%s,760 L%s,880" % (x - 60, x + 60, x - 60, x + 60), fill=None, stroke="#b8483a", sw=8)
            sp.rect(x + 180, 620, 80, 260, fill="#c9d0d6", stroke=None)
            sp.path("M%s,620 A40,40 0 0 1 %s,620 Z" % (x + 180, x + 260), fill="#aab4bc", stroke=None)
        wrap(barn, x)
    sp.path("M1900,880 L1900,720 A260,120 0 0 1 2400,720 L2400,880 Z", fill="#8d939a", stroke=None)
    sp.save()
    sp = layer(m, "near", "farm: corn rows, hay bales and a wooden fence (near parallax)")
    q = rnd(71)
    for x in range(0, LW, 24):
        h = q.uniform(120, 170)
        sp.line([(x, 1000), (x + q.uniform(-6, 6), 1000 - h)], stroke="#7a9a3a", sw=8)
        sp.ellipse(x, 1000 - h * 0.7, 6, 18, fill="#e8c860", stroke=None)
    for x in range(0, LW + 1, 200):
        sp.rect(x - 8, 860, 16, 140, fill="#8a5528", stroke=None)
    for y in (880, 930):
        sp.rect(0, y, LW, 14, fill="#a8744a", stroke=None)
    for x in (500, 1500):
        sp.ellipse(x, 950, 80, 50, fill="#e8c860", stroke=OUT, sw=3)
        sp.ellipse(x - 50, 950, 30, 46, fill="#d8b050", stroke=OUT, sw=3)
    sp.save()

    # city (days 9, 15, 30)
    m = "mesto"
    sp = layer(m, "mid", "city: a highway overpass on pillars with traffic signs (mid parallax; world/city_skyline behind)")
    sp.rect(0, 560, LW, 60, fill="#8d939a", stroke=None)
    sp.rect(0, 540, LW, 24, fill="#aab4bc", stroke=None)
    for x in range(0, LW, 40):
        sp.rect(x, 520, 6, 24, fill="#8d939a", stroke=None)
    sp.rect(0, 516, LW, 8, fill="#8d939a", stroke=None)
    for x in range(200, LW, 600):
        sp.rect(x - 40, 620, 80, 380, fill="#7d838a", stroke=None)
        sp.rect(x + 180, 420, 220, 90, fill="#3a8a4a", stroke=None)
        sp.rect(x + 196, 436, 188, 58, fill=None, stroke="#f1efe8", sw=5)
        sp.line([(x + 290, 510), (x + 290, 560)], stroke="#7d838a", sw=10)
    sp.save()
    sp = layer(m, "near", "city: shop fronts with awnings and lit windows (near parallax)")
    q = rnd(72)
    x = 0
    while x < LW:
        w = q.choice([300, 360, 420])
        c = q.choice(["#d8a878", "#a8b8c8", "#c88a7a", "#b8c8a0"])
        sp.rect(x, 560, w, 440, fill=c, stroke=OUT, sw=3)
        sp.rect(x + 30, 800, w - 60, 200, fill="#9fd0f0", stroke=OUT, sw=3)
        aw = q.choice(["#e8493b", "#3a9fe3", "#5cc24a", "#ffd43b"])
        for k in range(int(w / 40)):
            sp.path("M%s,760 L%s,760 L%s,800 Q%s,812 %s,800 Z" % (x + k * 40, x + k * 40 + 40, x + k * 40 + 40, x + k * 40 + 20, x + k * 40),
                    fill=aw if k % 2 == 0 else "#f1efe8", stroke=OUT, sw=2)
        for wy in (600, 680):
            for wx in range(int(x + 30), int(x + w - 60), 90):
                sp.rect(wx, wy, 50, 54, fill="#ffe9a8" if q.random() < 0.5 else "#6a8aa8", stroke=OUT, sw=2.5)
        x += w
    sp.save()

    def road(sp):
        sp.rect(0, -14, T, 74, fill="#4a4c52", stroke=None)
        sp.rect(0, -14, T, 18, fill="#c9c4ba", stroke=None)
        sp.line([(0, 4), (T, 4)], stroke="#8e8a80", sw=4)
        for x in range(0, T, 200):
            sp.rect(x + 40, 28, 110, 8, fill="#f2efe6", stroke=None)
        sp.line([(0, -14), (T, -14)], stroke=OUT, sw=W)
    edge(m, "edge_road", "kerb and road with lane markings (highway, downtown)", road)

    # construction site (day 19)
    m = "stavenisko"
    sp = sky(m, "sky_morning", "bright morning (day 19, day 21)", [(0, "#6ab4ec"), (0.6, "#b8e0f8"), (1, "#fff4dc")])
    clouds(sp, 81, 6, "#ffffff", 60, 380)
    sp.save()
    sp = layer(m, "far", "building site: tower cranes over half-built towers (slowest parallax)")
    buildings_row(sp, 82, 1000, [300, 420, 520], [220, 300], ["#a8b4c0", "#98a6b2"], win="#c8d4de", win_p=0.6, lit="#d8e4ee", roof_bits=0)
    for x in (500, 1600):
        sp.rect(x - 16, 200, 32, 800, fill="#e0b040", stroke=None)
        sp.rect(x - 300, 200, 800, 20, fill="#e0b040", stroke=None)
        sp.line([(x - 200, 220), (x - 200, 480)], stroke="#6a7480", sw=3)
        sp.rect(x - 300, 220, 90, 60, fill="#9a948a", stroke=None)
    sp.save()
    sp = layer(m, "mid", "building site: scaffolding and a concrete frame")
    for x in (200, 1300):
        def frame(x):
            for k in range(4):
                sp.rect(x + k * 150, 400, 20, 600, fill="#b8b2a8", stroke=None)
            for y in (400, 560, 720, 880):
                sp.rect(x, y, 470, 24, fill="#b8b2a8", stroke=None)
            for y in range(420, 1000, 80):
                sp.line([(x - 60, y), (x + 530, y)], stroke="#c2563c", sw=5)
            for xx in range(int(x - 60), int(x + 540), 120):
                sp.line([(xx, 420), (xx, 1000)], stroke="#c2563c", sw=5)
        wrap(frame, x)
    sp.save()
    sp = layer(m, "near", "building site: site fence panels and rubble mounds (near parallax)")
    for x in range(0, LW, 300):
        sp.rect(x, 780, 290, 200, fill="#e8e2d6", stroke=OUT, sw=3)
        sp.rect(x, 940, 290, 40, fill="#c2563c", stroke=None)
        sp.rect(x + 20, 800, 250, 120, fill="#cfc8b8", stroke=None)
    for x in (400, 1400, 2100):
        sp.path(smooth_path([(x - 200, 1000), (x - 120, 930), (x, 900), (x + 140, 940), (x + 220, 1000)], k=0.2), fill="#9a8a74", stroke=OUT, sw=3)
    sp.save()
    fill_tile(m, "ground_gravel", "packed gravel and mud fill", "#8a7a64", [("#7a6a54", 30, 4, 12), ("#a89a84", 24, 3, 8)], 83)


def towers_mountains():
    # office tower (day 20)
    m = "kancelaria"
    sp = layer(m, "far", "office tower at night: the city through tall windows (use behind the office floors)")
    sp.rect(0, 0, LW, LH, fill="#1a2440", stroke=None)
    buildings_row(sp, 91, 1000, [400, 600, 800], [160, 220, 260], ["#2a3654", "#323e5e"], win="#46567a", win_p=0.5, lit="#ffe9a8", roof_bits=0.3)
    for x in range(0, LW + 1, 300):
        sp.rect(x - 20, 0, 40, LH, fill="#3b404c", stroke=OUT, sw=3)
    sp.rect(0, 0, LW, 60, fill="#3b404c", stroke=OUT, sw=3)
    sp.save()

    def office_wall(sp):
        sp.rect(0, 0, T, T, fill="#d8d2c4", stroke=None)
        for x in range(0, T, 100):
            sp.rect(x + 4, 0, 92, T, fill="#e2dccf", stroke=None)
        sp.rect(0, 300, T, 20, fill="#b8ae9c", stroke=None)
        sp.rect(0, 320, T, 80, fill="#c8bfae", stroke=None)
    fill_tile(m, "ground_wall", "office wall panels fill (the floors' walls)", "#d8d2c4", seed=92, extra=office_wall)

    def floor(sp):
        sp.rect(0, -14, T, 26, fill="#4a5a7a", stroke=None)
        sp.rect(0, 12, T, 48, fill="#8d939a", stroke=None)
        for x in range(0, T, 100):
            sp.line([(x, 12), (x, 60)], stroke="#6f7a84", sw=3)
        sp.line([(0, -14), (T, -14)], stroke=OUT, sw=W)
        sp.line([(0, 12), (T, 12)], stroke=OUT, sw=3)
    edge(m, "edge_floor", "office floor: carpet on a concrete slab", floor)

    # mountains and ski resort (days 21, 24)
    m = "hory"
    sp = sky(m, "sky_cold", "cold clear morning in the mountains (day 21)", [(0, "#4a8ad8"), (0.6, "#a8d4f4"), (1, "#eaf6ff")])
    clouds(sp, 101, 4, "#ffffff", 60, 300, (0.6, 1.0))
    sp.save()
    sp = sky(m, "sky_snow", "falling snow over the ski resort (day 24)", [(0, "#8aa0b8"), (0.6, "#c4d2e0"), (1, "#eef4fa")])
    q = rnd(102)
    for k in range(220):
        sp.circle(q.uniform(0, LW), q.uniform(0, LH), q.uniform(3, 8), fill="#ffffff", stroke=None, extra='opacity="%s"' % S.f(q.uniform(0.5, 0.95)))
    sp.save()
    sp = layer(m, "far", "mountains: snowy peaks (slowest parallax)")
    p = []
    q = rnd(103)
    peaks = [(0, 700), (250, 380), (520, 620), (800, 300), (1100, 560), (1400, 260), (1700, 600), (2000, 340), (2250, 560), (2400, 700)]
    d = "M0,1000 " + " ".join("L%s,%s" % pt for pt in peaks) + " L2400,1000 Z"
    sp.path(d, fill="#8aa4c0", stroke=None)
    for (x0, y0), (x1, y1), (x2, y2) in zip(peaks, peaks[1:], peaks[2:]):
        if y1 < y0 and y1 < y2:
            sp.path("M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z" % (x1 - (x1 - x0) * 0.35, y1 + (y0 - y1) * 0.35, x1, y1, x1 + (x2 - x1) * 0.35,
                                                           y1 + (y2 - y1) * 0.35, x1 + 20, y1 + (y2 - y1) * 0.25, x1 - 30, y1 + (y0 - y1) * 0.3),
                    fill="#f4f8fc", stroke=None)
    sp.save()
    sp = layer(m, "mid", "mountains: pine forest on the slopes")
    sp.path(ridge([(1, 60, 0.6), (3, 30, 1.8)], 760), fill="#4a7060", stroke=None)
    q = rnd(104)
    for i in range(40):
        x = i * LW / 40 + q.uniform(-20, 20)
        wrap(lambda xx, h=q.uniform(140, 220): pine(sp, xx, 800 - periodic([(1, 60, 0.6), (3, 30, 1.8)], xx % LW) + 40, h, "#3a5e50"), x)
    sp.save()
    sp = layer(m, "near", "mountains: snowy pines and boulders (near parallax)")
    sp.path(ridge([(3, 16, 0.2), (6, 8, 1.3)], 940), fill="#e8eef4", stroke=None)
    q = rnd(105)
    for i in range(9):
        x = i * LW / 9 + q.uniform(-50, 50)
        wrap(lambda xx, h=q.uniform(280, 380): pine(sp, xx, 960, h, "#2f5a48", trunk="#5a4030", snow="#f4f8fc", outline=True), x)
    sp.save()
    fill_tile(m, "ground_snow", "packed snow fill", "#e8eef4", [("#d4dde6", 18, 10, 26), ("#ffffff", 14, 6, 14)], 106)

    def snow(sp):
        sp.rect(0, -4, T, 64, fill="#d4dde6", stroke=None)
        p = [(0, 24)] + [(x, -14 - 6 * math.sin(2 * math.pi * x / T * 3)) for x in range(0, T + 1, 10)] + [(T, 24)]
        sp.path(poly_d(p), fill="#ffffff", stroke=None)
        sp.path("M" + " L".join("%s,%s" % (S.f(x), S.f(-14 - 6 * math.sin(2 * math.pi * x / T * 3))) for x in range(0, T + 1, 10)), fill=None,
                stroke=OUT, sw=W)
        sp.path("M" + " L".join("%s,%s" % (S.f(x), S.f(20 - 4 * math.sin(2 * math.pi * x / T * 3 + 1))) for x in range(0, T + 1, 10)), fill=None,
                stroke="#b8c8d8", sw=6)
    edge(m, "edge_snow", "snow drift top (deep drifts slow the rex)", snow)
    fill_tile(m, "ground_granite", "grey mountain granite fill (the gorge's cliffs)", "#8a8e94", [("#74787e", 18, 10, 26), ("#a4a8ae", 14, 6, 16),
                                                                                             ("#6a6e74", 10, 3, 8)], 107)

    def granite(sp):
        sp.rect(0, -10, T, 70, fill="#8a8e94", stroke=None)
        p = [(0, 18)] + [(x, -14 - (10 if (x // 50) % 3 == 1 else 0) - 4 * math.sin(x / 17)) for x in range(0, T + 1, 25)] + [(T, 18)]
        sp.path(poly_d(p), fill="#a8acb2", stroke=None)
        sp.path("M" + " L".join("%s,%s" % (S.f(x), S.f(y)) for x, y in p[1:-1]), fill=None, stroke=OUT, sw=W)
        for x in range(30, T, 90):
            sp.line([(x, 6), (x + 20, 34)], stroke="#6a6e74", sw=4)
        for x in range(0, T, 60):
            sp.path("M%s,-14 l6,-12 l6,12" % (x + 10), fill=PAL["grass"], stroke=None)
    edge(m, "edge_granite", "grey rock top with tufts of grass (gorge ledges)", granite)


def water_lab_islands_fair_forest_airport():
    # aquarium lab (22) and the lab core (28)
    m = "akvarium"
    sp = sky(m, "sky_aquarium", "green glow of the aquarium lab (day 22)", [(0, "#062a2a"), (0.6, "#0e4a44"), (1, "#1e7a66")])
    q = rnd(111)
    for k in range(40):
        x, y, r = q.uniform(0, LW), q.uniform(0, LH), q.uniform(4, 12)
        sp.circle(x, y, r, fill="#9fffe0", stroke=None, extra='opacity="0.25"')
    sp.save()
    sp = layer(m, "far", "aquarium: a huge tank with fish and weed (slowest parallax)")
    sp.rect(0, 120, LW, 760, fill="#1e6a7a", stroke=None, extra='opacity="0.9"')
    for x in range(0, LW, 300):
        sp.path("M%s,880 Q%s,700 %s,560 Q%s,700 %s,880 Z" % (x + 60, x + 30, x + 80, x + 110, x + 100), fill="#2f8a5a", stroke=None)
    for k in range(12):
        x, y, s = q.uniform(100, LW - 100), q.uniform(250, 750), q.uniform(0.6, 1.4)
        sp.path("M%s,%s q%s,%s %s,0 q%s,%s %s,0 l%s,%s l0,%s Z" % (S.f(x), S.f(y), S.f(30 * s), S.f(-22 * s), S.f(60 * s), S.f(-30 * s), S.f(22 * s),
                                                                S.f(-60 * s), S.f(-20 * s), S.f(-14 * s), S.f(28 * s)), fill="#0e3e4a", stroke=None)
    sp.rect(0, 100, LW, 30, fill="#3b4a5c", stroke=None)
    sp.rect(0, 870, LW, 30, fill="#3b4a5c", stroke=None)
    for x in range(0, LW + 1, 400):
        sp.rect(x - 16, 100, 32, 800, fill="#3b4a5c", stroke=None)
    sp.save()
    sp = layer(m, "mid", "aquarium: glass tunnels and pipes")
    for y in (300, 640):
        sp.rect(0, y, LW, 140, fill="#bfe6ff", stroke=None, extra='opacity="0.18"')
        sp.line([(0, y), (LW, y)], stroke="#8fd0f0", sw=6, extra='opacity="0.6"')
        sp.line([(0, y + 140), (LW, y + 140)], stroke="#8fd0f0", sw=6, extra='opacity="0.6"')
    for x in range(100, LW, 400):
        sp.rect(x - 40, 0, 80, LH, fill="#2b3848", stroke=None)
        sp.rect(x - 30, 0, 14, LH, fill="#3b4a5c", stroke=None)
    sp.save()
    sp = layer(m, "near", "lab core: the reactor with glowing rods (near parallax; day 28)")
    for x in (600, 1800):
        def reactor(x):
            sp.path("M%s,1000 L%s,400 Q%s,300 %s,300 Q%s,300 %s,400 L%s,1000 Z" % (x - 260, x - 220, x - 220, x, x + 220, x + 220, x + 260),
                    fill="#3b4a5c", stroke=OUT, sw=3)
            for k in range(5):
                xx = x - 160 + k * 80
                sp.rect(xx - 18, 440, 36, 400, rx=10, fill="#4fffb0", stroke=OUT, sw=3, extra='opacity="0.85"')
                glow(sp, xx, 640, 60, "#4fffb0", 0.35)
            hazard_stripes(sp, x - 240, 880, 480, 30, step=24)
        wrap(reactor, x)
    sp.save()
    surface(m, "radiacia", "radiation pool surface (drains the rex)", "#8aff4a", "#4ac22a", 2, 112, glowc="#e8ff8a")

    # sky islands over a tropical bay (25)
    m = "ostrovy"
    sp = sky(m, "sky_tropical", "tropical sky over the bay (day 25)", [(0, "#2f9be9"), (0.55, "#7fd0f8"), (1, "#d8f4ff")])
    clouds(sp, 121, 8, "#ffffff", 80, 560, (0.8, 1.5))
    sp.save()
    sp = layer(m, "far", "tropical bay: the sea and a far island with a volcano (slowest parallax)")
    sp.rect(0, 700, LW, 300, fill="#3fb0d0", stroke=None)
    for k in range(8):
        sp.line([(k * 300 + 40, 740 + (k % 3) * 50), (k * 300 + 180, 740 + (k % 3) * 50)], stroke="#a8e8f8", sw=5)
    sp.path("M900,700 L1100,520 L1160,540 L1380,700 Z", fill="#5a9a6a", stroke=None)
    sp.circle(1130, 480, 30, fill="#ffffff", stroke=None, extra='opacity="0.7"')
    sp.save()
    sp = layer(m, "mid", "sky islands: distant floating rocks with waterfalls")
    q = rnd(122)
    for x, y, s in ((300, 400, 1.0), (1100, 260, 0.7), (1800, 460, 1.2)):
        def isl(x, y=y, s=s):
            sp.path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (x - 150 * s, y, x + 150 * s, y, x + 40 * s, y + 200 * s, x - 30 * s, y + 180 * s),
                    fill="#8a9a9a", stroke=None)
            sp.rect(x - 150 * s, y - 20 * s, 300 * s, 28 * s, rx=10, fill="#6ab46a", stroke=None)
            sp.rect(x + 60 * s, y, 16 * s, 300 * s, fill="#d8f4ff", stroke=None, extra='opacity="0.6"')
        wrap(isl, x)
    sp.save()
    sp = layer(m, "near", "beach: palms and sand below the islands (near parallax)")
    sp.path(ridge([(2, 14, 0.4), (5, 6, 1.4)], 930), fill="#f0d8a0", stroke=None)
    for x in range(200, LW, 560):
        def palm(x):
            sp.path("M%s,960 Q%s,800 %s,600" % (x, x + 40, x + 20), fill=None, stroke=OUT, sw=30)
            sp.path("M%s,960 Q%s,800 %s,600" % (x, x + 40, x + 20), fill=None, stroke="#9a6a3a", sw=22)
            for a in (-160, -120, -60, -20, 20):
                r = math.radians(a)
                sp.path("M%s,600 Q%s,%s %s,%s" % (x + 20, x + 20 + math.cos(r) * 100, 600 + math.sin(r) * 100 - 40, x + 20 + math.cos(r) * 200,
                                                 600 + math.sin(r) * 100 + 40), fill=None, stroke=OUT, sw=26)
                sp.path("M%s,600 Q%s,%s %s,%s" % (x + 20, x + 20 + math.cos(r) * 100, 600 + math.sin(r) * 100 - 40, x + 20 + math.cos(r) * 200,
                                                 600 + math.sin(r) * 100 + 40), fill=None, stroke="#3f9c48", sw=18)
            for dx in (0, 24):
                sp.circle(x + 10 + dx, 612, 16, fill="#7d5438", stroke=OUT, sw=3)
        wrap(palm, x)
    sp.save()

    def beach(sp):
        sp.rect(0, -8, T, 68, fill="#e8c88a", stroke=None)
        p = [(0, 20)] + [(x, -12 - 5 * math.sin(2 * math.pi * x / T * 2)) for x in range(0, T + 1, 10)] + [(T, 20)]
        sp.path(poly_d(p), fill="#f6e2b0", stroke=None)
        sp.path("M" + " L".join("%s,%s" % (S.f(x), S.f(-12 - 5 * math.sin(2 * math.pi * x / T * 2))) for x in range(0, T + 1, 10)), fill=None,
                stroke=OUT, sw=W)
        for x in (60, 220, 330):
            sp.path("M%s,10 q6,-6 12,0 q6,-6 12,0" % x, fill=None, stroke="#d8b070", sw=3)
    edge(m, "edge_beach", "beach sand top", beach)
    surface(m, "more", "tropical sea surface", "#3fb0d0", "#2a8ab0", 3, 123)

    # carnival (26)
    m = "lunapark"
    sp = layer(m, "far", "carnival: a big wheel and a coaster against the night (slowest parallax; use pristav/sky_night)")
    x, y, r = 1200, 560, 380
    sp.circle(x, y, r, fill=None, stroke="#3a3a60", sw=14)
    for k in range(16):
        a = 2 * math.pi * k / 16
        sp.line([(x, y), (x + math.cos(a) * r, y + math.sin(a) * r)], stroke="#3a3a60", sw=5)
        sp.rect(x + math.cos(a) * r - 20, y + math.sin(a) * r, 40, 34, rx=6, fill="#4a4a70", stroke=None)
        sp.circle(x + math.cos(a) * r, y + math.sin(a) * r, 7, fill="#ffe070", stroke=None)
    sp.path("M%s,1000 L%s,%s L%s,1000" % (x - 200, x, y, x + 200), fill=None, stroke="#3a3a60", sw=16)
    sp.path("M0,800 Q200,500 400,760 T800,700 L800,1000 L0,1000 Z", fill=None, stroke="#3a3a60", sw=10)
    sp.path("M1700,760 Q1900,460 2100,720 T2400,800", fill=None, stroke="#3a3a60", sw=10)
    sp.save()
    sp = layer(m, "mid", "carnival: striped tents and a carousel with bulbs")
    q = rnd(131)
    for x in (300, 1000, 1700, 2200):
        def tent(x):
            cols = q.choice([("#e8493b", "#fff1d2"), ("#3a9fe3", "#fff1d2"), ("#9a5ad6", "#ffd43b")])
            sp.path("M%s,900 L%s,700 L%s,560 L%s,700 L%s,900 Z" % (x - 200, x - 200, x, x + 200, x + 200), fill=cols[1], stroke=None)
            for k in range(-4, 5, 2):
                sp.path("M%s,560 L%s,900 L%s,900 Z" % (x, x + k * 50, x + (k + 1) * 50), fill=cols[0], stroke=None)
            sp.line([(x, 560), (x, 500)], stroke="#3b404c", sw=6)
            sp.path("M%s,500 l40,14 l-40,14 Z" % x, fill="#ffd43b", stroke=None)
        wrap(tent, x)
    sp.rect(0, 900, LW, 100, fill="#3a2a4a", stroke=None)
    sp.save()
    sp = layer(m, "near", "carnival: strings of coloured bulbs (near parallax)")
    for y0 in (120, 300):
        for x0 in range(0, LW, 400):
            sp.path("M%s,%s Q%s,%s %s,%s" % (x0, y0, x0 + 200, y0 + 120, x0 + 400, y0), fill=None, stroke="#2b1d14", sw=4)
            for k in range(1, 10):
                t = k / 10
                bx = x0 + 400 * t
                by = y0 + 240 * t * (1 - t)
                c = ("#ff5a4a", "#ffd43b", "#5cc24a", "#3a9fe3")[k % 4]
                glow(sp, bx, by + 10, 24, c, 0.5)
                sp.circle(bx, by + 10, 9, fill=c, stroke=OUT, sw=2)
    sp.save()

    def boardwalk(sp):
        sp.rect(0, -14, T, 74, fill="#8a5e3e", stroke=None)
        for x in range(0, T, 40):
            sp.line([(x, -14), (x, 60)], stroke="#5a3a24", sw=4)
        sp.rect(0, -14, T, 10, fill="#a8744a", stroke=None)
        sp.line([(0, -14), (T, -14)], stroke=OUT, sw=W)
    edge(m, "edge_boardwalk", "boardwalk planks (carnival, lumber camp)", boardwalk)

    # foggy woods at night (27)
    m = "les"
    sp = sky(m, "sky_fog_night", "foggy woods at night (day 27)", [(0, "#141e26"), (0.55, "#2a3a42"), (1, "#4a5a5e")])
    moon(sp, 1600, 240, 60, "#e8eee0")
    for k in range(4):
        sp.rect(0, 500 + k * 110, LW, 70, fill="#8a9a9a", stroke=None, extra='opacity="0.12"')
    sp.save()
    for name, desc, col, base, n, hs, sd in (("far", "foggy woods: pale tree silhouettes (slowest parallax)", "#4e5e60", 980, 30, (300, 420), 141),
                                              ("mid", "foggy woods: darker pines", "#2e3e40", 990, 20, (420, 560), 142)):
        sp = layer(m, name, desc)
        q = rnd(sd)
        for i in range(n):
            x = i * LW / n + q.uniform(-30, 30)
            wrap(lambda xx, h=q.uniform(*hs): pine(sp, xx, base, h, col, trunk=col), x)
        sp.rect(0, 880, LW, 120, fill="#6a7a7a", stroke=None, extra='opacity="0.3"')
        sp.save()
    sp = layer(m, "near", "lumber camp: stumps, stacked logs and a log cabin (near parallax)")
    for x in (400, 1500):
        def cabin(x):
            for k in range(7):
                sp.rect(x - 200, 720 + k * 40, 400, 38, rx=18, fill="#7d5438", stroke=OUT, sw=3)
            sp.path("M%s,720 L%s,580 L%s,720 Z" % (x - 230, x, x + 230), fill="#5a3a24", stroke=OUT, sw=3)
            sp.rect(x - 40, 820, 80, 180, fill="#3a2a1a", stroke=OUT, sw=3)
            sp.rect(x + 90, 780, 70, 60, fill="#ffd070", stroke=OUT, sw=3)
        wrap(cabin, x)
    for x in (900, 2000):
        for k, (dx, dy) in enumerate(((0, 0), (60, 0), (120, 0), (30, -50), (90, -50), (60, -100))):
            sp.circle(x + dx, 950 + dy, 28, fill="#a8744a", stroke=OUT, sw=3)
            sp.circle(x + dx, 950 + dy, 12, fill="#d49a5c", stroke=None)
    sp.save()

    def forest(sp):
        sp.rect(0, -8, T, 68, fill="#4a3a2a", stroke=None)
        sp.rect(0, -14, T, 16, fill="#3a5a3a", stroke=None)
        q = rnd(143)
        for k in range(30):
            x = q.uniform(0, T)
            sp.line([(x, -12), (x + q.uniform(-10, 10), -26)], stroke="#4a7a4a", sw=4)
        for k in range(12):
            sp.ellipse(q.uniform(0, T), q.uniform(10, 50), 10, 5, fill="#8a5a30", stroke=None)
        sp.line([(0, -14), (T, -14)], stroke=OUT, sw=W)
    edge(m, "edge_forest", "forest floor with moss and needles", forest)

    # airport at night (31)
    m = "letisko"
    sp = layer(m, "far", "airport: runway lights and a far terminal (slowest parallax; use pristav/sky_night)")
    buildings_row(sp, 151, 900, [100, 140], [300, 400], ["#2a3654"], win="#46567a", win_p=0.7, lit="#ffe9a8", roof_bits=0)
    for k in range(30):
        x = k * 80 + 20
        sp.circle(x, 930, 6, fill=("#ffffff", "#5cff6a", "#3a9fe3")[k % 3], stroke=None)
        glow(sp, x, 930, 20, "#ffffff", 0.3)
    sp.save()
    sp = layer(m, "mid", "airport: the control tower and a hangar with a plane's tail")
    x = 600
    sp.rect(x - 40, 300, 80, 700, fill="#4a5a7a", stroke=None)
    sp.path("M%s,300 L%s,200 L%s,200 L%s,300 Z" % (x - 120, x - 100, x + 100, x + 120), fill="#3a4a6a", stroke=None)
    sp.rect(x - 100, 210, 200, 70, fill="#9fd0f0", stroke=None, extra='opacity="0.8"')
    sp.circle(x, 170, 12, fill="#ff5a4a", stroke=None)
    sp.path("M1300,1000 L1300,700 A400,200 0 0 1 2100,700 L2100,1000 Z", fill="#3a4a6a", stroke=None)
    sp.path("M1600,700 L1700,460 L1780,460 L1760,700 Z", fill="#e8eef4", stroke=None)
    sp.rect(1690, 520, 80, 30, fill="#e8493b", stroke=None)
    sp.save()
    sp = layer(m, "near", "airport: perimeter fence and runway signs (near parallax)")
    for x in range(0, LW + 1, 200):
        sp.rect(x - 6, 760, 12, 240, fill="#6f7a84", stroke=None)
    for i in range(-10, 130):
        sp.line([(i * 20, 1000), (i * 20 + 200, 780)], stroke="#8d939a", sw=2, extra='opacity="0.6"')
        sp.line([(i * 20 + 200, 1000), (i * 20, 780)], stroke="#8d939a", sw=2, extra='opacity="0.6"')
    sp.rect(0, 770, LW, 10, fill="#8d939a", stroke=None)
    for x in (500, 1700):
        sp.rect(x, 860, 200, 80, fill="#ffd43b", stroke=OUT, sw=3)
        sp.rect(x + 20, 876, 160, 48, fill=OUT, stroke=None)
        sp.path("M%s,900 l40,-16 l0,10 l40,0 l0,12 l-40,0 l0,10 Z" % (x + 50), fill="#ffd43b", stroke=None)
    sp.save()

    def runway(sp):
        sp.rect(0, -14, T, 74, fill="#3a3c42", stroke=None)
        for x in range(0, T, 100):
            sp.rect(x + 20, 20, 60, 10, fill="#f2efe6", stroke=None)
            sp.circle(x + 50, -8, 6, fill="#5cff6a", stroke=OUT, sw=2)
        sp.line([(0, -14), (T, -14)], stroke=OUT, sw=W)
    edge(m, "edge_runway", "runway edge with lights", runway)


def main():
    army()
    harbour()
    industry()
    drains()
    desert()
    cave()
    farm_city_site()
    towers_mountains()
    water_lab_islands_fair_forest_airport()


if __name__ == "__main__":
    main()
