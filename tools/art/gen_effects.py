#!/usr/bin/env python3
"""Effects and projectiles: explosion frames and layered explosion pieces,
the blast wave, smoke, fire, sparks and glows, water splashes, shards and
debris (metal, wood, glass, stone), and every projectile with its trail and
muzzle flash. Particle pieces are small and centred; projectiles point +x."""
import math
import random

import svglib as S
from svglib import OUT, PAL, smooth_path, lighten
import vehlib as V
from vehlib import glow, poly_d, rounded_poly, bands

FIRE = ("#ff5a1f", "#ff8a1f", "#ffc53a", "#fff2b0")   # outer to core
SMOKE = ("#5e5852", "#7d766e", "#a39b91", "#c9c2b8")
BLACK_SMOKE = ("#1f1b19", "#2f2a27", "#45403c", "#5a5450")


def rnd(seed):
    return random.Random(seed)


def blob(cx, cy, r, seed, n=14, jag=0.18, spikes=False):
    """Points of a lumpy round shape."""
    q = rnd(seed)
    pts = []
    for k in range(n):
        a = 2 * math.pi * k / n
        rr = r * (1 + q.uniform(-jag, jag))
        if spikes and k % 2 == 0:
            rr *= 1.35
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    return pts


def puff(sp, cx, cy, r, cols, seed, a=1.0, outline=True, k=6):
    """A cloud of overlapping balls: shade ring, body, highlight."""
    q = rnd(seed)
    balls = [(cx + q.uniform(-r, r) * 0.55, cy + q.uniform(-r, r) * 0.45, r * q.uniform(0.45, 0.7)) for _ in range(k)]
    if outline:
        for x, y, rr in balls:
            sp.circle(x, y, rr + 4, fill=OUT, stroke=None, extra='opacity="%s"' % S.f(a * 0.85))
    for x, y, rr in balls:
        sp.circle(x, y, rr, fill=cols[1], stroke=None, extra='opacity="%s"' % S.f(a))
    for x, y, rr in balls:
        sp.circle(x - rr * 0.15, y - rr * 0.2, rr * 0.72, fill=cols[2], stroke=None, extra='opacity="%s"' % S.f(a))
    for x, y, rr in balls[:3]:
        sp.circle(x - rr * 0.3, y - rr * 0.35, rr * 0.32, fill=cols[3], stroke=None, extra='opacity="%s"' % S.f(a * 0.8))


def fireball(sp, cx, cy, r, seed, core=True, spikes=False):
    sp.path(smooth_path(blob(cx, cy, r, seed, 16, 0.16, spikes), k=0.16), fill=FIRE[0], stroke=OUT, sw=4)
    sp.path(smooth_path(blob(cx, cy - r * 0.05, r * 0.78, seed + 1, 14, 0.15), k=0.16), fill=FIRE[1], stroke=None)
    sp.path(smooth_path(blob(cx, cy - r * 0.08, r * 0.55, seed + 2, 12, 0.15), k=0.16), fill=FIRE[2], stroke=None)
    if core:
        sp.path(smooth_path(blob(cx, cy - r * 0.1, r * 0.3, seed + 3, 10, 0.12), k=0.16), fill=FIRE[3], stroke=None)


def flame_tongue(x, y, w, h, seed, lean=0.0):
    """A flame with its base centred on (x, y), rising -y to a sharp, curling tip."""
    q = rnd(seed)
    tx, ty = x + lean * h, y - h
    curl = w * 0.25 * q.uniform(0.5, 1.2) * (1 if lean >= 0 else -1)
    return ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Q%s,%s %s,%s Z" % (
        S.f(x - w / 2), S.f(y), S.f(x - w * 0.75), S.f(y - h * 0.42), S.f(tx - w * 0.28 - curl), S.f(ty + h * 0.42), S.f(tx), S.f(ty),
        S.f(tx + w * 0.12 + curl), S.f(ty + h * 0.38), S.f(x + w * 0.78), S.f(y - h * 0.38), S.f(x + w / 2), S.f(y),
        S.f(x), S.f(y + w * 0.3), S.f(x - w / 2), S.f(y)))


def explosions():
    # a six-frame explosion: flash, fireball, fire and smoke, smoke, fading smoke, wisps
    for n in range(1, 7):
        sp = S.Sprite("fx/vybuch%02d" % n, "explosion, frame %d of 6 (about 3 units across at its biggest; play 0.06 s a frame)" % n, sw=4)
        if n == 1:
            pts = []
            for k in range(16):
                a = 2 * math.pi * k / 16
                rr = 110 if k % 2 == 0 else 44
                pts.append((math.cos(a) * rr, math.sin(a) * rr))
            glow(sp, 0, 0, 150, "#fff2b0", 0.8)
            sp.poly(pts, fill="#fff6c8", stroke=None)
            fireball(sp, 0, 0, 50, 1)
        elif n == 2:
            glow(sp, 0, 0, 190, "#ffc53a", 0.6)
            fireball(sp, 0, 0, 110, 2, spikes=True)
        elif n == 3:
            puff(sp, 0, -70, 110, SMOKE, 3, k=6)
            fireball(sp, 0, 10, 130, 4)
        elif n == 4:
            puff(sp, 0, -40, 150, SMOKE, 5, k=8)
            fireball(sp, 10, 30, 70, 6, core=False)
            for x, y in ((-70, 20), (60, -30)):
                sp.circle(x, y, 24, fill=FIRE[1], stroke=OUT, sw=3)
        elif n == 5:
            puff(sp, 0, -60, 150, SMOKE, 7, a=0.85, k=8)
            sp.circle(20, 10, 22, fill=FIRE[0], stroke=None, extra='opacity="0.8"')
        else:
            puff(sp, 0, -90, 130, SMOKE, 9, a=0.5, outline=False, k=7)
        sp.save()
    sp = S.Sprite("fx/vybuch_ohen", "explosion layer: the fireball alone (grow it from 0.3 to 1 and fade)", sw=4)
    fireball(sp, 0, 0, 120, 11, spikes=True)
    sp.save()
    sp = S.Sprite("fx/vybuch_dym", "explosion layer: the smoke cloud that rises after the fireball", sw=4)
    puff(sp, 0, 0, 150, SMOKE, 12, k=8)
    sp.save()
    sp = S.Sprite("fx/vybuch_kruh", "explosion layer: shock ring (scale it up fast and fade); radius 1.3", sw=4)
    sp.circle(0, 0, 130, fill=None, stroke="#fff6d8", sw=26, extra='opacity="0.55"')
    sp.circle(0, 0, 130, fill=None, stroke="#ffffff", sw=10, extra='opacity="0.8"')
    sp.save()
    sp = S.Sprite("fx/vybuch_iskry", "explosion layer: a burst of flying sparks and shrapnel", sw=4)
    q = rnd(13)
    for k in range(14):
        a = 2 * math.pi * k / 14 + q.uniform(-0.15, 0.15)
        r0, r1 = q.uniform(40, 70), q.uniform(120, 170)
        sp.line([(math.cos(a) * r0, math.sin(a) * r0), (math.cos(a) * r1, math.sin(a) * r1)], stroke=FIRE[1], sw=9)
        sp.line([(math.cos(a) * r0, math.sin(a) * r0), (math.cos(a) * r1, math.sin(a) * r1)], stroke=FIRE[3], sw=4)
    sp.save()
    sp = S.Sprite("fx/vybuch_maly", "small blast puff at a muzzle when a cannon or launcher fires (vybuch_moj_velmi_maly2)", sw=4)
    puff(sp, 6, -10, 46, SMOKE, 14, k=5)
    fireball(sp, 0, 0, 34, 15)
    sp.save()
    sp = S.Sprite("fx/tlakovka", "blast wave (tlakovka): a see-through ring of radius 1 (R = half its width); scale it to the blast's circle",
                  box=(-104, -104, 104, 104), sw=4)
    sp.circle(0, 0, 100, fill=sp.rad(0, 0, 100, [(0, "#fff6d8", 0), (0.7, "#fff6d8", 0.08), (0.92, "#fff6d8", 0.45), (1, "#ffffff", 0.85)]),
              stroke=None)
    sp.circle(0, 0, 97, fill=None, stroke="#ffffff", sw=5, extra='opacity="0.8"')
    sp.save()


def smoke_fire():
    for n, (r, seed) in enumerate(((60, 21), (70, 22), (54, 23)), 1):
        sp = S.Sprite("fx/dym%02d" % n, "grey smoke puff (trails, bombs, wrecks)", sw=4)
        puff(sp, 0, 0, r, SMOKE, seed, k=5)
        sp.save()
    for n, (r, seed) in enumerate(((64, 31), (76, 32)), 1):
        sp = S.Sprite("fx/dym_cierny%02d" % n, "black smoke puff rising from a burning vehicle", sw=4)
        puff(sp, 0, 0, r, BLACK_SMOKE, seed, k=5)
        sp.save()
    for n, (w, h, lean, seed) in enumerate(((50, 90, 0.05, 41), (60, 110, -0.1, 42), (40, 70, 0.15, 43)), 1):
        sp = S.Sprite("fx/ohen%02d" % n, "flame tongue for burning vehicles and buildings (the \"flames\" particles); pivot at its base",
                      pivot=(0, 0), sw=3)
        sp.path(flame_tongue(0, 0, w, h, seed, lean), fill=FIRE[0], stroke=OUT, sw=3)
        sp.path(flame_tongue(0, -2, w * 0.62, h * 0.7, seed + 1, lean), fill=FIRE[2], stroke=None)
        sp.path(flame_tongue(0, -3, w * 0.3, h * 0.36, seed + 2, lean), fill=FIRE[3], stroke=None)
        sp.save()
    sp = S.Sprite("fx/ohen_velky", "big fire on a wreck or a burning barricade (1.6 wide); pivot at the middle of its base", pivot=(0, 0), sw=3)
    for x, w, h, lean, seed, iw, ih in ((-50, 60, 100, -0.15, 51, 36, 64), (48, 56, 96, 0.12, 52, 34, 60), (0, 80, 150, 0.02, 53, 50, 100)):
        sp.path(flame_tongue(x, 0, w, h, seed, lean), fill=FIRE[0], stroke=OUT, sw=3)
        sp.path(flame_tongue(x, -2, iw, ih, seed + 3, lean), fill=FIRE[2], stroke=None)
    sp.path(flame_tongue(0, -3, 28, 50, 57, 0), fill=FIRE[3], stroke=None)
    sp.save()
    sp = S.Sprite("fx/iskra_ohen", "ember flying up from a fire (particle)", sw=2)
    glow(sp, 0, 0, 16, FIRE[1], 0.8)
    sp.circle(0, 0, 5, fill=FIRE[3], stroke=None)
    sp.save()


def sparks():
    sp = S.Sprite("fx/iskra01", "spark streak (bullet on metal; particle stretched along its motion)", sw=2)
    sp.path("M-40,0 L0,-5 L14,0 L0,5 Z", fill=FIRE[2], stroke=None)
    sp.path("M-28,0 L0,-2.5 L10,0 L0,2.5 Z", fill="#ffffff", stroke=None)
    sp.save()
    sp = S.Sprite("fx/iskra02", "star spark (hits on vehicles, the cutter, metal clangs)", sw=2)
    pts = []
    for k in range(8):
        a = math.pi * k / 4
        rr = 26 if k % 2 == 0 else 8
        pts.append((math.cos(a) * rr, math.sin(a) * rr))
    glow(sp, 0, 0, 30, "#ffd23f", 0.6)
    sp.poly(pts, fill="#fff2b0", stroke=None)
    sp.circle(0, 0, 5, fill="#ffffff", stroke=None)
    sp.save()
    sp = S.Sprite("fx/ziara", "soft glow behind sparks (ziara)", sw=2)
    glow(sp, 0, 0, 60, "#ffc53a", 0.75)
    sp.save()
    sp = S.Sprite("fx/iskra_elektrika", "electric crackle on a torn cable or a bitten cutter (iskra_elektrika)", sw=2)
    glow(sp, 0, 0, 50, "#7fe0ff", 0.6)
    q = rnd(61)
    for k in range(5):
        a = 2 * math.pi * k / 5 + q.uniform(-0.3, 0.3)
        pts = [(0, 0)]
        r = 0
        for j in range(4):
            r += q.uniform(10, 16)
            aa = a + q.uniform(-0.5, 0.5)
            pts.append((math.cos(aa) * r, math.sin(aa) * r))
        sp.line(pts, stroke="#3aa8e8", sw=6)
        sp.line(pts, stroke="#e8fbff", sw=2.5)
    sp.circle(0, 0, 7, fill="#ffffff", stroke=None)
    sp.save()


def water():
    for n, seed in ((1, 71), (2, 72)):
        sp = S.Sprite("fx/splash%02d" % n, "water splash where the shark dives or bursts out (2 wide); pivot at the water line", pivot=(0, 0), sw=3)
        q = rnd(seed)
        for k in range(9):
            x = -90 + k * 22 + q.uniform(-6, 6)
            h = (120 - abs(x) * 0.9) * q.uniform(0.7, 1.1)
            lean = x / 200
            d = "M%s,0 C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,0 Z" % (S.f(x - 14), S.f(x - 16), S.f(-h * 0.5), S.f(x + lean * h - 6), S.f(-h * 0.9),
                                                                  S.f(x + lean * h), S.f(-h), S.f(x + lean * h + 8), S.f(-h * 0.8), S.f(x + 16),
                                                                  S.f(-h * 0.4), S.f(x + 14))
            sp.path(d, fill="#7fc8f0", stroke=OUT, sw=3)
        for k in range(9):
            x = -90 + k * 22
            sp.circle(x + q.uniform(-20, 20), -q.uniform(120, 170) + abs(x) * 0.4, q.uniform(6, 11), fill="#bfe6ff", stroke=OUT, sw=2.5)
        sp.ellipse(0, 0, 120, 14, fill="#e8f7ff", stroke=OUT, sw=3)
        sp.save()
    sp = S.Sprite("fx/kvapka", "water drop (splash particle)", sw=2)
    sp.path("M0,-14 C6,-4 10,2 10,6 A10,10 0 0 1 -10,6 C-10,2 -6,-4 0,-14 Z", fill="#8fd0f5", stroke=OUT, sw=2.5)
    sp.circle(-3, 3, 3, fill="#ffffff", stroke=None)
    sp.save()
    sp = S.Sprite("fx/bublina", "bubble (in water, tubes and the test tube)", sw=2)
    sp.circle(0, 0, 12, fill="#d8f4ff", stroke="#ffffff", sw=2.5, extra='fill-opacity="0.35"')
    sp.circle(-4, -4, 3.5, fill="#ffffff", stroke=None)
    sp.save()
    sp = S.Sprite("fx/krv_kvapka", "blood drop (blood particle)", sw=2)
    sp.path("M0,-14 C6,-4 10,2 10,6 A10,10 0 0 1 -10,6 C-10,2 -6,-4 0,-14 Z", fill="#b81c30", stroke=OUT, sw=2.5)
    sp.circle(-3, 3, 2.5, fill="#ff7a86", stroke=None)
    sp.save()


def shards():
    metal = [[(-24, -10), (18, -16), (26, 4), (-6, 14), (-22, 6)], [(-16, -14), (14, -10), (20, 12), (-18, 10)],
             [(-28, -4), (-4, -14), (28, -6), (16, 10), (-20, 10)]]
    for n, pts in enumerate(metal, 1):
        sp = S.Sprite("fx/crepina_kov%02d" % n, "metal shard (crepiny_auto debris of a hit or bitten vehicle)", sw=3)
        sp.path(poly_d(pts), fill=bands(sp, -16, 14, [(0.45, PAL["metal_light"]), (1, PAL["metal_dark"])]), stroke=OUT, sw=3)
        if n == 2:
            sp.circle(0, 0, 4, fill=PAL["metal_dark"], stroke=OUT, sw=1.5)
        else:
            sp.line([(pts[0][0] + 8, pts[0][1] + 6), (pts[2][0] - 8, pts[2][1] + 2)], stroke="#ffffff", sw=2, extra='opacity="0.6"')
        sp.save()
    sp = S.Sprite("fx/crepina_kov04", "a bolt flying off a vehicle (debris)", sw=3)
    sp.rect(-14, -4, 24, 8, fill=PAL["metal"], stroke=OUT, sw=2.5)
    sp.rect(8, -9, 10, 18, rx=2, fill=PAL["metal_dark"], stroke=OUT, sw=2.5)
    sp.save()
    sp = S.Sprite("fx/crepina_kov05", "a painted body panel torn off a car (debris)", sw=3)
    sp.path("M-30,-12 L24,-16 L30,-2 L20,12 L-26,10 L-20,0 Z", fill=V.PAINT["red"], stroke=OUT, sw=3)
    sp.path("M-22,-6 L18,-10", fill=None, stroke="#ff9a8e", sw=3)
    sp.save()
    wood = [("splinter of a crate or a shelf", [(-40, -6), (28, -10), (44, -2), (26, 6), (-38, 6)]),
            ("broken plank end", [(-36, -10), (30, -10), (36, -2), (28, 2), (38, 10), (-36, 10)]),
            ("chunk of a barrel stave", [(-30, -8), (30, -14), (32, 0), (-28, 12)])]
    for n, (what, pts) in enumerate(wood, 1):
        sp = S.Sprite("fx/crepina_drevo%02d" % n, "wood %s (crepiny_drevo of crates, barrels, furniture and shelves)" % what, sw=3)
        sp.path(poly_d(pts), fill=PAL["wood"], stroke=OUT, sw=3)
        sp.line([(pts[0][0] + 8, 0), (pts[2][0] - 10, -2)], stroke=PAL["wood_dark"], sw=2.5)
        sp.line([(pts[0][0] + 14, -4), (pts[2][0] - 20, -5)], stroke=PAL["wood_light"], sw=2)
        sp.save()
    sp = S.Sprite("fx/crepina_drevo04", "chair leg or table leg (furniture debris)", sw=3)
    sp.rect(-40, -6, 80, 12, rx=4, fill="#9a6438", stroke=OUT, sw=3)
    sp.rect(-40, -8, 14, 16, rx=3, fill="#7d4e2a", stroke=OUT, sw=2.5)
    sp.save()
    sp = S.Sprite("fx/crepina_papier", "sheet of paper fluttering out of broken office furniture", sw=2)
    sp.path("M-16,-20 L16,-16 L14,20 L-18,18 Z", fill="#fbf7ee", stroke=OUT, sw=2.5)
    for y in (-10, -2, 6):
        sp.line([(-10, y), (10, y + 1)], stroke="#9aa3b0", sw=2)
    sp.save()
    glass = [[(-16, -20), (14, -8), (-4, 22)], [(-20, 4), (0, -18), (20, -4), (6, 16)], [(-10, -22), (10, -14), (4, 20), (-6, 18)]]
    for n, pts in enumerate(glass, 1):
        sp = S.Sprite("fx/crepina_sklo%02d" % n, "glass shard (broken test tube, windows, glass tubes)", sw=2)
        sp.path(poly_d(pts), fill="#cfeeff", stroke="#4a8fb8", sw=2.5, extra='fill-opacity="0.6"')
        sp.line([pts[0], pts[1]], stroke="#ffffff", sw=2.5, extra='opacity="0.9"')
        sp.save()
    stones = [[(-20, -12), (10, -18), (24, 0), (10, 16), (-18, 12)], [(-14, -14), (16, -10), (18, 12), (-16, 14)]]
    for n, pts in enumerate(stones, 1):
        sp = S.Sprite("fx/crepina_kamen%02d" % n, "chunk of rock or concrete (crumbling islands, buildings)", sw=3)
        sp.path(smooth_path(pts, k=0.08), fill=bands(sp, -18, 16, [(0.4, "#b5ad9f"), (1, "#7d766b")]), stroke=OUT, sw=3)
        sp.save()


def projectiles():
    def bullet(name, desc, L, r, col, trail):
        sp = S.Sprite("projectiles/" + name, desc + "; flies along +x, pivot at its head", pivot=(0, 0), sw=2)
        sp.path("M%s,%s L0,%s L0,%s L%s,%s Z" % (-L, -r * 0.4, -r, r, -L, r * 0.4), fill=sp.lin(-L, 0, 0, 0, [(0, trail, 0), (1, trail, 0.85)]),
                stroke=None)
        sp.path("M%s,%s L%s,%s A%s,%s 0 0 1 %s,%s L%s,%s Z" % (-r * 2.6, -r, -r * 0.6, -r, r, r, -r * 0.6, r, -r * 2.6, r),
                fill=col, stroke=OUT, sw=2)
        sp.circle(-r * 1.6, -r * 0.35, r * 0.3, fill="#ffffff", stroke=None, extra='opacity="0.7"')
        sp.save()
    bullet("strela01", "ordinary bullet (type 1, pistols and turrets)", 60, 5, "#e8b04a", "#fff2b0")
    bullet("strela02", "heavier bullet (type 2)", 80, 6, "#d89a3a", "#ffe08a")
    sp = S.Sprite("projectiles/strela03", "shotgun pellet (type 3); flies along +x, pivot at its head", pivot=(0, 0), sw=2)
    sp.path("M-34,-2 L0,-4 L0,4 L-34,2 Z", fill=sp.lin(-34, 0, 0, 0, [(0, "#fff2b0", 0), (1, "#fff2b0", 0.8)]), stroke=None)
    sp.circle(-3, 0, 5, fill="#8d939a", stroke=OUT, sw=2)
    sp.save()
    sp = S.Sprite("projectiles/strela11", "the rex's minigun tracer (type 11): a hot yellow streak; pivot at its head", pivot=(0, 0), sw=2)
    sp.path("M-110,-3 L-6,-7 L8,0 L-6,7 L-110,3 Z", fill=sp.lin(-110, 0, 8, 0, [(0, "#ff8a1f", 0), (0.6, "#ffb02a", 0.9), (1, "#ffd23f", 1)]),
            stroke=None)
    sp.path("M-70,-1.5 L-4,-3 L6,0 L-4,3 L-70,1.5 Z", fill="#ffffff", stroke=None)
    glow(sp, 0, 0, 18, "#ffd23f", 0.6)
    sp.save()
    sp = S.Sprite("projectiles/strela12", "laser bolt (type 12: the rex's laser gun and laser turrets); pivot at its head", pivot=(0, 0), sw=2)
    glow(sp, -40, 0, 60, "#3ff0ff", 0.45)
    sp.rect(-90, -9, 96, 18, rx=9, fill="#3fd3ff", stroke=None)
    sp.rect(-84, -4, 84, 8, rx=4, fill="#e8ffff", stroke=None)
    sp.save()
    sp = S.Sprite("projectiles/strela13", "flame blob (type 13: the rex's flame gun and the hydra's breath); pivot at its front", pivot=(0, 0), sw=3)
    sp.path("M0,0 C-4,-30 -40,-36 -70,-16 C-90,-10 -120,-4 -140,0 C-120,6 -90,12 -70,18 C-40,36 -4,30 0,0 Z", fill=FIRE[0], stroke=OUT, sw=3)
    sp.path("M-6,0 C-8,-20 -36,-22 -58,-10 C-76,-4 -92,-2 -104,0 C-92,4 -76,6 -58,12 C-36,22 -8,20 -6,0 Z", fill=FIRE[2], stroke=None)
    sp.ellipse(-24, 0, 14, 9, fill=FIRE[3], stroke=None)
    sp.save()
    for name, body, tip, desc in (("raketa01", PAL["white"], PAL["ui_red"], "the rex's homing rocket (type 1, also bombers and transporters)"),
                                  ("raketa02", "#6f7d3c", "#3b404c", "enemy rocket (type 2: rocketeers, tanks, cannons)")):
        sp = S.Sprite("projectiles/" + name, desc + "; points +x, pivot at its middle", pivot=(0, 0), sw=3)
        for sy in (-1, 1):
            sp.path("M-44,%s L-62,%s L-66,%s L-40,%s Z" % (sy * 6, sy * 22, sy * 22, sy * 6), fill=tip, stroke=OUT, sw=2.5)
        sp.path("M-56,-9 L30,-9 Q58,-8 66,0 Q58,8 30,9 L-56,9 Z", fill=bands(sp, -9, 9, [(0.35, lighten(body, 0.3)), (0.7, body), (1, lighten(body, -0.3))]),
                stroke=OUT, sw=3)
        sp.path("M34,-9 Q58,-8 66,0 Q58,8 34,9 Z", fill=tip, stroke=OUT, sw=2.5)
        sp.rect(-62, -7, 8, 14, rx=2, fill="#3b404c", stroke=OUT, sw=2)
        sp.line([(-20, -9), (-20, 9)], stroke=OUT, sw=2)
        sp.save()
    sp = S.Sprite("projectiles/raketa_plamen", "rocket exhaust flame (the nitro under chvost); pivot at the nozzle, the flame points -x",
                  pivot=(0, 0), sw=3)
    glow(sp, -20, 0, 40, "#ffb040", 0.6)
    sp.path("M0,-8 C-30,-12 -60,-4 -90,0 C-60,4 -30,12 0,8 Z", fill=FIRE[1], stroke=OUT, sw=2.5)
    sp.path("M0,-4 C-20,-6 -40,-2 -56,0 C-40,2 -20,6 0,4 Z", fill=FIRE[3], stroke=None)
    sp.save()
    sp = S.Sprite("projectiles/stopa", "bullet trail streak (the trail of a bullet variant): white, fading to the tail; pivot at the head",
                  pivot=(0, 0), sw=2)
    sp.path("M-200,-1 L0,-4 L0,4 L-200,1 Z", fill=sp.lin(-200, 0, 0, 0, [(0, "#ffffff", 0), (1, "#ffffff", 0.7)]), stroke=None)
    sp.save()
    # muzzle flashes for people, turrets, shotguns and laser turrets: pivot at their base (on the muzzle)
    sp = S.Sprite("fx/muzzle01", "muzzle flash of a gun or turret (muzzle), pivot at the barrel mouth, pointing +x", pivot=(0, 0), sw=3)
    glow(sp, 20, 0, 40, "#ffd23f", 0.6)
    sp.path("M0,-8 L22,-22 L26,-8 L56,0 L26,8 L22,22 L0,8 Z", fill=FIRE[1], stroke=OUT, sw=2.5)
    sp.path("M2,-4 L18,-10 L22,-3 L40,0 L22,3 L18,10 L2,4 Z", fill=FIRE[3], stroke=None)
    sp.save()
    sp = S.Sprite("fx/muzzle02", "shotgun muzzle flash, a wide cone with smoke; pivot at the barrel mouth, pointing +x", pivot=(0, 0), sw=3)
    puff(sp, 46, -4, 26, SMOKE, 81, a=0.7, outline=False, k=4)
    sp.path("M0,-8 L40,-30 L34,-10 L70,-12 L44,0 L70,12 L34,10 L40,30 L0,8 Z", fill=FIRE[1], stroke=OUT, sw=2.5)
    sp.path("M2,-4 L30,-14 L28,-4 L48,0 L28,4 L30,14 L2,4 Z", fill=FIRE[3], stroke=None)
    sp.save()
    sp = S.Sprite("fx/muzzle_laser01", "laser turret flash: a cyan ring; pivot at the emitter, pointing +x", pivot=(0, 0), sw=3)
    glow(sp, 12, 0, 40, "#3ff0ff", 0.7)
    sp.ellipse(12, 0, 10, 22, fill=None, stroke="#e8ffff", sw=5)
    sp.ellipse(26, 0, 6, 14, fill=None, stroke="#3fd3ff", sw=4)
    sp.save()


def main():
    explosions()
    smoke_fire()
    sparks()
    water()
    shards()
    projectiles()


if __name__ == "__main__":
    main()
