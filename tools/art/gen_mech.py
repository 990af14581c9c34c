#!/usr/bin/env python3
"""Level mechanisms and hazards: lift, wall switch, bridge platform, drop gate,
doors, tower crane with its cabin, cracks, crumbling floating island, planks,
rope, cutters, spawner pipe, pipe barrier, chainsaw, wrecking ball; the first
day's test tube with the tied-up rex's straps; and the tutorial hints (the
arrow "wasd/sipka", key caps and the mouse, all drawn as shapes).

World size (100 SVG units = 1 unit), y down in the model, outline 4. The rex's
straps are drawn at rex-local size like the rex itself (outline 6)."""
import math
import random

import svglib as S
from svglib import OUT, PAL, smooth_path, lighten
import vehlib as V
from vehlib import W, Rig, bands, glow, window, poly_d, rounded_poly, hazard_stripes
from gen_vehicles import cracks, saw_blade
import gen_rex as GR

STEEL = "#6f7a84"
STEEL_L = "#aab4bc"
STEEL_D = "#4a525c"


def steel(sp, d, y0, y1, base=STEEL, sw=None):
    V.shaded(sp, d, base, y0, y1, 0.22, 0.78, sw=sw)


def lattice(sp, x0, y0, x1, y1, vertical=True, col=STEEL, step=None, w=6):
    """A lattice girder (crane tower or jib) filling the box, tiling along its length."""
    if vertical:
        for x in (x0, x1):
            sp.line([(x, y0), (x, y1)], stroke=OUT, sw=w + 6)
            sp.line([(x, y0), (x, y1)], stroke=col, sw=w)
        step = step or (x1 - x0)
        y = y0
        while y < y1 - 1:
            ny = min(y + step, y1)
            for a, b in (((x0, y), (x1, ny)), ((x1, y), (x0, ny)), ((x0, y), (x1, y))):
                sp.line([a, b], stroke=OUT, sw=w * 0.7 + 5)
                sp.line([a, b], stroke=col, sw=w * 0.7)
            y = ny
    else:
        for y in (y0, y1):
            sp.line([(x0, y), (x1, y)], stroke=OUT, sw=w + 6)
            sp.line([(x0, y), (x1, y)], stroke=col, sw=w)
        step = step or (y1 - y0)
        x = x0
        while x < x1 - 1:
            nx = min(x + step, x1)
            for a, b in (((x, y0), (nx, y1)), ((x, y1), (nx, y0)), ((x, y0), (x, y1))):
                sp.line([a, b], stroke=OUT, sw=w * 0.7 + 5)
                sp.line([a, b], stroke=col, sw=w * 0.7)
            x = nx


def mechanisms():
    # ---- lift
    sp = S.Sprite("mech/vytah", "lift platform (vytah_skript, 3 wide) with guard rails and hazard edge; pivot on its walking line", pivot=(0, 0), sw=W)
    steel(sp, rounded_poly([(-150, 0), (150, 0), (150, 30), (-150, 30)], 6), 0, 30, base="#5b6d80")
    hazard_stripes(sp, -150, 30, 300, 14, step=14)
    for x in (-150, 150):
        sp.line([(x, 0), (x, -110)], stroke=OUT, sw=12)
        sp.line([(x, 0), (x, -110)], stroke=PAL["ui_yellow"], sw=6)
    for y in (-110, -56):
        sp.line([(-150, y), (-110, y)], stroke=OUT, sw=10)
        sp.line([(-150, y), (-110, y)], stroke=PAL["ui_yellow"], sw=5)
        sp.line([(110, y), (150, y)], stroke=OUT, sw=10)
        sp.line([(110, y), (150, y)], stroke=PAL["ui_yellow"], sw=5)
    sp.rect(-30, 44, 60, 20, rx=5, fill=STEEL_D, stroke=OUT, sw=3)
    sp.circle(0, 54, 6, fill=PAL["ui_green"], stroke=OUT, sw=2)
    sp.save()
    sp = S.Sprite("mech/vytah_kolajnica", "lift guide rail: a vertical strip that tiles upwards (0.3 x 4); pivot at its foot", pivot=(0, 0),
                  box=(-16, -400, 16, 0), sw=W)
    sp.rect(-12, -400, 24, 400, fill=STEEL, stroke=None)
    sp.rect(-4, -400, 8, 400, fill=STEEL_L, stroke=None)
    for y in range(-380, 0, 50):
        sp.circle(0, y, 4, fill=STEEL_D, stroke=None)
    sp.line([(-12, -400), (-12, 0)], stroke=OUT, sw=3)
    sp.line([(12, -400), (12, 0)], stroke=OUT, sw=3)
    sp.save()

    # ---- wall switch, bitten off and spat out
    for n, up in (("vypinac_off", True), ("vypinac_on", False)):
        sp = S.Sprite("mech/" + n, "wall switch \"vypinac\" (the box the rex bites off), lever %s; pivot at its centre" % ("up (off)" if up else
                      "down (on)"), pivot=(0, 0), sw=W)
        steel(sp, rounded_poly([(-36, -48), (36, -48), (36, 48), (-36, 48)], 8), -48, 48, base="#d8dde2")
        hazard_stripes(sp, -36, 32, 72, 12, step=10)
        sp.rect(-12, -30, 24, 56, rx=10, fill=STEEL_D, stroke=OUT, sw=3)
        a = -30 if up else 30
        x2, y2 = math.sin(math.radians(a)) * 0, (-34 if up else 34)
        sp.line([(0, 0), (0, y2)], stroke=OUT, sw=12)
        sp.line([(0, 0), (0, y2)], stroke=STEEL_L, sw=6)
        sp.circle(0, y2, 11, fill=PAL["ui_red"] if up else PAL["ui_green"], stroke=OUT, sw=3)
        sp.circle(22, -36, 6, fill="#ff5a4a" if up else "#5cff6a", stroke=OUT, sw=2)
        sp.save()
    sp = S.Sprite("mech/vypinac_spodok", "the switch's base plate (vypinac_spodok, child of the switch; it goes with the box when bitten off)",
                  pivot=(0, 0), sw=W)
    sp.rect(-46, -58, 92, 116, rx=6, fill="#8d939a", stroke=OUT)
    V.bolts(sp, [(-36, -48), (36, -48), (-36, 48), (36, 48)], 4)
    sp.save()
    sp = S.Sprite("mech/vypinac_drziak", "what stays on the wall when the switch is bitten off: a bracket with torn wires", pivot=(0, 0), sw=W)
    sp.rect(-50, -62, 100, 124, rx=6, fill="#5b6570", stroke=OUT)
    sp.rect(-40, -52, 80, 104, rx=4, fill="#3b404c", stroke=OUT, sw=2.5)
    for x, c, bend in ((-14, "#e8493b", 1), (0, "#3a9fe3", -1), (14, "#ffd43b", 1)):
        sp.path("M%s,-20 Q%s,10 %s,30" % (x, x + bend * 16, x + bend * 6), fill=None, stroke=OUT, sw=9)
        sp.path("M%s,-20 Q%s,10 %s,30" % (x, x + bend * 16, x + bend * 6), fill=None, stroke=c, sw=5)
    sp.save()
    # ---- platform holder lowered by the switch, and the drop gate it raises
    sp = S.Sprite("mech/drziak_plosiny", "bridge platform on its holder (drziak_plosiny01, 4 wide): a steel deck hung on two arms; the switch "
                  "lowers it 3.4; pivot on the deck's walking line", pivot=(0, 0), sw=W)
    for x in (-170, 170):
        sp.line([(x, 0), (x * 0.8, -200)], stroke=OUT, sw=14)
        sp.line([(x, 0), (x * 0.8, -200)], stroke=STEEL, sw=8)
    sp.rect(-160, -214, 320, 20, rx=6, fill=STEEL_D, stroke=OUT)
    steel(sp, rounded_poly([(-200, 0), (200, 0), (200, 36), (-200, 36)], 6), 0, 36, base="#6a7c90")
    for x in range(-180, 200, 40):
        sp.line([(x, 4), (x + 16, 30)], stroke="#4b5866", sw=4)
    hazard_stripes(sp, -200, 36, 400, 12, step=12)
    sp.save()
    sp = S.Sprite("mech/dvere_padacie", "drop gate \"dvere_padacie\" (2.4 wide, 4 tall): a riveted steel portcullis that the switch raises 4.2; "
                  "pivot at the middle of its bottom edge", pivot=(0, 0), sw=W)
    steel(sp, rounded_poly([(-120, -400), (120, -400), (120, 0), (-120, 0)], 6), -400, 0, base="#5f6b76")
    for x in (-80, -40, 0, 40, 80):
        sp.line([(x, -390), (x, -10)], stroke="#4a545e", sw=6)
    for y in (-300, -150):
        sp.rect(-120, y - 10, 240, 20, fill=STEEL_D, stroke=OUT, sw=3)
        V.bolts(sp, [(x, y) for x in range(-100, 101, 50)], 4)
    hazard_stripes(sp, -120, -30, 240, 30, step=18)
    sp.save()

    # ---- doors
    sp = S.Sprite("mech/dvere_ram", "glass sliding door frame (dvere_skript; 2.6 wide, 3 tall); pivot at the middle of its sill", pivot=(0, 0), sw=W)
    sp.path(rounded_poly([(-140, -310), (140, -310), (140, 0), (-140, 0)], 4), fill=None, stroke=OUT, sw=26)
    sp.path(rounded_poly([(-140, -310), (140, -310), (140, 0), (-140, 0)], 4), fill=None, stroke="#8d939a", sw=18)
    sp.rect(-60, -340, 120, 24, rx=6, fill="#3b404c", stroke=OUT, sw=3)
    sp.rect(-40, -334, 80, 12, rx=4, fill="#5cff6a", stroke=None, extra='opacity="0.8"')
    sp.save()
    sp = S.Sprite("mech/dvere_sklo", "glass sliding door panel (one of two; mirror it for the right one): slides out sideways 1.2; pivot at its "
                  "bottom inner corner", pivot=(0, 0), sw=W)
    sp.rect(-130, -300, 130, 300, fill=V.glass_fill(sp, -130, -300, 0, 0), stroke=OUT, sw=3.5, extra='fill-opacity="0.75"')
    sp.rect(-130, -300, 130, 300, fill=None, stroke="#8d939a", sw=8)
    sp.rect(-130, -300, 130, 300, fill=None, stroke=OUT, sw=3)
    sp.rect(-24, -170, 10, 60, rx=4, fill="#8d939a", stroke=OUT, sw=2.5)
    sp.save()
    sp = S.Sprite("mech/dvere_enemy_ram", "meeting-room door frame in its wall (dvere_enemy_skript; the wing slides 2.6 to the side)",
                  pivot=(0, 0), sw=W)
    sp.rect(-150, -320, 300, 320, fill="#2a2426", stroke=OUT)
    sp.path(rounded_poly([(-150, -320), (150, -320), (150, 0), (-150, 0)], 4), fill=None, stroke=OUT, sw=30)
    sp.path(rounded_poly([(-150, -320), (150, -320), (150, 0), (-150, 0)], 4), fill=None, stroke="#b57a42", sw=20)
    sp.save()
    sp = S.Sprite("mech/kridlo", "meeting-room door wing (kridlo, 2.6 wide): wood with a frosted window; pivot at its bottom left corner; "
                  "tween its local x to 2.6 to open", pivot=(-130, 0), sw=W)
    steel(sp, rounded_poly([(-130, -306), (130, -306), (130, 0), (-130, 0)], 6), -306, 0, base=PAL["wood"])
    for y in (-200, -90):
        sp.rect(-110, y, 220, 70, rx=6, fill=None, stroke=PAL["wood_dark"], sw=5)
    window(sp, [(-90, -290), (90, -290), (90, -214), (-90, -214)], base="#d8e8f0")
    sp.circle(100, -150, 10, fill=PAL["gold"], stroke=OUT, sw=3)
    sp.save()

    # ---- tower crane (zeriav01) with the cabin that comes down
    rz = Rig("zeriav", "Tower crane (\"zeriav\", kabika_zeriav_skript on its vehicle)", "mech/zeriav", "either way; the jib points +x")
    rz.origin("karoseria", (0, -1600), "body (the crane's auto_skript)")
    sp = rz.piece("veza", "karoseria/veza1", "karoseria", (0, 0), "crane tower segment (1.6 wide, 4 tall): tiles upwards; pivot at its foot",
                  "segment foot", box=(-90, -406, 90, 6), also=[("karoseria/veza%d" % (k + 2), (0, -400 * (k + 1))) for k in range(3)])
    lattice(sp, -70, -400, 70, 0, vertical=True, col=PAL["ui_yellow"], step=133.4)
    sp.save()
    sp = rz.piece("vrchol", "karoseria/vrchol", "karoseria", (0, -1600), "crane top: slewing ring, apex and the jib roots; pivot at the top of the "
                  "tower", "top of the tower")
    lattice(sp, -70, -1800, 70, -1600, vertical=True, col=PAL["ui_yellow"], step=100)
    sp.path("M-80,-1600 L0,-1920 L80,-1600", fill=None, stroke=OUT, sw=16)
    sp.path("M-80,-1600 L0,-1920 L80,-1600", fill=None, stroke=PAL["ui_yellow"], sw=9)
    sp.line([(0, -1920), (-500, -1700)], stroke=OUT, sw=5)
    sp.line([(0, -1920), (900, -1700)], stroke=OUT, sw=5)
    sp.rect(-90, -1610, 180, 30, rx=6, fill=STEEL_D, stroke=OUT)
    sp.save()
    sp = rz.piece("vyloznik", "karoseria/vyloznik", "karoseria", (0, -1700), "crane jib (10 long, tiling sideways) reaching +x and the counter-jib "
                  "with its concrete weights", "jib root")
    lattice(sp, 0, -1760, 1000, -1700, vertical=False, col=PAL["ui_yellow"], step=90)
    lattice(sp, -520, -1760, 0, -1700, vertical=False, col=PAL["ui_yellow"], step=90)
    for k in range(3):
        sp.rect(-500 + k * 60, -1700, 56, 110, rx=4, fill="#9a948a", stroke=OUT)
    sp.rect(560, -1710, 80, 30, rx=6, fill=STEEL_D, stroke=OUT)
    sp.save()
    sp = rz.piece("kabinka", "karoseria/kabinka", "karoseria", (110, -1550), "crane operator's cabin on the tower's side (it slides down 13.38 "
                  "when the crane is hit); pivot at its centre", "cabin centre")
    steel(sp, rounded_poly([(40, -1640), (190, -1640), (200, -1460), (40, -1460)], 10), -1640, -1460, base=PAL["ui_yellow"])
    window(sp, [(60, -1620), (180, -1620), (186, -1520), (60, -1520)])
    sp.rect(36, -1470, 170, 14, rx=5, fill=STEEL_D, stroke=OUT, sw=3)
    sp.save()
    sp = rz.piece("hak", "karoseria/hak", "vyloznik", (600, -1680), "crane hook block on its cable (cable 5 long); pivot where the cable meets "
                  "the trolley", "trolley")
    sp.line([(592, -1680), (592, -1180)], stroke=OUT, sw=4)
    sp.line([(608, -1680), (608, -1180)], stroke=OUT, sw=4)
    sp.rect(570, -1190, 60, 60, rx=8, fill=PAL["ui_yellow"], stroke=OUT)
    sp.path("M600,-1130 L600,-1090 Q600,-1050 630,-1060 Q650,-1066 646,-1090", fill=None, stroke=OUT, sw=12)
    sp.path("M600,-1130 L600,-1090 Q600,-1050 630,-1060 Q650,-1066 646,-1090", fill=None, stroke=STEEL, sw=6)
    sp.save()
    sp = rz.piece("vrak", "karoseria/vrak", "karoseria", (0, -300), "the wrecked crane: a buckled tower stump and the fallen jib", "body origin",
                  show=False)
    sp.group("rotate(6 0 0)")
    lattice(sp, -70, -600, 70, 0, vertical=True, col="#8a7a3a", step=140)
    sp.end()
    sp.group("rotate(-20 0 -60)")
    lattice(sp, -400, -120, 500, -60, vertical=False, col="#8a7a3a", step=90)
    sp.end()
    V.soot(sp, 0, -300, 160, 100)
    sp.save()
    rz.point("zeriavnik", (110, -1530), "the operator \"panko_zeriavnik\" sits in the cabin (his hip joint)")
    rz.note("Build the tower from `veza` segments every 4 units (the first with its foot on the ground), `vrchol` on top at 16, `vyloznik` "
            "at 17; the cabin rests at (1.1, 15.5) and slides down the tower's side.")

    # ---- cracks for bodies and buildings ("prasklinaN" children)
    for n in (1, 2, 3):
        sp = S.Sprite("mech/prasklina%d" % n, "crack %d, a decal for a damaged body or wall (shown in turn below life 70, 40 and 10)" % n, sw=W)
        cracks(sp, (0, 0, 45 + n * 10, 40 + n), n)
        sp.save()

    # ---- crumbling floating island: three stages
    island()

    # ---- planks and breakable wood
    sp = S.Sprite("mech/doska", "rope-bridge plank (1.2 x 0.22), also the rope's link sprite for a bridge; pivot at its centre", sw=W)
    sp.rect(-60, -11, 120, 22, rx=5, fill=bands(sp, -11, 11, [(0.35, PAL["wood_light"]), (0.75, PAL["wood"]), (1, PAL["wood_dark"])]), stroke=OUT)
    sp.line([(-46, 0), (30, -2)], stroke=PAL["wood_dark"], sw=2.5)
    for x in (-48, 48):
        sp.circle(x, 0, 3.5, fill=STEEL, stroke=None)
    sp.save()
    for n, side in ((1, -1), (2, 1)):
        sp = S.Sprite("mech/doska_zlomena%d" % n, "broken half of a plank (%s)" % ("left" if n == 1 else "right"), sw=W)
        pts = [(-60 * side, -11), (0, -11), (10 * side, -4), (-4 * side, 2), (12 * side, 11), (-60 * side, 11)]
        sp.path(poly_d(pts), fill=PAL["wood"], stroke=OUT, sw=W)
        sp.save()
    sp = S.Sprite("mech/dosky_stena", "boarded-up barrier (1.4 x 2.2) that breaks to bites, bullets and rockets (rozbitie); pivot at its foot",
                  pivot=(0, 0), sw=W)
    for k, x in enumerate((-60, -20, 20, 60)):
        sp.rect(x - 19, -220 + (k % 2) * 8, 38, 220 - (k % 2) * 8, rx=4, fill=bands(sp, -220, 0, [(0.5, PAL["wood"]), (1, PAL["wood_dark"])]),
                stroke=OUT, sw=3.5)
    for y, a in ((-170, -6), (-60, 5)):
        sp.rect(-84, y - 14, 168, 28, rx=4, fill=PAL["wood_light"], stroke=OUT, sw=3.5, extra='transform="rotate(%s 0 %s)"' % (a, y))
    sp.save()

    # ---- rope
    sp = S.Sprite("mech/lano", "rope (lano): a twisted strip that tiles sideways (1 long, 0.12 thick); pivot on its axis at the left end",
                  pivot=(0, 0), box=(0, -8, 100, 8), sw=W)
    sp.rect(0, -6, 100, 12, fill="#c9a467", stroke=None)
    for x in range(-10, 110, 12):
        sp.line([(x, -6), (x + 9, 6)], stroke="#8a6a3a", sw=3)
    sp.line([(0, -6), (100, -6)], stroke=OUT, sw=2.5)
    sp.line([(0, 6), (100, 6)], stroke=OUT, sw=2.5)
    sp.save()
    sp = S.Sprite("mech/lano_clanok", "rope link (clanok_vzor) for ropes built from jointed links: 0.5 long; pivot at its start, the next link "
                  "hinges at its end", pivot=(0, 0), sw=W)
    sp.rect(-4, -6, 58, 12, rx=6, fill="#c9a467", stroke=OUT, sw=2.5)
    for x in range(4, 50, 12):
        sp.line([(x, -6), (x + 9, 6)], stroke="#8a6a3a", sw=3)
    sp.save()
    sp = S.Sprite("mech/lano_klbik", "rope end knob (zaciatok / koniec, scaled up by zvacsenie 4): a small ring", sw=W)
    sp.circle(0, 0, 7, fill=STEEL, stroke=OUT, sw=2.5)
    sp.circle(0, 0, 2.5, fill=OUT, stroke=None)
    sp.save()

    # ---- cutters
    rk = Rig("kusavka_lano", "Rope cutter of the first day (\"kusavka_lano\")", "mech/kusavka_lano", "either way")
    sp = rk.piece("kusavka_lano", "kusavka_lano", None, (0, -60), "rope cutter: a yellow clamp machine on a post, holding the tube's rope",
                  "body centre")
    sp.rect(-12, -40, 24, 40, fill=STEEL_D, stroke=OUT)
    sp.rect(-46, -6, 92, 10, rx=4, fill=STEEL_D, stroke=OUT, sw=3)
    steel(sp, rounded_poly([(-56, -130), (56, -130), (56, -40), (-56, -40)], 12), -130, -40, base=PAL["ui_yellow"])
    hazard_stripes(sp, -56, -58, 112, 14, step=12)
    sp.path("M-40,-130 L-20,-160 L20,-160 L40,-130 Z", fill=STEEL, stroke=OUT)
    sp.path("M-20,-160 L-6,-150 L6,-160 L20,-150", fill=None, stroke=OUT, sw=4)
    sp.rect(-80, -158, 160, 10, fill="#c9a467", stroke=OUT, sw=2.5)
    sp.circle(-30, -100, 10, fill="#ff5a4a", stroke=OUT, sw=3)
    sp.circle(0, -100, 10, fill=PAL["ui_green"], stroke=OUT, sw=3)
    sp.save()
    sp = rk.piece("prepinac", "kusavka_lano/prepinac", "kusavka_lano", (40, -86), "the cutter's lever (prepinac): turns 15 degrees per bite about "
                  "its hinge", "lever hinge")
    sp.line([(40, -86), (88, -126)], stroke=OUT, sw=12)
    sp.line([(40, -86), (88, -126)], stroke=STEEL_L, sw=6)
    sp.circle(92, -130, 12, fill=PAL["ui_red"], stroke=OUT, sw=3)
    sp.circle(40, -86, 9, fill=STEEL_D, stroke=OUT, sw=3)
    sp.save()
    rk.use("fx/iskra_elektrika", "kusavka_lano/iskra_elektrika", "kusavka_lano", (0, -160), "electric crackle at the jaws, shown once the tube "
           "breaks", show=False)
    sp = S.Sprite("mech/kusavka_iskra", "spark cutter on a cable (kusavka_iskra): a clamp box with a blinking light; bitten, it cuts the cable",
                  sw=W)
    steel(sp, rounded_poly([(-34, -30), (34, -30), (34, 30), (-34, 30)], 8), -30, 30, base="#e8493b")
    sp.rect(-50, -8, 100, 16, rx=4, fill=STEEL_D, stroke=OUT, sw=3)
    glow(sp, 0, -16, 22, "#ffd23f", 0.7)
    sp.circle(0, -16, 7, fill="#ffd23f", stroke=OUT, sw=2.5)
    V.bolts(sp, [(-24, 20), (24, 20)], 3.5)
    sp.save()

    # ---- spawner pipe, chute and the pipe barrier
    sp = S.Sprite("mech/rura_rodidlo", "spawner pipe (rodidlo_skript): a big pipe mouth that things drop out of; pivot at the middle of its mouth",
                  pivot=(0, 0), sw=W)
    steel(sp, rounded_poly([(-70, -260), (70, -260), (70, -20), (-70, -20)], 6), -260, -20, base="#5f7d96")
    steel(sp, rounded_poly([(-90, -40), (90, -40), (90, 0), (-90, 0)], 8), -40, 0, base="#4a6880")
    sp.ellipse(0, 0, 84, 14, fill="#1e2630", stroke=OUT, sw=3)
    for y in (-220, -130):
        sp.rect(-78, y, 156, 18, rx=5, fill="#4a6880", stroke=OUT, sw=3)
    hazard_stripes(sp, -70, -80, 140, 18, step=14)
    sp.save()
    sp = S.Sprite("mech/zlab", "chute (sliced sideways): a steel trough that barrel bombs roll out of; pivot on its rolling line, left end",
                  pivot=(0, 0), border=[30, 0, 30, 0], box=(-4, -44, 404, 40), sw=W)
    sp.path("M0,-40 L0,20 Q0,34 14,34 L386,34 Q400,34 400,20 L400,-40", fill=None, stroke=OUT, sw=14)
    sp.path("M0,-40 L0,20 Q0,34 14,34 L386,34 Q400,34 400,20 L400,-40", fill=None, stroke="#6f7a84", sw=8)
    sp.rect(0, 0, 400, 30, fill="#4a525c", stroke=None)
    sp.line([(0, 0), (400, 0)], stroke=OUT, sw=3)
    sp.save()
    sp = S.Sprite("mech/zabrana_rury", "pipe wall (zabrana_skript, 2.4 wide, 4 tall) that blows itself away in a chain explosion; pivot at its foot",
                  pivot=(0, 0), sw=W)
    for k, x in enumerate(range(-100, 101, 50)):
        steel(sp, rounded_poly([(x - 22, -400), (x + 22, -400), (x + 22, 0), (x - 22, 0)], 6), -400, 0,
              base=("#8a4a3c", "#5f7d96", "#6f7d3c", "#5f7d96", "#8a4a3c")[k])
        for y in (-330, -160):
            sp.rect(x - 26, y, 52, 20, rx=5, fill=STEEL_D, stroke=OUT, sw=3)
    for y in (-240, -80):
        sp.rect(-130, y, 260, 30, rx=6, fill=STEEL, stroke=OUT)
        V.bolts(sp, [(x, y + 15) for x in range(-110, 111, 55)], 4)
    sp.circle(60, -260, 26, fill=STEEL_L, stroke=OUT, sw=3)
    sp.line([(40, -260), (80, -260)], stroke=PAL["ui_red"], sw=6)
    sp.save()

    # ---- chainsaw and wrecking ball
    sp = S.Sprite("mech/motorovka", "chainsaw (motorovka_skript), held by its rear handle; the bar points +x; pivot at the grip", pivot=(0, 0), sw=W)
    sp.path(rounded_poly([(40, -24), (190, -18), (204, -6), (190, 6), (40, 10)], [4, 10, 8, 10, 4]), fill=STEEL_L, stroke=OUT)
    for x in range(48, 196, 14):
        sp.path("M%s,-22 l7,-7 l7,7 Z M%s,8 l7,7 l7,-7 Z" % (x, x), fill=STEEL_D, stroke=None)
    sp.line([(44, -6), (186, -4)], stroke=STEEL, sw=4)
    steel(sp, rounded_poly([(-30, -50), (50, -50), (60, 20), (-30, 24)], 14), -50, 24, base="#ec8a3a")
    sp.path("M-26,-40 Q-10,-80 30,-66 L40,-48 L22,-50 Q0,-60 -10,-40 Z", fill=V.BUMPER, stroke=OUT, sw=3)
    sp.path("M-40,-10 L-10,-10 L-10,14 L-40,14 Z", fill=V.BUMPER, stroke=OUT, sw=3)
    for x in (0, 14, 28):
        sp.line([(x, -30), (x, 0)], stroke="#a85a1a", sw=3)
    sp.save()
    sp = S.Sprite("mech/motorovka_blur", "the chainsaw's chain running: a blur laid over the bar while it cuts", pivot=(0, 0), sw=W)
    sp.path(rounded_poly([(38, -30), (196, -24), (214, -6), (196, 12), (38, 16)], 12),
            fill=sp.lin(38, 0, 214, 0, [(0, "#ffffff", 0.1), (0.5, "#ffffff", 0.45), (1, "#ffffff", 0.1)]), stroke=None)
    for x in range(50, 200, 30):
        sp.line([(x, -26), (x + 18, -24)], stroke="#ffffff", sw=3, extra='opacity="0.7"')
        sp.line([(x + 8, 12), (x + 26, 10)], stroke="#ffffff", sw=3, extra='opacity="0.7"')
    sp.save()
    sp = S.Sprite("mech/demolacna_gula", "wrecking ball (1.6 across) on its chain eye; pivot at the eye where the rope hangs", pivot=(0, -90), sw=W)
    sp.circle(0, 0, 80, fill=bands(sp, -80, 80, [(0.3, "#6a6f78"), (0.72, "#3b404c"), (1, "#26292f")]), stroke=OUT, sw=5)
    sp.ellipse(-26, -34, 22, 14, fill="#ffffff", stroke=None, extra='opacity="0.3"')
    sp.rect(-16, -96, 32, 22, rx=6, fill=STEEL_D, stroke=OUT, sw=3.5)
    sp.circle(0, -100, 12, fill=None, stroke=OUT, sw=8)
    sp.circle(0, -100, 12, fill=None, stroke=STEEL, sw=4)
    sp.save()


def island():
    def rock(sp, pts, seed, grass=True, roots=True, w=None):
        xs = [p[0] for p in pts]
        span = max(xs) - min(xs)
        q = random.Random(seed)
        if roots:
            low = sorted(pts, key=lambda p: -p[1])[:3]
            for k in range(5):
                bx, by = low[k % 3]
                bx += q.uniform(-30, 30)
                d = "M%s,%s Q%s,%s %s,%s" % (S.f(bx), S.f(by - 30), S.f(bx + q.uniform(-30, 30)), S.f(by + 40), S.f(bx + q.uniform(-40, 40)),
                                             S.f(by + q.uniform(60, 110)))
                sp.path(d, fill=None, stroke=OUT, sw=9)
                sp.path(d, fill=None, stroke="#6b4a2c", sw=4)
        sp.path(smooth_path(pts, k=0.14), fill=bands(sp, 0, 300, [(0.25, "#a39180"), (0.6, "#8a7766"), (1, "#6b5a4c")]), stroke=OUT, sw=W)
        for k in range(6):
            x, y = q.uniform(min(xs) + span * 0.3, max(xs) - span * 0.3), q.uniform(40, 90)
            sp.ellipse(x, y, q.uniform(14, 26), q.uniform(8, 14), fill="#b5a592", stroke=None, extra='opacity="0.7"')
        for k in range(10):
            x = q.uniform(min(xs) + span * 0.25, max(xs) - span * 0.25)
            y = q.uniform(24, 70)
            sp.path("M%s,%s l%s,%s" % (S.f(x), S.f(y), S.f(q.uniform(-20, 20)), S.f(q.uniform(10, 30))), fill=None, stroke="#5e4e42", sw=4)
        if grass:
            x0, x1 = min(xs) + 6, max(xs) - 6
            sp.path(V.rounded_poly([(x0, -18), (x1, -18), (x1 + 4, 14), (x0 - 4, 14)], 14), fill=PAL["grass"], stroke=OUT, sw=W)
            for x in range(int(x0) + 10, int(x1) - 6, 18):
                sp.path("M%s,-16 l6,-14 l6,14" % x, fill=PAL["grass_light"], stroke=None)
            sp.line([(x0 + 10, 8), (x1 - 10, 8)], stroke=PAL["grass_dark"], sw=6)
    stages = [
        ("podostrov01", "floating island, stage 1 (whole, 4 wide): the first landing after a jump breaks it", [(-200, 0), (200, 0), (170, 80),
         (100, 160), (40, 280), (-20, 300), (-80, 200), (-160, 110)], True),
        ("podostrov02", "floating island, stage 2: cracked, its edges gone (3 wide)", [(-150, 0), (150, 0), (130, 70), (60, 160), (10, 240),
         (-50, 180), (-120, 90)], True),
        ("podostrov03", "floating island, stage 3: a last crumbling lump (2 wide); the next landing drops it with lightning", [(-100, 0), (100, 0),
         (80, 60), (20, 150), (-40, 120), (-90, 50)], False),
    ]
    for n, (name, desc, pts, whole) in enumerate(stages, 1):
        sp = S.Sprite("mech/ostrov/" + name, desc + "; pivot on its walking line", pivot=(0, 0), sw=W)
        rock(sp, pts, 90 + n, grass=True, roots=whole)
        if n >= 2:
            cracks(sp, (0, 60, 60 + n * 10, 90 + n), n)
        sp.save()
    sp = S.Sprite("mech/ostrov/anim_rozbitie", "crumbling chunks falling away from a broken island stage (anim_rozbitie)", sw=W)
    q = random.Random(97)
    for k in range(9):
        x, y = q.uniform(-160, 160), q.uniform(-20, 160)
        r = q.uniform(14, 34)
        pts = [(x + math.cos(2 * math.pi * j / 6) * r * q.uniform(0.7, 1.1), y + math.sin(2 * math.pi * j / 6) * r * q.uniform(0.7, 1.1))
               for j in range(6)]
        sp.path(smooth_path(pts, k=0.06), fill="#8a7766" if k % 3 else PAL["grass"], stroke=OUT, sw=3)
    for k in range(6):
        sp.circle(q.uniform(-180, 180), q.uniform(-30, 180), q.uniform(16, 30), fill="#c9bfb2", stroke=None, extra='opacity="0.55"')
    sp.save()


# =====================================================================================
# first day: the test tube, the rex's straps
# =====================================================================================
def skumavka():
    rs = Rig("skumavka", "The first day's test tube (\"skumavka\") holding the tied-up rex", "mech/skumavka", "either way")
    P = (0, -300)
    rs.origin("skumavka", P, "the tube (fixed joint; its sprite is hidden when it breaks)")
    sp = rs.piece("skumavka", "skumavka (its own sprite)", None, P, "the test tube: a lying glass capsule (10 x 5.6) on a lab cradle, hoses and a "
                  "cap with cables", "tube centre")
    sp.path(rounded_poly([(-520, -30), (520, -30), (490, 0), (-490, 0)], 8), fill="#3b4a5c", stroke=OUT)
    for x in (-380, 380):
        steel(sp, rounded_poly([(x - 90, -90), (x + 90, -90), (x + 70, -26), (x - 70, -26)], 8), -90, -26, base="#5b6d80")
    hazard_stripes(sp, -490, -30, 980, 12, step=16)
    gl = rounded_poly([(-500, -590), (500, -590), (500, -70), (-500, -70)], 220)
    sp.path(gl, fill=sp.lin(-500, 0, 500, 0, [(0, "#bfe6ff", 0.3), (0.1, "#e8f7ff", 0.5), (0.18, "#bfe6ff", 0.12), (0.82, "#bfe6ff", 0.12),
                                               (0.9, "#e8f7ff", 0.35), (1, "#bfe6ff", 0.3)]), stroke="#4a8fb8", sw=7)
    sp.path("M-380,-540 Q-470,-420 -460,-200", fill=None, stroke="#ffffff", sw=18, extra='opacity="0.55"')
    sp.path("M400,-550 Q460,-480 470,-380", fill=None, stroke="#ffffff", sw=10, extra='opacity="0.45"')
    for x in (-510, 490):
        steel(sp, rounded_poly([(x, -430), (x + 20, -430), (x + 20, -230), (x, -230)], 6), -430, -230, base=STEEL)
    steel(sp, rounded_poly([(-120, -620), (120, -620), (100, -580), (-100, -580)], 8), -620, -580, base="#5b6d80")
    for x, c in ((-60, "#e8493b"), (0, "#3a9fe3"), (60, "#ffd43b")):
        sp.path("M%s,-620 Q%s,-700 %s,-800" % (x, x + 30, x - 10), fill=None, stroke=OUT, sw=12)
        sp.path("M%s,-620 Q%s,-700 %s,-800" % (x, x + 30, x - 10), fill=None, stroke=c, sw=6)
    sp.path("M520,-200 Q600,-190 620,-80 L620,0", fill=None, stroke=OUT, sw=20)
    sp.path("M520,-200 Q600,-190 620,-80 L620,0", fill=None, stroke="#5fe0b0", sw=12)
    sp.path(gl, fill=None, stroke=OUT, sw=3)
    sp.save()
    sp = rs.piece("gradient", "skumavka/gradient", "skumavka", P, "the tube's glowing green liquid (gradient), hidden when it breaks", "tube centre")
    sp.path(rounded_poly([(-486, -500), (486, -500), (486, -84), (-486, -84)], [90, 90, 206, 206]),
            fill=sp.lin(0, -500, 0, -84, [(0, "#7fe8c0", 0.18), (0.6, "#4fd0a0", 0.3), (1, "#2fb08a", 0.5)]), stroke=None)
    sp.path("M-470,-500 L470,-500", fill=None, stroke="#d8fff0", sw=8, extra='opacity="0.6"')
    sp.save()
    sp = rs.piece("bubliny", "skumavka/bubliny", "skumavka", P, "bubbles in the tube (bubliny)", "tube centre")
    q = random.Random(15)
    for k in range(26):
        x, y, r = q.uniform(-440, 440), q.uniform(-480, -110), q.uniform(7, 18)
        sp.circle(x, y, r, fill="#e8fff6", stroke="#ffffff", sw=2.5, extra='fill-opacity="0.3" stroke-opacity="0.8"')
        sp.circle(x - r * 0.3, y - r * 0.3, r * 0.25, fill="#ffffff", stroke=None)
    sp.save()
    for n, spec in ((1, (-120, -380, 150, 11)), (2, (160, -300, 190, 12))):
        sp = rs.piece("prasklina%d" % n, "skumavka/prasklina%d" % n, "skumavka", P, "crack %d in the tube's glass (bite %d)" % (n, n),
                      "tube centre", show=False)
        from gen_bosses import glass_cracks
        glass_cracks(sp, spec)
        if n == 2:
            glass_cracks(sp, (-200, -420, 140, 13))
        sp.save()
    sp = rs.piece("skumavka_rozbita", "skumavka/skumavka_rozbita", "skumavka", P, "the broken tube: cradle, jagged glass and a puddle", "tube centre",
                  show=False)
    sp.ellipse(0, -4, 620, 20, fill="#2fb08a", stroke=None, extra='opacity="0.45"')
    sp.path(rounded_poly([(-520, -30), (520, -30), (490, 0), (-490, 0)], 8), fill="#3b4a5c", stroke=OUT)
    for x in (-380, 380):
        steel(sp, rounded_poly([(x - 90, -90), (x + 90, -90), (x + 70, -26), (x - 70, -26)], 8), -90, -26, base="#5b6d80")
    for pts in ([(-500, -80), (-500, -300), (-460, -220), (-430, -380), (-390, -200), (-340, -260), (-300, -76)],
                [(500, -80), (500, -340), (460, -240), (420, -300), (380, -160), (330, -220), (300, -76)],
                [(-120, -76), (-90, -150), (-60, -110), (-20, -190), (20, -100), (60, -140), (90, -76)]):
        sp.path(poly_d(pts), fill="#bfe6ff", stroke="#4a8fb8", sw=4, extra='fill-opacity="0.45"')
    sp.save()
    sp = rs.piece("crepiny_sklo", "skumavka/crepiny_sklo", "skumavka", P, "glass shards bursting from the tube as it breaks (crepiny_sklo)",
                  "tube centre", show=False)
    q = random.Random(16)
    for k in range(20):
        x, y = q.uniform(-480, 480), q.uniform(-560, -100)
        r = q.uniform(14, 30)
        pts = [(x + math.cos(a) * r, y + math.sin(a) * r) for a in (q.uniform(0, 2), q.uniform(2, 4), q.uniform(4, 6.2))]
        sp.path(poly_d(pts), fill="#cfeeff", stroke="#4a8fb8", sw=2.5, extra='fill-opacity="0.65"')
    sp.save()
    rs.point("rex", (0, -90), "the tied-up rex lies in the tube with its feet about here (scale 0.5)")
    rs.point("bite", (560, -420), "the hint \"skumavka/bite\" points at the cutter beside the tube")

    # the straps: rex-local size, children of the rex's bones (pivot = the bone's joint)
    J = GR.JOINTS
    strap_col, buckle = "#7d5438", PAL["gold"]
    for name, bone, desc, draw in (
            ("popruh_telo", "spine", "strap round the chest", lambda sp: strap(sp, [(150, -640), (190, -320)], 34)),
            ("popruh_boky", "hips", "strap round the hips and the tail root", lambda sp: strap(sp, [(-60, -560), (-40, -290)], 34)),
            ("popruh_nohy", "thigh", "strap binding the thighs", lambda sp: strap(sp, [(-40, -300), (120, -240)], 30, bend=-30)),
            ("popruh_huba", "head", "muzzle strap round the jaws", lambda sp: strap(sp, [(640, -780), (650, -540)], 28, bend=20)),
            ("popruh_chvost", "tail2", "strap round the tail", lambda sp: strap(sp, [(-470, -510), (-460, -390)], 26))):
        sp = rs.piece(name, "trex_anim/.../%s/%s" % (bone, name), bone, J[bone], "tied-up rex: %s (rex-local size like the rex; child of its "
                      "%s bone, shown while it is tied up)" % (desc, bone), "the %s joint" % bone, sw=6, show=False)
        draw(sp)
        sp.save()
    rs.note("The straps are drawn at rex-local size on the rex's bind pose; their pivots are the joints of the bones they ride on (the rex table).")


def strap(sp, ends, w, bend=10):
    (x0, y0), (x1, y1) = ends
    mx, my = (x0 + x1) / 2 + bend, (y0 + y1) / 2
    d = "M%s,%s Q%s,%s %s,%s" % (x0, y0, mx, my, x1, y1)
    sp.path(d, fill=None, stroke=OUT, sw=w + 12)
    sp.path(d, fill=None, stroke="#7d5438", sw=w)
    sp.path(d, fill=None, stroke="#a8744a", sw=w * 0.25, extra='stroke-dasharray="14,10"')
    bx, by = (x0 + 2 * mx + x1) / 4, (y0 + 2 * my + y1) / 4
    sp.rect(bx - w * 0.7, by - w * 0.7, w * 1.4, w * 1.4, rx=6, fill=None, stroke=OUT, sw=14)
    sp.rect(bx - w * 0.7, by - w * 0.7, w * 1.4, w * 1.4, rx=6, fill=None, stroke=PAL["gold"], sw=7)


# =====================================================================================
# tutorial hints: the arrow "wasd/sipka", key caps, the mouse
# =====================================================================================
GLYPHS = {
    "w": [[(-30, -30), (-16, 30), (0, -8), (16, 30), (30, -30)]],
    "a": [[(-28, 30), (0, -32), (28, 30)], [(-16, 8), (16, 8)]],
    "s": "M26,-22 Q16,-34 0,-34 Q-26,-34 -26,-16 Q-26,-2 0,0 Q26,2 26,16 Q26,34 0,34 Q-16,34 -26,22",
    "d": "M-22,-32 L-22,32 L0,32 Q28,32 28,0 Q28,-32 0,-32 Z",
}


def keycap(sp, cx, cy, s=1.0, pressed=False, wide=1.0):
    w, h = 90 * s * wide, 90 * s
    sp.path(rounded_poly([(cx - w / 2, cy - h / 2 + 10), (cx + w / 2, cy - h / 2 + 10), (cx + w / 2, cy + h / 2 + 10), (cx - w / 2, cy + h / 2 + 10)],
                         16 * s), fill="#8a8f9a", stroke=OUT, sw=5)
    off = 6 if pressed else 0
    sp.path(rounded_poly([(cx - w / 2, cy - h / 2 + off), (cx + w / 2, cy - h / 2 + off), (cx + w / 2, cy + h / 2 + off),
                          (cx - w / 2, cy + h / 2 + off)], 16 * s),
            fill=bands(sp, cy - h / 2, cy + h / 2, [(0.2, "#ffffff"), (1, PAL["ui_cream"] if not pressed else PAL["ui_yellow"])]), stroke=OUT, sw=5)
    return off


def glyph(sp, g, cx, cy, s=1.0):
    if isinstance(g, str):
        sp.group("translate(%s,%s) scale(%s)" % (S.f(cx), S.f(cy), S.f(s)))
        sp.path(g, fill=None, stroke=OUT, sw=11)
        sp.end()
        return
    for line in g:
        sp.line([(cx + x * s, cy + y * s) for x, y in line], stroke=OUT, sw=11 * s)


def hints():
    sp = S.Sprite("hint/wasd_sipka", "tutorial arrow \"wasd/sipka\" (fades in when the tube breaks): a big bouncy arrow pointing right with the "
                  "W A S D keys under it; pivot at its centre", sw=5)
    sp.path("M-150,-30 Q-40,-60 40,-40 L40,-90 L160,0 L40,90 L40,40 Q-40,20 -150,30 Z", fill=PAL["ui_orange"], stroke=OUT, sw=6)
    sp.path("M-136,-14 Q-40,-40 50,-22 L50,-60 L120,-8", fill=None, stroke="#ffd08a", sw=10)
    for k, (g, x, y) in enumerate((("w", 0, 160), ("a", -96, 256), ("s", 0, 256), ("d", 96, 256))):
        off = keycap(sp, x, y, 0.95, pressed=(g == "d"))
        glyph(sp, GLYPHS[g], x, y + off, 0.95)
    sp.save()
    for g in "wasd":
        for pressed in (False, True):
            name = "hint/klaves_%s%s" % (g, "_stlaceny" if pressed else "")
            sp = S.Sprite(name, "key cap %s%s (0.9 square)" % (g.upper(), ", pressed and lit" if pressed else ""), sw=5)
            off = keycap(sp, 0, 0, pressed=pressed)
            glyph(sp, GLYPHS[g], 0, off)
            sp.save()
    arrows = {"hore": 0, "vpravo": 90, "dole": 180, "vlavo": 270}
    for n, a in arrows.items():
        sp = S.Sprite("hint/klaves_%s" % n, "arrow key cap: %s" % {"hore": "up", "vpravo": "right", "dole": "down", "vlavo": "left"}[n], sw=5)
        keycap(sp, 0, 0)
        sp.group("rotate(%s)" % a)
        sp.poly([(0, -30), (26, 6), (10, 6), (10, 28), (-10, 28), (-10, 6), (-26, 6)], fill=OUT, stroke=None)
        sp.end()
        sp.save()
    sp = S.Sprite("hint/klaves_medzera", "space bar key cap (3 wide)", sw=5)
    keycap(sp, 0, 0, wide=3.2)
    sp.path("M-60,0 L-60,20 L60,20 L60,0", fill=None, stroke=OUT, sw=9)
    sp.save()
    for n, lit in (("mys", None), ("mys_lave", "l"), ("mys_prave", "r")):
        sp = S.Sprite("hint/" + n, "computer mouse%s (bite or shoot / aim the head)" % {None: "", "l": " with the left button lit (bite, fire)",
                      "r": " with the right button lit"}[lit], sw=5)
        sp.path("M0,-90 Q-20,-120 -10,-150 Q0,-176 30,-170", fill=None, stroke=OUT, sw=6)
        body = "M-56,-40 Q-56,-90 0,-90 Q56,-90 56,-40 L56,40 Q56,96 0,96 Q-56,96 -56,40 Z"
        sp.path(body, fill=bands(sp, -90, 96, [(0.3, "#ffffff"), (1, "#d8dde2")]), stroke=OUT, sw=6)
        for side, x0 in (("l", -56), ("r", 0)):
            d = "M%s,-30 L%s,-86 Q%s,-90 %s,-90 L%s,-30 Z" % (x0 + (0 if side == "l" else 56) * 0, x0 + 0, x0, x0 + 56, x0 + 56)
            if side == "l":
                d = "M-56,-30 L-56,-40 Q-56,-90 0,-90 L0,-30 Z"
            else:
                d = "M0,-30 L0,-90 Q56,-90 56,-40 L56,-30 Z"
            sp.path(d, fill=PAL["ui_orange"] if lit == side else "#eef0f2", stroke=OUT, sw=5)
        sp.rect(-8, -70, 16, 28, rx=8, fill="#8a8f9a", stroke=OUT, sw=3)
        if lit:
            x = -28 if lit == "l" else 28
            for k in range(3):
                a = math.radians(-130 + k * 40) if lit == "l" else math.radians(-50 - k * 40)
                sp.line([(x + math.cos(a) * 70, -60 + math.sin(a) * 70), (x + math.cos(a) * 96, -60 + math.sin(a) * 96)], stroke=OUT, sw=8)
                sp.line([(x + math.cos(a) * 70, -60 + math.sin(a) * 70), (x + math.cos(a) * 96, -60 + math.sin(a) * 96)], stroke=PAL["ui_yellow"],
                        sw=4)
        sp.save()


def main():
    mechanisms()
    skumavka()
    hints()
    V.dump("gen_mech")


if __name__ == "__main__":
    main()
