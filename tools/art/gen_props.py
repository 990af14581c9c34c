#!/usr/bin/env python3
"""Props for the later days: furniture ("nabytok") and shelves ("regal") that
break, ammunition boxes ("ammobox_"), the jetpack, signs, lamps, fences, trees,
harbour, party, temple, farm, camp and airport things, and the star carriers
the days name. World size, outline 4; a prop that stands on the ground has its
pivot at the middle of its foot, a loose one (crates, food) at its centre."""
import math
import random

import svglib as S
from svglib import OUT, PAL, smooth_path, lighten
import vehlib as V
from vehlib import bands, glow, window, poly_d, rounded_poly, hazard_stripes
import gen_ui as GU
from gen_people import JOINTS as PJ

W = 4.0


def prop(name, desc, pivot=(0, 0), **kw):
    return S.Sprite("props/" + name, desc, pivot=pivot, sw=W, **kw)


def shaded(sp, d, base, y0, y1, top=0.2, bottom=0.78, sw=None):
    V.shaded(sp, d, base, y0, y1, top, bottom, sw=sw)


def box(sp, x0, y0, x1, y1, base, r=6, top=0.2, bottom=0.8, sw=None):
    shaded(sp, rounded_poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], r), base, y0, y1, top, bottom, sw=sw)


def furniture():
    sp = prop("nabytok_stol", "office desk \"nabytok\" (1.8 wide) with a monitor and drawers; breaks to bites, bullets and rockets")
    box(sp, -90, -80, 90, -66, PAL["wood"], r=4)
    box(sp, 30, -66, 84, 0, PAL["wood_dark"], r=4)
    for y in (-50, -28):
        sp.rect(38, y, 38, 16, rx=3, fill=PAL["wood"], stroke=OUT, sw=2.5)
        sp.rect(52, y + 6, 10, 4, rx=2, fill=PAL["metal"], stroke=None)
    sp.rect(-84, -66, 10, 66, fill=PAL["wood_dark"], stroke=OUT, sw=3)
    sp.rect(-40, -88, 50, 8, rx=3, fill="#3b404c", stroke=OUT, sw=2.5)
    sp.rect(-20, -100, 10, 14, fill="#3b404c", stroke=OUT, sw=2.5)
    sp.rect(-56, -150, 82, 54, rx=5, fill="#3b404c", stroke=OUT)
    sp.rect(-50, -144, 70, 42, rx=3, fill="#6ad0ff", stroke=None)
    sp.line([(-44, -134), (0, -134)], stroke="#e0fbff", sw=3)
    sp.line([(-44, -124), (-10, -124)], stroke="#e0fbff", sw=3)
    sp.save()
    sp = prop("nabytok_stolicka", "office chair \"nabytok\" on castors")
    sp.path("M-26,-4 L0,-20 L26,-4", fill=None, stroke=OUT, sw=5)
    for x in (-26, 26):
        sp.circle(x, -4, 5, fill="#3b404c", stroke=OUT, sw=2)
    sp.rect(-4, -52, 8, 34, fill=PAL["metal_dark"], stroke=OUT, sw=2.5)
    box(sp, -34, -64, 30, -50, "#3d73c6", r=6)
    box(sp, -40, -130, -22, -56, "#3d73c6", r=8)
    sp.save()
    sp = prop("nabytok_skrina", "filing cabinet \"nabytok\" (0.7 wide, 1.3 tall)")
    box(sp, -35, -130, 35, 0, "#8d939a", r=5)
    for y in (-122, -82, -42):
        sp.rect(-28, y, 56, 34, rx=3, fill="#aab4bc", stroke=OUT, sw=2.5)
        sp.rect(-10, y + 14, 20, 6, rx=3, fill="#3b404c", stroke=None)
    sp.save()
    sp = prop("nabytok_stol_drevo", "rough wooden table \"nabytok\" of the cabin (1.6 wide)")
    box(sp, -80, -76, 80, -62, "#9a6438", r=4)
    for x in (-70, 58):
        sp.rect(x, -62, 12, 62, fill="#7d4e2a", stroke=OUT, sw=3)
    sp.line([(-60, -69), (60, -70)], stroke="#7d4e2a", sw=2.5)
    sp.path("M-30,-76 L-30,-96 Q-30,-104 -22,-104 L-8,-104 Q0,-104 0,-96 L0,-76 Z", fill="#6a8aa8", stroke=OUT, sw=3)
    sp.save()
    sp = prop("regal", "warehouse shelf \"regal\" (2 wide, 2.4 tall) loaded with boxes; breaks like wood; its top can be walked on")
    for x in (-96, 86):
        sp.rect(x, -240, 10, 240, fill="#3a78c9", stroke=OUT, sw=3)
    q = random.Random(3)
    for y in (-240, -160, -80):
        sp.rect(-100, y, 200, 12, rx=2, fill="#e0a21a", stroke=OUT, sw=3)
    for y in (-160, -80, 0):
        x = -86
        while x < 76:
            w = q.choice([40, 50, 60])
            h = q.choice([40, 50, 62])
            if x + w > 84:
                break
            box(sp, x, y - h, x + w, y, q.choice(["#c9a467", "#b57a42", "#d8b888"]), r=3, sw=3)
            sp.line([(x + w / 2, y - h), (x + w / 2, y - h + 14)], stroke="#8a6a3a", sw=3)
            x += w + 4
    sp.save()
    sp = prop("regal_prazdny", "empty shelf \"regal\" (2 wide, 2.4 tall)")
    for x in (-96, 86):
        sp.rect(x, -240, 10, 240, fill="#3a78c9", stroke=OUT, sw=3)
    for y in (-240, -160, -80, -8):
        sp.rect(-100, y, 200, 12, rx=2, fill="#e0a21a", stroke=OUT, sw=3)
    sp.line([(-90, -230), (90, -90)], stroke="#3a78c9", sw=4)
    sp.line([(90, -230), (-90, -90)], stroke="#3a78c9", sw=4)
    sp.save()


def ammo_and_jetpack():
    for kind, col, what in (("minigun", "#4f5a44", "ammo"), ("lasergun", "#2b3848", "laser"), ("rocketgun", "#5a4a3a", "rocket"),
                            ("firegun", "#8a2a24", "fire")):
        sp = prop("ammobox_" + kind, "ammunition box for the %s (\"ammobox_%s\"; the rex eats it for ammunition)" % (kind, kind), pivot=None)
        box(sp, -50, -36, 50, 36, col, r=8)
        sp.rect(-50, -36, 100, 16, rx=6, fill=lighten(col, -0.25), stroke=OUT, sw=3)
        for x in (-36, 36):
            sp.rect(x - 6, -40, 12, 10, rx=3, fill=PAL["metal"], stroke=OUT, sw=2)
        sp.circle(0, 8, 24, fill=PAL["ui_cream"], stroke=OUT, sw=3)
        GU.icon(sp, what, 0, 8, 0.66)
        V.bolts(sp, [(-42, 28), (42, 28)], 3)
        sp.save()
    # jetpack on a person's back: pivot at the person's torso joint, drawn behind the back (people face +x)
    tj = PJ["torso"]
    sp = S.Sprite("props/jetpack", "jetpack (jetpack_skript's jetpack; the rex bites it off): twin tanks worn on the back; pivot at the wearer's "
                  "torso joint, so it goes at (0, 0) of the torso", pivot=tj, sw=3)
    for x in (-44, -28):
        sp.rect(x - 10, -150, 20, 62, rx=9, fill=bands(sp, -150, -88, [(0.3, "#ffb0a8"), (0.8, "#e8493b"), (1, "#a8302a")]), stroke=OUT, sw=3)
        sp.path("M%s,-88 L%s,-78 L%s,-78 L%s,-88 Z" % (x - 8, x - 10, x + 10, x + 8), fill="#3b404c", stroke=OUT, sw=2.5)
    sp.rect(-30, -140, 20, 44, rx=5, fill="#6f7a84", stroke=OUT, sw=2.5)
    sp.line([(-20, -146), (14, -120)], stroke=OUT, sw=5)
    sp.line([(-20, -100), (14, -110)], stroke=OUT, sw=5)
    sp.save()
    sp = S.Sprite("props/jetpack_plamen", "jetpack exhaust flames (both nozzles); pivot between the nozzles, the flames point down", pivot=(-36, -78), sw=3)
    for x in (-44, -28):
        sp.path("M%s,-78 C%s,-60 %s,-40 %s,-10 C%s,-40 %s,-60 %s,-78 Z" % (x - 8, x - 10, x - 4, x, x + 4, x + 10, x + 8), fill="#ff8a1f", stroke=OUT,
                sw=2.5)
        sp.path("M%s,-78 C%s,-66 %s,-52 %s,-34 C%s,-52 %s,-66 %s,-78 Z" % (x - 4, x - 5, x - 2, x, x + 2, x + 5, x + 4), fill="#fff2b0", stroke=None)
    glow(sp, -36, -60, 30, "#ffb040", 0.5)
    sp.save()


def signs_lamps_fences():
    def post(sp, h, col="#8d939a"):
        sp.rect(-7, -h, 14, h, fill=col, stroke=OUT)

    sp = prop("znacka_stop", "stop sign on a post")
    post(sp, 160)
    pts = [(math.cos(math.radians(22.5 + k * 45)) * 50, -210 + math.sin(math.radians(22.5 + k * 45)) * 50) for k in range(8)]
    sp.poly(pts, fill=PAL["ui_red"], stroke=OUT, sw=5)
    sp.poly([(x * 0.8, -210 + (y + 210) * 0.8) for x, y in pts], fill=None, stroke="#ffffff", sw=4)
    sp.rect(-30, -216, 60, 12, rx=4, fill="#ffffff", stroke=None)
    sp.save()
    sp = prop("znacka_vojenska", "military zone sign: a raised hand on red and white")
    post(sp, 150)
    sp.rect(-60, -270, 120, 120, rx=8, fill="#ffffff", stroke=OUT, sw=5)
    sp.rect(-52, -262, 104, 30, fill=PAL["ui_red"], stroke=None)
    sp.path("M-14,-170 L-14,-206 L-22,-218 M-14,-206 L-14,-224 M-4,-206 L-4,-228 M6,-206 L6,-224 M14,-200 L14,-214 M-14,-170 L14,-170 L14,-200",
            fill=None, stroke=OUT, sw=6)
    sp.save()
    sp = prop("znacka_napatie", "high voltage sign: a lightning bolt in a yellow triangle")
    post(sp, 150)
    sp.poly([(0, -270), (66, -150), (-66, -150)], fill=PAL["ui_yellow"], stroke=OUT, sw=6)
    sp.poly([(6, -240), (-16, -196), (0, -196), (-8, -164), (16, -208), (0, -208)], fill=OUT, stroke=None)
    sp.save()
    sp = prop("znacka_radiacia", "radiation sign: a trefoil in a yellow triangle")
    post(sp, 150)
    sp.poly([(0, -270), (66, -150), (-66, -150)], fill=PAL["ui_yellow"], stroke=OUT, sw=6)
    for k in range(3):
        a = math.radians(-90 + k * 120)
        a0, a1 = a - 0.5, a + 0.5
        sp.path("M%s,%s L%s,%s A30,30 0 0 1 %s,%s Z" % (S.f(math.cos(a0) * 8), S.f(-192 + math.sin(a0) * 8), S.f(math.cos(a0) * 30),
                                                      S.f(-192 + math.sin(a0) * 30), S.f(math.cos(a1) * 30), S.f(-192 + math.sin(a1) * 30)),
                fill=OUT, stroke=None)
    sp.circle(0, -192, 6, fill=OUT, stroke=None)
    sp.save()
    sp = prop("znacka_zjazdovka", "ski run sign: a blue square with a skier")
    post(sp, 150, "#6f7a84")
    sp.rect(-54, -260, 108, 108, rx=10, fill=PAL["ui_blue"], stroke=OUT, sw=5)
    sp.circle(10, -236, 9, fill="#ffffff", stroke=None)
    sp.path("M4,-224 L-10,-200 L8,-186 L0,-166 M-10,-200 L-24,-186 M4,-218 L26,-208 M-36,-164 L40,-176", fill=None, stroke="#ffffff", sw=7)
    sp.save()
    sp = prop("znacka_pristav", "harbour sign: an anchor on a blue board")
    post(sp, 150, "#6f7a84")
    sp.rect(-70, -240, 140, 90, rx=10, fill="#2c3e72", stroke=OUT, sw=5)
    sp.circle(0, -222, 8, fill=None, stroke="#ffffff", sw=5)
    sp.path("M0,-214 L0,-166 M-16,-204 L16,-204 M-28,-186 Q-24,-166 0,-166 Q24,-166 28,-186", fill=None, stroke="#ffffff", sw=6)
    sp.save()
    sp = prop("lampa_pristav", "harbour lamp post (3.6 tall) with a warm lamp")
    sp.rect(-18, -24, 36, 24, rx=5, fill="#3b404c", stroke=OUT)
    sp.rect(-8, -340, 16, 320, fill="#4a5160", stroke=OUT)
    sp.path("M-30,-340 L30,-340 L20,-370 L-20,-370 Z", fill="#3b404c", stroke=OUT)
    glow(sp, 0, -320, 90, "#ffd070", 0.45)
    sp.rect(-20, -342, 40, 14, fill="#ffe9a8", stroke=OUT, sw=2.5)
    sp.save()
    sp = prop("lampion", "paper lantern for the street party; pivot at its string", pivot=(0, -40))
    sp.line([(0, -40), (0, -28)], stroke=OUT, sw=3)
    glow(sp, 0, 0, 50, "#ffb050", 0.45)
    sp.ellipse(0, 0, 26, 30, fill=bands(sp, -30, 30, [(0.3, "#ffb0a8"), (0.8, "#e8493b"), (1, "#b8302a")]), stroke=OUT, sw=3)
    for y in (-16, 0, 16):
        sp.path("M-24,%s Q0,%s 24,%s" % (y, y + 6, y), fill=None, stroke="#b8302a", sw=2)
    sp.rect(-10, -32, 20, 6, rx=2, fill="#3b404c", stroke=OUT, sw=2)
    sp.rect(-10, 26, 20, 6, rx=2, fill="#3b404c", stroke=OUT, sw=2)
    sp.save()
    sp = prop("lampiony", "string of party lanterns between two posts, tiles sideways (4 wide); pivot at the left end of the string",
              box=(-4, -20, 404, 110))
    sp.path("M0,0 Q200,80 400,0", fill=None, stroke=OUT, sw=3)
    for k in range(1, 8):
        t = k / 8
        x, y = 400 * t, 160 * t * (1 - t)
        c = ("#e8493b", "#ffd43b", "#5cc24a", "#3a9fe3")[k % 4]
        glow(sp, x, y + 24, 30, c, 0.4)
        sp.ellipse(x, y + 24, 16, 20, fill=c, stroke=OUT, sw=2.5)
        sp.line([(x, y), (x, y + 4)], stroke=OUT, sw=2)
    sp.save()
    sp = prop("lampa_stropna", "ceiling lamp with a cone of light; pivot where it hangs", pivot=(0, -120))
    sp.line([(0, -120), (0, -40)], stroke=OUT, sw=4)
    sp.path("M-40,0 L-20,-40 L20,-40 L40,0 Z", fill="#3b404c", stroke=OUT)
    sp.path("M-40,0 L-160,300 L160,300 L40,0 Z", fill=sp.lin(0, 0, 0, 300, [(0, "#fff2b0", 0.45), (1, "#fff2b0", 0)]), stroke=None)
    sp.ellipse(0, 0, 40, 8, fill="#ffe9a8", stroke=OUT, sw=2.5)
    sp.save()
    sp = prop("svetlo_drahy", "runway light on a short post")
    sp.rect(-8, -30, 16, 30, fill="#6f7a84", stroke=OUT, sw=3)
    glow(sp, 0, -38, 40, "#5cff6a", 0.6)
    sp.circle(0, -38, 10, fill="#b8ffb8", stroke=OUT, sw=3)
    sp.save()
    sp = prop("plot_ostnaty", "barbed-wire fence (2.5 wide, tiles sideways); pivot at the bottom left", box=(0, -206, 250, 4))
    for x in (8, 242):
        sp.rect(x - 6, -200, 12, 200, fill="#5a5048", stroke=OUT, sw=3)
    for y in (-180, -130, -80, -30):
        sp.line([(0, y), (250, y + 4)], stroke="#6f7a84", sw=3)
        for x in range(10, 250, 30):
            sp.line([(x - 6, y - 6), (x + 6, y + 6)], stroke=OUT, sw=2.5)
            sp.line([(x + 6, y - 6), (x - 6, y + 6)], stroke=OUT, sw=2.5)
    sp.save()
    sp = prop("zabradlie", "steel railing (2 wide, tiles sideways); pivot at the bottom left", box=(0, -110, 200, 4))
    sp.rect(0, -104, 200, 12, rx=5, fill=PAL["ui_yellow"], stroke=OUT, sw=3)
    sp.rect(0, -56, 200, 8, fill=PAL["ui_yellow"], stroke=OUT, sw=2.5)
    for x in (10, 110):
        sp.rect(x - 6, -104, 12, 104, fill=PAL["ui_yellow"], stroke=OUT, sw=3)
    sp.save()
    sp = prop("vrecia", "sandbag wall (1.8 wide) that soldiers crouch behind")
    for row in range(3):
        for k in range(4 - row):
            x = (k - (3 - row) / 2) * 50
            sp.ellipse(x, -18 - row * 30, 30, 18, fill=bands(sp, -36 - row * 30, -row * 30, [(0.4, "#c8b47a"), (1, "#9a8a5a")]), stroke=OUT, sw=3)
    sp.save()
    sp = prop("zavora", "road barrier gate with a red and white boom (3.4 wide); pivot at the post's foot")
    sp.rect(-30, -110, 60, 110, rx=6, fill="#8d939a", stroke=OUT)
    sp.circle(0, -90, 10, fill="#3b404c", stroke=OUT, sw=2.5)
    stops = []
    for k in range(8):
        c = PAL["ui_red"] if k % 2 == 0 else "#ffffff"
        stops += [(k / 8, c), ((k + 1) / 8, c)]
    sp.path(rounded_poly([(10, -100), (330, -96), (330, -82), (10, -80)], 6), fill=sp.lin(10, 0, 330, 0, stops), stroke=OUT, sw=3.5)
    sp.save()


def trees():
    sp = prop("smrek", "pine tree (4 tall)")
    sp.rect(-12, -60, 24, 60, fill="#6b4a2c", stroke=OUT)
    for k, (w, top, bot) in enumerate(((150, -260, -50), (120, -340, -150), (86, -420, -250))):
        sp.path("M0,%s L%s,%s Q0,%s %s,%s Z" % (top, w, bot, bot - 20, -w, bot), fill="#2f6a48", stroke=OUT)
        sp.path("M0,%s L%s,%s Q0,%s %s,%s Z" % (top + 20, w * 0.5, bot - (bot - top) * 0.3, bot - 30, -w * 0.7, bot - 6), fill="#3f8a5a", stroke=None)
    sp.save()
    sp = prop("smrek_snih", "snowy pine tree (4 tall)")
    sp.rect(-12, -60, 24, 60, fill="#6b4a2c", stroke=OUT)
    for k, (w, top, bot) in enumerate(((150, -260, -50), (120, -340, -150), (86, -420, -250))):
        sp.path("M0,%s L%s,%s Q0,%s %s,%s Z" % (top, w, bot, bot - 20, -w, bot), fill="#2f5a48", stroke=OUT)
        sp.path("M0,%s L%s,%s Q%s,%s 0,%s Q%s,%s %s,%s Z" % (top, w * 0.55, top + (bot - top) * 0.5, w * 0.2, top + (bot - top) * 0.36,
                                                          top + (bot - top) * 0.44, -w * 0.2, top + (bot - top) * 0.36, -w * 0.55,
                                                          top + (bot - top) * 0.5), fill="#f4f8fc", stroke=None)
        sp.path("M%s,%s Q0,%s %s,%s" % (-w, bot, bot - 20, w, bot), fill=None, stroke="#f4f8fc", sw=10)
    sp.save()
    sp = prop("palma", "palm tree (4.5 tall)")
    sp.path("M0,0 Q40,-200 10,-420", fill=None, stroke=OUT, sw=40)
    sp.path("M0,0 Q40,-200 10,-420", fill=None, stroke="#9a6a3a", sw=32)
    for y in range(-380, 0, 40):
        sp.path("M%s,%s q14,8 28,0" % (14 + (y + 200) * -0.03 - 14, y), fill=None, stroke="#7d5438", sw=4)
    for a in (-170, -130, -90, -50, -10, 30):
        r = math.radians(a)
        d = "M10,-420 Q%s,%s %s,%s" % (S.f(10 + math.cos(r) * 120), S.f(-420 + math.sin(r) * 120 - 60), S.f(10 + math.cos(r) * 240),
                                       S.f(-420 + math.sin(r) * 100 + 60))
        sp.path(d, fill=None, stroke=OUT, sw=34)
        sp.path(d, fill=None, stroke="#3f9c48", sw=26)
        sp.path(d, fill=None, stroke="#6ac85a", sw=6)
    for dx, dy in ((0, -400), (26, -396), (12, -380)):
        sp.circle(dx, dy, 16, fill="#7d5438", stroke=OUT, sw=3)
    sp.save()
    sp = prop("kaktus", "saguaro cactus (2.2 tall)")
    sp.rect(-26, -220, 52, 220, rx=26, fill="#5a8a3a", stroke=OUT)
    for sx, y0, y1 in ((-1, -100, -170), (1, -130, -190)):
        sp.path("M%s,%s L%s,%s L%s,%s" % (sx * 26, y0, sx * 70, y0, sx * 70, y1), fill=None, stroke=OUT, sw=36)
        sp.path("M%s,%s L%s,%s L%s,%s" % (sx * 26, y0, sx * 70, y0, sx * 70, y1), fill=None, stroke="#5a8a3a", sw=28)
    for x in (-12, 0, 12):
        sp.line([(x, -210), (x, -10)], stroke="#4a7a2a", sw=3)
    sp.circle(0, -226, 10, fill="#ea84aa", stroke=OUT, sw=3)
    sp.save()
    sp = prop("strom_suchy", "dead bare tree (3.5 tall)")
    d = "M-16,0 L-10,-200 L-80,-300 M-10,-200 L10,-260 L40,-360 M10,-260 L90,-300 M-40,-250 L-60,-330"
    sp.path(d, fill=None, stroke=OUT, sw=26)
    sp.path(d, fill=None, stroke="#5a4a3a", sw=18)
    sp.path("M-24,0 L-12,-200 L12,-200 L24,0 Z", fill="#5a4a3a", stroke=OUT)
    sp.save()
    sp = prop("krik", "round bush (1.6 wide)")
    for x, y, r in ((-50, -50, 44), (40, -56, 48), (0, -80, 52), (-10, -40, 40)):
        sp.circle(x, y, r, fill=PAL["grass_dark"], stroke=OUT)
    for x, y, r in ((-44, -58, 30), (40, -66, 32), (0, -90, 36)):
        sp.circle(x, y, r, fill=PAL["grass"], stroke=None)
    sp.save()


def places():
    # harbour
    for n, col in (("cerveny", "#c24a3c"), ("modry", "#3d73c6"), ("zeleny", "#4f9c48")):
        sp = prop("kontajner_" + n, "shipping container, %s (6 x 2.6); its top can be walked on" % {"cerveny": "red", "modry": "blue",
                  "zeleny": "green"}[n])
        box(sp, -300, -260, 300, 0, col, r=6, top=0.08, bottom=0.9)
        for x in range(-280, 300, 28):
            sp.line([(x, -248), (x, -12)], stroke=lighten(col, -0.22), sw=6)
        for x in (-300, 284):
            sp.rect(x, -260, 16, 260, fill=lighten(col, -0.3), stroke=OUT, sw=3)
        sp.rect(-300, -260, 600, 14, fill=lighten(col, -0.3), stroke=OUT, sw=3)
        sp.rect(-300, -14, 600, 14, fill=lighten(col, -0.3), stroke=OUT, sw=3)
        for x in (220, 250):
            sp.line([(x, -240), (x, -20)], stroke=OUT, sw=5)
        sp.save()
    sp = prop("bojka", "harbour buoy (a \"kusatko\" the rex can bite; it carries a star), red and white, bobbing; pivot at the water line")
    sp.path("M-50,0 Q-50,40 0,44 Q50,40 50,0 Z", fill="#3b404c", stroke=OUT)
    sp.path("M-40,0 L-24,-110 L24,-110 L40,0 Z", fill=PAL["ui_red"], stroke=OUT)
    sp.path("M-32,-50 L-28,-80 L28,-80 L32,-50 Z", fill="#ffffff", stroke=OUT, sw=3)
    sp.rect(-6, -150, 12, 40, fill="#3b404c", stroke=OUT, sw=3)
    glow(sp, 0, -156, 30, "#ffd23f", 0.7)
    sp.circle(0, -156, 9, fill="#ffd23f", stroke=OUT, sw=3)
    sp.save()
    sp = prop("paleta", "wooden pallet (1.2 wide)")
    box(sp, -60, -24, 60, -14, PAL["wood"], r=2, sw=3)
    for x in (-56, -6, 44):
        sp.rect(x, -14, 12, 14, fill=PAL["wood_dark"], stroke=OUT, sw=3)
    sp.save()
    sp = prop("mriezka", "loose drain grate (a star carrier of the storm drain), 1 wide", pivot=None)
    sp.rect(-50, -10, 100, 20, rx=4, fill="#5b6570", stroke=OUT)
    for x in range(-40, 50, 16):
        sp.rect(x - 4, -6, 8, 12, fill="#1e2630", stroke=None)
    sp.save()
    # party
    sp = prop("gril", "barbecue grill with smoke and sausages")
    for x in (-40, 40):
        sp.line([(x * 0.5, -60), (x, 0)], stroke=OUT, sw=7)
    sp.path("M-60,-90 Q-60,-50 0,-50 Q60,-50 60,-90 Z", fill="#3b404c", stroke=OUT)
    sp.rect(-64, -96, 128, 10, rx=4, fill="#6f7a84", stroke=OUT, sw=3)
    for x in (-36, -6, 24):
        sp.rect(x, -108, 26, 12, rx=6, fill="#b8533c", stroke=OUT, sw=2.5)
    for k in range(3):
        sp.circle(-10 + k * 14, -130 - k * 30, 14 + k * 4, fill="#c9c2b8", stroke=None, extra='opacity="0.6"')
    sp.save()
    sp = prop("klobasa_na_zozratie", "sausage on a fork (food \"..._na_zozratie\")", pivot=None)
    sp.line([(-40, 20), (0, -4)], stroke=OUT, sw=6)
    sp.line([(-40, 20), (0, -4)], stroke=PAL["metal"], sw=3)
    sp.path(V.rounded_poly([(-10, -20), (44, -34), (50, -20), (-4, -6)], 10), fill="#b8533c", stroke=OUT, sw=3)
    sp.line([(4, -18), (40, -27)], stroke="#e08a6a", sw=3)
    sp.save()
    sp = prop("cukrova_vata_na_zozratie", "candy floss on a stick (food at the carnival)", pivot=None)
    sp.line([(0, 10), (0, 70)], stroke=OUT, sw=8)
    sp.line([(0, 10), (0, 70)], stroke="#efe1bb", sw=4)
    for x, y, r in ((-20, -10, 26), (18, -14, 28), (0, -34, 28), (0, 4, 24)):
        sp.circle(x, y, r, fill="#ea84aa", stroke=None)
    for x, y, r in ((-14, -16, 14), (10, -30, 14)):
        sp.circle(x, y, r, fill="#ffc2dc", stroke=None)
    sp.path(smooth_path([(-46, -10), (-30, -52), (10, -64), (44, -30), (40, 10), (0, 28), (-36, 20)], k=0.2), fill=None, stroke=OUT, sw=3.5)
    sp.save()
    sp = prop("balon", "balloon on its string; pivot at the end of the string", pivot=(0, 120))
    sp.path("M0,120 Q-10,80 0,40", fill=None, stroke=OUT, sw=2.5)
    sp.path("M0,40 Q-44,0 -40,-36 Q-34,-74 0,-76 Q34,-74 40,-36 Q44,0 0,40 Z", fill=PAL["ui_red"], stroke=OUT, sw=3.5)
    sp.ellipse(-14, -42, 8, 14, fill="#ffb0a8", stroke=None)
    sp.path("M-6,44 L6,44 L0,36 Z", fill=PAL["ui_red"], stroke=OUT, sw=2)
    sp.save()
    # temple, farm, camp, works
    sp = prop("urna", "temple urn (a star carrier in the lava cave), 0.8 tall", pivot=None)
    sp.path("M-18,-40 L18,-40 L14,-30 Q40,-10 34,16 Q28,40 0,40 Q-28,40 -34,16 Q-40,-10 -14,-30 Z", fill=bands(sp, -40, 40, [(0.3, "#d8945a"),
            (0.8, "#b8703a"), (1, "#8a4a24")]), stroke=OUT)
    sp.path("M-30,0 Q0,10 30,0", fill=None, stroke="#ffd43b", sw=5)
    sp.path("M-24,16 L-12,6 L0,16 L12,6 L24,16", fill=None, stroke=OUT, sw=3)
    sp.save()
    sp = prop("stlp_chram", "broken temple pillar (3 tall)")
    box(sp, -50, -300, 50, -30, "#b8a088", r=4, top=0.04, bottom=0.96)
    for x in (-26, 0, 26):
        sp.line([(x, -290), (x, -40)], stroke="#8a7a66", sw=6)
    sp.path("M-70,-30 L70,-30 L70,0 L-70,0 Z", fill="#9a8670", stroke=OUT)
    sp.path("M-50,-300 L-30,-320 L0,-300 L20,-330 L50,-300 Z", fill="#b8a088", stroke=OUT, sw=3)
    sp.save()
    sp = prop("seno", "hay bale (1.2 wide)")
    sp.rect(-60, -70, 120, 70, rx=10, fill=bands(sp, -70, 0, [(0.3, "#f2d878"), (0.8, "#e0c060"), (1, "#b89a40")]), stroke=OUT)
    for x in (-20, 20):
        sp.line([(x, -70), (x, 0)], stroke="#a8742a", sw=4)
    q = random.Random(7)
    for k in range(14):
        x, y = q.uniform(-50, 50), q.uniform(-60, -10)
        sp.line([(x, y), (x + q.uniform(-10, 10), y + 8)], stroke="#c8a848", sw=2)
    sp.save()
    sp = prop("vozik_banicky", "mine cart on rails (1.6 wide)")
    sp.path("M-80,-110 L80,-110 L64,-30 L-64,-30 Z", fill=bands(sp, -110, -30, [(0.3, "#8a939c"), (1, "#5b6570")]), stroke=OUT)
    for y in (-90, -60):
        sp.line([(-76, y), (76, y)], stroke="#4a525c", sw=4)
    for x in (-44, 44):
        V.wheel(sp, x, -20, 20, spokes=4)
    q = random.Random(9)
    for k in range(8):
        sp.circle(q.uniform(-60, 60), -112 - q.uniform(0, 14), q.uniform(10, 16), fill="#6a5a4a", stroke=OUT, sw=2.5)
    sp.save()
    sp = prop("klada", "rolling log (2 long) that bowls people over; pivot at its middle", pivot=None)
    sp.path(V.rounded_poly([(-100, -34), (100, -34), (100, 34), (-100, 34)], 30), fill=bands(sp, -34, 34, [(0.3, "#a8744a"), (0.8, "#8a5528"),
            (1, "#6b4226")]), stroke=OUT)
    for y in (-16, 6, 22):
        sp.line([(-70, y), (60, y + 2)], stroke="#6b4226", sw=3)
    sp.ellipse(100, 0, 22, 34, fill="#d49a5c", stroke=OUT, sw=3.5)
    sp.ellipse(100, 0, 12, 20, fill=None, stroke="#a8744a", sw=3)
    sp.save()
    sp = prop("rura", "rolling concrete pipe (1.2 across) that knocks people over; pivot at its middle", pivot=None)
    sp.circle(0, 0, 60, fill=bands(sp, -60, 60, [(0.3, "#c4beb2"), (0.8, "#a8a296"), (1, "#847e72")]), stroke=OUT, sw=5)
    sp.circle(0, 0, 40, fill="#3b3a36", stroke=OUT, sw=4)
    sp.circle(0, 0, 40, fill=None, stroke="#6a665e", sw=6)
    sp.save()
    sp = prop("stan", "camping tent (2 wide)")
    sp.path("M-100,0 L0,-140 L100,0 Z", fill=bands(sp, -140, 0, [(0.3, "#6ac85a"), (1, "#3f8a48")]), stroke=OUT)
    sp.path("M-30,0 L0,-100 L30,0 Z", fill="#2a3a2a", stroke=OUT, sw=3)
    sp.line([(0, -140), (0, -160)], stroke=OUT, sw=5)
    sp.save()
    sp = prop("pramen", "healing spring (\"HEAL HERE\"): a glowing pool in a stone ring (2 wide); pivot on the walking line")
    glow(sp, 0, -30, 120, "#7fffd0", 0.45)
    sp.ellipse(0, -6, 100, 24, fill="#9a948a", stroke=OUT)
    sp.ellipse(0, -10, 80, 14, fill="#5fe8c0", stroke=OUT, sw=3)
    for k in range(5):
        x = -40 + k * 20
        sp.path("M%s,-16 Q%s,-60 %s,-90" % (x, x + 10, x - 4), fill=None, stroke="#d8fff0", sw=4, extra='opacity="0.7"')
        sp.circle(x - 4, -96 - (k % 2) * 14, 6, fill="#ffffff", stroke=None, extra='opacity="0.8"')
    for x, y in ((-70, -40), (70, -50), (0, -110)):
        sp.path("M%s,%s l6,-14 l6,14 l14,6 l-14,6 l-6,14 l-6,-14 l-14,-6 Z" % (x - 6, y), fill="#ffffff", stroke=None, extra='opacity="0.9"')
    sp.save()
    sp = prop("barikada", "burning barricade of tyres and planks (2.4 wide); add fx/ohen_velky on top")
    for x in (-80, 0, 80):
        sp.ellipse(x, -24, 44, 24, fill=V.TYRE, stroke=OUT)
        sp.ellipse(x, -24, 20, 10, fill="#1a1a1e", stroke=None)
    for x, a in ((-60, -14), (40, 18), (-10, -4)):
        sp.rect(x - 70, -86, 140, 20, rx=4, fill=PAL["wood"], stroke=OUT, sw=3, extra='transform="rotate(%s %s -76)"' % (a, x))
    V.soot(sp, 0, -60, 120, 40)
    sp.save()
    sp = prop("vozik_batozina", "airport baggage cart with suitcases (2 wide); it bowls people over")
    sp.rect(-100, -40, 200, 14, rx=4, fill="#6f7a84", stroke=OUT)
    for x in (-70, 70):
        V.wheel(sp, x, -16, 16, spokes=4)
    sp.line([(-100, -34), (-130, -60)], stroke=OUT, sw=6)
    for x, w, h, c in ((-84, 60, 60, "#3d73c6"), (-18, 70, 80, "#e8493b"), (60, 44, 50, "#4f9c48"), (-60, 50, 30, "#ffd43b")):
        y0 = -40 - h if c != "#ffd43b" else -130
        box(sp, x, y0, x + w, y0 + h, c, r=6, sw=3)
        sp.rect(x + w / 2 - 10, y0 - 8, 20, 10, rx=4, fill=None, stroke=OUT, sw=3)
    sp.save()
    sp = prop("bedna_seno", "hay crate (a wooden crate full of hay; breaks like bedna_drevena)", pivot=None)
    sp.rect(-50, -50, 100, 100, rx=6, fill=PAL["wood"], stroke=OUT)
    for y in (-26, 2, 30):
        sp.rect(-50, y - 8, 100, 16, fill=PAL["wood_light"], stroke=OUT, sw=3)
    for k in range(9):
        x = -44 + k * 11
        sp.path("M%s,-50 l%s,-18" % (x, (k % 3 - 1) * 6), fill=None, stroke="#e0c060", sw=5)
    sp.save()


def main():
    furniture()
    ammo_and_jetpack()
    signs_lamps_fences()
    trees()
    places()


if __name__ == "__main__":
    main()
