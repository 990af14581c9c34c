#!/usr/bin/env python3
"""Ground vehicles as cut-out rigs: bodies (paint variants "farbaNN"), wheels,
turrets, guns, tracks and each vehicle's wreck "vrak".

Each vehicle faces the way it drives at a positive scale: the tank family,
ramming vehicles, the police car and the train drive towards -x and face left;
the quad bike, the truck, the getaway car and the cable car flee towards +x and
face right. Pieces are drawn in place (see vehlib), world size, ground y = 0."""
import math
import random

import svglib as S
from svglib import OUT, PAL, smooth_path, lighten
import vehlib as V
from vehlib import W, Rig, bands, wheel, window, glow, soot, rust, dent, body_path, poly_d, rounded_poly

R2 = math.sqrt(2)


def shade_overlay(sp, d, y0, y1, top=0.2, bottom=0.76, a_top=0.28, a_bot=0.24):
    """The light band on top and the shade band below, laid over a flat livery."""
    sp.path(d, fill=sp.lin(0, y0, 0, y1, [(0, "#ffffff", a_top), (top, "#ffffff", a_top), (top, "#ffffff", 0),
                                          (bottom, "#000000", 0), (bottom, "#000000", a_bot), (1, "#000000", a_bot)]),
            stroke=None)


def wreck_marks(sp, spots, seed):
    """Soot, rust and crumples over a burnt body: spots = [(x, y, size), ...]."""
    r = random.Random(seed)
    for i, (x, y, s) in enumerate(spots):
        soot(sp, x, y, s * 1.5, s)
        if i % 2 == 0:
            rust(sp, x + r.uniform(-s, s) * 0.5, y + r.uniform(-s, s) * 0.3, s * 0.35, seed + i)
        else:
            dent(sp, x, y, s / 25)


def well(sp, cx, cy, r, by, col=V.BURNT_DARK):
    """Dark wheel well seen through an arch."""
    dy = by - cy
    hw = math.sqrt(max(1.0, r * r - dy * dy))
    sp.path("M%s,%s A%s,%s 0 %d 1 %s,%s Z" % (S.f(cx - hw), S.f(by), S.f(r), S.f(r), 1 if dy > 0 else 0, S.f(cx + hw), S.f(by)),
            fill=col, stroke=None)


# =====================================================================================
# generic car, police car, getaway car
# =====================================================================================
CAR_WHEELS = {"koleso_predne": (-115, -36), "koleso_zadne": (118, -36)}
CAR_R = 36
CAR_PIVOT = (0, -75)
CAR_UP = [(-170, -30), (-184, -44), (-182, -74), (-118, -86), (-74, -90), (-36, -136), (58, -138), (112, -92), (176, -86),
          (186, -62), (182, -30)]
CAR_RAD = [10, 14, 30, 10, 18, 18, 10, 14, 10]


def car_body(sp, livery, burnt=False, police=False, sag=0.0):
    """livery: paint colour, or "police" (navy ends, white doors)."""
    up = [(x, y + (sag * (y + 90) * -0.5 if y < -90 else 0)) for x, y in CAR_UP]
    arches = [(cx, cy, 46) for cx, cy in CAR_WHEELS.values()]
    d = body_path(up, CAR_RAD, -30, arches)
    for cx, cy, r in arches:
        well(sp, cx, cy, r, -30)
    if burnt:
        sp.path(d, fill=bands(sp, -140, -30, [(0.25, V.BURNT_LIGHT), (0.75, V.BURNT), (1, V.BURNT_DARK)]), stroke=None)
    elif police:
        sp.path(d, fill=PAL["white"], stroke=None)
        sp.path(d, fill=sp.lin(-190, 0, 190, 0, [(0, PAL["police"]), (0.31, PAL["police"]), (0.31, PAL["police"], 0),
                                                 (0.768, PAL["police"], 0), (0.768, PAL["police"]), (1, PAL["police"])]),
                stroke=None)
        sp.path(d, fill=sp.lin(0, -140, 0, -30, [(0, PAL["police"]), (0.5, PAL["police"]), (0.5, PAL["police"], 0), (1, PAL["police"], 0)]),
                stroke=None)
        shade_overlay(sp, d, -140, -30)
    else:
        l, b, s = V.tones(livery)
        sp.path(d, fill=bands(sp, -140, -30, [(0.22, l), (0.76, b), (1, s)]), stroke=None)
    # belt line crease and door seams
    crease = lighten(livery if not (burnt or police) else (V.BURNT if burnt else PAL["white"]), 0.4)
    sp.line([(-176, -70), (-120, -80), (112, -84), (178, -80)], stroke=crease, sw=4, extra='opacity="0.7"')
    seam = lighten(livery, -0.45) if not (burnt or police) else (V.BURNT_DARK if burnt else "#9aa3b0")
    for x in (-72, 10, 104):
        top = -90 if x < 100 else -88
        sp.line([(x, top), (x - 2, -40)], stroke=seam, sw=3)
    sp.line([(-72, -40), (104, -40)], stroke=seam, sw=2.5, extra='opacity="0.6"')
    if police and not burnt:
        sp.rect(-70, -66, 172, 14, fill=PAL["ui_blue"], stroke=OUT, sw=2.5)
        star = []
        for i in range(10):
            a = math.radians(-90 + i * 36)
            rr = 13 if i % 2 == 0 else 6
            star.append((-32 + math.cos(a) * rr, -46 + math.sin(a) * rr - 6))
        sp.path(smooth_path(star, k=0.05), fill=PAL["gold"], stroke=OUT, sw=2.5)
    # windows
    g = -sag * 20
    window(sp, [(-64, -92), (-34, -126 - g * 0.1), (4, -127 - g * 0.1), (4, -92)], burnt=burnt)
    window(sp, [(18, -92), (18, -128 - g * 0.1), (54, -128 - g * 0.1), (98, -92)], burnt=burnt)
    # handles, mirror
    for x in (-10, 80):
        sp.rect(x, -82, 18, 6, rx=3, fill=V.BUMPER if not burnt else V.BURNT_DARK, stroke=None)
    sp.path("M-70,-94 L-58,-108 L-48,-104 L-56,-92 Z", fill=(livery if not (burnt or police) else (V.BURNT if burnt else PAL["police"])),
            stroke=OUT, sw=3)
    # lights and bumpers
    sp.ellipse(-176, -64, 9, 8, fill=V.HEADLIGHT if not burnt else "#3a3436", stroke=OUT, sw=3)
    sp.rect(172, -78, 12, 18, rx=4, fill=V.TAILLIGHT if not burnt else "#3a3436", stroke=OUT, sw=3)
    sp.path(rounded_poly([(-196, -52), (-150, -52), (-150, -32), (-192, -32)], 8), fill=V.BUMPER if not burnt else V.BURNT_DARK,
            stroke=OUT, sw=W)
    sp.path(rounded_poly([(150, -52), (194, -52), (192, -32), (150, -32)], 8), fill=V.BUMPER if not burnt else V.BURNT_DARK,
            stroke=OUT, sw=W)
    sp.rect(-192, -46, 14, 8, rx=3, fill="#ffd86b" if not burnt else "#3a3436", stroke=None)
    sp.path(d, fill=None, stroke=OUT, sw=W)


CAR_DOOR = [(-72, -91), (10, -91), (10, -40), (-74, -40)]


def car_door(sp, livery, police=False):
    """The front door as its own piece (hinge at its front edge); its window and handle on it."""
    d = rounded_poly(CAR_DOOR + [], [4, 4, 6, 6])
    col = PAL["white"] if police else livery
    l, b, s_ = V.tones(col)
    sp.path(d, fill=bands(sp, -140, -30, [(0.22, l), (0.76, b), (1, s_)]), stroke=OUT, sw=3.5)
    window(sp, [(-64, -92), (-34, -126), (4, -127), (4, -92)])
    sp.path("M-72,-91 L-34,-128 L6,-128 L10,-91", fill=None, stroke=OUT, sw=3.5)
    sp.line([(-70, -80), (8, -84)], stroke=lighten(col, 0.4), sw=4, extra='opacity="0.7"')
    if police:
        sp.rect(-70, -66, 80, 14, fill=PAL["ui_blue"], stroke=OUT, sw=2.5)
    sp.rect(-10, -82, 18, 6, rx=3, fill=V.BUMPER, stroke=None)


def cars():
    paints = (("01", "red", "red paint"), ("02", "blue", "blue paint"), ("03", "yellow", "yellow paint"))
    rg = Rig("car", "Generic car (\"auto\")", "vehicles/car", "-x (the front is on the left; mirror it for a car that drives right)")
    rg.origin("karoseria", CAR_PIVOT, "body: rigid body and colliders; origin of every body piece")
    for n, col, what in paints:
        sp = rg.piece("farba" + n, "karoseria/farba" + n, "karoseria", CAR_PIVOT,
                      "car body, %s (paint variant farba%s; exactly one is active)" % (what, n), "body origin (karoseria)", show=(n == "01"))
        car_body(sp, V.PAINT[col])
        sp.save()
    for n, col, what in paints:
        sp = rg.piece("dvere" + n, "karoseria/farba%s/dvere" % n, "farba" + n, (-72, -66), "car front door, %s, for passengers getting in "
                      "and out; pivot at its hinge: squeeze its x towards 0.2 (it swings towards the camera) to open it" % what, "door hinge",
                      show=False)
        car_door(sp, V.PAINT[col])
        sp.save()
    sp = rg.piece("koleso", "koleso_predne", "karoseria", CAR_WHEELS["koleso_predne"],
                  "car wheel (both axles); pivot at the hub", "front axle", also=[("koleso_zadne", CAR_WHEELS["koleso_zadne"])])
    wheel(sp, *CAR_WHEELS["koleso_predne"], CAR_R, spokes=5)
    sp.save()
    sp = rg.piece("vrak", "karoseria/vrak", "karoseria", CAR_PIVOT,
                  "burnt-out car wreck with its wheels; replaces the car at the same origin", "body origin", show=False)
    sp.group("rotate(-2 0 -30)")
    for cx, cy in CAR_WHEELS.values():
        wheel(sp, cx, cy + 4, CAR_R, burnt=True)
    car_body(sp, V.BURNT, burnt=True, sag=0.6)
    wreck_marks(sp, [(-150, -62, 22), (-40, -60, 30), (40, -110, 20), (140, -64, 24), (70, -52, 18)], 3)
    sp.end()
    sp.save()
    rg.point("karo_strecha", (0, -136), "roof trigger: the roof top runs from x -0.36 to 0.58 at y 1.37")
    rg.point("flames", (-130, -88), "fire on the bonnet when badly damaged")
    rg.point("motor", (-140, -60), "engine sound source")
    rg.point("vybuch_moj", (0, -75), "explosion centre")
    rg.point("pasazieri", (-10, -92), "passengers sit behind the side windows (their hips about here)")

    # police car: its own livery and the light bar on the roof
    rp = Rig("police", "Police car (policecar_skript)", "vehicles/police", "-x (drives in from the right towards -x)")
    rp.origin("karoseria", CAR_PIVOT, "body")
    sp = rp.piece("farba01", "karoseria/farba01", "karoseria", CAR_PIVOT, "police car body: navy bonnet and boot, white doors, blue stripe and star",
                  "body origin (karoseria)")
    car_body(sp, PAL["white"], police=True)
    sp.save()
    sp = rp.piece("dvere01", "karoseria/farba01/dvere", "farba01", (-72, -66), "police car front door for the policemen getting out; pivot at "
                  "its hinge (squeeze its x to open it)", "door hinge", show=False)
    car_door(sp, PAL["white"], police=True)
    sp.save()
    sp = rp.piece("majak", "karoseria/farba01/majak", "farba01", (10, -139), "police light bar on the roof; pivot at its foot", "foot on the roof")
    sp.rect(-28, -146, 76, 10, rx=4, fill=V.BUMPER, stroke=OUT)
    sp.path(rounded_poly([(-24, -164), (8, -164), (8, -146), (-24, -146)], 7), fill="#e8493b", stroke=OUT, sw=3)
    sp.path(rounded_poly([(12, -164), (44, -164), (44, -146), (12, -146)], 7), fill="#3a9fe3", stroke=OUT, sw=3)
    sp.rect(-18, -160, 18, 5, rx=2.5, fill="#ffb0a8", stroke=None)
    sp.rect(18, -160, 18, 5, rx=2.5, fill="#b8e2ff", stroke=None)
    sp.save()
    for nm, col, x in (("majak_cervene", "#ff3b2f", -8), ("majak_modre", "#2f9bff", 28)):
        sp = rp.piece(nm, "karoseria/farba01/majak/" + nm, "majak", (x, -155), "light bar flash, %s (blink it)" % ("red" if "cerv" in nm else "blue"),
                      "lens centre", show=False)
        glow(sp, x, -155, 60, col, 0.9)
        sp.circle(x, -155, 12, fill="#ffffff", stroke=None, extra='opacity="0.9"')
        sp.save()
    sp = rp.piece("vrak", "karoseria/vrak", "karoseria", CAR_PIVOT, "police car wreck with its wheels", "body origin", show=False)
    sp.group("rotate(2 0 -30)")
    for cx, cy in CAR_WHEELS.values():
        wheel(sp, cx, cy + 4, CAR_R, burnt=True)
    car_body(sp, V.BURNT, burnt=True, sag=0.8)
    sp.path("M-14,-128 L30,-132 L38,-126 L-10,-122 Z", fill=V.BURNT_DARK, stroke=OUT, sw=3)
    sp.path("M-12,-128 L4,-130 L2,-125 Z", fill="#8a2a24", stroke=None)
    wreck_marks(sp, [(-140, -60, 24), (-20, -66, 26), (30, -116, 18), (130, -60, 26)], 9)
    sp.end()
    sp.save()
    for o, j in CAR_WHEELS.items():
        rp.use("vehicles/car/koleso", o, "karoseria", j, "axle (the car's wheel)")
    rp.point("karo_strecha", (0, -136), "roof trigger as on the car")
    rp.point("gramec_predmet", (-140, -60), "siren and skid sounds")


# =====================================================================================
# jeep, truck with trailer, car trailer, forklift, quad bike
# =====================================================================================
def panel(sp, pts, base, r=8, y0=None, y1=None, top=0.2, bottom=0.76, sw=None, burnt=False):
    """A shaded body panel with rounded corners."""
    ys = [p[1] for p in pts]
    y0 = min(ys) if y0 is None else y0
    y1 = max(ys) if y1 is None else y1
    d = rounded_poly(pts, r)
    if burnt:
        sp.path(d, fill=bands(sp, y0, y1, [(top, V.BURNT_LIGHT), (bottom, V.BURNT), (1, V.BURNT_DARK)]), stroke=OUT, sw=sw)
    else:
        V.shaded(sp, d, base, y0, y1, top, bottom, sw=sw)
    return d


JEEP_WHEELS = {"koleso_predne": (-112, -40), "koleso_zadne": (112, -40)}


def jeep_body(sp, col, burnt=False):
    b = V.BURNT if burnt else col
    for cx, cy in JEEP_WHEELS.values():
        well(sp, cx, cy, 50, -34)
    d = body_path([(-164, -34), (-172, -56), (-168, -96), (-70, -104), (-40, -110), (170, -110), (176, -60), (172, -34)],
                  [8, 10, 6, 6, 10, 8], -34, [(cx, cy, 50) for cx, cy in JEEP_WHEELS.values()])
    if burnt:
        sp.path(d, fill=bands(sp, -110, -34, [(0.25, V.BURNT_LIGHT), (0.75, V.BURNT), (1, V.BURNT_DARK)]), stroke=OUT, sw=W)
    else:
        V.shaded(sp, d, col, -110, -34, 0.22, 0.74)
    # grille, bonnet, windscreen frame, roll bar, seats, spare wheel
    for x in range(-164, -150, 5):
        pass
    sp.rect(-176, -92, 14, 40, rx=4, fill=lighten(b, -0.35), stroke=OUT, sw=3)
    for y in (-84, -74, -64):
        sp.line([(-174, y), (-164, y)], stroke=lighten(b, 0.2), sw=2.5)
    sp.ellipse(-170, -98, 7, 6, fill=V.HEADLIGHT if not burnt else "#3a3436", stroke=OUT, sw=2.5)
    sp.line([(-44, -110), (-20, -178)], stroke=OUT, sw=12)
    sp.line([(-44, -110), (-20, -178)], stroke=lighten(b, -0.2), sw=6)
    sp.path("M-38,-118 L-24,-166", stroke=OUT, sw=3, fill=None)
    window(sp, [(-36, -114), (-22, -166), (-14, -166), (-26, -114)], burnt=burnt, sw=2.5)
    sp.path("M60,-110 L72,-176 L150,-176 L160,-110", fill=None, stroke=OUT, sw=13)
    sp.path("M60,-110 L72,-176 L150,-176 L160,-110", fill=None, stroke=PAL["metal_dark"] if not burnt else V.BURNT_LIGHT, sw=7)
    sp.path(rounded_poly([(10, -112), (30, -150), (50, -150), (44, -112)], 6), fill=lighten(b, -0.35), stroke=OUT, sw=3)
    sp.line([(-150, -100), (-60, -104)], stroke=lighten(b, 0.35), sw=3, extra='opacity="0.6"')
    sp.line([(-40, -56), (90, -56)], stroke=lighten(b, -0.4), sw=3)
    sp.rect(-110, -90, 60, 22, rx=6, fill=lighten(b, -0.15), stroke=OUT, sw=3)
    wheel(sp, 186, -88, 34, burnt=burnt, spokes=5, tread=10)
    sp.rect(170, -62, 10, 16, rx=3, fill=V.TAILLIGHT if not burnt else "#3a3436", stroke=OUT, sw=2.5)
    if not burnt:
        star = []
        for i in range(10):
            a = math.radians(-90 + i * 36)
            rr = 14 if i % 2 == 0 else 6
            star.append((10 + math.cos(a) * rr, -76 + math.sin(a) * rr))
        sp.circle(10, -76, 20, fill=lighten(col, 0.45), stroke=OUT, sw=2.5)
        sp.poly(star, fill=lighten(col, -0.3), stroke=None)


TRUCK_WHEELS = {"koleso_predne": (292, -50), "koleso_zadne": (168, -50), "koleso_naves1": (-300, -50), "koleso_naves2": (-190, -50)}
TRUCK_R = 48


def truck_cab(sp, col, burnt=False):
    b = V.BURNT if burnt else col
    # chassis rail and fuel tank
    sp.rect(90, -104, 270, 28, rx=6, fill=V.BUMPER if not burnt else V.BURNT_DARK, stroke=OUT)
    for cx in (168, 292):
        well(sp, cx, -50, 58, -70)
    d = body_path([(208, -70), (200, -120), (206, -300), (236, -318), (330, -318), (352, -290), (362, -200), (364, -120), (360, -70)],
                  [10, 30, 18, 22, 18, 10, 10], -70, [(292, -50, 58)])
    if burnt:
        sp.path(d, fill=bands(sp, -318, -70, [(0.22, V.BURNT_LIGHT), (0.76, V.BURNT), (1, V.BURNT_DARK)]), stroke=OUT, sw=W)
    else:
        V.shaded(sp, d, col, -318, -70, 0.18, 0.78)
    window(sp, [(238, -290), (316, -290), (338, -266), (340, -214), (238, -214)], burnt=burnt)
    sp.line([(230, -206), (230, -92)], stroke=lighten(b, -0.45), sw=3)
    sp.rect(246, -196, 22, 7, rx=3, fill=V.BUMPER, stroke=None)
    sp.rect(344, -176, 20, 70, rx=4, fill=lighten(b, -0.35), stroke=OUT, sw=3)
    for y in range(-166, -112, 12):
        sp.line([(348, y), (360, y)], stroke=lighten(b, 0.15), sw=2.5)
    sp.ellipse(360, -96, 8, 10, fill=V.HEADLIGHT if not burnt else "#3a3436", stroke=OUT, sw=3)
    sp.path(rounded_poly([(330, -84), (374, -84), (374, -64), (330, -64)], 6), fill=V.BUMPER if not burnt else V.BURNT_DARK, stroke=OUT)
    # roof fairing, exhaust stack, mirror, step
    sp.path(rounded_poly([(214, -320), (320, -320), (300, -352), (226, -352)], 10), fill=lighten(b, -0.12), stroke=OUT, sw=3.5)
    sp.rect(190, -360, 14, 250, rx=6, fill=PAL["metal"] if not burnt else V.BURNT_LIGHT, stroke=OUT, sw=3.5)
    sp.rect(186, -370, 22, 14, rx=4, fill=PAL["metal_dark"] if not burnt else V.BURNT_DARK, stroke=OUT, sw=3)
    sp.path("M342,-266 L372,-274 L374,-232 L350,-232", fill=None, stroke=OUT, sw=4)
    sp.rect(364, -276, 10, 40, rx=3, fill=PAL["dark"], stroke=OUT, sw=2.5)
    sp.rect(240, -92, 56, 12, rx=4, fill=PAL["metal"] if not burnt else V.BURNT_LIGHT, stroke=OUT, sw=2.5)
    sp.rect(100, -126, 80, 30, rx=12, fill=PAL["metal_light"] if not burnt else V.BURNT_LIGHT, stroke=OUT, sw=3)
    if not burnt:
        sp.line([(214, -150), (356, -150)], stroke="#ffffff", sw=9, extra='opacity="0.8"')
        sp.line([(214, -136), (356, -136)], stroke=PAL["ui_orange"], sw=7)


def truck_trailer(sp, burnt=False, col="#eeeae2"):
    b = V.BURNT if burnt else col
    sp.rect(-380, -108, 480, 26, rx=5, fill=V.BUMPER if not burnt else V.BURNT_DARK, stroke=OUT)
    for cx, cy in (TRUCK_WHEELS["koleso_naves1"], TRUCK_WHEELS["koleso_naves2"]):
        well(sp, cx, cy, 56, -82)
    d = rounded_poly([(-392, -340), (150, -340), (150, -100), (-392, -100)], 10)
    if burnt:
        sp.path(d, fill=bands(sp, -340, -100, [(0.2, V.BURNT_LIGHT), (0.8, V.BURNT), (1, V.BURNT_DARK)]), stroke=OUT, sw=W)
    else:
        V.shaded(sp, d, col, -340, -100, 0.14, 0.84)
    for x in range(-372, 140, 46):
        sp.line([(x, -330), (x, -110)], stroke=lighten(b, -0.12), sw=4)
    sp.rect(-392, -120, 542, 20, fill=PAL["ui_red"] if not burnt else V.BURNT_DARK, stroke=OUT, sw=3)
    for x in range(-392, 150, 40):
        sp.rect(x, -120, 20, 20, fill="#ffffff" if not burnt else V.BURNT, stroke=None)
    sp.rect(-392, -120, 542, 20, fill=None, stroke=OUT, sw=3)
    sp.rect(-400, -200, 10, 90, rx=3, fill=PAL["metal_dark"], stroke=OUT, sw=2.5)
    sp.rect(-398, -118, 12, 18, rx=3, fill=V.TAILLIGHT if not burnt else "#3a3436", stroke=OUT, sw=2.5)
    # landing legs
    sp.rect(50, -100, 12, 56, fill=PAL["metal_dark"] if not burnt else V.BURNT, stroke=OUT, sw=3)
    sp.rect(42, -50, 28, 8, rx=3, fill=PAL["metal_dark"] if not burnt else V.BURNT, stroke=OUT, sw=2.5)
    sp.path(d, fill=None, stroke=OUT, sw=W)


PRIVES_WHEEL = (40, -36)


def prives_body(sp, burnt=False):
    b = V.BURNT if burnt else PAL["grey"]
    sp.path("M-140,-66 L-196,-54 L-196,-46 L-140,-52", fill=PAL["metal_dark"] if not burnt else V.BURNT_DARK, stroke=OUT, sw=3)
    sp.circle(-198, -50, 7, fill=V.BUMPER, stroke=OUT, sw=2.5)
    well(sp, *PRIVES_WHEEL, 46, -40)
    d = body_path([(-140, -40), (-140, -112), (132, -112), (132, -40)], [4, 4], -40, [(40, -36, 46)])
    if burnt:
        sp.path(d, fill=bands(sp, -112, -40, [(0.25, V.BURNT_LIGHT), (0.75, V.BURNT), (1, V.BURNT_DARK)]), stroke=OUT, sw=W)
    else:
        V.shaded(sp, d, PAL["grey"], -112, -40, 0.2, 0.76)
    # tarpaulin over the load
    tarp = smooth_path([(-130, -112), (-126, -150), (-80, -168), (0, -172), (80, -166), (122, -146), (124, -112)], closed=True, k=0.15)
    V.shaded(sp, tarp, "#4f9c48" if not burnt else V.BURNT_DARK, -172, -112, 0.3, 0.8)
    for x in (-80, 0, 80):
        sp.line([(x, -168), (x, -100)], stroke=OUT, sw=3)
    sp.rect(122, -80, 10, 16, rx=3, fill=V.TAILLIGHT if not burnt else "#3a3436", stroke=OUT, sw=2.5)
    sp.line([(-130, -64), (124, -64)], stroke=lighten(b, -0.4), sw=3)


FORK_WHEELS = {"koleso_predne": (-88, -42), "koleso_zadne": (92, -34)}


def forklift_body(sp, burnt=False):
    col = V.PAINT["cat"]
    b = V.BURNT if burnt else col
    dk = V.BURNT_DARK if burnt else V.BUMPER
    # mast and forks in front (left)
    sp.rect(-168, -290, 22, 282, rx=4, fill=dk, stroke=OUT)
    sp.rect(-146, -270, 10, 250, rx=3, fill=PAL["metal_dark"] if not burnt else V.BURNT, stroke=OUT, sw=3)
    sp.path("M-170,-58 L-290,-58 L-290,-44 L-170,-36 Z", fill=PAL["metal_dark"] if not burnt else V.BURNT, stroke=OUT)
    sp.rect(-176, -150, 14, 120, fill=PAL["metal_dark"] if not burnt else V.BURNT, stroke=OUT, sw=3)
    for cx, cy in FORK_WHEELS.values():
        well(sp, cx, cy, 50, -40)
    d = body_path([(-140, -40), (-146, -120), (-60, -128), (80, -128), (140, -160), (160, -110), (150, -40)], [8, 10, 20, 16, 10],
                  -40, [(cx, cy, 50) for cx, cy in FORK_WHEELS.values()])
    if burnt:
        sp.path(d, fill=bands(sp, -160, -40, [(0.25, V.BURNT_LIGHT), (0.75, V.BURNT), (1, V.BURNT_DARK)]), stroke=OUT, sw=W)
    else:
        V.shaded(sp, d, col, -160, -40, 0.22, 0.76)
    # counterweight grille, seat, overhead guard
    for y in (-118, -100, -82):
        sp.line([(112, y), (146, y - 6)], stroke=lighten(b, -0.4), sw=4)
    sp.path(rounded_poly([(20, -128), (30, -190), (60, -190), (64, -128)], 8), fill=dk, stroke=OUT, sw=3)
    sp.path("M-110,-128 L-96,-300 L90,-300 L100,-128", fill=None, stroke=OUT, sw=14)
    sp.path("M-110,-128 L-96,-300 L90,-300 L100,-128", fill=None, stroke=dk, sw=8)
    for x in (-50, 0, 50):
        sp.line([(x, -300), (x, -292)], stroke=OUT, sw=6)
    sp.rect(-100, -312, 200, 16, rx=5, fill=dk, stroke=OUT, sw=3)
    sp.circle(80, -322, 10, fill="#ffa62b" if not burnt else "#3a3436", stroke=OUT, sw=3)
    sp.path("M-60,-128 L-20,-200", fill=None, stroke=OUT, sw=6)
    sp.circle(-20, -200, 12, fill=None, stroke=OUT, sw=5)
    if not burnt:
        V.hazard_stripes(sp, -130, -70, 60, 16, step=12)


ATV_WHEELS = {"koleso_predne": (70, -30), "koleso_zadne": (-70, -30)}


def atv_body(sp, col, trim, burnt=False):
    b = V.BURNT if burnt else col
    dk = V.BURNT_DARK if burnt else V.BUMPER
    # frame, footrest and the engine between the wheels
    sp.rect(-70, -50, 140, 14, rx=6, fill=dk, stroke=OUT, sw=3)
    sp.path(rounded_poly([(-26, -62), (24, -62), (30, -34), (-30, -34)], 6), fill=PAL["metal_dark"] if not burnt else V.BURNT, stroke=OUT, sw=3)
    sp.line([(-20, -46), (20, -46)], stroke=PAL["metal_light"] if not burnt else V.BURNT_LIGHT, sw=3)
    for cx, cy in ATV_WHEELS.values():
        well(sp, cx, cy, 42, -46, col=dk)
    d = body_path([(114, -46), (122, -66), (102, -90), (44, -94), (24, -80), (-40, -80), (-62, -94), (-110, -94), (-122, -70), (-114, -46)],
                  [8, 18, 10, 8, 8, 10, 18, 8], -46, [(cx, cy, 42) for cx, cy in ATV_WHEELS.values()])
    if burnt:
        sp.path(d, fill=bands(sp, -94, -46, [(0.3, V.BURNT_LIGHT), (0.75, V.BURNT), (1, V.BURNT_DARK)]), stroke=OUT, sw=W)
    else:
        V.shaded(sp, d, col, -94, -46, 0.28, 0.74)
        sp.path("M30,-86 L100,-84 L108,-72 L60,-70 Z", fill=trim, stroke=OUT, sw=2.5)
        sp.path("M-56,-86 L-104,-86 L-110,-74 L-70,-72 Z", fill=trim, stroke=OUT, sw=2.5)
    # seat (the rider sits here), fuel tank, handlebars, lights, rear rack
    sp.path(rounded_poly([(-64, -104), (16, -104), (24, -84), (-66, -84)], 10), fill=dk, stroke=OUT, sw=3.5)
    sp.path(rounded_poly([(14, -106), (50, -106), (58, -90), (20, -88)], 10), fill=trim if not burnt else V.BURNT, stroke=OUT, sw=3)
    sp.line([(48, -98), (38, -136)], stroke=OUT, sw=9)
    sp.line([(48, -98), (38, -136)], stroke=PAL["metal"] if not burnt else V.BURNT_LIGHT, sw=4.5)
    sp.line([(26, -138), (56, -134)], stroke=OUT, sw=10)
    sp.ellipse(118, -80, 8, 9, fill=V.HEADLIGHT if not burnt else "#3a3436", stroke=OUT, sw=2.5)
    sp.rect(-126, -80, 10, 12, rx=3, fill=V.TAILLIGHT if not burnt else "#3a3436", stroke=OUT, sw=2.5)
    sp.path("M-108,-100 L-64,-100", fill=None, stroke=OUT, sw=6)
    for x in (-104, -88, -72):
        sp.line([(x, -100), (x, -94)], stroke=OUT, sw=4)


def small_vehicles():
    # --- army jeep
    rj = Rig("jeep", "Army jeep", "vehicles/jeep", "-x")
    rj.origin("karoseria", (0, -80), "body")
    sp = rj.piece("farba01", "karoseria/farba01", "karoseria", (0, -80), "army jeep body: open top, roll bar, spare wheel", "body origin")
    jeep_body(sp, V.PAINT["army"])
    sp.save()
    sp = rj.piece("koleso", "koleso_predne", "karoseria", JEEP_WHEELS["koleso_predne"], "jeep wheel with a chunky tread; pivot at the hub",
                  "axle", also=[("koleso_zadne", JEEP_WHEELS["koleso_zadne"])])
    wheel(sp, *JEEP_WHEELS["koleso_predne"], 40, spokes=5, tread=12, rim=lighten(V.PAINT["army"], 0.2))
    sp.save()
    sp = rj.piece("vrak", "karoseria/vrak", "karoseria", (0, -80), "burnt jeep wreck with its wheels", "body origin", show=False)
    sp.group("rotate(-3 0 -34)")
    for cx, cy in JEEP_WHEELS.values():
        wheel(sp, cx, cy + 4, 40, burnt=True)
    jeep_body(sp, V.BURNT, burnt=True)
    wreck_marks(sp, [(-120, -70, 20), (0, -80, 24), (120, -74, 20)], 5)
    sp.end()
    sp.save()
    rj.point("karo_strecha", (0, -112), "roof trigger: the top of the body, x -1.6 to 1.7 at y 1.1")

    # --- truck (tahac) with its trailer
    rt = Rig("kamion", "Truck with trailer (\"tahac\", kamion)", "vehicles/kamion", "+x (the cab is on the right; it flees right)")
    rt.origin("karoseria", (230, -200), "body (cab and trailer as one body, or hinge the trailer at \"zaves\")")
    for n, col, what in (("01", "blue", "blue"), ("02", "red", "red")):
        sp = rt.piece("farba" + n, "karoseria/farba" + n, "karoseria", (230, -200), "truck cab, %s, with the chassis" % what, "cab origin",
                      show=(n == "01"))
        truck_cab(sp, V.PAINT[col])
        sp.save()
    sp = rt.piece("naves", "karoseria/naves", "karoseria", (110, -112), "box trailer; pivot at its kingpin over the cab's fifth wheel",
                  "kingpin (zaves)")
    truck_trailer(sp)
    sp.save()
    sp = rt.piece("koleso", "koleso_predne", "karoseria", TRUCK_WHEELS["koleso_predne"], "truck wheel (cab and trailer); pivot at the hub",
                  "axle", also=[(k, v) for k, v in TRUCK_WHEELS.items() if k != "koleso_predne"])
    wheel(sp, *TRUCK_WHEELS["koleso_predne"], TRUCK_R, spokes=8, tread=14)
    sp.save()
    sp = rt.piece("vrak", "karoseria/vrak", "karoseria", (230, -200), "burnt truck cab wreck with its wheels", "cab origin", show=False)
    sp.group("rotate(-3 230 -70)")
    for k in ("koleso_predne", "koleso_zadne"):
        cx, cy = TRUCK_WHEELS[k]
        wheel(sp, cx, cy + 4, TRUCK_R, burnt=True)
    truck_cab(sp, V.BURNT, burnt=True)
    wreck_marks(sp, [(290, -250, 26), (260, -140, 30), (330, -110, 20)], 7)
    sp.end()
    sp.save()
    sp = rt.piece("naves_vrak", "karoseria/vrak/naves_vrak", "vrak", (110, -112), "burnt trailer wreck with its wheels", "kingpin", show=False)
    sp.group("rotate(2 110 -100)")
    for k in ("koleso_naves1", "koleso_naves2"):
        cx, cy = TRUCK_WHEELS[k]
        wheel(sp, cx, cy + 4, TRUCK_R, burnt=True)
    truck_trailer(sp, burnt=True)
    wreck_marks(sp, [(-300, -250, 34), (-120, -180, 40), (40, -280, 30), (-220, -140, 26)], 8)
    sp.end()
    sp.save()
    rt.point("zaves", (110, -112), "fifth-wheel hitch between cab and trailer")
    rt.point("pasazieri", (-120, -160), "the three riders sit in the trailer")
    rt.point("motor", (330, -140), "engine sound")

    # --- car trailer (auto09_prives)
    rv = Rig("prives", "Car trailer (\"auto09_prives\")", "vehicles/prives", "-x (the tow bar is on the left: it follows a car that drives left)")
    rv.origin("karoseria", (0, -90), "body")
    sp = rv.piece("farba01", "karoseria/farba01", "karoseria", (0, -90), "car trailer with a green tarpaulin and a tow bar", "body origin")
    prives_body(sp)
    sp.save()
    rv.use("vehicles/car/koleso", "koleso", "karoseria", PRIVES_WHEEL, "axle (the car's wheel)")
    sp = rv.piece("vrak", "karoseria/vrak", "karoseria", (0, -90), "burnt car trailer wreck with its wheel", "body origin", show=False)
    wheel(sp, PRIVES_WHEEL[0], PRIVES_WHEEL[1] + 4, CAR_R, burnt=True)
    sp.group("rotate(-4 0 -40)")
    prives_body(sp, burnt=True)
    wreck_marks(sp, [(-60, -130, 24), (60, -80, 20)], 4)
    sp.end()
    sp.save()
    rv.point("tahadlo", (-198, -50), "tow-bar eye: hinge it to the towing car's rear bumper")
    rv.point("pasazieri", (0, -150), "two passengers ride under the tarpaulin")

    # --- forklift (auto14_forklift)
    rf = Rig("forklift", "Forklift (\"auto14_forklift\")", "vehicles/forklift", "-x (the forks are on the left)")
    rf.origin("karoseria", (0, -110), "body")
    sp = rf.piece("farba01", "karoseria/farba01", "karoseria", (0, -110), "yellow forklift with its mast, forks and overhead guard", "body origin")
    forklift_body(sp)
    sp.save()
    sp = rf.piece("koleso", "koleso_predne", "karoseria", FORK_WHEELS["koleso_predne"], "forklift wheel (solid tyre); pivot at the hub", "axle",
                  also=[("koleso_zadne", FORK_WHEELS["koleso_zadne"])])
    wheel(sp, *FORK_WHEELS["koleso_predne"], 40, spokes=6)
    sp.save()
    sp = rf.piece("vrak", "karoseria/vrak", "karoseria", (0, -110), "burnt forklift wreck with its wheels", "body origin", show=False)
    sp.group("rotate(-4 0 -40)")
    for cx, cy in FORK_WHEELS.values():
        wheel(sp, cx, cy + 4, 40, burnt=True)
    forklift_body(sp, burnt=True)
    wreck_marks(sp, [(-20, -150, 24), (100, -90, 20)], 6)
    sp.end()
    sp.save()
    rf.point("sedadlo", (40, -150), "the driver sits here (his hip joint)")

    # --- quad bike
    ra = Rig("atv", "Quad bike (atv_skript, atv2_skript)", "vehicles/atv", "+x (flees right)")
    ra.origin("karoseria", (0, -70), "body")
    for n, col, trim, what in (("01", PAL["police"], PAL["white"], "police blue and white (atv01)"),
                               ("02", V.PAINT["black"], V.PAINT["orange"], "black and orange (the boss quad bike atv02)")):
        sp = ra.piece("farba" + n, "karoseria/farba" + n, "karoseria", (0, -70), "quad bike body, %s, with the seat and handlebars" % what,
                      "body origin", show=(n == "01"))
        atv_body(sp, col, trim)
        sp.save()
    sp = ra.piece("koleso", "koleso_predne", "karoseria", ATV_WHEELS["koleso_predne"], "quad bike wheel: fat knobbly tyre; pivot at the hub",
                  "axle", also=[("koleso_zadne", ATV_WHEELS["koleso_zadne"])])
    wheel(sp, *ATV_WHEELS["koleso_predne"], 30, spokes=4, tread=10, rim=PAL["metal_light"])
    sp.save()
    sp = ra.piece("vrak", "karoseria/vrak", "karoseria", (0, -70), "burnt quad bike wreck with its wheels", "body origin", show=False)
    sp.group("rotate(5 0 -30)")
    for cx, cy in ATV_WHEELS.values():
        wheel(sp, cx, cy + 3, 30, burnt=True)
    atv_body(sp, V.BURNT, V.BURNT, burnt=True)
    wreck_marks(sp, [(-30, -84, 16), (50, -76, 14)], 2)
    sp.end()
    sp.save()
    ra.point("sedadlo", (-24, -112), "rider seat: the shooter \"panko_policajt\" sits with his hip joint here (legs bent forwards)")
    ra.point("rukovat", (44, -130), "handlebar grip (the rider's hands)")
    ra.point("bod_tahania", (0, -60), "driving force point")


# =====================================================================================
# armoured vehicles: tank, megatank, transporter, turret, cannon
# =====================================================================================
def road_wheel(sp, cx, cy, r, col, burnt=False):
    c = V.BURNT if burnt else col
    sp.circle(cx, cy, r, fill=lighten(c, -0.35), stroke=OUT, sw=3.5)
    sp.circle(cx, cy, r * 0.72, fill=bands(sp, cy - r, cy + r, [(0.4, lighten(c, 0.2)), (0.75, c), (1, lighten(c, -0.2))]), stroke=OUT, sw=2.5)
    sp.circle(cx, cy, r * 0.25, fill=lighten(c, -0.4), stroke=OUT, sw=2)


def sprocket(sp, cx, cy, r, col, teeth=10, burnt=False):
    c = V.BURNT if burnt else col
    pts = []
    for i in range(teeth * 2):
        a = math.pi * i / teeth
        rr = r if i % 2 == 0 else r * 0.82
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    sp.path(smooth_path(pts, k=0.08), fill=lighten(c, -0.3), stroke=OUT, sw=3.5)
    sp.circle(cx, cy, r * 0.62, fill=c, stroke=OUT, sw=2.5)
    for i in range(5):
        a = 2 * math.pi * i / 5
        sp.circle(cx + math.cos(a) * r * 0.38, cy + math.sin(a) * r * 0.38, r * 0.09, fill=lighten(c, -0.45), stroke=None)
    sp.circle(cx, cy, r * 0.18, fill=lighten(c, -0.4), stroke=OUT, sw=2)


def tracks(sp, x0, x1, yt, yb, r, wheels, wr, col, burnt=False, sprockets=True):
    V.track(sp, x0, x1, yt, yb, r, burnt=burnt)
    if sprockets:
        sprocket(sp, x1 - r, (yt + yb) / 2 - 4, r * 0.72, col, burnt=burnt)
        sprocket(sp, x0 + r, (yt + yb) / 2 - 4, r * 0.66, col, burnt=burnt)
    for x in wheels:
        road_wheel(sp, x, yb - wr - 6, wr, col, burnt=burnt)


TANK = dict(track=(-230, 230, -100, 0, 50), wheels=(-150, -75, 0, 75, 150), wr=28, ring=(10, -150), gun=(-84, -178), muzzle=(-346, -178))


def tank_hull(sp, col, burnt=False):
    c = V.BURNT if burnt else col
    sp.rect(-246, -116, 492, 18, rx=6, fill=lighten(c, -0.3), stroke=OUT)
    d = rounded_poly([(-262, -104), (-206, -156), (224, -156), (262, -126), (256, -104)], [6, 10, 10, 8, 6])
    panel(sp, [(-262, -104), (-206, -156), (224, -156), (262, -126), (256, -104)], c, r=[6, 10, 10, 8, 6], burnt=burnt)
    for x in range(-170, 230, 60):
        V.bolts(sp, [(x, -140)], 4)
    sp.rect(150, -150, 60, 20, rx=4, fill=lighten(c, -0.25), stroke=OUT, sw=3)
    for x in (160, 176, 192):
        sp.line([(x, -146), (x + 8, -134)], stroke=OUT, sw=2.5)
    sp.circle(-236, -120, 9, fill=V.HEADLIGHT if not burnt else "#3a3436", stroke=OUT, sw=3)
    sp.path("M-200,-110 L240,-110", stroke=lighten(c, 0.3) if not burnt else V.BURNT_LIGHT, sw=3, fill=None, extra='opacity="0.6"')


def tank_turret(sp, col, burnt=False):
    c = V.BURNT if burnt else col
    pts = [(-96, -150), (-86, -192), (-36, -214), (74, -214), (112, -194), (120, -150)]
    panel(sp, pts, c, r=[4, 16, 14, 16, 6, 4], burnt=burnt)
    sp.path(rounded_poly([(10, -226), (64, -226), (70, -212), (4, -212)], 6), fill=lighten(c, -0.2) if not burnt else V.BURNT_DARK, stroke=OUT, sw=3)
    sp.line([(92, -210), (122, -330)], stroke=OUT, sw=4)
    sp.circle(123, -332, 5, fill=OUT, stroke=None)
    sp.rect(60, -186, 40, 16, rx=4, fill=lighten(c, -0.25), stroke=OUT, sw=3)
    V.bolts(sp, [(-60, -170), (-20, -196), (40, -196)], 4)
    if not burnt:
        star = []
        for k in range(10):
            a = math.radians(-90 + k * 36)
            rr = 16 if k % 2 == 0 else 7
            star.append((20 + math.cos(a) * rr, -176 + math.sin(a) * rr))
        sp.poly(star, fill=PAL["white"], stroke=OUT, sw=2.5)


def gun_barrel(sp, x0, x1, y, h, col, brake=True, burnt=False, mantlet=True):
    """A gun barrel along -x from the mantlet at x0 to the muzzle at x1 (< x0)."""
    c = V.BURNT if burnt else col
    if mantlet:
        sp.path(rounded_poly([(x0 - 20, y - h * 1.1), (x0 + 18, y - h * 1.1), (x0 + 18, y + h * 1.1), (x0 - 20, y + h * 1.1)], 8),
                fill=lighten(c, -0.15), stroke=OUT, sw=3.5)
    sp.path(rounded_poly([(x1 + 20, y - h / 2), (x0 - 18, y - h / 2 - 2), (x0 - 18, y + h / 2 + 2), (x1 + 20, y + h / 2)], 4),
            fill=bands(sp, y - h / 2, y + h / 2, [(0.35, lighten(c, 0.25)), (0.7, c), (1, lighten(c, -0.25))]), stroke=OUT, sw=3.5)
    if brake:
        sp.path(rounded_poly([(x1, y - h * 0.85), (x1 + 30, y - h * 0.85), (x1 + 30, y + h * 0.85), (x1, y + h * 0.85)], 5),
                fill=lighten(c, -0.2), stroke=OUT, sw=3.5)
        sp.line([(x1 + 12, y - h * 0.6), (x1 + 12, y + h * 0.6)], stroke=OUT, sw=3)


MEGA = dict(track=(-380, 380, -150, 0, 75), wheels=(-270, -180, -90, 0, 90, 180, 270), wr=38, ring=(20, -260),
            gun1=(-170, -350), gun2=(-170, -296), muzzle1=(-540, -350), muzzle2=(-500, -296), mortar=(270, -268), mortar_mouth=(236, -350))
MEGA_COL = "#4d5866"


def megatank_hull(sp, burnt=False):
    c = V.BURNT if burnt else MEGA_COL
    sp.rect(-400, -168, 800, 24, rx=8, fill=lighten(c, -0.3), stroke=OUT)
    pts = [(-420, -152), (-330, -250), (350, -256), (410, -200), (404, -152)]
    panel(sp, pts, c, r=[8, 14, 14, 10, 8], burnt=burnt)
    if not burnt:
        sp.path("M-360,-190 L380,-196", stroke=V.PAINT["red"], sw=14, fill=None)
        sp.path("M-360,-190 L380,-196", stroke=OUT, sw=2, fill=None, extra='opacity="0.3"')
    for x in range(-300, 380, 70):
        V.bolts(sp, [(x, -232)], 5)
    # mortar on the rear deck, pointing up and forwards
    mx, my = MEGA["mortar"]
    sp.path(rounded_poly([(mx - 50, my + 14), (mx + 50, my + 14), (mx + 36, my - 16), (mx - 36, my - 16)], 6), fill=lighten(c, -0.2),
            stroke=OUT, sw=3.5)
    sp.group("rotate(-25 %s %s)" % (mx, my))
    sp.path(rounded_poly([(mx - 22, my - 100), (mx + 22, my - 100), (mx + 18, my), (mx - 18, my)], 6),
            fill=bands(sp, my - 100, my, [(0.3, lighten(c, 0.2)), (1, c)]), stroke=OUT, sw=3.5)
    sp.rect(mx - 27, my - 108, 54, 18, rx=5, fill=lighten(c, -0.25), stroke=OUT, sw=3)
    sp.end()
    # exhausts and the lightning emblem
    for x in (300, 330):
        sp.rect(x, -300, 16, 46, rx=5, fill=V.BUMPER if not burnt else V.BURNT_DARK, stroke=OUT, sw=3)
    if not burnt:
        sp.poly([(-230, -236), (-196, -236), (-214, -212), (-190, -212), (-240, -166), (-226, -200), (-248, -200)], fill=PAL["ui_yellow"],
                stroke=OUT, sw=3)
    sp.circle(-392, -168, 12, fill=V.HEADLIGHT if not burnt else "#3a3436", stroke=OUT, sw=3)


def megatank_turret(sp, burnt=False):
    c = V.BURNT if burnt else MEGA_COL
    pts = [(-190, -256), (-176, -350), (-110, -400), (150, -400), (210, -356), (222, -256)]
    panel(sp, pts, c, r=[6, 26, 20, 26, 10, 6], burnt=burnt)
    if not burnt:
        sp.rect(-120, -330, 300, 14, fill=V.PAINT["red"], stroke=OUT, sw=2.5)
    sp.path(rounded_poly([(20, -420), (110, -420), (118, -398), (12, -398)], 8), fill=lighten(c, -0.2), stroke=OUT, sw=3.5)
    sp.rect(40, -434, 44, 16, rx=6, fill=lighten(c, -0.3), stroke=OUT, sw=3)
    for x in (150, 176):
        sp.line([(x, -396), (x + 30, -520 + (x - 150))], stroke=OUT, sw=4)
    V.bolts(sp, [(-140, -290), (-100, -370), (0, -376), (100, -376), (180, -290)], 5)
    sp.circle(-150, -380, 10, fill="#ff5a4a" if not burnt else "#3a3436", stroke=OUT, sw=3)


TRANS = dict(wheels=(-205, -95, 95, 205), wr=46, ring=(50, -200), pod=(40, -236), mouth=(-96, -270))
TRANS_COL = V.PAINT["desert"]


def transporter_body(sp, burnt=False):
    c = V.BURNT if burnt else TRANS_COL
    for x in TRANS["wheels"]:
        well(sp, x, -46, 58, -56)
    d = body_path([(-300, -56), (-318, -104), (-250, -190), (250, -204), (308, -160), (312, -56)], [8, 14, 14, 12], -56,
                  [(x, -46, 58) for x in TRANS["wheels"]])
    if burnt:
        sp.path(d, fill=bands(sp, -204, -56, [(0.25, V.BURNT_LIGHT), (0.75, V.BURNT), (1, V.BURNT_DARK)]), stroke=OUT, sw=W)
    else:
        V.shaded(sp, d, c, -204, -56, 0.24, 0.76)
    sp.line([(-300, -110), (300, -116)], stroke=lighten(c, -0.35), sw=3)
    for x in range(-240, 300, 60):
        V.bolts(sp, [(x, -170 + (x + 240) * -0.02)], 4)
    window(sp, [(-262, -176), (-210, -182), (-216, -150), (-280, -146)], burnt=burnt)
    sp.path(rounded_poly([(150, -170), (230, -172), (232, -120), (150, -118)], 6), fill=lighten(c, -0.15), stroke=OUT, sw=3)
    sp.line([(190, -170), (190, -120)], stroke=OUT, sw=2.5)
    sp.circle(-300, -90, 10, fill=V.HEADLIGHT if not burnt else "#3a3436", stroke=OUT, sw=3)
    if not burnt:
        for x in (-150, -20):
            V.hazard_stripes(sp, x, -100, 90, 16, step=14)


def transporter_turret(sp, burnt=False):
    c = V.BURNT if burnt else TRANS_COL
    sp.path(rounded_poly([(0, -194), (100, -196), (86, -238), (14, -238)], 8), fill=lighten(c, -0.2), stroke=OUT, sw=3.5)
    sp.rect(30, -232, 40, 10, rx=3, fill=lighten(c, -0.4), stroke=None)


def rocket_pod(sp, burnt=False):
    c = V.BURNT if burnt else lighten(TRANS_COL, -0.1)
    x0, x1, y0, y1 = -90, 110, -306, -234
    panel(sp, [(x0, y0), (x1, y0 + 6), (x1, y1), (x0, y1)], c, r=10, burnt=burnt)
    for y in (-290, -270, -250):
        sp.circle(x0 + 4, y, 10, fill=OUT, stroke=None)
        if not burnt:
            sp.path("M%s,%s l-14,-7 l0,14 Z" % (x0 + 4, y), fill=PAL["ui_red"], stroke=OUT, sw=2)
    sp.line([(x0 + 40, y0 + 10), (x1 - 20, y0 + 14)], stroke=lighten(c, 0.3), sw=4, extra='opacity="0.6"')


def armour():
    # --- tank
    rt = Rig("tank", "Tank (tank_skript)", "vehicles/tank", "-x (its gun points left at rest; the code mirrors farba01 to drive right)")
    rt.origin("karoseria", (0, -120), "body: rigid body; the driving force acts at bod_tahania")
    sp = rt.piece("pas", "karoseria/farba01/pas", "farba01", (0, -50), "tank tracks with road wheels and sprockets (the whole belt, for "
                  "tanks without jointed links)", "track centre")
    tracks(sp, *TANK["track"], TANK["wheels"], TANK["wr"], V.PAINT["army"])
    sp.save()
    sp = rt.piece("farba01", "karoseria/farba01", "karoseria", (0, -120), "tank hull, olive (the one paint of a gun vehicle)", "body origin")
    tank_hull(sp, V.PAINT["army"])
    sp.save()
    sp = rt.piece("delo01", "karoseria/farba01/tank_hlava/delo01", "tank_hlava", TANK["gun"], "tank gun: mantlet and barrel pointing -x; "
                  "turns about its trunnion (the salvo tweens it to +10, -10 and 0 degrees)", "trunnion")
    gun_barrel(sp, TANK["gun"][0], TANK["muzzle"][0], TANK["gun"][1], 20, V.PAINT["army"])
    sp.save()
    sp = rt.piece("tank_hlava", "karoseria/farba01/tank_hlava", "farba01", TANK["ring"], "tank turret with hatch and aerial", "turret ring")
    tank_turret(sp, V.PAINT["army"])
    sp.save()
    sp = rt.piece("vrak", "karoseria/vrak", "karoseria", (0, -120), "burnt tank wreck: tracks, hull, the turret knocked askew and the gun drooping",
                  "body origin", show=False)
    tracks(sp, *TANK["track"], TANK["wheels"], TANK["wr"], V.PAINT["army"], burnt=True)
    tank_hull(sp, V.BURNT, burnt=True)
    sp.group("rotate(14 %s %s)" % (TANK["gun"][0], TANK["gun"][1] + 20))
    gun_barrel(sp, TANK["gun"][0], TANK["muzzle"][0] + 60, TANK["gun"][1], 20, V.BURNT, burnt=True, brake=False)
    sp.end()
    sp.group("rotate(8 10 -150) translate(6,4)")
    tank_turret(sp, V.BURNT, burnt=True)
    sp.end()
    wreck_marks(sp, [(-150, -130, 26), (40, -180, 30), (170, -134, 24), (-60, -60, 30)], 11)
    sp.save()
    sp = rt.piece("pas_clanok", "pasy/pas_clanokN", "pasy", (0, -6), "one track link for tracks \"pasy\" built from jointed links; "
                  "pivot at its front pin, the next link hinges at its back pin (0.22 further along)", "front pin", show=False)
    track_link(sp)
    sp.save()
    rt.point("hlaven01", TANK["muzzle"], "muzzle of delo01 (rockets leave here, along -x: give the muzzle object a rotation of 180 "
             "degrees, or a negative x scale, so that its x axis points out of the barrel)")
    rt.point("bod_tahania", (0, -60), "driving force point, low in the middle")
    rt.point("detektor", (-250, -110), "contact detector at the front of the hull (two levels below karoseria)")
    rt.point("karo_strecha", (10, -214), "top of the turret")
    rt.note("Jointed tracks: lay `pas_clanok` links round the loop x -2.3 to 2.3, y 0 to 1.0 with end radius 0.5 (about 44 links), "
            "and hide `pas`.")

    # --- megatank
    rm = Rig("megatank", "Boss tank (megatank_skript)", "vehicles/megatank", "-x")
    rm.origin("karoseria", (0, -200), "body")
    sp = rm.piece("pas", "karoseria/farba01/pas", "farba01", (0, -75), "megatank tracks with seven road wheels", "track centre")
    tracks(sp, *MEGA["track"], MEGA["wheels"], MEGA["wr"], MEGA_COL)
    sp.save()
    sp = rm.piece("farba01", "karoseria/farba01", "karoseria", (0, -200), "megatank hull: steel grey with a red band, the bomb mortar on the "
                  "rear deck (ustie_bomba)", "body origin")
    megatank_hull(sp)
    sp.save()
    for n, key, mk, h in (("delo01", "gun1", "muzzle1", 26), ("delo02", "gun2", "muzzle2", 22)):
        sp = rm.piece(n, "karoseria/farba01/tank_hlava/" + n, "tank_hlava", MEGA[key], "megatank %s gun, pointing -x; turns about "
                      "its trunnion (the cannon salvo turns it 0, 5, 10, 15 degrees)" % ("upper" if n == "delo01" else "lower"), "trunnion")
        gun_barrel(sp, MEGA[key][0], MEGA[mk][0], MEGA[key][1], h, MEGA_COL)
        sp.save()
    sp = rm.piece("tank_hlava", "karoseria/farba01/tank_hlava", "farba01", MEGA["ring"], "megatank turret carrying both guns", "turret ring")
    megatank_turret(sp)
    sp.save()
    sp = rm.piece("zabrana", "karoseria/farba01/zabrana", "farba01", (0, -200), "the shield it raises while halted: a see-through energy dome "
                  "over the whole tank (active exactly while ochromeny)", "body origin", show=False)
    dome = "M-470,-10 C-470,-330 -260,-520 10,-520 C280,-520 480,-330 480,-10 Z"
    sp.path(dome, fill=sp.rad(10, -150, 520, [(0, "#7fd8ff", 0.05), (0.75, "#7fd8ff", 0.22), (1, "#bff0ff", 0.55)]), stroke="#3aa8e8", sw=8,
            extra='stroke-opacity="0.8"')
    for k in range(-3, 4):
        x = k * 120
        sp.path("M%s,-10 Q%s,-300 %s,-500" % (x * 1.3, x * 1.05, x * 0.55), fill=None, stroke="#bff0ff", sw=3, extra='opacity="0.45"')
    for y in (-130, -280, -420):
        sp.line([(-470 + (y + 10) * -0.3 if y > -300 else -300, y), (480 - (y + 10) * -0.3 if y > -300 else 300, y)], stroke="#bff0ff", sw=3,
                extra='opacity="0.4"')
    sp.path("M-380,-260 C-330,-400 -200,-470 -60,-488", fill=None, stroke="#ffffff", sw=10, extra='opacity="0.5"')
    sp.save()
    sp = rm.piece("vrak", "karoseria/vrak", "karoseria", (0, -200), "burnt megatank wreck", "body origin", show=False)
    tracks(sp, *MEGA["track"], MEGA["wheels"], MEGA["wr"], MEGA_COL, burnt=True)
    megatank_hull(sp, burnt=True)
    sp.group("rotate(-10 %s %s)" % MEGA["gun2"])
    gun_barrel(sp, MEGA["gun2"][0], MEGA["muzzle2"][0] + 80, MEGA["gun2"][1], 22, V.BURNT, burnt=True, brake=False)
    sp.end()
    sp.group("rotate(16 %s %s)" % MEGA["gun1"])
    gun_barrel(sp, MEGA["gun1"][0], MEGA["muzzle1"][0] + 140, MEGA["gun1"][1], 26, V.BURNT, burnt=True, brake=False)
    sp.end()
    sp.group("rotate(-6 20 -260) translate(10,8)")
    megatank_turret(sp, burnt=True)
    sp.end()
    wreck_marks(sp, [(-250, -200, 40), (0, -330, 44), (220, -210, 36), (-80, -90, 40), (300, -300, 26)], 13)
    sp.save()
    rm.use("vehicles/tank/pas_clanok", "pasy/pas_clanokN", "pasy", (0, -6), "links for jointed tracks (loop x -3.8 to 3.8, y 0 to 1.5, "
           "end radius 0.75)", show=False)
    rm.point("hlaven01 (delo01)", MEGA["muzzle1"], "muzzle of the upper gun (x axis out of the barrel: rotate 180 or mirror)")
    rm.point("hlaven01 (delo02)", MEGA["muzzle2"], "muzzle of the lower gun")
    rm.point("ustie_bomba", MEGA["mortar_mouth"], "mouth of the bomb mortar; bombs leave towards (-5 x smer, sila)")
    rm.point("bomba", (236, -380), "where the inactive bomb template sits (just above the mortar)")
    rm.point("bod_tahania", (0, -90), "driving force point")
    rm.point("detektor", (-410, -160), "contact detector at the front")

    # --- transporter
    rr = Rig("transporter", "Armoured transporter boss (transporter_skript)", "vehicles/transporter", "-x")
    rr.origin("karoseria", (0, -130), "body")
    sp = rr.piece("farba01", "karoseria/farba01", "karoseria", (0, -130), "armoured eight-wheeled transporter, desert tan", "body origin")
    transporter_body(sp)
    sp.save()
    sp = rr.piece("koleso", "koleso1..4", "karoseria", (TRANS["wheels"][0], -46), "transporter wheel; pivot at the hub", "axle",
                  also=[("koleso%d" % (k + 2), (x, -46)) for k, x in enumerate(TRANS["wheels"][1:])])
    wheel(sp, TRANS["wheels"][0], -46, TRANS["wr"], spokes=6, tread=14, rim=lighten(TRANS_COL, -0.1))
    sp.save()
    sp = rr.piece("tank_hlava", "karoseria/farba01/tank_hlava", "farba01", TRANS["ring"], "transporter turret ring that carries the rocket pod",
                  "turret ring")
    transporter_turret(sp)
    sp.save()
    sp = rr.piece("delo01", "karoseria/farba01/tank_hlava/delo01", "tank_hlava", TRANS["pod"], "transporter rocket pod with three tubes "
                  "facing -x; pivot at its mount", "mount")
    rocket_pod(sp)
    sp.save()
    sp = rr.piece("vrak", "karoseria/vrak", "karoseria", (0, -130), "burnt transporter wreck with its wheels", "body origin", show=False)
    sp.group("rotate(-3 0 -56)")
    for x in TRANS["wheels"]:
        wheel(sp, x, -42, TRANS["wr"], burnt=True)
    transporter_body(sp, burnt=True)
    transporter_turret(sp, burnt=True)
    sp.group("rotate(12 30 -230)")
    rocket_pod(sp, burnt=True)
    sp.end()
    wreck_marks(sp, [(-200, -150, 30), (0, -170, 34), (200, -140, 30), (80, -90, 24)], 17)
    sp.end()
    sp.save()
    rr.point("hlaven01", TRANS["mouth"], "muzzle of the rocket pod (the middle tube; x axis out of the pod)")
    rr.point("bod_tahania", (0, -70), "driving force point")
    rr.point("karo_strecha", (0, -204), "roof line")

    # --- turret
    ru = Rig("turret", "Turret (delo01_skript)", "vehicles/turret", "+x: the head aims by turning, its x axis points at the aim point; "
             "hang it under a ceiling with a negative y scale")
    sp = ru.piece("podstavec", "turret (root)", None, (0, -30), "turret mount bolted to the floor (or a ceiling)", "mount")
    sp.path(rounded_poly([(-56, 0), (56, 0), (40, -30), (-40, -30)], 6), fill=bands(sp, -30, 0, [(0.4, PAL["metal_light"]), (1, PAL["metal"])]),
            stroke=OUT)
    sp.rect(-18, -62, 36, 36, rx=6, fill=PAL["metal_dark"], stroke=OUT)
    V.bolts(sp, [(-40, -10), (40, -10)], 4)
    V.hazard_stripes(sp, -36, -24, 72, 12, step=10)
    sp.save()
    for n, laser in (("delo01", False), ("delo01_laser", True)):
        sp = ru.piece(n, "turret/delo01", "turret", (0, -62), ("laser turret head with a glowing emitter" if laser else
                      "turret head: armoured ball with a twin barrel") + ", aiming +x; pivot at its centre", "swivel", show=not laser)
        if laser:
            sp.path(rounded_poly([(20, -78), (98, -74), (98, -50), (20, -46)], 6), fill=bands(sp, -78, -46, [(0.4, "#6a7c90"), (1, "#3b4a5c")]),
                    stroke=OUT, sw=3.5)
            sp.rect(96, -80, 16, 36, rx=5, fill="#2b3848", stroke=OUT, sw=3)
            glow(sp, 116, -62, 30, "#4ff0ff", 0.9)
            sp.circle(112, -62, 9, fill="#d8ffff", stroke=OUT, sw=2.5)
            body = "#3b4a5c"
        else:
            for y in (-72, -52):
                sp.path(rounded_poly([(20, y - 7), (104, y - 6), (104, y + 6), (20, y + 7)], 3), fill=bands(sp, y - 7, y + 7, [(0.45, "#9aa4ad"),
                        (1, "#5b6570")]), stroke=OUT, sw=3)
                sp.rect(100, y - 9, 14, 18, rx=3, fill="#3b404c", stroke=OUT, sw=2.5)
            body = "#6f7a84"
        sp.circle(0, -62, 40, fill=bands(sp, -102, -22, [(0.3, lighten(body, 0.3)), (0.72, body), (1, lighten(body, -0.3))]), stroke=OUT)
        sp.path("M-4,-90 Q30,-88 36,-62 L16,-62 Q12,-78 -4,-78 Z", fill="#2b3848", stroke=OUT, sw=2.5)
        sp.circle(22, -72, 5, fill="#ff5a4a" if not laser else "#4ff0ff", stroke=None)
        V.bolts(sp, [(-24, -40), (-30, -70), (-10, -92)], 3.5)
        sp.save()
    ru.point("hlaven01/ustie", (116, -62), "muzzle: bullets leave along the head's x axis; the muzzle flash `fx/muzzle01` goes here")
    ru.note("For a laser turret (`typ_strely` 4) use `delo01_laser` as the head; its flash is `fx/muzzle_laser01`.")

    # --- cannon (drawn at twice world size for farba01's scale of 0.5)
    rc = Rig("kanon", "Cannon on a spring (kanon_skript)", "vehicles/kanon", "-x; drawn at twice world size: give farba01 the scale 0.5, "
             "then the code's barrel x of -2.6 at rest and -1.9 in recoil (local to farba01) match the art")
    rc.origin("karoseria", (0, -100), "body on the spring joint (its anchor at the spade, x 0)")
    sp = rc.piece("farba01", "karoseria/farba01", "karoseria", (0, -100), "cannon carriage: wheel, trail and spade", "carriage origin (spade)",
                  sw=6)
    col = V.PAINT["army_dark"]
    sp.path(rounded_poly([(-300, -130), (-230, -200), (40, -40), (30, -10)], 14), fill=bands(sp, -200, -10, [(0.35, lighten(col, 0.25)),
            (0.8, col), (1, lighten(col, -0.25))]), stroke=OUT, sw=6)
    sp.path(rounded_poly([(0, -50), (50, -50), (66, 0), (-14, 0)], 6), fill=lighten(col, -0.2), stroke=OUT, sw=6)
    sp.path(rounded_poly([(-330, -250), (-190, -250), (-170, -150), (-350, -150)], 16), fill=bands(sp, -250, -150, [(0.3, lighten(col, 0.2)),
            (1, col)]), stroke=OUT, sw=6)
    V.bolts(sp, [(-310, -230), (-210, -230)], 7)
    wheel(sp, -260, -110, 110, rim=lighten(col, 0.2), spokes=8, sw=6)
    sp.save()
    sp = rc.piece("hlaven01", "karoseria/farba01/hlaven01", "farba01", (-260, -180), "cannon barrel pointing -x; pivot at the trunnion; it "
                  "recoils along its own x", "trunnion", sw=6)
    cb = V.PAINT["army"]
    sp.path(rounded_poly([(-640, -204), (-150, -232), (-110, -222), (-110, -138), (-150, -128), (-640, -156)], [6, 20, 14, 14, 20, 6]),
            fill=bands(sp, -232, -128, [(0.32, lighten(cb, 0.28)), (0.7, cb), (1, lighten(cb, -0.28))]), stroke=OUT, sw=6)
    for x, h in ((-600, 30), (-420, 38), (-200, 48)):
        sp.rect(x, -180 - h, 30, 2 * h, rx=6, fill=lighten(cb, -0.15), stroke=OUT, sw=5)
    sp.rect(-660, -210, 36, 60, rx=8, fill=lighten(cb, -0.3), stroke=OUT, sw=6)
    sp.circle(-110, -180, 40, fill=lighten(cb, -0.2), stroke=OUT, sw=6)
    sp.circle(-260, -180, 22, fill=PAL["metal_dark"], stroke=OUT, sw=5)
    sp.save()
    rc.point("ustie", (-650, -180), "muzzle of hlaven01 (rocket type 2 leaves here; x axis out of the barrel)")


# =====================================================================================
# ramming vehicles: bulldozer (with the circular saw), monster truck
# =====================================================================================
BK = 1 / 0.7   # the bulldozer is drawn for the body scale of 0.7 that its code sets
BULL = dict(track=(-170, 170, -92, 0, 46), sprocket1=(122, -48, 40), sprocket2=(-126, -46, 34), rollers=(-70, -20, 30, 80))


def bk(p):
    return (p[0] * BK, p[1] * BK)


def bulldozer_body(sp, burnt=False, blade=True):
    col = V.PAINT["cat"]
    c = V.BURNT if burnt else col
    dk = V.BURNT_DARK if burnt else V.BUMPER
    sp.group("scale(%s)" % S.f(BK))
    # blade arms and the blade
    if blade:
        sp.path("M-140,-112 L-204,-100 L-204,-86 L-140,-96 Z", fill=dk, stroke=OUT, sw=3)
        sp.path("M-100,-146 L-204,-150 L-204,-134 L-100,-130 Z", fill=dk, stroke=OUT, sw=3)
        sp.circle(-100, -138, 8, fill=PAL["metal"], stroke=OUT, sw=2.5)
        bd = "M-196,-196 Q-250,-150 -250,-80 Q-246,-30 -214,-4 L-192,-4 Q-214,-60 -196,-120 Z"
        sp.path(bd, fill=bands(sp, -196, -4, [(0.3, lighten(c, 0.25)), (0.75, c), (1, lighten(c, -0.25))]), stroke=OUT, sw=W)
        sp.path("M-214,-4 L-192,-4 L-196,-20 L-220,-20 Z", fill=PAL["metal_light"] if not burnt else V.BURNT_LIGHT, stroke=OUT, sw=3)
        if not burnt:
            for k in range(4):
                y = -176 + k * 40
                sp.path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (-226 - k * 4, y, -206 - k * 3, y - 12, -204 - k * 3, y + 4, -224 - k * 4, y + 16),
                        fill=OUT, stroke=None, extra='opacity="0.85"')
    # engine hood, cab, exhaust
    panel(sp, [(-152, -86), (-150, -156), (20, -160), (20, -86)], c, r=[6, 10, 6, 6], burnt=burnt)
    for x in range(-130, 0, 22):
        sp.line([(x, -150), (x, -120)], stroke=lighten(c, -0.35), sw=4)
    sp.rect(-70, -232, 16, 76, rx=4, fill=dk, stroke=OUT, sw=3)
    sp.rect(-74, -240, 24, 12, rx=4, fill=PAL["metal_dark"] if not burnt else V.BURNT, stroke=OUT, sw=3)
    panel(sp, [(10, -86), (14, -290), (150, -290), (156, -86)], c, r=[6, 12, 12, 6], burnt=burnt)
    sp.rect(4, -302, 160, 18, rx=6, fill=lighten(c, -0.15), stroke=OUT, sw=3.5)
    window(sp, [(30, -274), (136, -274), (140, -176), (30, -176)], burnt=burnt)
    sp.rect(26, -168, 112, 10, rx=4, fill=lighten(c, -0.3), stroke=None)
    sp.circle(150, -306, 9, fill="#ffa62b" if not burnt else "#3a3436", stroke=OUT, sw=3)
    sp.rect(150, -150, 30, 60, rx=6, fill=dk, stroke=OUT, sw=3)
    sp.rect(-160, -98, 330, 14, rx=5, fill=dk, stroke=OUT, sw=3)
    if not burnt:
        V.hazard_stripes(sp, 40, -128, 90, 16, step=12)
    sp.end()


def bulldozer_tracks(sp, burnt=False):
    sp.group("scale(%s)" % S.f(BK))
    x0, x1, yt, yb, r = BULL["track"]
    V.track(sp, x0, x1, yt, yb, r, burnt=burnt)
    for x in BULL["rollers"]:
        road_wheel(sp, x, -26, 18, V.PAINT["cat"], burnt=burnt)
    sp.end()


MONSTER = dict(wheels=(-150, 150), wy=-82, wr=82, pivot=(0, -220), bomb=(250, -190))


def monster_body(sp, burnt=False):
    col = V.PAINT["purple"]
    c = V.BURNT if burnt else col
    dk = V.BURNT_DARK if burnt else V.BUMPER
    # suspension: axles, springs and shock absorbers
    for x in MONSTER["wheels"]:
        sp.rect(x - 16, -160, 32, 80, rx=6, fill=PAL["metal_dark"] if not burnt else V.BURNT, stroke=OUT, sw=3)
        sp.path("M%s,-160 l20,8 l-40,8 l40,8 l-40,8 l40,8 l-40,8 l20,8" % (x - 10 + 10), fill=None,
                stroke=PAL["ui_red"] if not burnt else V.BURNT_LIGHT, sw=6)
    sp.rect(-200, -176, 400, 22, rx=8, fill=dk, stroke=OUT)
    d = body_path([(-238, -170), (-250, -200), (-240, -246), (-110, -256), (-62, -330), (74, -330), (104, -256), (238, -250), (248, -196),
                   (244, -170)], [8, 14, 20, 16, 16, 14, 10, 8], -170, [(x, MONSTER["wy"], 96) for x in MONSTER["wheels"]])
    if burnt:
        sp.path(d, fill=bands(sp, -330, -170, [(0.25, V.BURNT_LIGHT), (0.76, V.BURNT), (1, V.BURNT_DARK)]), stroke=OUT, sw=W)
    else:
        V.shaded(sp, d, col, -330, -170, 0.22, 0.8)
        # flame decal along the side
        fl = "M-230,-200 C-180,-226 -140,-236 -90,-232 C-110,-222 -116,-214 -100,-210 C-60,-232 -20,-236 20,-226 C0,-218 -4,-212 10,-206 C50,-224 100,-228 150,-214 C120,-206 110,-198 130,-192 C60,-190 -60,-188 -230,-186 Z"
        sp.path(fl, fill=PAL["ui_orange"], stroke=OUT, sw=2.5)
        sp.path("M-226,-194 C-160,-212 -120,-216 -90,-214 C-60,-222 -20,-222 0,-214 C40,-220 80,-218 110,-206 C40,-200 -60,-198 -226,-190 Z",
                fill=PAL["ui_yellow"], stroke=None)
    window(sp, [(-96, -262), (-56, -318), (0, -318), (0, -262)], burnt=burnt)
    window(sp, [(14, -262), (14, -318), (62, -318), (88, -262)], burnt=burnt)
    # roll bar with roof lights, exhausts, bumpers, lights
    sp.path("M-70,-332 L-60,-370 L60,-370 L70,-332", fill=None, stroke=OUT, sw=12)
    sp.path("M-70,-332 L-60,-370 L60,-370 L70,-332", fill=None, stroke=PAL["metal"] if not burnt else V.BURNT_LIGHT, sw=6)
    for x in (-40, -10, 20, 50):
        sp.rect(x - 11, -390, 22, 18, rx=5, fill=V.HEADLIGHT if not burnt else "#3a3436", stroke=OUT, sw=3)
    for x in (120, 146):
        sp.rect(x, -320, 14, 70, rx=5, fill=PAL["metal_light"] if not burnt else V.BURNT_LIGHT, stroke=OUT, sw=3)
    sp.path(rounded_poly([(-270, -210), (-226, -210), (-226, -176), (-264, -176)], 8), fill=dk, stroke=OUT)
    sp.path(rounded_poly([(232, -210), (268, -210), (264, -176), (232, -176)], 8), fill=dk, stroke=OUT)
    sp.ellipse(-240, -228, 10, 9, fill=V.HEADLIGHT if not burnt else "#3a3436", stroke=OUT, sw=3)
    sp.rect(236, -240, 12, 20, rx=4, fill=V.TAILLIGHT if not burnt else "#3a3436", stroke=OUT, sw=3)


def rammers():
    rb = Rig("bulldozer", "Bulldozer boss (bulldozer_skript; the saw bulldozer adds cirkularka_skript)", "vehicles/bulldozer",
             "-x; drawn for the body scale of 0.7 that the code gives \"karoseria\" (about 4.9 x 3 world units then)")
    P = bk((0, -150))
    rb.origin("karoseria", P, "body: carries bulldozer_skript, rigid body; its local scale is (+/-0.7, 0.7)")
    sp = rb.piece("pas", "pasy (or karoseria/farba01/pas)", "karoseria", bk((0, -46)), "bulldozer track belt with its small rollers",
                  "track centre")
    bulldozer_tracks(sp)
    sp.save()
    for n, key in (("koleso_bull1", "sprocket1"), ("koleso_bull2", "sprocket2")):
        x, y, r = BULL[key]
        sp = rb.piece(n, n, "karoseria", bk((x, y)), "bulldozer %s inside the track; pivot at the hub" %
                      ("drive sprocket (rear)" if n.endswith("1") else "idler wheel (front)"), "axle")
        sp.group("scale(%s)" % S.f(BK))
        sprocket(sp, x, y, r, V.PAINT["cat"], teeth=12)
        sp.end()
        sp.save()
    sp = rb.piece("farba01", "karoseria/farba01", "karoseria", P, "bulldozer body: engine, cab and the front blade, caterpillar yellow",
                  "body origin")
    bulldozer_body(sp)
    sp.save()
    sp = rb.piece("farba02", "karoseria/farba02", "karoseria", P, "bulldozer body without the blade, for the saw bulldozer (bulldozer02)",
                  "body origin", show=False)
    bulldozer_body(sp, blade=False)
    sp.save()
    # the circular saw on its arm (cirkularka, child of the body)
    sp = rb.piece("cirkularka", "karoseria/cirkularka", "karoseria", bk((-120, -110)), "circular saw arm for the saw bulldozer; pivot where it "
                  "bolts to the body", "arm root", show=False)
    sp.group("scale(%s)" % S.f(BK))
    sp.path("M-120,-122 L-260,-96 L-260,-76 L-120,-98 Z", fill=V.BUMPER, stroke=OUT)
    sp.path("M-110,-96 L-200,-84 L-200,-70 L-110,-80 Z", fill=V.BUMPER, stroke=OUT, sw=3)
    sp.path("M-344,-86 A84,84 0 0 1 -176,-86 L-194,-86 A66,66 0 0 0 -326,-86 Z", fill=V.PAINT["cat"], stroke=OUT, sw=3.5)
    sp.path("M-300,-150 L-286,-142 M-220,-150 L-234,-142", fill=None, stroke=OUT, sw=3)
    sp.end()
    sp.save()
    sp = rb.piece("kotuc", "karoseria/cirkularka/kotuc", "cirkularka", bk((-260, -86)), "circular saw blade; pivot at its hub (it turns "
                  "-400 degrees per second)", "hub", show=False)
    sp.group("scale(%s)" % S.f(BK))
    saw_blade(sp, -260, -86, 70)
    sp.end()
    sp.save()
    sp = rb.piece("vrak", "karoseria/vrak", "karoseria", P, "burnt bulldozer wreck: tracks, sprockets, body and the blade", "body origin",
                  show=False)
    sp.group("rotate(-3 0 0)")
    bulldozer_tracks(sp, burnt=True)
    sp.group("scale(%s)" % S.f(BK))
    for key in ("sprocket1", "sprocket2"):
        x, y, r = BULL[key]
        sprocket(sp, x, y, r, V.BURNT, burnt=True)
    sp.end()
    bulldozer_body(sp, burnt=True)
    wreck_marks(sp, [bk((-80, -130)) + (30,), bk((80, -230)) + (34,), bk((-200, -100)) + (26,), bk((110, -120)) + (24,)], 19)
    sp.end()
    sp.save()
    rb.use("vehicles/tank/pas_clanok", "pasy/pas_clanokN", "pasy", bk((0, -6)), "links for jointed tracks (loop x -2.4 to 2.4, y 0 to 1.3 "
           "in body units, end radius 0.66)", show=False)
    rb.point("bod_tahania", bk((0, -60)), "driving force point")
    rb.point("detektor", bk((-235, -100)), "the jump detector at the front (two levels below karoseria), over the blade")
    rb.point("karo_strecha", bk((80, -302)), "cab roof (landing here is the body hit)")
    rb.point("blood (cirkularka)", bk((-300, -86)), "where the saw's blood spray sits")

    rm = Rig("monster", "Monster truck (monster_truck_skript)", "vehicles/monster", "-x")
    rm.origin("karoseria", MONSTER["pivot"], "body")
    sp = rm.piece("farba01", "karoseria/farba01", "karoseria", MONSTER["pivot"], "monster truck body: purple pickup with flames, on big springs",
                  "body origin")
    monster_body(sp)
    sp.save()
    sp = rm.piece("koleso", "koleso_predne", "karoseria", (MONSTER["wheels"][0], MONSTER["wy"]), "monster truck tyre with deep treads; pivot at "
                  "the hub", "axle", also=[("koleso_zadne", (MONSTER["wheels"][1], MONSTER["wy"]))])
    monster_wheel(sp, MONSTER["wheels"][0], MONSTER["wy"], MONSTER["wr"])
    sp.save()
    sp = rm.piece("vrak", "karoseria/vrak", "karoseria", MONSTER["pivot"], "burnt monster truck wreck with its tyres", "body origin", show=False)
    sp.group("rotate(4 0 -82)")
    for x in MONSTER["wheels"]:
        monster_wheel(sp, x, MONSTER["wy"] + 6, MONSTER["wr"], burnt=True)
    sp.group("translate(0,30)")
    monster_body(sp, burnt=True)
    sp.end()
    wreck_marks(sp, [(-150, -200, 30), (40, -250, 28), (180, -200, 26)], 21)
    sp.end()
    sp.save()
    rm.point("bomba02", MONSTER["bomb"], "the bomb template under karoseria: barrel bombs drop from the tailgate here")
    rm.point("bod_tahania", (0, -120), "driving force point")
    rm.point("karo_strecha", (0, -372), "top of the roll bar (landing on it is safe)")


def monster_wheel(sp, cx, cy, r, burnt=False):
    t = V.BURNT_DARK if burnt else V.TYRE
    pts = []
    n = 16
    for i in range(n * 2):
        a = math.pi * i / n
        rr = r if i % 2 == 0 else r * 0.9
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    sp.path(poly_d(pts), fill=t, stroke=OUT, sw=W)
    sp.circle(cx, cy, r * 0.78, fill=None, stroke=V.TYRE_LIGHT if not burnt else V.BURNT, sw=6)
    wheel(sp, cx, cy, r * 0.6, rim=PAL["metal_light"] if not burnt else None, tyre=t, spokes=6, burnt=burnt)


def saw_blade(sp, cx, cy, r, teeth=18):
    pts = []
    for i in range(teeth):
        a = 2 * math.pi * i / teeth
        a2 = a + 2 * math.pi / teeth * 0.6
        pts.append((cx + math.cos(a) * r * 0.86, cy + math.sin(a) * r * 0.86))
        pts.append((cx + math.cos(a2) * r, cy + math.sin(a2) * r))
    sp.path(poly_d(pts), fill=bands(sp, cy - r, cy + r, [(0.4, PAL["metal_light"]), (0.75, PAL["metal"]), (1, PAL["metal_dark"])]),
            stroke=OUT, sw=3)
    sp.circle(cx, cy, r * 0.62, fill=None, stroke=PAL["metal_dark"], sw=3)
    for i in range(3):
        a = 2 * math.pi * i / 3
        sp.ellipse(cx + math.cos(a) * r * 0.4, cy + math.sin(a) * r * 0.4, r * 0.12, r * 0.07, fill=PAL["metal_dark"], stroke=None,
                   extra='transform="rotate(%s %s %s)"' % (S.f(math.degrees(a)), S.f(cx + math.cos(a) * r * 0.4), S.f(cy + math.sin(a) * r * 0.4)))
    sp.circle(cx, cy, r * 0.2, fill=PAL["metal_dark"], stroke=OUT, sw=2.5)
    sp.circle(cx, cy, r * 0.07, fill=OUT, stroke=None)


# =====================================================================================
# cable car and its cable, underground train, freight wagon and coupling
# =====================================================================================
LAN = dict(wheels=(-38, 38), wy=-20, wr=20, pivot=(0, 190))


def cable_cabin(sp, boss=False, burnt=False):
    col = "#4d5560" if boss else V.PAINT["red"]
    c = V.BURNT if burnt else col
    dk = V.BURNT_DARK if burnt else V.BUMPER
    # carriage above the cable, hanger arm down to the roof
    sp.path(rounded_poly([(-70, -34), (70, -34), (60, -4), (-60, -4)], 8), fill=dk, stroke=OUT)
    if not burnt:
        sp.line([(0, -4), (0, 82)], stroke=OUT, sw=16)
        sp.line([(0, -4), (0, 82)], stroke=PAL["metal"], sw=9)
    else:
        sp.line([(0, -4), (0, 30)], stroke=OUT, sw=16)
        sp.line([(0, -4), (0, 30)], stroke=V.BURNT_LIGHT, sw=9)
        sp.path("M-6,30 L0,44 L8,32", fill=None, stroke=OUT, sw=4)
    sp.path(rounded_poly([(-110, 96), (110, 96), (80, 70), (-80, 70)], 8), fill=lighten(c, -0.2), stroke=OUT)
    d = rounded_poly([(-134, 94), (134, 94), (140, 300), (-140, 300)], [20, 20, 16, 16])
    if burnt:
        sp.path(d, fill=bands(sp, 94, 300, [(0.2, V.BURNT_LIGHT), (0.8, V.BURNT), (1, V.BURNT_DARK)]), stroke=OUT, sw=W)
    else:
        V.shaded(sp, d, col, 94, 300, 0.12, 0.82)
    if boss and not burnt:
        window(sp, [(-110, 130), (110, 130), (110, 170), (-110, 170)])
        for x in (-90, -30, 30, 90):
            V.bolts(sp, [(x, 112), (x, 284)], 5)
        sp.rect(-120, 200, 240, 18, fill=V.PAINT["orange"], stroke=OUT, sw=2.5)
        sp.circle(130, 246, 16, fill=OUT, stroke=PAL["metal"], sw=5)
    else:
        window(sp, [(-116, 116), (-14, 116), (-14, 220), (-116, 220)], burnt=burnt)
        window(sp, [(14, 116), (116, 116), (116, 220), (14, 220)], burnt=burnt)
        if not burnt:
            sp.rect(-136, 240, 272, 14, fill=PAL["white"], stroke=OUT, sw=2.5)
    sp.rect(-140, 292, 280, 14, rx=6, fill=dk, stroke=OUT, sw=3)


METRO = dict(pivot=(0, -190), bogies=(-330, 330), wr=26)


def train_car(sp, livery, cab=True, burnt=False, freight=False):
    base, stripe = livery
    c = V.BURNT if burnt else base
    dk = V.BURNT_DARK if burnt else V.BUMPER
    for bx in METRO["bogies"]:
        sp.path(rounded_poly([(bx - 100, -70), (bx + 100, -70), (bx + 86, -34), (bx - 86, -34)], 8), fill=dk, stroke=OUT)
        for dx in (-58, 58):
            wheel(sp, bx + dx, -METRO["wr"], METRO["wr"], rim=PAL["metal"], spokes=4, burnt=burnt)
    if freight:
        d = rounded_poly([(-470, -300), (470, -300), (470, -70), (-470, -70)], 6)
        if burnt:
            sp.path(d, fill=bands(sp, -300, -70, [(0.2, V.BURNT_LIGHT), (0.8, V.BURNT), (1, V.BURNT_DARK)]), stroke=OUT, sw=W)
        else:
            V.shaded(sp, d, c, -300, -70, 0.1, 0.86)
        for x in range(-450, 470, 40):
            sp.line([(x, -292), (x, -78)], stroke=lighten(c, -0.2), sw=4)
        for x in (-470, -10, 430):
            sp.rect(x, -300, 40, 230, fill=lighten(c, -0.15), stroke=OUT, sw=3)
        sp.rect(-160, -260, 120, 160, fill=lighten(c, -0.1), stroke=OUT, sw=3.5)
        sp.line([(-160, -260), (-40, -100)], stroke=OUT, sw=3)
        sp.line([(-40, -260), (-160, -100)], stroke=OUT, sw=3)
    else:
        nose = [(-500, -80), (-512, -220), (-470, -318)] if cab else [(-490, -80), (-490, -320)]
        pts = nose + [(490, -320), (490, -80)] if cab else [(-490, -80), (-490, -320), (490, -320), (490, -80)]
        d = rounded_poly(pts, [10, 60, 30, 14, 10] if cab else 14)
        if burnt:
            sp.path(d, fill=bands(sp, -320, -80, [(0.2, V.BURNT_LIGHT), (0.8, V.BURNT), (1, V.BURNT_DARK)]), stroke=OUT, sw=W)
        else:
            V.shaded(sp, d, c, -320, -80, 0.12, 0.84)
            sp.path("M-505,-150 L490,-150 L490,-128 L-508,-128 Z", fill=stripe, stroke=OUT, sw=2.5)
        x0 = -400 if cab else -440
        if cab:
            window(sp, [(-494, -220), (-470, -290), (-420, -290), (-420, -220)], burnt=burnt)
            sp.ellipse(-500, -110, 9, 10, fill=V.HEADLIGHT if not burnt else "#3a3436", stroke=OUT, sw=3)
        for k, x in enumerate(range(x0 + 20, 460, 110)):
            if k % 3 == 1:
                sp.rect(x, -290, 70, 206, rx=6, fill=lighten(c, -0.12), stroke=OUT, sw=3.5)
                window(sp, [(x + 8, -276), (x + 32, -276), (x + 32, -170), (x + 8, -170)], burnt=burnt, sw=2.5)
                window(sp, [(x + 38, -276), (x + 62, -276), (x + 62, -170), (x + 38, -170)], burnt=burnt, sw=2.5)
            else:
                window(sp, [(x, -280), (x + 80, -280), (x + 80, -186), (x, -186)], burnt=burnt)
        sp.rect(-480 if cab else -480, -334, 300, 14, rx=5, fill=lighten(c, -0.2), stroke=OUT, sw=3)
    sp.rect(-520 if cab else -510, -96, 30, 14, rx=4, fill=dk, stroke=OUT, sw=3)
    sp.rect(490, -96, 30, 14, rx=4, fill=dk, stroke=OUT, sw=3)


def rail_vehicles():
    rl = Rig("lanovka", "Cable car (lanovka_skript, lanovka_boss_skript)", "vehicles/lanovka", "+x; y 0 is the cable: the pulleys run on "
             "top of it and the cabin hangs below")
    rl.origin("karoseria", LAN["pivot"], "body: the cabin")
    for n, boss, what in (("01", False, "red cabin with big windows (lanovka01)"), ("02", True, "armoured grey boss cabin with a gun port "
                                                                                      "(lanovka02)")):
        sp = rl.piece("farba" + n, "karoseria/farba" + n, "karoseria", LAN["pivot"], "cable car: %s, its hanger and carriage" % what,
                      "body origin", show=(n == "01"))
        cable_cabin(sp, boss=boss)
        sp.save()
    sp = rl.piece("koleso", "koleso_predne", "karoseria", (LAN["wheels"][1], LAN["wy"]), "cable car pulley that runs on the cable; pivot at "
                  "its hub", "axle", also=[("koleso_zadne", (LAN["wheels"][0], LAN["wy"]))])
    sp.circle(LAN["wheels"][1], LAN["wy"], LAN["wr"], fill=PAL["metal_dark"], stroke=OUT)
    sp.circle(LAN["wheels"][1], LAN["wy"], LAN["wr"] * 0.62, fill=PAL["metal"], stroke=OUT, sw=2.5)
    for k in range(3):
        a = 2 * math.pi * k / 3
        sp.circle(LAN["wheels"][1] + math.cos(a) * 8, LAN["wy"] + math.sin(a) * 8, 2.5, fill=OUT, stroke=None)
    sp.save()
    sp = rl.piece("vrak", "karoseria/vrak", "karoseria", LAN["pivot"], "burnt cable car cabin, torn off its hanger", "body origin", show=False)
    sp.group("rotate(8 0 200)")
    cable_cabin(sp, burnt=True)
    wreck_marks(sp, [(-70, 160, 26), (70, 240, 24), (0, 120, 20)], 23)
    sp.end()
    sp.save()
    sp = rl.piece("lano", "lano (ciara_skript shape)", None, (0, 0), "steel cable, tiles sideways (4 long); pivot on its axis at the left end",
                  "left end", box=(0, -8, 400, 8), show=False)
    sp.rect(0, -5, 400, 10, fill="#4a4f58", stroke=None)
    for x in range(-10, 410, 16):
        sp.line([(x, -5), (x + 10, 5)], stroke="#7a828c", sw=3)
    sp.line([(0, -5), (400, -5)], stroke=OUT, sw=2.5)
    sp.line([(0, 5), (400, 5)], stroke=OUT, sw=2.5)
    sp.save()
    sp = rl.sprite("stlp", "cable car pylon (8.4 tall) with the cable saddle on top; pivot at its foot", pivot=(0, 0))
    for sx in (-1, 1):
        sp.line([(sx * 70, 0), (sx * 22, -780)], stroke=OUT, sw=16)
        sp.line([(sx * 70, 0), (sx * 22, -780)], stroke="#8d939a", sw=9)
    for k in range(8):
        y0, y1 = -k * 96, -(k + 1) * 96
        w0, w1 = 70 - (48 * k / 8), 70 - (48 * (k + 1) / 8)
        sp.line([(-w0, y0), (w1, y1)], stroke="#6f7a84", sw=5)
        sp.line([(w0, y0), (-w1, y1)], stroke="#6f7a84", sw=5)
        sp.line([(-w1, y1), (w1, y1)], stroke="#6f7a84", sw=5)
    sp.path(rounded_poly([(-120, -800), (120, -800), (110, -772), (-110, -772)], 6), fill="#6f7a84", stroke=OUT)
    for x in (-80, 80):
        sp.circle(x, -806, 16, fill=PAL["metal"], stroke=OUT, sw=3)
    sp.rect(-90, -20, 180, 24, rx=5, fill=PAL["stone"], stroke=OUT)
    sp.save()
    rl.point("lano", (0, 0), "the cable line through the pulleys (y 0); `stlp` carries it at (0, 8.22) above its foot")
    rl.point("pasazieri", (0, 250), "passengers stand in the cabin (their feet on its floor at y -3)")
    rl.point("panko_policajt_v_aute", (60, 250), "the boss cabin's rocketeer, at the gun port")

    rm = Rig("metro", "Underground train (metro_skript)", "vehicles/metro", "-x (it runs left); the train's body is not named karoseria")
    sp = rm.piece("vlak", "metro car (its own rigid body)", None, METRO["pivot"], "underground train lead car: silver with a blue stripe, "
                  "two bogies", "body origin")
    train_car(sp, ("#c9d0d6", "#3a78c9"))
    sp.save()
    sp = rm.piece("vlak02", "metro car", None, METRO["pivot"], "airport train lead car: white with an orange stripe", "body origin", show=False)
    train_car(sp, ("#f1efe8", "#ec8a3a"))
    sp.save()
    sp = rm.piece("vagon", "the next car", None, METRO["pivot"], "underground train middle car (silver, blue stripe)", "body origin",
                  show=False)
    train_car(sp, ("#c9d0d6", "#3a78c9"), cab=False)
    sp.save()
    sp = rm.piece("vrak", "vrak (child of the train)", "metro car", METRO["pivot"], "burnt, crumpled lead car of the train", "body origin",
                  show=False)
    sp.group("rotate(-4 0 -40)")
    train_car(sp, ("#c9d0d6", "#3a78c9"), burnt=True)
    wreck_marks(sp, [(-380, -250, 40), (-100, -200, 40), (200, -260, 36), (380, -150, 36)], 29)
    sp.end()
    sp.save()
    sp = rm.piece("nakladny_vagon", "freight wagon", None, METRO["pivot"], "freight yard box wagon, rust brown", "body origin", show=False)
    train_car(sp, ("#9a5a3a", "#000000"), cab=False, freight=True)
    sp.save()
    sp = rm.sprite("kusavka_spojka", "wagon coupling the rex can bite (kusavka_spojka): hook, link and buffer", pivot=(0, 0))
    sp.rect(-40, -14, 80, 28, rx=8, fill=PAL["metal_dark"], stroke=OUT)
    sp.path("M-10,-6 L30,-6 Q52,-6 52,14 L40,14 Q40,6 30,6 L-10,6 Z", fill=PAL["metal"], stroke=OUT, sw=3.5)
    sp.ellipse(-40, 0, 12, 26, fill="#3b404c", stroke=OUT, sw=3.5)
    sp.ellipse(40, 0, 12, 26, fill="#3b404c", stroke=OUT, sw=3.5)
    sp.path("M-20,-26 L20,-26 L16,-14 L-16,-14 Z", fill=PAL["ui_yellow"], stroke=OUT, sw=3)
    sp.save()
    rm.point("pasazieri", (0, -230), "the five passengers stand inside (feet on the floor at y 0.8)")
    rm.point("vybuch_moj", (-300, -190), "explosion, at the cab")
    rm.point("spojka", (505, -89), "coupling height: `kusavka_spojka` goes between two wagons here")


# =====================================================================================
# buildings that count as vehicles ("teplaren": boiler house, bunker, steel hall)
# =====================================================================================
def brick_wall(sp, x0, y0, x1, y1, col="#b5533c"):
    sp.rect(x0, y0, x1 - x0, y1 - y0, fill=bands(sp, y0, y1, [(0.08, lighten(col, 0.25)), (0.86, col), (1, lighten(col, -0.25))]),
            stroke=None)
    row = 0
    for y in range(int(y0) + 18, int(y1), 18):
        off = 22 if row % 2 else 0
        sp.line([(x0, y), (x1, y)], stroke=lighten(col, -0.28), sw=2)
        for x in range(int(x0) + off, int(x1), 44):
            sp.line([(x, y - 18), (x, y)], stroke=lighten(col, -0.28), sw=2)
        row += 1
    sp.rect(x0, y0, x1 - x0, y1 - y0, fill=None, stroke=OUT, sw=W)


def rubble(sp, x0, x1, h, seed, cols=("#9a948a", "#b5533c", "#7d776c")):
    r = random.Random(seed)
    pts = [(x0, 0)]
    n = 10
    for k in range(n + 1):
        x = x0 + (x1 - x0) * k / n
        y = -h * math.sin(math.pi * k / n) * r.uniform(0.7, 1.05) - 10
        pts.append((x, y))
    pts.append((x1, 0))
    sp.path(smooth_path(pts, k=0.12), fill=V.BURNT, stroke=OUT, sw=W)
    for k in range(22):
        x = r.uniform(x0 + 30, x1 - 30)
        t = (x - x0) / (x1 - x0)
        y = -r.uniform(10, h * math.sin(math.pi * t) * 0.9)
        w, hh = r.uniform(24, 60), r.uniform(14, 30)
        sp.path(rounded_poly([(x - w / 2, y - hh / 2), (x + w / 2, y - hh / 2 + r.uniform(-8, 8)), (x + w / 2, y + hh / 2), (x - w / 2, y + hh / 2)], 4),
                fill=r.choice(cols), stroke=OUT, sw=2.5, extra='transform="rotate(%s %s %s)"' % (S.f(r.uniform(-30, 30)), S.f(x), S.f(y)))
    for k in range(4):
        soot(sp, r.uniform(x0 + 60, x1 - 60), -h * 0.4, 60, 30)


def buildings():
    rt = Rig("teplaren", "Boiler house (\"teplaren\", counts for destruction)", "vehicles/teplaren", "either way (a building)")
    rt.origin("karoseria", (0, -220), "body")
    sp = rt.piece("farba01", "karoseria/farba01", "karoseria", (0, -220), "brick boiler house with a tall chimney, pipes and a steel door",
                  "body origin")
    brick_wall(sp, 120, -760, 200, -60, "#a84a34")
    for y in (-740, -600):
        sp.rect(114, y, 92, 16, fill="#6f7a84", stroke=OUT, sw=3)
    V.hazard_stripes(sp, 120, -700, 80, 20, step=14, col=PAL["white"])
    brick_wall(sp, -260, -400, 240, 0)
    sp.path("M-280,-400 L260,-400 L240,-440 L-260,-440 Z", fill="#6f7a84", stroke=OUT)
    for x in (-200, -80):
        window(sp, [(x, -340), (x + 80, -340), (x + 80, -250), (x, -250)])
        sp.line([(x + 40, -340), (x + 40, -250)], stroke=OUT, sw=3)
    sp.rect(60, -180, 100, 180, fill="#5b6d80", stroke=OUT)
    sp.rect(70, -170, 80, 60, fill="#4a5a6c", stroke=OUT, sw=2.5)
    sp.path("M-260,-140 L-330,-140 L-330,0", fill=None, stroke=OUT, sw=28)
    sp.path("M-260,-140 L-330,-140 L-330,0", fill=None, stroke="#8d939a", sw=18)
    sp.circle(-120, -150, 34, fill="#6f7a84", stroke=OUT)
    sp.circle(-120, -150, 14, fill=PAL["ui_red"], stroke=OUT, sw=3)
    sp.save()
    for n, t in ((1, 70), (2, 40), (3, 10)):
        sp = rt.piece("prasklina%d" % n, "karoseria/prasklina%d" % n, "karoseria", (0, -220), "crack %d on the boiler house (shown below life %d)"
                      % (n, t), "body origin", show=False)
        cracks(sp, [(-180, -380, 120, 1), (100, -300, 140, 2), (-40, -120, 110, 3)][n - 1], n)
        sp.save()
    sp = rt.piece("vrak", "karoseria/vrak", "karoseria", (0, -220), "boiler house ruins: rubble and a broken chimney stump", "body origin",
                  show=False)
    brick_wall(sp, 120, -380, 200, -60, "#5a3a30")
    sp.path("M120,-380 L140,-410 L160,-386 L180,-420 L200,-380 Z", fill="#5a3a30", stroke=OUT, sw=3)
    sp.path("M-260,-60 L-260,-220 L-200,-250 L-160,-200 L-100,-240 L-60,-160 L-60,-60 Z", fill="#5a3a30", stroke=OUT)
    rubble(sp, -320, 280, 160, 31)
    sp.save()

    rb = Rig("bunker", "Bunker (\"teplaren_samostrel\": neither counted nor destroyed for the goal)", "vehicles/bunker", "-x (its slit faces left)")
    rb.origin("karoseria", (0, -150), "body")
    sp = rb.piece("farba01", "karoseria/farba01", "karoseria", (0, -150), "concrete bunker with a firing slit and two turret mounts on the roof",
                  "body origin")
    d = rounded_poly([(-300, 0), (-260, -260), (240, -280), (300, 0)], [4, 60, 40, 4])
    V.shaded(sp, d, "#9a948a", -280, 0, 0.16, 0.84)
    r = random.Random(4)
    for k in range(14):
        sp.circle(r.uniform(-240, 240), r.uniform(-240, -30), r.uniform(4, 9), fill="#7d776c", stroke=None)
    sp.path(rounded_poly([(-250, -200), (-80, -206), (-80, -170), (-250, -166)], 10), fill=OUT, stroke=OUT, sw=3)
    sp.rect(-60, -20, 400, 0.1, fill=None, stroke=None)
    for x in (-120, 120):
        sp.rect(x - 40, -290, 80, 24, rx=6, fill="#6f7a84", stroke=OUT)
    V.hazard_stripes(sp, -200, -60, 400, 22, step=18)
    sp.save()
    sp = rb.piece("vrak", "karoseria/vrak", "karoseria", (0, -150), "blasted bunker: cracked concrete shell and rubble", "body origin", show=False)
    sp.path("M-300,0 L-262,-240 L-160,-260 L-120,-200 L-60,-250 L20,-180 L80,-240 L160,-260 L240,-250 L300,0 Z", fill="#6a655e", stroke=OUT)
    cracks(sp, (-100, -150, 160, 5), 2)
    rubble(sp, -340, 340, 90, 33)
    sp.save()
    rb.point("delo01 mounts", (-120, -290), "turret mounts on the roof at (-1.2, 2.9) and (1.2, 2.9) (hang `vehicles/turret` there)")
    rb.point("strielna", (-165, -186), "firing slit")

    rh = Rig("hala", "Steel hall (\"teplaren02\", cracks as it is damaged)", "vehicles/hala", "either way (a building)")
    rh.origin("karoseria", (0, -260), "body")
    sp = rh.piece("farba01", "karoseria/farba01", "karoseria", (0, -260), "corrugated steel hall with roof lights and a big door", "body origin")
    col = "#5f7d96"
    sp.path("M-380,0 L-380,-420 L0,-540 L380,-420 L380,0 Z", fill=bands(sp, -540, 0, [(0.22, lighten(col, 0.25)), (0.85, col), (1, lighten(col, -0.25))]),
            stroke=None)
    for x in range(-370, 380, 22):
        top = -420 - (120 * (1 - abs(x) / 380))
        sp.line([(x, top + 6), (x, -4)], stroke=lighten(col, -0.2), sw=4)
    sp.path("M-380,0 L-380,-420 L0,-540 L380,-420 L380,0 Z", fill=None, stroke=OUT, sw=W)
    sp.path("M-400,-412 L0,-560 L400,-412", fill=None, stroke=OUT, sw=22)
    sp.path("M-400,-412 L0,-560 L400,-412", fill=None, stroke="#8a4a3c", sw=12)
    for x in (-260, -140, 100, 220):
        window(sp, [(x, -380), (x + 70, -380), (x + 70, -320), (x, -320)])
    sp.rect(-110, -260, 220, 260, fill="#3b4a5c", stroke=OUT)
    for y in range(-250, 0, 22):
        sp.line([(-104, y), (104, y)], stroke="#2b3848", sw=4)
    V.hazard_stripes(sp, -110, -280, 220, 22, step=18)
    glow(sp, 0, -440, 70, "#ffb040", 0.5)
    sp.circle(0, -440, 22, fill="#ffd36b", stroke=OUT, sw=3)
    sp.save()
    for n, t in ((1, 70), (2, 40), (3, 10)):
        sp = rh.piece("prasklina%d" % n, "karoseria/prasklina%d" % n, "karoseria", (0, -260), "crack %d on the steel hall (shown below life %d)"
                      % (n, t), "body origin", show=False)
        cracks(sp, [(-240, -300, 160, 7), (220, -200, 160, 8), (0, -440, 150, 9)][n - 1], n)
        sp.save()
    sp = rh.piece("vrak", "karoseria/vrak", "karoseria", (0, -260), "collapsed steel hall: bent frame and a heap of sheets", "body origin", show=False)
    for x, a in ((-360, -8), (-120, 14), (120, -18), (360, 6)):
        sp.group("rotate(%s %s 0)" % (a, x))
        sp.rect(x - 10, -360, 20, 360, fill="#4a4648", stroke=OUT, sw=3.5)
        sp.end()
    sp.path("M-400,-120 L-200,-260 L40,-180 L220,-300 L400,-140 L380,-60 L-380,-60 Z", fill="#4a5560", stroke=OUT)
    for x in range(-360, 380, 26):
        sp.line([(x, -80), (x + 20, -200 + abs(x) * 0.15)], stroke="#3a444e", sw=4)
    rubble(sp, -420, 420, 100, 37, cols=("#5f7d96", "#4a5560", "#8a4a3c"))
    sp.save()


def cracks(sp, spec, n):
    """Jagged crack lines (a dark split with a pale chipped edge and a few short forks):
    spec = (x, y, size, seed)."""
    x, y, size, seed = spec
    r = random.Random(seed * 13 + n)

    def branch(px, py, ang, length, w, depth):
        pts = [(px, py)]
        for k in range(4):
            ang += r.uniform(-0.75, 0.75)
            px += math.cos(ang) * length / 4
            py += math.sin(ang) * length / 4
            pts.append((px, py))
        sp.line(pts, stroke="#fff4e0", sw=w + 4, extra='opacity="0.4"')
        sp.line(pts, stroke=OUT, sw=w)
        if depth > 0:
            k = r.choice((1, 2))
            branch(pts[k][0], pts[k][1], ang + r.choice((-1, 1)) * r.uniform(0.7, 1.2), length * 0.45, max(3, w * 0.55), depth - 1)
    for k in range(3):
        branch(x, y, -math.pi / 2 + k * 2.1 + r.uniform(-0.3, 0.3), size, 8, 1)
    sp.path(poly_d([(x - 12, y - 4), (x - 2, y - 12), (x + 12, y - 2), (x + 4, y + 10), (x - 8, y + 8)]), fill=OUT, stroke=None)


# =====================================================================================
# small star carriers: cement mixer, snowmobile, bumper car
# =====================================================================================
MIX_WHEELS = {"koleso_predne": (-150, -48), "koleso_zadne": (130, -48)}


def mixer_body(sp, burnt=False):
    col = V.PAINT["orange"]
    c = V.BURNT if burnt else col
    dk = V.BURNT_DARK if burnt else V.BUMPER
    sp.rect(-210, -100, 420, 26, rx=6, fill=dk, stroke=OUT)
    for cx, cy in MIX_WHEELS.values():
        well(sp, cx, cy, 58, -74)
    d = body_path([(-214, -74), (-230, -110), (-226, -250), (-190, -272), (-110, -272), (-96, -240), (-94, -74)], [8, 14, 18, 10, 8], -74,
                  [(-150, -48, 58)])
    if burnt:
        sp.path(d, fill=bands(sp, -272, -74, [(0.22, V.BURNT_LIGHT), (0.76, V.BURNT), (1, V.BURNT_DARK)]), stroke=OUT, sw=W)
    else:
        V.shaded(sp, d, col, -272, -74, 0.18, 0.78)
    window(sp, [(-214, -246), (-190, -260), (-116, -260), (-116, -186), (-216, -186)], burnt=burnt)
    sp.ellipse(-226, -100, 8, 10, fill=V.HEADLIGHT if not burnt else "#3a3436", stroke=OUT, sw=3)
    sp.path("M60,-100 L120,-210 L150,-210 L110,-100 Z", fill=PAL["metal_dark"] if not burnt else V.BURNT, stroke=OUT)
    sp.path("M200,-110 L230,-180 L250,-176 L226,-104 Z", fill=PAL["metal_dark"] if not burnt else V.BURNT, stroke=OUT, sw=3)


def mixer_drum(sp, cx, cy, burnt=False):
    c = V.BURNT if burnt else "#e8e2d6"
    d = rounded_poly([(cx - 150, cy - 70), (cx + 100, cy - 96), (cx + 150, cy - 40), (cx + 150, cy + 40), (cx + 100, cy + 96), (cx - 150, cy + 70)],
                     [30, 30, 20, 20, 30, 30])
    sp.path(d, fill=bands(sp, cy - 96, cy + 96, [(0.3, lighten(c, 0.3)), (0.72, c), (1, lighten(c, -0.25))]), stroke=OUT)
    if not burnt:
        for k in range(4):
            x = cx - 110 + k * 70
            sp.path("M%s,%s Q%s,%s %s,%s" % (x, cy - 80, x + 40, cy, x, cy + 80), fill=None, stroke=V.PAINT["orange"], sw=12)
    sp.circle(cx, cy, 12, fill=PAL["metal_dark"], stroke=OUT, sw=3)


def star_carriers():
    rx = Rig("miesacka", "Cement mixer (a car the rex can flatten; it carries a star)", "vehicles/miesacka", "-x")
    rx.origin("karoseria", (0, -160), "body")
    sp = rx.piece("farba01", "karoseria/farba01", "karoseria", (0, -160), "cement mixer truck: orange cab and chassis with the chute", "body origin")
    mixer_body(sp)
    sp.save()
    sp = rx.piece("buben", "karoseria/farba01/buben", "farba01", (40, -190), "the mixer's drum; turn it slowly about its pivot", "drum axle")
    mixer_drum(sp, 40, -190)
    sp.save()
    rx.use("vehicles/kamion/koleso", "koleso_predne", "karoseria", MIX_WHEELS["koleso_predne"], "axle (the truck's wheel)")
    rx.use("vehicles/kamion/koleso", "koleso_zadne", "karoseria", MIX_WHEELS["koleso_zadne"], "axle")
    sp = rx.piece("vrak", "karoseria/vrak", "karoseria", (0, -160), "flattened, burnt cement mixer with its wheels", "body origin", show=False)
    for cx, cy in MIX_WHEELS.values():
        wheel(sp, cx, cy + 4, TRUCK_R, burnt=True)
    sp.group("translate(0,30) scale(1,0.85)")
    mixer_body(sp, burnt=True)
    mixer_drum(sp, 40, -190, burnt=True)
    sp.end()
    wreck_marks(sp, [(-160, -160, 26), (40, -150, 34)], 51)
    sp.save()
    rx.point("karo_strecha", (-150, -272), "cab roof (stand on it to flatten the mixer)")

    rs = Rig("skuter", "Snowmobile (a star carrier on the ski slopes)", "vehicles/skuter", "+x")
    rs.origin("karoseria", (0, -70), "body")
    sp = rs.piece("farba01", "karoseria/farba01", "karoseria", (0, -70), "snowmobile: red hood, seat and windscreen over its track and ski",
                  "body origin")
    V.track(sp, -110, 40, -44, 0, 22)
    sp.path("M60,-20 L150,-20 Q176,-20 170,-40", fill=None, stroke=OUT, sw=10)
    sp.path("M60,-20 L150,-20 Q176,-20 170,-40", fill=None, stroke=PAL["metal_light"], sw=5)
    sp.line([(90, -20), (70, -60)], stroke=OUT, sw=7)
    body = smooth_path([(-120, -50), (-110, -80), (0, -90), (80, -100), (140, -70), (120, -44), (-20, -40)], k=0.15)
    V.shaded(sp, body, V.PAINT["red"], -100, -40, 0.3, 0.75)
    sp.path(rounded_poly([(-100, -104), (-10, -104), (-4, -88), (-104, -86)], 10), fill=V.BUMPER, stroke=OUT, sw=3.5)
    window(sp, [(60, -100), (90, -140), (104, -136), (84, -96)])
    sp.ellipse(136, -72, 8, 7, fill=V.HEADLIGHT, stroke=OUT, sw=2.5)
    sp.save()
    sp = rs.piece("vrak", "karoseria/vrak", "karoseria", (0, -70), "burnt snowmobile", "body origin", show=False)
    V.track(sp, -110, 40, -44, 0, 22, burnt=True)
    body = smooth_path([(-120, -50), (-110, -80), (0, -90), (80, -100), (140, -70), (120, -44), (-20, -40)], k=0.15)
    sp.path(body, fill=bands(sp, -100, -40, [(0.3, V.BURNT_LIGHT), (0.75, V.BURNT), (1, V.BURNT_DARK)]), stroke=OUT, sw=W)
    soot(sp, 0, -70, 60, 24)
    sp.save()
    rs.point("sedadlo", (-56, -110), "rider seat")

    rb = Rig("autodrom", "Bumper car (the carnival's star carrier)", "vehicles/autodrom", "either way")
    rb.origin("karoseria", (0, -60), "body")
    sp = rb.piece("farba01", "karoseria/farba01", "karoseria", (0, -60), "bumper car: a round tub with a rubber bumper and the pole to the ceiling",
                  "body origin")
    sp.line([(40, -90), (40, -300)], stroke=OUT, sw=10)
    sp.line([(40, -90), (40, -300)], stroke=PAL["metal"], sw=5)
    sp.circle(40, -300, 10, fill=PAL["ui_yellow"], stroke=OUT, sw=3)
    V.shaded(sp, smooth_path([(-110, -40), (-100, -100), (-20, -110), (90, -100), (110, -40), (0, -20)], k=0.16), V.PAINT["teal"], -110, -20, 0.3, 0.75)
    sp.path(rounded_poly([(-124, -40), (124, -40), (124, -4), (-124, -4)], 18), fill=V.TYRE, stroke=OUT)
    sp.path(rounded_poly([(-40, -118), (20, -118), (26, -100), (-44, -100)], 8), fill=V.BUMPER, stroke=OUT, sw=3)
    for x in (-60, 60):
        sp.circle(x, -70, 12, fill=PAL["ui_yellow"], stroke=OUT, sw=3)
    sp.save()
    sp = rb.piece("vrak", "karoseria/vrak", "karoseria", (0, -60), "burnt bumper car", "body origin", show=False)
    sp.path(smooth_path([(-110, -40), (-100, -90), (-20, -100), (90, -90), (110, -40), (0, -20)], k=0.16),
            fill=bands(sp, -100, -20, [(0.3, V.BURNT_LIGHT), (0.75, V.BURNT), (1, V.BURNT_DARK)]), stroke=OUT)
    sp.path(rounded_poly([(-124, -40), (124, -40), (124, -4), (-124, -4)], 18), fill=V.BURNT_DARK, stroke=OUT)
    soot(sp, 0, -60, 80, 30)
    sp.save()


def track_link(sp):
    sp.path(rounded_poly([(-4, -14), (26, -14), (26, 2), (-4, 2)], 5), fill=V.TYRE, stroke=OUT, sw=3)
    sp.rect(2, -20, 18, 6, rx=2, fill=V.TYRE_LIGHT, stroke=OUT, sw=2)
    sp.circle(0, -6, 3.5, fill=PAL["metal"], stroke=OUT, sw=1.5)
    sp.circle(22, -6, 3.5, fill=PAL["metal"], stroke=OUT, sw=1.5)


def main():
    cars()
    small_vehicles()
    armour()
    rammers()
    rail_vehicles()
    buildings()
    star_carriers()
    V.dump("gen_vehicles")


if __name__ == "__main__":
    main()
