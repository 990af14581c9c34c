#!/usr/bin/env python3
"""The two bosses as cut-out rigs, world size, drawn in their bind pose facing +x
(mirror the whole boss with a negative x scale to face left):

- the land shark: head with the upper jaw, lower jaw, mouth interior, body with
  the dorsal fin, two tail segments, near and far pectoral fins; the dead eye
  and bite wounds for the dead shark; the mutant shark's recoloured set; the
  glass tube that holds a shark, its cracks and its wreck; the floating meat.
- the hydra: body, neck segments and, per head, the back of the head, the
  upper jaw (skull, eye), the lower jaw, the throat and the dead eye.

Model space: SVG units, y down, 100 = 1 world unit, ground on y = 0."""
import math
import random

import svglib as S
from svglib import OUT, PAL, smooth_path, lighten
import vehlib as V
from vehlib import W, Rig, bands, glow, poly_d, rounded_poly
from rexparts import shaded_blob, scaled

SHARK = dict(top="#6b87a8", dark="#4f6886", light="#9ab3cf", belly="#eef0ec", belly_dark="#c6cdd2", eye="#ffcf33", spot=None)
MUTANT = dict(top="#7e54aa", dark="#5c3c80", light="#a784cc", belly="#e6ddf0", belly_dark="#c0b0d4", eye="#b4ff4a", spot="#a6ff5a")

# shark joints (model space)
SJ = {"telo": (0, -100), "hlava": (110, -110), "celust": (140, -74), "huba": (140, -74), "chvost1": (-112, -104), "chvost2": (-252, -112),
      "plutva_r": (62, -62), "plutva_l": (44, -70), "plutva_chrbtova": (0, -192), "oko": (212, -136)}

TELO = [(-132, -150), (-70, -190), (20, -202), (110, -190), (150, -150), (152, -70), (120, -20), (20, -6), (-80, -16), (-134, -62)]
HLAVA = [(96, -184), (170, -194), (240, -172), (292, -136), (308, -104), (292, -92), (220, -84), (140, -74), (104, -66), (92, -120)]
CELUST = [(122, -80), (200, -84), (276, -92), (290, -80), (268, -56), (210, -34), (150, -26), (118, -40)]
CHVOST1 = [(-92, -168), (-180, -150), (-262, -128), (-268, -96), (-180, -62), (-96, -24), (-124, -96)]
CHVOST2 = [(-236, -128), (-290, -196), (-330, -262), (-312, -178), (-300, -112), (-320, -40), (-344, 4), (-286, -52), (-240, -92)]


def shark_teeth(sp, x0, x1, y0, y1, n, up, L):
    for i in range(n):
        t0, t1 = i / n, (i + 0.9) / n
        ax, ay = x0 + (x1 - x0) * t0, y0 + (y1 - y0) * t0
        bx, by = x0 + (x1 - x0) * t1, y0 + (y1 - y0) * t1
        mx, my = (ax + bx) / 2, (ay + by) / 2
        ln = L * (0.75 + 0.4 * ((i * 5) % 3) / 2)
        sp.path("M%s,%s L%s,%s L%s,%s Z" % (S.f(ax), S.f(ay), S.f(mx), S.f(my + (-ln if up else ln)), S.f(bx), S.f(by)),
                fill=PAL["tooth"], stroke=OUT, sw=2.5)


def shark_set(folder, P, label, rig_key, title):
    rg = Rig(rig_key, title, folder, "+x (the body's local x scale is turned to face the rex)")
    rg.origin("zralok_telo", SJ["telo"], "the body: rigid body; the pieces below replace its sprite mesh \"spritemesh\"")
    far = dict(top=lighten(P["top"], -0.25), dark=lighten(P["dark"], -0.25), belly=lighten(P["belly_dark"], -0.15))

    sp = rg.piece("plutva_l", "spritemesh/plutva_l", "telo", SJ["plutva_l"], "%s: far pectoral fin (a shade darker)" % label, "fin root")
    fin = [(44, -84), (72, -60), (50, -20), (10, 8), (-6, 0), (20, -40)]
    sp.path(smooth_path(fin, k=0.16), fill=far["top"], stroke=OUT, sw=W)
    sp.save()
    sp = rg.piece("chvost2", "spritemesh/chvost2", "chvost1", SJ["chvost2"], "%s: tail fin" % label, "tail fin root")
    shaded_blob(sp, CHVOST2, P["top"], P["dark"], (-300, -150), s=0.8, k=0.14)
    sp.path(smooth_path(CHVOST2, k=0.14), fill=None, stroke=OUT, sw=W)
    sp.save()
    sp = rg.piece("chvost1", "spritemesh/chvost1", "telo", SJ["chvost1"], "%s: tail, the part at the body (the dead shark's \"chvost1_maso\")" % label,
                  "tail root")
    shaded_blob(sp, CHVOST1, P["top"], P["dark"], (-180, -150), s=0.82, k=0.16)
    sp.path(smooth_path([(-100, -60), (-180, -64), (-262, -98), (-250, -86), (-170, -44), (-98, -26)], k=0.16), fill=P["belly"], stroke=None)
    sp.path(smooth_path(CHVOST1, k=0.16), fill=None, stroke=OUT, sw=W)
    spots(sp, P, [(-160, -130, 9), (-220, -118, 7)])
    sp.save()
    sp = rg.piece("plutva_chrbtova", "spritemesh/plutva_chrbtova", "telo", SJ["plutva_chrbtova"], "%s: dorsal fin" % label, "fin base")
    dor = [(-50, -184), (-40, -260), (-60, -336), (10, -270), (60, -188)]
    shaded_blob(sp, dor, P["top"], P["dark"], (-30, -320), s=0.78, k=0.12)
    sp.path(smooth_path(dor, k=0.12), fill=None, stroke=OUT, sw=W)
    sp.save()
    sp = rg.piece("telo", "spritemesh/telo", "zralok_telo", SJ["telo"], "%s: body (middle), with the gills" % label, "body centre")
    shaded_blob(sp, TELO, P["top"], P["dark"], (20, -200), s=0.86, light=P["light"], lanchor=(10, -204), ls=0.5)
    sp.path(smooth_path([(150, -90), (118, -22), (20, -8), (-80, -18), (-130, -58), (-60, -60), (40, -58), (120, -70)], k=0.18),
            fill=P["belly"], stroke=None)
    for k in range(4):
        sp.path("M%s,-74 Q%s,-30 %s,-18" % (-40 + k * 40, -30 + k * 40, -46 + k * 40), fill=None, stroke=P["belly_dark"], sw=3.5)
    for k in range(3):
        x = 104 + k * 16
        sp.path("M%s,-160 Q%s,-128 %s,-96" % (x, x + 8, x), fill=None, stroke=P["dark"], sw=5)
    spots(sp, P, [(-60, -150, 10), (30, -170, 8), (-10, -120, 7)])
    sp.path(smooth_path(TELO, k=0.2), fill=None, stroke=OUT, sw=W)
    sp.save()
    sp = rg.piece("huba", "spritemesh/huba", "hlava", SJ["huba"], "%s: mouth interior, drawn for a jaw opened 30 degrees (scale its y with the "
                  "opening, behind the jaws)" % label, "jaw hinge", show=False)
    hx, hy = SJ["huba"]
    t = math.tan(math.radians(30))
    pts = [(hx - 16, hy - 20), (220, -92), (296, -100)]
    for x in (292, 250, 200):
        pts.append((x, hy + (x - hx) * t - 8))
    pts.append((hx - 6, hy + 14))
    sp.path(smooth_path(pts, k=0.12), fill=PAL["mouth"], stroke=OUT, sw=W)
    sp.path(smooth_path([(160, -60), (230, -40), (270, -20), (250, -8), (190, -26)], k=0.2), fill=PAL["tongue"], stroke=OUT, sw=3)
    sp.save()
    sp = rg.piece("celust", "spritemesh/celust", "hlava", SJ["celust"], "%s: lower jaw with its teeth; opens about the hinge" % label, "jaw hinge")
    shark_teeth(sp, 170, 282, -84, -92, 7, True, 22)
    shaded_blob(sp, CELUST, P["top"], P["dark"], (210, -90), s=0.8, k=0.16)
    sp.path(smooth_path([(270, -62), (210, -36), (150, -28), (124, -42), (160, -54), (230, -62)], k=0.18), fill=P["belly"], stroke=None)
    sp.path(smooth_path(CELUST, k=0.16), fill=None, stroke=OUT, sw=W)
    sp.save()
    sp = rg.piece("hlava", "spritemesh/hlava", "telo", SJ["hlava"], "%s: head with the upper jaw, teeth, eye and angry brow" % label, "neck")
    shark_teeth(sp, 160, 292, -80, -94, 8, False, 24)
    shaded_blob(sp, HLAVA, P["top"], P["dark"], (200, -190), s=0.84, light=P["light"], lanchor=(190, -194), ls=0.5, k=0.18)
    sp.path(smooth_path([(300, -100), (292, -90), (220, -82), (140, -72), (150, -90), (230, -98)], k=0.16), fill=P["belly"], stroke=None)
    sp.ellipse(212, -136, 24, 21, fill=P["dark"], stroke=None)
    sp.ellipse(214, -134, 19, 17, fill=P["eye"], stroke=OUT, sw=3.5)
    sp.ellipse(220, -133, 7, 11, fill=OUT, stroke=None)
    sp.circle(208, -141, 5, fill="#ffffff", stroke=None)
    sp.path(smooth_path([(180, -160), (214, -170), (250, -150), (246, -140), (214, -150), (184, -148)], k=0.15), fill=P["dark"], stroke=OUT, sw=3.5)
    sp.path("M282,-134 q10,-6 16,2", fill=None, stroke=OUT, sw=4)
    if P["spot"]:
        glow(sp, 214, -134, 34, P["spot"], 0.45)
    spots(sp, P, [(150, -160, 8), (250, -160, 6)])
    sp.path(smooth_path(HLAVA, k=0.18), fill=None, stroke=OUT, sw=W)
    sp.path("M150,-76 Q200,-82 250,-86", fill=None, stroke=OUT, sw=3.5)
    sp.save()
    sp = rg.piece("plutva_r", "spritemesh/plutva_r", "telo", SJ["plutva_r"], "%s: near pectoral fin (it props the shark up)" % label, "fin root")
    fin = [(62, -76), (94, -50), (72, -14), (30, 10), (14, 2), (40, -36)]
    shaded_blob(sp, fin, P["top"], P["dark"], (60, -70), s=0.75, k=0.16)
    sp.path(smooth_path(fin, k=0.16), fill=None, stroke=OUT, sw=W)
    sp.save()
    # the dead shark's extras
    sp = rg.piece("oko_mrtve", "ragdoll/hlava_maso/oko_mrtve", "hlava", SJ["oko"], "%s: dead eye (a cross) over the live eye" % label, "eye centre",
                  show=False)
    sp.ellipse(214, -136, 19, 17, fill="#f4ecd8", stroke=OUT, sw=3.5)
    sp.line([(203, -146), (225, -126)], stroke=OUT, sw=6)
    sp.line([(225, -146), (203, -126)], stroke=OUT, sw=6)
    sp.save()
    for n, (x, y, seed) in enumerate(((40, -150, 3), (-150, -120, 4)), 1):
        sp = rg.piece("ranka%02d" % n, "ragdoll/.../ranka%02d" % n, "telo" if n == 1 else "chvost1", (x, y), "%s: bite wound on the dead shark "
                      "(meat and tooth marks)" % label, "wound centre", show=False)
        q = random.Random(seed)
        pts = [(x + math.cos(2 * math.pi * k / 12) * q.uniform(26, 36), y + math.sin(2 * math.pi * k / 12) * q.uniform(16, 22)) for k in range(12)]
        sp.path(smooth_path(pts, k=0.18), fill="#c23a4a", stroke=OUT, sw=3)
        sp.path(smooth_path([(px * 0.6 + x * 0.4, py * 0.6 + y * 0.4) for px, py in pts], k=0.18), fill="#e86a78", stroke=None)
        for k in range(5):
            a = 2 * math.pi * k / 5
            sp.circle(x + math.cos(a) * 18, y + math.sin(a) * 10, 3, fill="#f6d2c8", stroke=None)
        sp.save()
    rg.point("detektor_zralok", (270, -90), "bite detector at the jaws' tips")
    rg.point("vyvazovatko", (-40, -20), "balancing body part low under the belly")
    rg.point("lifebar_auto", (0, -380), "the floating life bar, above the dorsal fin")
    rg.note("The dead shark (\"zralok_vrak_right\" / \"_left\") is the same pieces on a ragdoll: \"ragdoll/hlava_maso\" (hlava, celust, "
            "oko_mrtve), \"ragdoll/telo_maso\" (telo, fins, ranka01), \"ragdoll/chvost1_maso\" (chvost1, ranka02) and \"ragdoll/chvost2_maso\" "
            "(chvost2); each joint is the piece's pivot above.")
    return rg


def spots(sp, P, pts):
    if not P["spot"]:
        return
    for x, y, r in pts:
        glow(sp, x, y, r * 2.6, P["spot"], 0.45)
        sp.circle(x, y, r, fill=P["spot"], stroke=None)


def shark_extras():
    rt = Rig("sklo_zralok", "Glass tube holding a shark (\"sklo_zralok\", a breakable glass vehicle)", "bosses/zralok", "either way")
    rt.origin("karoseria", (0, -230), "body: the tube")
    sp = rt.piece("sklo", "karoseria/farba01", "karoseria", (0, -230), "the glass tube: a lying capsule (6.8 x 3.9) on a steel cradle, the glass "
                  "see-through", "body origin")
    sp.path(rounded_poly([(-360, -30), (360, -30), (330, 0), (-330, 0)], 8), fill=PAL["metal_dark"], stroke=OUT)
    for x in (-260, 260):
        sp.path(rounded_poly([(x - 50, -60), (x + 50, -60), (x + 36, -26), (x - 36, -26)], 6), fill="#5b6d80", stroke=OUT)
    glassd = rounded_poly([(-320, -420), (320, -420), (320, -50), (-320, -50)], 150)
    sp.path(glassd, fill=sp.lin(-320, 0, 320, 0, [(0, "#bfe6ff", 0.35), (0.12, "#e8f7ff", 0.55), (0.2, "#bfe6ff", 0.18), (0.8, "#bfe6ff", 0.18),
                                                   (0.9, "#e8f7ff", 0.4), (1, "#bfe6ff", 0.35)]), stroke="#4a8fb8", sw=6)
    sp.path("M-250,-380 Q-300,-300 -290,-160", fill=None, stroke="#ffffff", sw=14, extra='opacity="0.6"')
    sp.path("M250,-390 Q290,-330 296,-260", fill=None, stroke="#ffffff", sw=8, extra='opacity="0.5"')
    for x in (-330, 310):
        sp.rect(x, -300, 20, 120, rx=6, fill=PAL["metal"], stroke=OUT, sw=3)
    sp.path(glassd, fill=None, stroke=OUT, sw=3)
    sp.save()
    sp = rt.piece("voda", "karoseria/farba01/gradient", "farba01", (0, -230), "the green liquid inside the tube (hide it when the tube breaks)",
                  "body origin")
    sp.path(rounded_poly([(-306, -360), (306, -360), (306, -62), (-306, -62)], [60, 60, 138, 138]),
            fill=sp.lin(0, -360, 0, -62, [(0, "#7fe8c0", 0.25), (1, "#2fb08a", 0.5)]), stroke=None)
    sp.path("M-300,-360 L300,-360", fill=None, stroke="#d8fff0", sw=6, extra='opacity="0.6"')
    sp.save()
    sp = rt.piece("bubliny", "karoseria/farba01/bubliny", "farba01", (0, -230), "bubbles rising in the tube", "body origin")
    q = random.Random(5)
    for k in range(18):
        x, y, r = q.uniform(-280, 280), q.uniform(-350, -80), q.uniform(6, 16)
        sp.circle(x, y, r, fill="#e8fff6", stroke="#ffffff", sw=2.5, extra='fill-opacity="0.3" stroke-opacity="0.8"')
        sp.circle(x - r * 0.3, y - r * 0.3, r * 0.25, fill="#ffffff", stroke=None)
    sp.save()
    for n in (1, 2, 3):
        sp = rt.piece("prasklina%d" % n, "karoseria/prasklina%d" % n, "karoseria", (0, -230), "crack %d in the glass" % n, "body origin", show=False)
        glass_cracks(sp, [(-150, -280, 110, 1), (160, -200, 130, 2), (0, -340, 120, 3)][n - 1])
        sp.save()
    sp = rt.piece("vrak", "karoseria/vrak", "karoseria", (0, -230), "the broken tube: the cradle, jagged glass stubs and a puddle", "body origin",
                  show=False)
    sp.ellipse(0, -4, 420, 18, fill="#2fb08a", stroke=None, extra='opacity="0.5"')
    sp.path(rounded_poly([(-360, -30), (360, -30), (330, 0), (-330, 0)], 8), fill=PAL["metal_dark"], stroke=OUT)
    for x in (-260, 260):
        sp.path(rounded_poly([(x - 50, -60), (x + 50, -60), (x + 36, -26), (x - 36, -26)], 6), fill="#5b6d80", stroke=OUT)
    sp.path("M-320,-60 L-320,-200 L-290,-150 L-270,-250 L-240,-120 L-200,-170 L-170,-56 Z", fill="#bfe6ff", stroke="#4a8fb8", sw=4,
            extra='fill-opacity="0.45"')
    sp.path("M320,-60 L320,-230 L290,-140 L250,-190 L230,-100 L190,-130 L170,-56 Z", fill="#bfe6ff", stroke="#4a8fb8", sw=4,
            extra='fill-opacity="0.45"')
    sp.path("M-60,-56 L-40,-110 L-20,-70 L10,-120 L40,-56 Z", fill="#bfe6ff", stroke="#4a8fb8", sw=4, extra='fill-opacity="0.45"')
    sp.save()
    rt.point("zralok", (0, -60), "the shark floats inside with its belly about here")

    sp = S.Sprite("bosses/zralok/maso", "meat floating beside the tube shark (the \"_maso\" food, maso_anim): a ham on the bone", sw=W)
    sp.path(smooth_path([(-60, -10), (-30, -44), (30, -46), (62, -14), (50, 30), (-10, 44), (-56, 26)], k=0.2), fill="#c24a4a", stroke=OUT)
    sp.path(smooth_path([(-40, -14), (-20, -32), (24, -32), (44, -8), (30, 20), (-14, 26), (-40, 12)], k=0.2), fill="#e8707a", stroke=None)
    sp.path(smooth_path([(-24, -10), (10, -18), (26, 0), (4, 10), (-20, 6)], k=0.2), fill="#f6c0b8", stroke=None)
    sp.rect(54, -10, 50, 16, rx=6, fill=PAL["tooth"], stroke=OUT, sw=3.5, extra='transform="rotate(-20 54 0)"')
    sp.circle(104, -26, 14, fill=PAL["tooth"], stroke=OUT, sw=3.5)
    sp.circle(100, -6, 12, fill=PAL["tooth"], stroke=OUT, sw=3.5)
    sp.save()


def glass_cracks(sp, spec):
    x, y, size, seed = spec
    q = random.Random(seed)
    for k in range(7):
        a = 2 * math.pi * k / 7 + q.uniform(-0.2, 0.2)
        pts = [(x, y)]
        r = 0
        for j in range(4):
            r += size / 4 * q.uniform(0.8, 1.2)
            aa = a + q.uniform(-0.25, 0.25)
            pts.append((x + math.cos(aa) * r, y + math.sin(aa) * r))
        sp.line(pts, stroke="#ffffff", sw=7, extra='opacity="0.9"')
        sp.line(pts, stroke="#2f6f98", sw=3)
    for rr in (size * 0.3, size * 0.6):
        pts = [(x + math.cos(2 * math.pi * k / 9) * rr * q.uniform(0.85, 1.1), y + math.sin(2 * math.pi * k / 9) * rr * q.uniform(0.85, 1.1))
               for k in range(9)]
        sp.path(poly_d(pts), fill=None, stroke="#ffffff", sw=3, extra='opacity="0.7"')


# =====================================================================================
# hydra
# =====================================================================================
HY = dict(top="#3f8f7f", dark="#2c6a5e", light="#6cbca8", belly="#e9b36a", belly_dark="#c98e48", horn="#efe3c4", eye="#ffcf33",
          stripe="#25594e")
NECK_L = 130          # length of one neck segment
# neck chains: base point (model) and the segments' world angles (degrees, counter-clockwise from +x)
NECKS = [((-200, -250), (125, 100, 70)), ((-10, -300), (95, 80, 50)), ((160, -230), (50, 25, 5))]
HINGE = (70, 22)      # jaw hinge in head-local model space (neck joint at 0, 0)
UP_REST, LO_REST = 17, 24    # the bind pose is the jaws' rotation 0: upper 17 degrees above shut, lower 24 below


def svg_rot(p, c, a):
    """p turned by SVG rotate(a) about c (a in degrees, clockwise on screen)."""
    t = math.radians(a)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * math.cos(t) - y * math.sin(t), c[1] + x * math.sin(t) + y * math.cos(t))


EYE = svg_rot((132, -33), HINGE, -UP_REST)
MOUTH = svg_rot((HINGE[0] + 185, HINGE[1]), HINGE, (LO_REST - UP_REST) / 2)


def chain(base, angles):
    """Joint points of a neck: the start of each segment, then the head joint."""
    pts = [base]
    x, y = base
    for a in angles:
        x += math.cos(math.radians(a)) * NECK_L
        y -= math.sin(math.radians(a)) * NECK_L
        pts.append((x, y))
    return pts


def rot(p, c, deg_world):
    a = math.radians(-deg_world)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * math.cos(a) - y * math.sin(a), c[1] + x * math.sin(a) + y * math.cos(a))


def hydra_teeth(sp, x0, x1, y, n, up, L):
    shark_teeth(sp, x0, x1, y, y, n, up, L)


def hydra():
    rg = Rig("hydra", "Hydra (hydra_skript per head; the body's zralok_skript holds the shared life)", "bosses/hydra",
             "+x (mirror the whole hydra to face left); the jaws' bind pose is their rotation 0, so the code's angles "
             "(upper 23 open / -17 shut, lower 352 open / 384 shut) open and shut them")
    body_p = (0, -140)
    rg.origin("hydra", body_p, "the body: animator (\"goto_hydra_smrt\"), zralok_skript, the \"prach\" particles")
    # the pieces, each drawn once at its own origin; the table places them
    sp = S.Sprite("bosses/hydra/krk", "hydra neck segment (1.3 long) pointing +x from its pivot at the back end; the next segment or the head "
                  "joins at its front end", pivot=(0, 0), sw=W)
    sp.path(V.rounded_poly([(-30, -44), (NECK_L + 10, -38), (NECK_L + 30, 0), (NECK_L + 10, 38), (-30, 44), (-46, 0)], 30),
            fill=bands(sp, -44, 44, [(0.3, HY["light"]), (0.62, HY["top"]), (0.78, HY["dark"]), (1, HY["belly"])]), stroke=OUT, sw=W)
    for k in range(4):
        x = -10 + k * 36
        sp.path("M%s,24 Q%s,40 %s,26" % (x, x + 16, x + 32), fill=None, stroke=HY["belly_dark"], sw=3)
    for k in range(4):
        x = -12 + k * 36
        sp.path("M%s,-36 L%s,-58 L%s,-36 Z" % (x, x + 12, x + 24), fill=HY["horn"], stroke=OUT, sw=3)
    for k in range(3):
        x = 6 + k * 40
        sp.path("M%s,-20 Q%s,-6 %s,-20" % (x, x + 14, x + 28), fill=None, stroke=HY["stripe"], sw=4)
    sp.save()
    sp = rg.piece("telo", "hydra (body sprite)", "hydra", body_p, "hydra body: a scaly mound with a spiked ridge and a fiery belly (the necks "
                  "rise from its top)", "body centre")
    pts = [(-330, -20), (-320, -160), (-240, -270), (-100, -320), (60, -320), (200, -280), (300, -180), (330, -40), (260, 0), (-260, 0)]
    shaded_blob(sp, pts, HY["top"], HY["dark"], (-20, -320), s=0.86, light=HY["light"], lanchor=(-40, -320), ls=0.5, k=0.18)
    sp.path(smooth_path([(-300, -30), (-200, -90), (0, -110), (200, -90), (310, -40), (260, -4), (-260, -4)], k=0.2), fill=HY["belly"], stroke=None)
    for k in range(6):
        x = -240 + k * 90
        sp.path("M%s,-40 Q%s,-70 %s,-40" % (x, x + 40, x + 80), fill=None, stroke=HY["belly_dark"], sw=4)
    for k, (x, y) in enumerate(((-270, -200), (-200, -262), (-110, -300), (-10, -316), (90, -312), (180, -284), (260, -220))):
        sp.path("M%s,%s L%s,%s L%s,%s Z" % (x - 22, y + 10, x + 4, y - 50, x + 24, y + 8), fill=HY["horn"], stroke=OUT, sw=3.5)
    q = random.Random(8)
    for k in range(14):
        x, y = q.uniform(-240, 240), q.uniform(-260, -130)
        sp.path("M%s,%s Q%s,%s %s,%s" % (x, y, x + 14, y + 12, x + 28, y), fill=None, stroke=HY["stripe"], sw=4)
    sp.path(smooth_path(pts, k=0.18), fill=None, stroke=OUT, sw=W)
    # claws on the ground
    for x in (-230, 200):
        for k in range(3):
            sp.path("M%s,-6 Q%s,4 %s,6 Q%s,-6 %s,-16 Z" % (x + k * 22, x + k * 22 + 16, x + k * 22 + 24, x + k * 22 + 14, x + k * 22 + 6),
                    fill=HY["horn"], stroke=OUT, sw=3)
    sp.save()
    # head pieces, drawn head-local (neck joint at 0, 0) and placed per head in the table
    head_pieces()
    heads = []
    for i, (base, angs) in enumerate(NECKS, 1):
        js = chain(base, angs)
        for k, a in enumerate(angs):
            rg.pieces.append(dict(sprite="bosses/hydra/krk", obj="hlava%d/krk%d" % (i, k + 1), parent="hydra" if k == 0 else "hlava%d/krk%d" % (i, k),
                                  joint=js[k], rot=a, about="neck %d, segment %d, turned %d degrees (local rotation %d)" % (
                                      i, k + 1, a, a - (angs[k - 1] if k else 0)), show=True))
        heads.append(js[-1])
    for i, hj in enumerate(heads, 1):
        hx, hy = hj
        hinge = (hx + HINGE[0], hy + HINGE[1])
        for name, obj, par, j, about in (("huba", "hlava%d/huba" % i, "hlava%d" % i, hinge, "throat, behind both jaws (hinge)"),
                                         ("celust_dole", "hlava%d/celust_dole" % i, "hlava%d" % i, hinge, "lower jaw (celust_dole), hinge"),
                                         ("hlava", "hlava%d" % i, "hlava%d/krk3" % i, hj, "head %d: back of the head and horns (hydra_skript); "
                                          "neck joint; local rotation %d keeps it level" % (i, -angs[-1])),
                                         ("celust_hore", "hlava%d/celust_hore" % i, "hlava%d" % i, hinge, "upper jaw (celust_hore), hinge")):
            rg.pieces.append(dict(sprite="bosses/hydra/" + name, obj=obj, parent=par, joint=j, about=about, show=True, local=True))
        rg.pieces.append(dict(sprite="bosses/hydra/oko", obj="hlava%d/celust_hore/oko" % i, parent="hlava%d/celust_hore" % i, joint=(hx + EYE[0], hy + EYE[1]),
                              about="dead eye, shown at death", show=False, local=True))
        rg.point("ustie (head %d)" % i, (hx + MOUTH[0], hy + MOUTH[1]), "mouth %d: the flame shots leave here along +x (the mouth's contact "
                 "detector too)" % i)
    rg.note("Head-local joints (neck joint at 0, 0), bind pose: jaw hinge (%s, %s), dead eye (%s, %s), mouth `ustie` (%s, %s)." % tuple(
        S.f(v / 100) for v in (HINGE[0], -HINGE[1], EYE[0], -EYE[1], MOUTH[0], -MOUTH[1])))
    rg.note("Neck segments are one sprite, `bosses/hydra/krk`, turned by the angle in the table; the bind pose has every head level.")
    rg.note("`bosses/hydra/ohen_dych`, the flame jet, goes at a mouth `ustie` (child of the upper jaw's head) while its jaws are open.")
    return rg


def head_pieces():
    hx, hy = HINGE
    sp = S.Sprite("bosses/hydra/hlava", "hydra head: the back of the head with horns and a frill (the head object; the jaws hinge on it); "
                  "pivot at the neck joint", pivot=(0, 0), sw=W)
    frill = [(-60, -30), (-80, -80), (-20, -70), (10, -110), (40, -60), (90, -60), (110, 10), (60, 60), (-20, 56), (-50, 30)]
    shaded_blob(sp, frill, HY["top"], HY["dark"], (20, -60), s=0.8, k=0.12)
    sp.path(smooth_path(frill, k=0.12), fill=None, stroke=OUT, sw=W)
    for sx, (x, y) in ((1, (0, -70)), (1, (40, -60))):
        sp.path("M%s,%s C%s,%s %s,%s %s,%s L%s,%s Z" % (x, y, x - 30, y - 60, x - 80, y - 90, x - 120, y - 96, x + 20, y + 6),
                fill=HY["horn"], stroke=OUT, sw=3.5)
    sp.save()
    sp = S.Sprite("bosses/hydra/huba", "hydra throat: a short dark wedge about the jaw hinge, behind both jaws (hidden when they shut); pivot at "
                  "the hinge", pivot=(hx, hy), sw=W)
    r = 104
    a0, a1 = math.radians(-44), math.radians(28)
    sp.path("M%s,%s L%s,%s A%s,%s 0 0 1 %s,%s Z" % (hx - 20, hy, S.f(hx + math.cos(a0) * r), S.f(hy + math.sin(a0) * r), r, r,
                                                    S.f(hx + math.cos(a1) * r), S.f(hy + math.sin(a1) * r)), fill=PAL["mouth"], stroke=OUT, sw=W)
    sp.circle(hx + 20, hy, 34, fill=PAL["mouth_dark"], stroke=None)
    glow(sp, hx + 24, hy, 40, "#ff8a1f", 0.55)
    sp.save()
    # lower jaw: drawn shut, then turned 24 degrees down (its rotation 0)
    sp = S.Sprite("bosses/hydra/celust_dole", "hydra lower jaw with teeth and tongue, in its rotation-0 pose (24 degrees below shut); pivot at "
                  "the hinge", pivot=(hx, hy), sw=W)
    sp.group("rotate(%s %s %s)" % (LO_REST, hx, hy))
    jaw = [(hx - 10, hy - 6), (150, 26), (236, 28), (250, 40), (230, 62), (160, 80), (96, 74), (hx - 16, hy + 30)]
    hydra_teeth(sp, 110, 236, 28, 7, True, 20)
    sp.path(smooth_path([(hx, hy + 2), (150, 18), (226, 24), (200, 34), (130, 34)], k=0.2), fill=PAL["tongue"], stroke=OUT, sw=3)
    shaded_blob(sp, jaw, HY["top"], HY["dark"], (170, 26), s=0.78, k=0.16)
    sp.path(smooth_path([(236, 48), (160, 76), (100, 70), (130, 58), (200, 52)], k=0.2), fill=HY["belly"], stroke=None)
    sp.path(smooth_path(jaw, k=0.16), fill=None, stroke=OUT, sw=W)
    sp.end()
    sp.save()
    # upper jaw: the skull with the eye and snout, drawn shut, then turned 17 degrees up (its rotation 0)
    sp = S.Sprite("bosses/hydra/celust_hore", "hydra upper jaw: skull, snout, eye and teeth, in its rotation-0 pose (17 degrees above shut); "
                  "pivot at the hinge", pivot=(hx, hy), sw=W)
    sp.group("rotate(%s %s %s)" % (-UP_REST, hx, hy))
    skull = [(30, -40), (90, -66), (170, -58), (240, -30), (262, 0), (250, 22), (180, 24), (hx, hy + 4), (36, 10)]
    hydra_teeth(sp, 100, 250, 22, 8, False, 24)
    shaded_blob(sp, skull, HY["top"], HY["dark"], (150, -66), s=0.84, light=HY["light"], lanchor=(140, -66), ls=0.5, k=0.16)
    sp.path(smooth_path([(252, 14), (180, 20), (90, 24), (100, 10), (190, 8)], k=0.2), fill=HY["belly"], stroke=None)
    sp.ellipse(130, -34, 24, 20, fill=HY["dark"], stroke=None)
    sp.ellipse(132, -33, 19, 16, fill=HY["eye"], stroke=OUT, sw=3.5)
    sp.ellipse(138, -32, 6, 11, fill=OUT, stroke=None)
    sp.circle(126, -39, 4.5, fill="#ffffff", stroke=None)
    sp.path(smooth_path([(96, -56), (134, -70), (172, -54), (166, -44), (134, -52), (100, -44)], k=0.15), fill=HY["dark"], stroke=OUT, sw=3.5)
    sp.path("M232,-24 q10,-8 18,2", fill=None, stroke=OUT, sw=4)
    for x in (190, 214):
        sp.path("M%s,-44 L%s,-66 L%s,-40 Z" % (x, x + 8, x + 16), fill=HY["horn"], stroke=OUT, sw=3)
    sp.path(smooth_path(skull, k=0.16), fill=None, stroke=OUT, sw=W)
    sp.end()
    sp.save()
    sp = S.Sprite("bosses/hydra/oko", "hydra dead eye (oko, under the upper jaw), shown at death; pivot at the eye", pivot=EYE, sw=W)
    sp.group("rotate(%s %s %s)" % (-UP_REST, hx, hy))
    sp.ellipse(132, -33, 19, 16, fill="#f4ecd8", stroke=OUT, sw=3.5)
    sp.line([(121, -43), (143, -23)], stroke=OUT, sw=6)
    sp.line([(143, -43), (121, -23)], stroke=OUT, sw=6)
    sp.end()
    sp.save()


def breath():
    sp = S.Sprite("bosses/hydra/ohen_dych", "hydra fire breath: a roaring flame jet (3.6 long) out of the mouth along +x, laid over the flame "
                  "shots while the jaws are open; pivot at the mouth (ustie)", pivot=(0, 0), sw=3)
    glow(sp, 180, 0, 200, "#ff8a1f", 0.35)
    sp.path("M0,-16 C60,-40 160,-90 280,-70 C330,-60 370,-30 360,0 C370,30 330,60 280,70 C160,90 60,40 0,16 Z", fill="#ff5a1f", stroke=OUT, sw=4)
    sp.path("M0,-10 C50,-26 140,-56 240,-44 C290,-36 310,-16 300,0 C310,16 290,36 240,44 C140,56 50,26 0,10 Z", fill="#ffc53a", stroke=None)
    sp.path("M0,-5 C40,-12 100,-24 170,-18 C200,-12 206,0 200,4 C200,12 170,18 170,18 C100,24 40,12 0,5 Z", fill="#fff2b0", stroke=None)
    for x, y, r in ((300, -80, 16), (330, 70, 12), (370, -40, 10)):
        sp.circle(x, y, r, fill="#ff8a1f", stroke=OUT, sw=3)
    sp.save()


def main():
    shark_set("bosses/zralok", SHARK, "shark", "zralok", "Shark boss (zralok_skript)")
    shark_set("bosses/zralok_mutant", MUTANT, "mutant shark", "zralok_mutant", "Mutant shark (the lab core's purple shark)")
    shark_extras()
    hydra()
    breath()
    V.dump("gen_bosses")


if __name__ == "__main__":
    main()
