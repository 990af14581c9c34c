#!/usr/bin/env python3
"""World art for the first days: skies, parallax layers, terrain fills and
edges, platforms, slopes, props, the finish, star carriers and effects.
100 SVG units = 1 world unit. Tiling pieces repeat seamlessly left to right."""
import math
import random
import svglib as S
from svglib import OUT, PAL, smooth_path, capsule, lighten

W = 4.0  # prop outline width (world art reads a little bolder than people)


def rnd(seed):
    return random.Random(seed)


def periodic(width, terms, x):
    return sum(a * math.sin(2 * math.pi * (k * x / width) + ph) for k, a, ph in terms)


# ---- skies -----------------------------------------------------------------------
def skies():
    for name, stops, desc in (
            ("sky_dawn", [(0, "#5b7fc4"), (0.45, "#f2a0a8"), (0.75, "#ffc98a"), (1, "#ffe3a8")], "dawn sky (day 2)"),
            ("sky_noon", [(0, "#3d9be9"), (0.6, "#8fd0ff"), (1, "#dff3ff")], "noon sky (day 3)"),
            ("sky_lab", [(0, "#0d1b2e"), (0.6, "#16324d"), (1, "#1f4a66")], "underground lab darkness (day 1)")):
        sp = S.Sprite("world/" + name, desc + "; fills the camera (pozadie)", box=(0, 0, 2400, 1000), sw=W)
        sp.rect(0, 0, 2400, 1000, fill=sp.lin(0, 0, 0, 1000, stops), stroke=None)
        if name == "sky_noon" or name == "sky_dawn":
            r = rnd(len(name))
            for i in range(7):
                cx, cy = r.uniform(100, 2300), r.uniform(80, 420)
                cloud(sp, cx, cy, r.uniform(0.7, 1.3), "#f4fbff" if name == "sky_noon" else "#ffd9d2", None)
        if name == "sky_lab":
            for x in range(0, 2400, 300):
                sp.rect(x + 20, 0, 14, 1000, fill="#0a1424", stroke=None, extra='opacity="0.6"')
        sp.save()
    sp = S.Sprite("world/slnko", "sun with rays (turns with the rex's progress)", sw=W)
    for i in range(12):
        a = math.radians(i * 30)
        sp.poly([(math.cos(a - 0.12) * 90, math.sin(a - 0.12) * 90), (math.cos(a) * 150, math.sin(a) * 150),
                 (math.cos(a + 0.12) * 90, math.sin(a + 0.12) * 90)], fill="#ffd86b", stroke=None, extra='opacity="0.8"')
    sp.circle(0, 0, 84, fill="#ffe680", stroke=None, extra='opacity="0.5"')
    sp.circle(0, 0, 70, fill="#ffd23f", stroke="#f0a020", sw=6)
    sp.save()


def cloud(sp, cx, cy, s, col, op):
    sp.group("translate(%s,%s) scale(%s)" % (S.f(cx), S.f(cy), S.f(s)), opacity=op)
    for (x, y, r) in ((-70, 10, 42), (-20, -18, 56), (40, -4, 48), (85, 14, 34)):
        sp.circle(x, y, r, fill=col, stroke=None)
    sp.rect(-110, 10, 225, 38, rx=19, fill=col, stroke=None)
    sp.end()


# ---- parallax layers ------------------------------------------------------------
def layers():
    Wd = 2400
    def ridge(terms, base, step=40):
        p = [(0, 1000)]
        for x in range(0, Wd + 1, step):
            p.append((x, base - periodic(Wd, terms, x)))
        p.append((Wd, 1000))
        return "M" + " L".join("%s,%s" % (S.f(x), S.f(y)) for x, y in p) + " Z"
    sp = S.Sprite("world/hills_far", "far hills, tiles sideways (slowest parallax)", box=(0, 0, Wd, 1000), sw=W)
    sp.path(ridge([(1, 60, 0.3), (3, 40, 1.2), (5, 18, 2.0)], 520), fill="#9cc3c9", stroke=None)
    sp.path(ridge([(2, 50, 0.9), (4, 30, 0.1), (7, 12, 1.7)], 640), fill="#7fae9c", stroke=None)
    sp.save()
    sp = S.Sprite("world/city_skyline", "city skyline silhouette with lit windows, tiles sideways", box=(0, 0, Wd, 1000), sw=W)
    r = rnd(7)
    x = 0
    while x < Wd:
        w = r.choice([120, 160, 200, 240])
        h = r.choice([260, 340, 420, 520, 600])
        col = r.choice(["#6f86a8", "#7b92b3", "#647a9c"])
        antena = r.random() < 0.4
        okna = []
        for wy in range(int(1000 - h + 30), 960, 60):
            for wx in range(int(x + 20), int(x + w - 30), 44):
                if r.random() < 0.55:
                    okna.append((wx, wy, r.random() < 0.3))
        # The last building runs past the right edge and on from the left one,
        # so two tiles side by side meet in the middle of a building, not at a cut.
        for dx in ((0, -Wd) if x + w > Wd else (0,)):
            sp.rect(x + dx, 1000 - h, w, h, fill=col, stroke=None)
            if antena:
                sp.rect(x + dx + w * 0.4, 1000 - h - 50, 14, 50, fill=col, stroke=None)
            for wx, wy, svieti in okna:
                sp.rect(wx + dx, wy, 22, 30, fill="#ffe9a8" if svieti else "#8ea3c2", stroke=None)
        x += w
    sp.save()
    sp = S.Sprite("world/trees_near", "row of trees and bushes, tiles sideways (near parallax)", box=(0, 0, Wd, 1000), sw=W)
    sp.path(ridge([(6, 30, 0.4), (11, 16, 2.1)], 840, step=30), fill="#3f7f3a", stroke=None)
    r = rnd(11)
    for i in range(14):
        tx = i * Wd / 14 + r.uniform(-40, 40)
        # One size for the tree and its copies a tile away, so the row runs on across the seam.
        s = r.uniform(0.8, 1.25)
        for dx in (0, -Wd, Wd):
            tree(sp, tx + dx, 900, s, outline=False, col="#4a8f3e", dark="#356e2e")
    sp.save()
    sp = S.Sprite("world/houses_near", "suburban house fronts with roofs, tiles sideways (near parallax)", box=(0, 0, Wd, 1000), sw=W)
    r = rnd(5)
    x = 40
    cols = ["#f0d9b5", "#cfe3e8", "#f2c2a8", "#e3e0a8"]
    roofs = ["#b5533c", "#7a5a8a", "#4f6d8f", "#8a4a3c"]
    i = 0
    while x < Wd - 300:
        w = r.choice([360, 420, 480])
        house(sp, x, 1000, w, r.choice([300, 340]), cols[i % 4], roofs[(i + 1) % 4], r)
        x += w + r.choice([60, 120])
        i += 1
    sp.save()


def tree(sp, x, ground, s, outline=True, col=None, dark=None, trunk="#7a5232"):
    col = col or PAL["grass_dark"]
    dark = dark or lighten(col, -0.25)
    st = OUT if outline else None
    sp.rect(x - 14 * s, ground - 160 * s, 28 * s, 160 * s, rx=6, fill=trunk, stroke=st, sw=W)
    blobs = [(-60, -200, 70), (50, -210, 72), (0, -280, 88), (-30, -170, 60), (40, -160, 55)]
    for bx, by, br in blobs:
        sp.circle(x + bx * s, ground + by * s, br * s, fill=dark, stroke=st, sw=W)
    for bx, by, br in blobs:
        sp.circle(x + bx * s, ground + (by - 10) * s, br * s * 0.85, fill=col, stroke=None)


def house(sp, x, ground, w, h, wall, roof, r, outline=False):
    st = OUT if outline else None
    sp.rect(x, ground - h, w, h, fill=wall, stroke=st, sw=W)
    sp.poly([(x - 30, ground - h), (x + w / 2, ground - h - 170), (x + w + 30, ground - h)], fill=roof, stroke=st, sw=W)
    sp.rect(x + w * 0.7, ground - h - 140, 40, 90, fill=lighten(roof, -0.2), stroke=st, sw=W)
    for wx in (x + 40, x + w - 150):
        sp.rect(wx, ground - h + 60, 110, 90, fill="#9fd0f0", stroke=lighten(wall, -0.4), sw=8)
        sp.line([(wx + 55, ground - h + 60), (wx + 55, ground - h + 150)], stroke=lighten(wall, -0.4), sw=6)
    sp.rect(x + w / 2 - 45, ground - 170, 90, 170, fill=lighten(roof, -0.1), stroke=lighten(wall, -0.4), sw=8)


# ---- terrain --------------------------------------------------------------------
def terrain():
    T = 400
    def tile(name, desc, base, spots, seed, extra=None):
        sp = S.Sprite("world/" + name, desc + " (tiles in both directions)", box=(0, 0, T, T), sw=W)
        sp.rect(0, 0, T, T, fill=base, stroke=None)
        r = rnd(seed)
        for col, n, rmin, rmax in spots:
            for i in range(n):
                x, y, rr = r.uniform(0, T), r.uniform(0, T), r.uniform(rmin, rmax)
                for dx in (-T, 0, T):
                    for dy in (-T, 0, T):
                        if -rr < x + dx < T + rr and -rr < y + dy < T + rr:
                            sp.ellipse(x + dx, y + dy, rr * 1.3, rr, fill=col, stroke=None)
        if extra:
            extra(sp)
        sp.save()
    tile("ground_dirt", "earth fill under grass", PAL["dirt"], [(PAL["dirt_dark"], 22, 8, 26), (PAL["dirt_light"], 14, 5, 12),
                                                              (PAL["stone"], 8, 6, 12)], 3)

    def lab_extra(sp):
        for x in (0, 200):
            for y in (0, 200):
                sp.rect(x + 4, y + 4, 192, 192, rx=10, fill="#3a4a5c", stroke="#222d3a", sw=6)
                for cx, cy in ((x + 20, y + 20), (x + 180, y + 20), (x + 20, y + 180), (x + 180, y + 180)):
                    sp.circle(cx, cy, 6, fill="#5b6d80", stroke=None)
                sp.line([(x + 40, y + 60), (x + 160, y + 60)], stroke="#475a6e", sw=6)
    tile("ground_lab", "lab floor and wall fill: riveted steel panels", "#2b3848", [], 1, lab_extra)

    def paving(sp):
        for row in range(8):
            off = 25 if row % 2 else 0
            for col in range(-1, 9):
                x = col * 50 + off
                sp.rect(x + 3, row * 50 + 3, 44, 44, rx=8, fill="#b8aa94" if (row * 7 + col) % 3 else "#a89a84", stroke="#8e816d", sw=4)
    tile("ground_paving", "town square paving stones", "#8e816d", [], 2, paving)

    # edge strips: the top of a terrain piece, tiling sideways; pivot on the walking line
    def edge(name, desc, draw):
        sp = S.Sprite("world/" + name, desc + " (tiles sideways; pivot on the walking line)", box=(0, -70, T, 60), pivot=(0, 0), sw=W)
        draw(sp)
        sp.save()

    def grass(sp):
        # The grass top is a row of rounded tufts of a few heights: round tops
        # read as grass on a slope too, where a zigzag turns into stair steps.
        tufts, steps = 16, 6
        heights = [7, 9, 6, 8, 10, 7, 6, 9, 8, 6, 10, 7, 9, 6, 8, 7]
        top = []
        for k in range(tufts):
            x0 = k * T / tufts
            for i in range(steps):
                t = i / steps
                top.append((x0 + t * T / tufts, -16 - heights[k] * math.sin(math.pi * t) ** 0.7))
        top.append((T, -16))
        sp.rect(0, -6, T, 66, fill=PAL["dirt_dark"], stroke=None)
        p = [(0, 30)]
        for x in range(0, T + 1, 10):
            p.append((x, 22 + 6 * math.sin(2 * math.pi * x / T * 4)))
        p.append((T, 30))
        p += list(reversed(top))
        sp.path("M" + " L".join("%s,%s" % (S.f(x), S.f(y)) for x, y in p) + " Z", fill=PAL["grass"], stroke=None)
        sp.path("M0,-8 " + " ".join("L%s,%s" % (x, -8 - 3 * math.sin(2 * math.pi * x / T * 3)) for x in range(0, T + 1, 20)),
                fill=None, stroke=PAL["grass_light"], sw=6)
        sp.path("M" + " L".join("%s,%s" % (S.f(x), S.f(22 + 6 * math.sin(2 * math.pi * x / T * 4))) for x in range(0, T + 1, 10)),
                fill=None, stroke=PAL["grass_dark"], sw=8)
        sp.path("M" + " L".join("%s,%s" % (S.f(x), S.f(y)) for x, y in top), fill=None, stroke=OUT, sw=W)
    edge("edge_grass", "grass top with a dirt lip", grass)

    def lab_edge(sp):
        sp.rect(0, -12, T, 40, fill="#5b6d80", stroke=None)
        for x in range(-40, T, 40):
            sp.poly([(x, 28), (x + 20, 28), (x + 40, -12), (x + 20, -12)], fill=PAL["ui_yellow"], stroke=None)
        sp.rect(0, 28, T, 14, fill="#222d3a", stroke=None)
        sp.line([(0, -12), (T, -12)], stroke=OUT, sw=W)
        sp.line([(0, 28), (T, 28)], stroke=OUT, sw=3)
    edge("edge_lab", "lab floor edge with hazard stripes", lab_edge)

    def kerb(sp):
        sp.rect(0, -14, T, 30, fill="#c9c4ba", stroke=None)
        for x in range(0, T, 100):
            sp.line([(x, -14), (x, 16)], stroke="#8e8a80", sw=4)
        sp.rect(0, 16, T, 20, fill="#7d776c", stroke=None)
        sp.line([(0, -14), (T, -14)], stroke=OUT, sw=W)
    edge("edge_pavement", "pavement kerb (town)", kerb)

    # one-way platforms (sliced sideways)
    sp = S.Sprite("world/platform_catwalk", "one-way catwalk (lab); sliced sideways; pivot on the walking line",
                  box=(0, -6, 400, 90), pivot=(200, 0), border=[30, 0, 30, 0], sw=W)
    sp.rect(2, 0, 396, 22, rx=4, fill="#7d8c9c", stroke=OUT, sw=W)
    for x in range(20, 390, 24):
        sp.line([(x, 4), (x + 10, 18)], stroke="#4b5866", sw=4)
    for x in (30, 370):
        sp.line([(x, 22), (x - 24 if x < 200 else x + 24, 86)], stroke=OUT, sw=10)
        sp.line([(x, 22), (x - 24 if x < 200 else x + 24, 86)], stroke="#5b6d80", sw=5)
    sp.save()
    sp = S.Sprite("world/platform_wood", "one-way wooden ledge on brackets; sliced sideways; pivot on the walking line",
                  box=(0, -6, 400, 80), pivot=(200, 0), border=[30, 0, 30, 0], sw=W)
    sp.rect(2, 0, 396, 26, rx=5, fill=PAL["wood"], stroke=OUT, sw=W)
    sp.rect(8, 4, 384, 7, rx=3, fill=PAL["wood_light"], stroke=None)
    for x in (100, 200, 300):
        sp.line([(x, 2), (x, 24)], stroke=PAL["wood_dark"], sw=3)
    for x in (40, 360):
        sp.poly([(x - 10, 26), (x + 10, 26), (x + 10, 74), (x - 10, 40)], fill=PAL["wood_dark"], stroke=OUT, sw=W)
    sp.save()
    # slope wedge: 30 degrees rising to the right
    sp = S.Sprite("world/slope_grass", "grass slope wedge rising 30 degrees to the right (4 x 2.3); pivot at its low corner",
                  pivot=(0, 0), sw=W)
    h = 400 * math.tan(math.radians(30))
    sp.poly([(0, 0), (400, -h), (400, 60), (0, 60)], fill=PAL["dirt"], stroke=None)
    r = rnd(9)
    for i in range(14):
        x = r.uniform(40, 380)
        y = r.uniform(-h * x / 400 + 30, 50)
        sp.ellipse(x, y, 12, 8, fill=PAL["dirt_dark"], stroke=None)
    sp.poly([(0, -14), (400, -h - 14), (400, -h + 18), (0, 18)], fill=PAL["grass"], stroke=None)
    sp.line([(0, -14), (400, -h - 14)], stroke=OUT, sw=W)
    sp.line([(0, 18), (400, -h + 18)], stroke=PAL["grass_dark"], sw=8)
    sp.save()


# ---- props -----------------------------------------------------------------------
def props():
    # street lamp
    sp = S.Sprite("world/street_lamp", "street lamp (4.2 tall); pivot at its foot", pivot=(0, 0), sw=W)
    sp.rect(-22, -30, 44, 30, rx=6, fill=PAL["dark"], stroke=OUT)
    sp.rect(-9, -390, 18, 362, fill="#4a5160", stroke=OUT)
    sp.path("M0,-388 Q0,-420 60,-420 L80,-420", fill=None, stroke=OUT, sw=22)
    sp.path("M0,-388 Q0,-420 60,-420 L80,-420", fill=None, stroke="#4a5160", sw=12)
    sp.path("M50,-424 L110,-424 L118,-400 L42,-400 Z", fill=PAL["dark"], stroke=OUT)
    sp.ellipse(80, -396, 32, 9, fill="#fff2a8", stroke=OUT, sw=3)
    sp.save()
    # bench
    sp = S.Sprite("world/bench", "park bench (2 wide); pivot at the middle of its feet", pivot=(0, 0), sw=W)
    for x in (-80, 70):
        sp.rect(x, -52, 12, 52, fill=PAL["dark"], stroke=OUT)
    sp.rect(-100, -60, 200, 16, rx=4, fill=PAL["wood"], stroke=OUT)
    for y in (-110, -84):
        sp.rect(-100, y, 200, 16, rx=4, fill=PAL["wood"], stroke=OUT)
    sp.rect(-96, -120, 8, 76, fill=PAL["dark"], stroke=OUT)
    sp.rect(88, -120, 8, 76, fill=PAL["dark"], stroke=OUT)
    sp.save()
    # crates and barrels
    sp = S.Sprite("world/bedna_drevena", "wooden crate (1 x 1), breaks to bites", sw=W)
    sp.rect(-50, -50, 100, 100, rx=6, fill=PAL["wood"], stroke=OUT)
    sp.rect(-38, -38, 76, 76, fill=PAL["wood_dark"], stroke=OUT, sw=3)
    sp.poly([(-38, 28), (28, -38), (38, -38), (38, -28), (-28, 38), (-38, 38)], fill=PAL["wood_light"], stroke=OUT, sw=3)
    for (x, y) in ((-44, -44), (44, -44), (-44, 44), (44, 44)):
        sp.circle(x * 0.9, y * 0.9, 4, fill=PAL["metal"], stroke=None)
    sp.save()
    sp = S.Sprite("world/bedna_drevena_kus", "splinter of a broken crate", sw=3)
    sp.poly([(-40, -8), (30, -12), (44, -2), (26, 6), (-38, 8)], fill=PAL["wood"], stroke=OUT, sw=3)
    sp.line([(-30, -2), (24, -4)], stroke=PAL["wood_dark"], sw=2.5)
    sp.save()
    sp = S.Sprite("world/sud_dreveny", "wooden barrel (0.8 x 1.05)", sw=W)
    d = "M-32,-52 Q-46,0 -32,52 L32,52 Q46,0 32,-52 Z"
    sp.path(d, fill=PAL["wood"], stroke=OUT)
    for x in (-16, 0, 16):
        sp.path("M%s,-52 Q%s,0 %s,52" % (x, x * 1.4, x), fill=None, stroke=PAL["wood_dark"], sw=3)
    for y in (-36, 36):
        sp.path("M-40,%s Q0,%s 40,%s" % (y, y + 6, y), fill=None, stroke=OUT, sw=9)
        sp.path("M-40,%s Q0,%s 40,%s" % (y, y + 6, y), fill=None, stroke=PAL["metal_dark"], sw=5)
    sp.path(d, fill=None, stroke=OUT)
    sp.save()
    for name, col, band, desc in (("sud_plechovy", "#3f7fc4", PAL["metal_light"], "metal barrel (0.8 x 1.05), can be carried and spat"),
                                  ("sud_plechovy_cerveny", "#d6443a", PAL["ui_yellow"], "red metal barrel (0.8 x 1.05)")):
        sp = S.Sprite("world/" + name, desc, sw=W)
        sp.rect(-38, -52, 76, 104, rx=10, fill=col, stroke=OUT)
        sp.rect(-30, -46, 14, 92, rx=6, fill=lighten(col, 0.3), stroke=None, extra='opacity="0.6"')
        for y in (-22, 22):
            sp.rect(-40, y - 5, 80, 10, rx=4, fill=band, stroke=OUT, sw=3)
        sp.ellipse(0, -52, 38, 8, fill=lighten(col, -0.25), stroke=OUT, sw=3)
        sp.save()
    # fences
    sp = S.Sprite("world/fence_wood", "white picket fence (3 wide, tiles sideways); pivot at the bottom left", pivot=(0, 0),
                  box=(0, -126, 300, 4), sw=W)
    for y in (-90, -40):
        sp.rect(0, y, 300, 14, fill="#e8e2d6", stroke=OUT, sw=3)
    for x in range(12, 300, 38):
        sp.path("M%s,0 L%s,-104 L%s,-120 L%s,-104 L%s,0 Z" % (x, x, x + 12, x + 24, x + 24), fill="#f6f2ea", stroke=OUT, sw=3.5)
    sp.save()
    sp = S.Sprite("world/fence_metal", "wire mesh fence with posts (2.5 wide, tiles sideways); pivot at the bottom left",
                  pivot=(0, 0), box=(0, -214, 250, 4), sw=W)
    for i in range(-8, 14):
        sp.line([(i * 24, 0), (i * 24 + 200, -200)], stroke="#9aa6b0", sw=3)
        sp.line([(i * 24 + 200, 0), (i * 24, -200)], stroke="#9aa6b0", sw=3)
    sp.rect(0, -206, 250, 12, fill="#aab4bc", stroke=OUT, sw=3)
    sp.rect(0, -8, 250, 8, fill="#aab4bc", stroke=OUT, sw=3)
    for x in (4, 246):
        sp.rect(x - 8, -212, 16, 212, rx=4, fill="#6f7a84", stroke=OUT, sw=3.5)
    sp.save()
    sp = S.Sprite("world/hedge", "garden hedge (3 wide); pivot at the bottom middle", pivot=(0, 0), sw=W)
    sp.rect(-150, -110, 300, 110, rx=40, fill=PAL["grass_dark"], stroke=OUT)
    r = rnd(4)
    for i in range(16):
        sp.circle(r.uniform(-130, 130), r.uniform(-96, -20), r.uniform(12, 22), fill=PAL["grass"], stroke=None)
    sp.save()
    sp = S.Sprite("world/tree", "garden tree (about 4 tall); pivot at the foot of the trunk", pivot=(0, 0), sw=W)
    tree(sp, 0, 0, 1.0)
    sp.save()
    # signs
    sp = S.Sprite("world/sign_arrow", "wooden arrow sign pointing right; pivot at the foot of the post", pivot=(0, 0), sw=W)
    sp.rect(-8, -170, 16, 170, fill=PAL["wood_dark"], stroke=OUT)
    sp.poly([(-70, -190), (50, -190), (90, -160), (50, -130), (-70, -130)], fill=PAL["wood"], stroke=OUT)
    sp.poly([(-40, -168), (20, -168), (20, -178), (48, -160), (20, -142), (20, -152), (-40, -152)], fill=PAL["ui_cream"], stroke=OUT, sw=3)
    sp.save()
    sp = S.Sprite("world/sign_warning", "warning sign (triangle with an exclamation mark); pivot at the foot", pivot=(0, 0), sw=W)
    sp.rect(-7, -150, 14, 150, fill="#8d939a", stroke=OUT)
    sp.poly([(0, -250), (64, -140), (-64, -140)], fill=PAL["ui_yellow"], stroke=OUT, sw=6)
    sp.rect(-7, -225, 14, 50, rx=6, fill=OUT, stroke=None)
    sp.circle(0, -160, 8, fill=OUT, stroke=None)
    sp.save()
    sp = S.Sprite("world/sign_dino", "dino crossing sign (a rex silhouette); pivot at the foot", pivot=(0, 0), sw=W)
    sp.rect(-7, -150, 14, 150, fill="#8d939a", stroke=OUT)
    sp.poly([(0, -270), (70, -200), (0, -130), (-70, -200)], fill=PAL["ui_yellow"], stroke=OUT, sw=6)
    sp.path("M-34,-190 L-10,-206 L0,-230 L26,-232 L30,-218 L14,-214 L8,-200 L18,-176 L8,-176 L-2,-194 L-12,-176 L-20,-176 L-18,-190 Z",
            fill=OUT, stroke=None)
    sp.save()
    # bins that carry hidden stars
    sp = S.Sprite("world/kusatko", "lab bin with a hazard lid (carries a hidden star)", sw=W)
    sp.path("M-34,-40 L34,-40 L28,46 L-28,46 Z", fill="#e2e6ea", stroke=OUT)
    sp.rect(-40, -54, 80, 16, rx=5, fill=PAL["ui_yellow"], stroke=OUT)
    sp.poly([(0, -24), (16, 6), (-16, 6)], fill=PAL["ui_yellow"], stroke=OUT, sw=3)
    sp.circle(0, -4, 3.5, fill=OUT, stroke=None)
    sp.save()
    sp = S.Sprite("world/smetiak", "green street dustbin (carries a hidden star)", sw=W)
    sp.path("M-36,-44 L36,-44 L30,54 L-30,54 Z", fill=PAL["green"], stroke=OUT)
    for x in (-16, 0, 16):
        sp.line([(x, -30), (x * 0.85, 44)], stroke=lighten(PAL["green"], -0.25), sw=4)
    sp.path("M-44,-44 Q0,-74 44,-44 Z", fill=lighten(PAL["green"], -0.15), stroke=OUT)
    sp.rect(-10, -70, 20, 10, rx=4, fill=PAL["dark"], stroke=OUT, sw=3)
    sp.save()
    sp = S.Sprite("world/hviezda", "the hidden star once it pops out (flies to the HUD)", sw=W)
    pts = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        r = 44 if i % 2 == 0 else 19
        pts.append((math.cos(a) * r, math.sin(a) * r))
    sp.path(smooth_path(pts, k=0.06), fill=PAL["ui_yellow"], stroke=OUT, sw=5)
    sp.circle(-12, -10, 5, fill="#ffffff", stroke=None)
    sp.save()
    # car wreck
    sp = S.Sprite("world/car_wreck", "burnt-out car wreck (3.6 long); pivot at the middle of the ground line", pivot=(0, 0), sw=W)
    sp.path("M-170,-30 L-170,-70 L-120,-80 L-70,-130 L60,-132 L110,-84 L170,-74 L176,-30 Z", fill="#4a4648", stroke=OUT)
    sp.poly([(-60, -118), (-20, -120), (-22, -86), (-96, -84)], fill="#2a2628", stroke=OUT, sw=3)
    sp.poly([(0, -120), (50, -120), (90, -86), (0, -86)], fill="#2a2628", stroke=OUT, sw=3)
    for x in (-110, 110):
        sp.circle(x, -28, 32, fill="#2a2628", stroke=OUT)
        sp.circle(x, -28, 12, fill="#6f7a84", stroke=OUT, sw=3)
    for (x, y, r) in ((-140, -60, 18), (20, -70, 24), (130, -56, 14)):
        sp.ellipse(x, y, r * 1.4, r, fill="#6b3a24", stroke=None, extra='opacity="0.8"')
    sp.path("M-150,-72 L-130,-60 L-148,-50", fill=None, stroke=OUT, sw=3)
    sp.save()
    # market stall, day 3
    sp = S.Sprite("world/market_stall", "market stall with a striped awning (3 wide); pivot at the middle of its feet", pivot=(0, 0), sw=W)
    for x in (-140, 130):
        sp.rect(x, -240, 10, 240, fill=PAL["wood_dark"], stroke=OUT)
    sp.rect(-150, -90, 300, 90, fill=PAL["wood"], stroke=OUT)
    sp.rect(-150, -100, 300, 16, fill=PAL["wood_light"], stroke=OUT, sw=3)
    for i, c in enumerate(("red", "orange", "green", "yellow", "red")):
        sp.circle(-110 + i * 55, -112, 16, fill=PAL[c], stroke=OUT, sw=3)
    for i in range(6):
        x = -170 + i * 56.7
        sp.path("M%s,-250 L%s,-250 L%s,-200 Q%s,-186 %s,-200 Z" % (S.f(x), S.f(x + 56.7), S.f(x + 56.7), S.f(x + 28), S.f(x)),
                fill=PAL["ui_red"] if i % 2 == 0 else PAL["white"], stroke=OUT, sw=3)
    sp.save()
    # police station front, day 3
    sp = S.Sprite("world/police_station", "police station front with a balcony and a flat roof (6 wide, 5 tall); pivot at the middle of its base",
                  pivot=(0, 0), sw=W)
    sp.rect(-300, -500, 600, 500, fill="#cfd6de", stroke=OUT)
    sp.rect(-310, -520, 620, 30, fill="#8d939a", stroke=OUT)
    sp.rect(-90, -460, 180, 40, rx=6, fill=PAL["police"], stroke=OUT)
    sp.poly([(0, -452), (12, -440), (0, -428), (-12, -440)], fill=PAL["gold"], stroke=OUT, sw=3)
    for x in (-250, -130, 70, 190):
        sp.rect(x, -400, 60, 80, fill="#9fd0f0", stroke=OUT, sw=3.5)
        sp.rect(x, -230, 60, 80, fill="#9fd0f0", stroke=OUT, sw=3.5)
    sp.rect(-140, -300, 280, 18, fill="#8d939a", stroke=OUT)
    for x in range(-130, 140, 26):
        sp.line([(x, -300), (x, -350)], stroke=OUT, sw=4)
    sp.line([(-140, -350), (140, -350)], stroke=OUT, sw=6)
    sp.rect(-50, -160, 100, 160, fill=PAL["police"], stroke=OUT)
    sp.rect(-6, -160, 12, 160, fill=lighten(PAL["police"], -0.3), stroke=None)
    sp.circle(-80, -190, 14, fill=PAL["ui_blue"], stroke=OUT, sw=3)
    sp.save()
    # lab props, day 1
    sp = S.Sprite("world/lab_tube", "bubbling lab tube for the walls (2.6 tall); pivot at its foot", pivot=(0, 0), sw=W)
    sp.rect(-46, -40, 92, 40, rx=6, fill="#5b6d80", stroke=OUT)
    sp.rect(-36, -230, 72, 190, rx=30, fill="#5fe0b0", stroke=OUT, extra='fill-opacity="0.75"')
    for (x, y, r) in ((-10, -80, 8), (8, -120, 6), (-6, -160, 10), (10, -200, 5), (0, -60, 5)):
        sp.circle(x, y, r, fill="#d8fff0", stroke=None, extra='opacity="0.8"')
    sp.rect(-24, -220, 10, 160, rx=5, fill="#ffffff", stroke=None, extra='opacity="0.35"')
    sp.rect(-46, -262, 92, 36, rx=6, fill="#5b6d80", stroke=OUT)
    sp.save()
    sp = S.Sprite("world/lab_console", "lab computer console (1.6 wide); pivot at the middle of its base", pivot=(0, 0), sw=W)
    sp.rect(-80, -100, 160, 100, rx=6, fill="#6a7c90", stroke=OUT)
    sp.rect(-70, -200, 140, 96, rx=8, fill="#2b3848", stroke=OUT)
    sp.rect(-60, -190, 120, 76, rx=4, fill="#3fd3ff", stroke=None, extra='opacity="0.85"')
    for y in (-176, -160, -144, -128):
        sp.line([(-50, y), (-50 + (y * 7) % 90 + 20, y)], stroke="#e0fbff", sw=4)
    for i, c in enumerate(("ui_red", "ui_green", "ui_yellow", "ui_blue")):
        sp.circle(-50 + i * 30, -60, 9, fill=PAL[c], stroke=OUT, sw=3)
    sp.save()
    # the finish gate
    sp = S.Sprite("world/ciel", "the finish: a chequered arch with flags, readable from afar (4 wide, 5 tall); pivot at the middle of its base",
                  pivot=(0, 0), sw=6)
    for x in (-190, 160):
        sp.rect(x, -430, 30, 430, rx=6, fill=PAL["white"], stroke=OUT, sw=6)
        for y in range(-420, 0, 60):
            sp.rect(x, y, 30, 30, fill=PAL["ui_red"], stroke=None)
        sp.rect(x, -430, 30, 430, rx=6, fill=None, stroke=OUT, sw=6)
    sp.rect(-210, -470, 420, 80, rx=10, fill=PAL["white"], stroke=OUT, sw=6)
    for i in range(14):
        for j in range(2):
            if (i + j) % 2 == 0:
                sp.rect(-200 + i * 28.57, -462 + j * 32, 28.57, 32, fill=OUT, stroke=None)
    sp.rect(-210, -470, 420, 80, rx=10, fill=None, stroke=OUT, sw=6)
    for x, d in ((-175, -1), (175, 1)):
        sp.line([(x, -470), (x, -560)], stroke=OUT, sw=8)
        sp.path("M%s,-560 Q%s,-580 %s,-548 Q%s,-520 %s,-530 L%s,-500 Z" % (x, x + d * 60, x + d * 110, x + d * 60, x, x),
                fill=PAL["ui_green"], stroke=OUT, sw=4)
    sp.save()


# ---- effects and decals -----------------------------------------------------------
def fx():
    for i, (n, seed) in enumerate(((1, 3), (2, 8))):
        sp = S.Sprite("fx/prach%02d" % n, "dust puff (landing, footsteps)", sw=3)
        r = rnd(seed)
        for k in range(6):
            x, y, rr = r.uniform(-50, 50), r.uniform(-24, 8), r.uniform(18, 34)
            sp.circle(x, y, rr + 3, fill="#8a7a62", stroke=None, extra='opacity="0.6"')
        r = rnd(seed)
        for k in range(6):
            x, y, rr = r.uniform(-50, 50), r.uniform(-24, 8), r.uniform(18, 34)
            sp.circle(x, y - 3, rr, fill="#e6d8bc", stroke=None, extra='opacity="0.9"')
        sp.save()
    for n, seed in ((1, 1), (2, 2), (3, 5)):
        sp = S.Sprite("fx/krvavnicka%02d" % n, "blood splat decal", sw=2)
        r = rnd(seed)
        pts = []
        for k in range(18):
            a = 2 * math.pi * k / 18
            rr = r.uniform(30, 46) if k % 2 else r.uniform(48, 70)
            pts.append((math.cos(a) * rr, math.sin(a) * rr * 0.8))
        sp.path(smooth_path(pts, k=0.18), fill="#a3162a", stroke=None)
        for k in range(7):
            a = r.uniform(0, 2 * math.pi)
            d = r.uniform(70, 100)
            sp.circle(math.cos(a) * d, math.sin(a) * d * 0.8, r.uniform(5, 11), fill="#a3162a", stroke=None)
        sp.path(smooth_path([(x * 0.55 - 6, y * 0.55 - 6) for x, y in pts], k=0.18), fill="#c8283e", stroke=None)
        sp.ellipse(-14, -12, 10, 6, fill="#ff7a86", stroke=None, extra='opacity="0.6"')
        sp.save()
    sp = S.Sprite("fx/skrabanec01", "scratch decal: three claw marks", sw=2)
    for k in range(3):
        x = -30 + k * 30
        sp.path("M%s,-60 Q%s,0 %s,60 Q%s,0 %s,-60 Z" % (x - 4, x + 10, x + 2, x + 4, x + 4), fill="#1f1a18", stroke=None,
                extra='opacity="0.75"')
        sp.path("M%s,-50 Q%s,0 %s,50" % (x + 4, x + 14, x + 6), fill=None, stroke="#e8e0d0", sw=2, extra='opacity="0.6"')
    sp.save()
    sp = S.Sprite("fx/opekacka01", "burn decal: scorch mark", sw=2)
    sp.circle(0, 0, 80, fill=sp.rad(0, 0, 80, [(0, "#140c08", 0.95), (0.6, "#2b1a10", 0.7), (1, "#3b2414", 0)]), stroke=None)
    r = rnd(6)
    for k in range(9):
        a = r.uniform(0, 2 * math.pi)
        sp.line([(math.cos(a) * 30, math.sin(a) * 30), (math.cos(a) * r.uniform(70, 100), math.sin(a) * r.uniform(70, 100))],
                stroke="#1a100a", sw=6, extra='opacity="0.6"')
    sp.save()
    # hint bubble in the world, with its arrow
    sp = S.Sprite("fx/helper_bubble", "hint bubble behind a world-space hint text (sliced)", border=[30, 30, 30, 30],
                  box=(-3, -3, 303, 123), sw=W)
    sp.rect(4, 8, 296, 112, rx=30, fill="#000000", stroke=None, extra='opacity="0.25"')
    sp.rect(0, 0, 296, 112, rx=30, fill=PAL["ui_cream"], stroke=OUT, sw=5)
    sp.save()
    sp = S.Sprite("fx/helper_sipka", "hint arrow pointing down at the spot (sipka of a hint); pivot at its tip", pivot=(0, 0), sw=W)
    sp.poly([(0, 0), (-36, -40), (-16, -40), (-16, -90), (16, -90), (16, -40), (36, -40)], fill=PAL["ui_orange"], stroke=OUT, sw=5)
    sp.poly([(-8, -48), (-8, -82), (6, -82), (6, -48)], fill=lighten(PAL["ui_orange"], 0.4), stroke=None)
    sp.save()
    sp = S.Sprite("fx/cross_obr", "target marker (crosshair) over something to shoot", sw=W)
    sp.circle(0, 0, 50, fill=None, stroke=OUT, sw=12)
    sp.circle(0, 0, 50, fill=None, stroke=PAL["ui_red"], sw=6)
    for a in (0, 90, 180, 270):
        c, s_ = math.cos(math.radians(a)), math.sin(math.radians(a))
        sp.line([(c * 30, s_ * 30), (c * 70, s_ * 70)], stroke=OUT, sw=12)
        sp.line([(c * 30, s_ * 30), (c * 70, s_ * 70)], stroke=PAL["ui_red"], sw=6)
    sp.save()
    # lightning flash: a full-screen canvas overlay (1600 x 900 reference)
    sp = S.Sprite("fx/blesk", "lightning flash over the whole screen (canvas, 1600 x 900 reference; stretch to fit)",
                  box=(0, 0, 1600, 900), sw=W)
    sp.rect(0, 0, 1600, 900, fill=sp.rad(800, 300, 1100, [(0, "#ffffff", 0.75), (1, "#bfe0ff", 0.35)]), stroke=None)
    for (x0, sc) in ((1180, 1.0), (320, 0.7)):
        bolt = [(0, 0), (90, 0), (50, 150), (120, 150), (-20, 420), (20, 230), (-50, 230)]
        pts_ = [(x0 + x * sc, -10 + y * sc * 1.3) for x, y in bolt]
        sp.poly(pts_, fill="#fffbd0", stroke="#6fb0ff", sw=10)
    sp.save()
    sp = S.Sprite("fx/plamen", "flame puff (flame breath, burning things)", sw=3)
    sp.path(smooth_path([(0, -60), (18, -26), (38, -10), (32, 22), (0, 36), (-32, 22), (-36, -8), (-14, -14)], k=0.18),
            fill="#ff6a1f", stroke=OUT, sw=3)
    sp.path(smooth_path([(0, -24), (16, 2), (12, 24), (-12, 24), (-16, 4)], k=0.2), fill=PAL["ui_yellow"], stroke=None)
    sp.save()


# ---- the way to the finish: the barrier, confetti, coins ---------------------------
def finish_kit():
    sp = S.Sprite("world/zastavovacka", "barrier across the way until the goal is met (1.4 wide, 7 tall); pivot at the middle of its base",
                  pivot=(0, 0), sw=5)
    for x in (-70, 50):
        sp.rect(x, -700, 20, 700, rx=5, fill=PAL["metal"], stroke=OUT, sw=5)
        sp.rect(x + 4, -694, 5, 688, fill=PAL["metal_light"], stroke=None)
        sp.rect(x - 10, -14, 40, 14, rx=3, fill=PAL["metal_dark"], stroke=OUT, sw=4)
    for y in (-120, -250, -380, -510, -640):
        sp.rect(-80, y, 160, 46, rx=6, fill=PAL["white"], stroke=None)
        for i in range(4):
            x = -80 + i * 40
            sp.poly([(x, y + 46), (x + 20, y + 46), (x + 40, y), (x + 20, y)] if i < 3 else
                    [(x, y + 46), (x + 20, y + 46), (x + 40, y + 20), (x + 40, y), (x + 20, y)], fill=PAL["ui_red"], stroke=None)
        sp.rect(-80, y, 160, 46, rx=6, fill=None, stroke=OUT, sw=5)
    # the no-way-through sign in the middle
    sp.circle(0, -330, 44, fill=PAL["ui_red"], stroke=OUT, sw=5)
    sp.rect(-30, -340, 60, 20, rx=4, fill=PAL["white"], stroke=OUT, sw=3)
    # warning lamps on the posts
    for x in (-60, 60):
        sp.rect(x - 14, -724, 28, 24, rx=4, fill=PAL["metal_dark"], stroke=OUT, sw=4)
        sp.circle(x, -738, 16, fill=PAL["ui_orange"], stroke=OUT, sw=4)
        sp.circle(x - 5, -743, 5, fill=lighten(PAL["ui_orange"], 0.6), stroke=None)
    sp.save()
    for i, c in enumerate(("ui_yellow", "ui_red", "ui_blue")):
        sp = S.Sprite("fx/konfeta%02d" % (i + 1), "a scrap of confetti (the finish's particles; tinted by the effect)", sw=2)
        sp.rect(-9, -5, 18, 10, rx=2, fill=PAL[c] if i else PAL["white"], stroke=OUT, sw=2)
        sp.save()
    sp = S.Sprite("fx/minca", "gold coin spinning out of the level-complete panel (particles_peniaze)", sw=4)
    sp.circle(0, 0, 30, fill=PAL["gold"], stroke=OUT, sw=4)
    sp.circle(0, 0, 20, fill=None, stroke=lighten(PAL["gold"], -0.25), sw=4)
    sp.rect(-4, -12, 8, 24, rx=3, fill=lighten(PAL["gold"], -0.25), stroke=None)
    sp.path("M-18,-14 Q-12,-22 -2,-24", fill=None, stroke=lighten(PAL["gold"], 0.6), sw=4)
    sp.save()


def main():
    skies()
    layers()
    terrain()
    props()
    fx()
    finish_kit()


if __name__ == "__main__":
    main()
