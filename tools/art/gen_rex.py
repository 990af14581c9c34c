#!/usr/bin/env python3
"""The rex: a cut-out rig, one sprite per bone, drawn in the bind pose.

Model space: SVG units, y down, 100 units = 1 rex unit, feet on y = 0, facing
+x. Every piece is drawn where it sits in the standing pose, so placing each
sprite's pivot at its joint (table JOINTS) with no rotation rebuilds the rex."""
import math
import svglib as S
from svglib import OUT, PAL, smooth_path, capsule, lighten
from rexparts import RW, shaded_blob, outline, stripes, claw, scaled

# joint of each bone in model space (x, y), y down; rotation 0 in the bind pose
JOINTS = {
    "hips": (0, -400), "tail1": (-140, -455), "tail2": (-400, -450), "tail3": (-640, -410),
    "spine": (130, -445), "neck": (330, -575), "head": (425, -655), "hjaw": (455, -612),
    "oko": (560, -712), "huba": (455, -612),
    "arm_upper": (330, -470), "arm_lower": (372, -408),
    "thigh": (35, -405), "shin": (125, -225), "foot": (40, -82), "toes": (125, -34),
}
FAR = (-28, -14)   # offset of the far-side limbs in the bind pose

SIDES = {"r": dict(base=PAL["rex"], shade=PAL["rex_dark"], light=PAL["rex_light"], belly=PAL["rex_belly"],
                   belly_dark=PAL["rex_belly_dark"], stripe=PAL["rex_stripe"], claw=PAL["claw"]),
         "l": dict(base=PAL["rex_far"], shade=PAL["rex_far_dark"], light=lighten(PAL["rex_far"], 0.12),
                   belly=lighten(PAL["rex_belly_dark"], -0.12), belly_dark=lighten(PAL["rex_belly_dark"], -0.25),
                   stripe=lighten(PAL["rex_stripe"], -0.2), claw=lighten(PAL["claw"], -0.15))}
N = SIDES["r"]


def sprite(name, desc, pivot_key):
    return S.Sprite("rex/" + name, desc, pivot=JOINTS[pivot_key], sw=RW)


# ---- tail -----------------------------------------------------------------
def tail():
    segs = [("tail1", "tail, first segment (at the hips)", [(-60, -452), (-420, -446)], (104, 70), "tail1"),
            ("tail2", "tail, middle segment", [(-400, -450), (-660, -412)], (72, 44), "tail2"),
            ("tail3", "tail, tip segment", [(-640, -412), (-880, -362)], (46, 12), "tail3")]
    for name, desc, ((x1, y1), (x2, y2)), (r1, r2), key in segs:
        sp = sprite(name, desc, key)
        # silhouette: tapered capsule, a little flattened underneath
        sp.path(capsule(x1, y1, x2, y2, r1, r2), fill=N["belly_dark"], stroke=None)
        # belly band along the underside, upper part in body green
        sp.path(capsule(x1, y1 - r1 * 0.22, x2, y2 - r2 * 0.25, r1 * 0.86, r2 * 0.8), fill=N["shade"], stroke=None)
        sp.path(capsule(x1, y1 - r1 * 0.3, x2, y2 - r2 * 0.35, r1 * 0.72, r2 * 0.62), fill=N["base"], stroke=None)
        sp.path(capsule(x1 + 10, y1 - r1 * 0.5, x2, y2 - r2 * 0.55, r1 * 0.3, r2 * 0.25), fill=N["light"], stroke=None,
                extra='opacity="0.5"')
        # back stripes
        L = math.hypot(x2 - x1, y2 - y1)
        ux, uy = (x2 - x1) / L, (y2 - y1) / L
        n = 3 if name != "tail3" else 2
        for i in range(n):
            t = (i + 0.6) / (n + 0.3)
            cx, cy = x1 + ux * L * t, y1 + uy * L * t
            r = r1 + (r2 - r1) * t
            nx, ny = (-uy, ux) if ux < 0 else (uy, -ux)
            if ny > 0:
                nx, ny = -nx, -ny
            top = (cx + nx * r * 0.98, cy + ny * r * 0.98)
            sp.path("M%s,%s q%s,%s %s,%s" % (S.f(top[0] - 14), S.f(top[1] + 2), S.f(6), S.f(r * 0.5), S.f(22), S.f(r * 0.55)),
                    fill=None, stroke=N["stripe"], sw=max(7, r * 0.18))
        sp.path(capsule(x1, y1, x2, y2, r1, r2), fill=None, stroke=OUT, sw=RW)
        sp.save()


# ---- hips / body ----------------------------------------------------------
HIPS = [(-160, -505), (-60, -548), (70, -552), (175, -515), (215, -430), (185, -335), (80, -292),
        (-50, -300), (-150, -350), (-190, -430)]


def hips():
    sp = sprite("hips", "hips: the body behind the chest, root bone of the rig", "hips")
    shaded_blob(sp, HIPS, N["base"], N["shade"], (20, -540), s=0.84, light=N["light"], lanchor=(0, -548), ls=0.55)
    sp.path(smooth_path([(170, -350), (120, -312), (40, -300), (-40, -310), (-20, -335), (60, -345), (130, -360)]),
            fill=N["belly"], stroke=None)
    stripes(sp, [((-120, -500), (-110, -470), (-95, -455)), ((-40, -530), (-32, -495), (-18, -480)),
                 ((40, -535), (46, -500), (60, -486)), ((115, -522), (122, -490), (135, -478))], N["stripe"], 15)
    outline(sp, HIPS)
    sp.save()


# ---- spine / chest ---------------------------------------------------------
CHEST = [(50, -545), (170, -598), (300, -640), (385, -628), (430, -560), (420, -455), (370, -370),
         (260, -318), (140, -318), (50, -370), (20, -460)]


def spine():
    sp = sprite("spine", "spine: chest and shoulders", "spine")
    shaded_blob(sp, CHEST, N["base"], N["shade"], (200, -600), s=0.86, light=N["light"], lanchor=(230, -630), ls=0.5)
    belly = [(418, -520), (425, -455), (380, -372), (275, -326), (160, -328), (180, -352), (290, -372),
             (360, -430), (385, -500)]
    sp.path(smooth_path(belly), fill=N["belly"], stroke=None)
    for i, (x, y) in enumerate([(300, -362), (338, -400), (365, -440)]):
        sp.path("M%s,%s q%s,%s %s,%s" % (x - 22, y + 6, 20, -6, 40, -2), fill=None, stroke=N["belly_dark"], sw=5)
    stripes(sp, [((110, -568), (118, -535), (132, -520)), ((185, -595), (190, -560), (205, -545)),
                 ((258, -620), (262, -585), (276, -572))], N["stripe"], 15)
    outline(sp, CHEST)
    sp.save()


# ---- neck -----------------------------------------------------------------
def neck():
    sp = sprite("neck", "neck", "neck")
    pts = [(300, -640), (380, -700), (455, -720), (485, -650), (470, -575), (420, -520), (330, -500), (280, -560)]
    shaded_blob(sp, pts, N["base"], N["shade"], (400, -700), s=0.82)
    sp.path(smooth_path([(478, -620), (466, -572), (420, -526), (350, -510), (372, -540), (420, -560), (455, -600)]),
            fill=N["belly"], stroke=None)
    for y in (-545, -570, -595):
        sp.path("M%s,%s q%s,%s %s,%s" % (395 + (y + 545) * -0.9, y + 12, 25, -4, 48, -18), fill=None, stroke=N["belly_dark"], sw=5)
    outline(sp, pts)
    sp.save()


# ---- head (upper skull with the upper teeth) ---------------------------------
SKULL = [(395, -700), (440, -762), (530, -792), (600, -782), (660, -764), (722, -742), (752, -706), (752, -652),
         (730, -612), (640, -604), (520, -604), (455, -616), (400, -640)]


def teeth_row(sp, x0, x1, y, n, length, up=False, lean=0):
    step = (x1 - x0) / n
    for i in range(n):
        x = x0 + step * i
        L = length * (0.8 + 0.35 * ((i * 7) % 3) / 2)
        if i == n - 1:
            L *= 1.25
        dy = -L if up else L
        d = "M%s,%s L%s,%s L%s,%s Z" % (S.f(x), S.f(y), S.f(x + step * 0.5 + lean), S.f(y + dy), S.f(x + step * 0.92), S.f(y))
        sp.path(d, fill=PAL["tooth"], stroke=OUT, sw=3.5)


def head():
    sp = sprite("head", "head: the upper skull with the upper teeth and the live eye; parent of hjaw, oko and huba", "head")
    teeth_row(sp, 470, 728, -612, 9, 24, lean=2)
    shaded_blob(sp, SKULL, N["base"], N["shade"], (590, -790), s=0.86, light=N["light"], lanchor=(600, -792), ls=0.5)
    # upper lip band (cream) along the jaw line
    sp.path(smooth_path([(462, -622), (530, -614), (640, -612), (726, -618), (742, -646), (700, -640), (620, -634),
                         (520, -636), (470, -640)]), fill=N["belly"], stroke=None)
    # cheek muscle
    sp.path("M470,-690 Q500,-640 470,-628", fill=None, stroke=N["shade"], sw=7)
    # nostril
    sp.path("M716,-722 q16,-8 24,4", fill=None, stroke=OUT, sw=6)
    # eye: socket, yellow eye, slit-ish pupil, highlight, heavy brow
    sp.ellipse(560, -712, 36, 30, fill=N["shade"], stroke=None)
    sp.ellipse(562, -710, 30, 27, fill=PAL["eye"], stroke=OUT, sw=5)
    sp.ellipse(570, -708, 10, 15, fill=OUT, stroke=None)
    sp.circle(555, -720, 7, fill="#ffffff", stroke=None)
    sp.path(smooth_path([(512, -738), (560, -758), (612, -746), (622, -728), (600, -732), (560, -738), (520, -726)]),
            fill=N["shade"], stroke=OUT, sw=5)
    # bumps on the snout
    for x, y in ((640, -766), (675, -756), (705, -744)):
        sp.ellipse(x, y + 10, 9, 6, fill=N["shade"], stroke=None)
    stripes(sp, [((440, -745), (452, -722), (468, -712)), ((480, -770), (488, -748), (502, -740))], N["stripe"], 12)
    outline(sp, SKULL)
    sp.path("M460,-620 Q500,-606 540,-606", fill=None, stroke=OUT, sw=5)
    sp.save()


JAW = [(425, -628), (500, -602), (620, -598), (718, -598), (732, -580), (712, -548), (640, -528), (540, -522),
       (465, -540), (422, -585)]


def hjaw():
    sp = sprite("hjaw", "hjaw: the lower jaw with the lower teeth; opens about its hinge", "hjaw")
    teeth_row(sp, 500, 708, -600, 8, 20, up=True, lean=-2)
    shaded_blob(sp, JAW, N["base"], N["shade"], (600, -600), s=0.8)
    sp.path(smooth_path([(712, -560), (640, -536), (540, -530), (478, -548), (520, -560), (620, -566), (700, -576)]),
            fill=N["belly"], stroke=None)
    sp.path("M470,-575 Q520,-560 590,-566", fill=None, stroke=N["belly_dark"], sw=5)
    outline(sp, JAW)
    sp.save()


def huba():
    sp = sprite("huba", "huba: the open-mouth interior (throat, gums, tongue), drawn for a jaw opened 30 degrees; "
                "scale its y with the opening (0 when shut), behind head and hjaw", "huba")
    import math as m
    hx, hy = JOINTS["huba"]
    t = m.tan(m.radians(30))
    pts = [(hx - 25, hy - 22), (600, -624), (718, -622), (740, -600)]
    for x in (735, 680, 600, 520):
        pts.append((x, hy + (x - hx) * t + (12 if x > 700 else 6)))
    pts.append((hx - 10, hy + 18))
    sp.path(smooth_path(pts, k=0.12), fill=PAL["mouth"], stroke=OUT, sw=RW)
    sp.path(smooth_path([(480, -602), (580, -612), (660, -604), (620, -560), (530, -570)], k=0.2), fill=PAL["mouth_dark"], stroke=None)
    sp.path(smooth_path([(500, -575), (610, -545), (690, -505), (672, -478), (590, -490), (505, -540)]),
            fill=PAL["tongue"], stroke=OUT, sw=4)
    sp.path("M540,-540 Q600,-522 650,-498", fill=None, stroke=PAL["gum"], sw=5)
    sp.save()


def oko():
    sp = sprite("oko", "oko: the dead eye (a cross), shown over the live eye at death; weapons aim from it", "oko")
    sp.ellipse(562, -710, 29, 26, fill="#f4ecd8", stroke=OUT, sw=5)
    for a, b in (((546, -726), (578, -694)), ((578, -726), (546, -694))):
        sp.line([a, b], stroke=OUT, sw=9)
    sp.path("M526,-744 Q562,-734 604,-750", fill=None, stroke=OUT, sw=6)
    sp.save()


# ---- arms -------------------------------------------------------------------
def arms(side):
    c = SIDES[side]
    dx, dy = FAR if side == "l" else (0, 0)
    sfx = "_" + side
    sp = S.Sprite("rex/arm_upper" + sfx, "upper arm, %s side" % ("near (right)" if side == "r" else "far (left), darker"),
                  pivot=(JOINTS["arm_upper"][0] + dx, JOINTS["arm_upper"][1] + dy), sw=RW)
    sp.group("translate(%d,%d)" % (dx, dy))
    sp.path(capsule(330, -470, 372, -410, 30, 21), fill=c["shade"], stroke=None)
    sp.path(capsule(328, -476, 368, -416, 22, 14), fill=c["base"], stroke=None)
    sp.path(capsule(330, -470, 372, -410, 30, 21), fill=None, stroke=OUT, sw=RW)
    sp.end()
    sp.save()
    sp = S.Sprite("rex/arm_lower" + sfx, "forearm and two-clawed hand, %s side" % ("near" if side == "r" else "far"),
                  pivot=(JOINTS["arm_lower"][0] + dx, JOINTS["arm_lower"][1] + dy), sw=RW)
    sp.group("translate(%d,%d)" % (dx, dy))
    claw(sp, 430, -400, 70, 26, 14, c["claw"], 4)
    claw(sp, 438, -410, 40, 28, 14, c["claw"], 4)
    sp.path(capsule(372, -408, 432, -404, 20, 16), fill=c["shade"], stroke=None)
    sp.path(capsule(372, -412, 430, -408, 13, 9), fill=c["base"], stroke=None)
    sp.path(capsule(372, -408, 432, -404, 20, 16), fill=None, stroke=OUT, sw=RW)
    sp.end()
    sp.save()


# ---- legs -------------------------------------------------------------------
THIGH = [(-70, -470), (20, -535), (130, -505), (190, -420), (185, -300), (160, -215), (110, -180), (60, -220),
         (-20, -300), (-95, -380)]


def legs(side):
    c = SIDES[side]
    dx, dy = FAR if side == "l" else (0, 0)
    sfx = "_" + side
    who = "near (right) side" if side == "r" else "far (left) side, a shade darker"

    def mk(name, desc, key):
        j = JOINTS[key]
        sp = S.Sprite("rex/" + name + sfx, desc + ", " + who, pivot=(j[0] + dx, j[1] + dy), sw=RW)
        sp.group("translate(%d,%d)" % (dx, dy))
        return sp

    sp = mk("thigh", "thigh (drumstick)", "thigh")
    shaded_blob(sp, THIGH, c["base"], c["shade"], (40, -530), s=0.84, light=c["light"], lanchor=(40, -532), ls=0.5)
    sp.path("M150,-330 Q130,-270 100,-235", fill=None, stroke=c["shade"], sw=8)
    stripes(sp, [((-10, -500), (10, -470), (30, -462)), ((60, -520), (72, -488), (92, -480))], c["stripe"], 13)
    outline(sp, THIGH)
    sp.end().save()

    sp = mk("shin", "shin", "shin")
    sp.path(capsule(125, -225, 40, -82, 58, 34), fill=c["shade"], stroke=None)
    sp.path(capsule(130, -232, 52, -92, 42, 22), fill=c["base"], stroke=None)
    sp.path(capsule(125, -225, 40, -82, 58, 34), fill=None, stroke=OUT, sw=RW)
    sp.end().save()

    sp = mk("foot", "foot (the long instep from ankle to the ball of the foot)", "foot")
    sp.path(capsule(40, -82, 125, -36, 36, 32), fill=c["shade"], stroke=None)
    sp.path(capsule(44, -90, 122, -44, 26, 20), fill=c["base"], stroke=None)
    # small back claw (dewclaw)
    claw(sp, 18, -60, 150, 22, 12, c["claw"], 4)
    sp.path(capsule(40, -82, 125, -36, 36, 32), fill=None, stroke=OUT, sw=RW)
    sp.end().save()

    sp = mk("toes", "toes with claws, flat on the ground", "toes")
    for (x1, y1, x2, y2, r1, r2, col) in (
            (118, -46, 188, -64, 20, 14, c["shade"]),
            (120, -38, 212, -42, 23, 16, lighten(c["base"], -0.08)),
            (124, -26, 234, -17, 26, 17, c["base"])):
        import math as _m
        ang = _m.degrees(_m.atan2(y2 - y1, x2 - x1)) + 28
        claw(sp, x2 + r2 * 0.55, y2 + 3, ang, 36, 24, c["claw"], 4)
        sp.path(capsule(x1, y1, x2, y2, r1, r2), fill=col, stroke=OUT, sw=RW)
        sp.path("M%s,%s Q%s,%s %s,%s" % (x2 - 22, y2 - r2 * 0.2, x2 - 16, y2 + r2 * 0.6, x2 - 8, y2 + r2 * 0.7),
                fill=None, stroke=c["shade"], sw=5)
    sp.end().save()


# ---- weapons on the back -----------------------------------------------------
def weapons():
    W = PAL
    MOUNT = (40, -560)  # where the weapons sit on the back, on the hips bone

    # strap round the belly, the same for every weapon
    sp = S.Sprite("rex/weapons/opasok", "opasok: weapon strap round the belly (one per weapon, same art)", pivot=MOUNT, sw=RW)
    sp.poly([(60, -575), (125, -585), (290, -330), (225, -318)], fill="#5a3a22", stroke=OUT, sw=RW)
    sp.poly([(80, -570), (112, -574), (270, -336), (240, -330)], fill="#7a5232", stroke=None)
    sp.rect(170, -470, 54, 48, rx=7, fill=PAL["metal_light"], stroke=OUT, sw=5)
    sp.rect(184, -458, 26, 24, rx=3, fill="#7a5232", stroke=OUT, sw=3.5)
    for x, y in ((132, -510), (262, -362)):
        sp.circle(x, y, 7, fill=PAL["metal_dark"], stroke=None)
    sp.save()

    # common saddle the guns are bolted to
    def saddle(sp):
        sp.path(smooth_path([(-60, -540), (30, -575), (130, -548), (120, -520), (30, -540), (-50, -515)], k=0.15),
                fill=PAL["metal_dark"], stroke=OUT, sw=RW)
        sp.rect(0, -600, 60, 50, rx=8, fill=PAL["metal"], stroke=OUT, sw=RW)
        sp.circle(30, -600, 20, fill=PAL["metal_dark"], stroke=OUT, sw=5)

    PIV = (30, -605)  # barrel pivot above the saddle

    # minigun
    sp = S.Sprite("rex/weapons/minigun", "minigun mount (saddle) on the back; child hlaven turns to aim", pivot=MOUNT, sw=RW)
    saddle(sp)
    sp.rect(-8, -590, 76, 14, rx=4, fill="#c9a232", stroke=OUT, sw=4)
    sp.save()
    sp = S.Sprite("rex/weapons/minigun_hlaven", "minigun barrel group: drum, three barrels; mouths ustie1-3 at the tips", pivot=PIV, sw=RW)
    sp.rect(-80, -660, 120, 110, rx=26, fill=PAL["dark"], stroke=OUT, sw=RW)           # motor drum
    sp.rect(-66, -648, 40, 86, rx=12, fill=lighten(PAL["dark"], 0.25), stroke=None)
    sp.rect(-120, -640, 48, 70, rx=14, fill=PAL["yellow"], stroke=OUT, sw=RW)         # ammo box
    sp.rect(-112, -630, 32, 12, rx=4, fill=lighten(PAL["yellow"], 0.4), stroke=None)
    for y in (-632, -605, -578):
        sp.rect(30, y - 9, 200, 18, rx=8, fill=PAL["metal"], stroke=OUT, sw=5)
    sp.rect(30, -645, 28, 80, rx=8, fill=PAL["metal_dark"], stroke=OUT, sw=5)
    sp.rect(150, -642, 22, 74, rx=6, fill=PAL["metal_dark"], stroke=OUT, sw=5)
    sp.rect(215, -644, 24, 78, rx=8, fill=PAL["dark"], stroke=OUT, sw=5)
    sp.save()

    # laser gun
    sp = S.Sprite("rex/weapons/lasergun", "laser gun mount (saddle) on the back", pivot=MOUNT, sw=RW)
    saddle(sp)
    sp.rect(-8, -590, 76, 14, rx=4, fill="#5fd4ff", stroke=OUT, sw=4)
    sp.save()
    sp = S.Sprite("rex/weapons/lasergun_hlaven", "laser gun body with three emitters; mouths ustie1-3 at the tips", pivot=PIV, sw=RW)
    body = [(-110, -640), (40, -668), (170, -650), (230, -628), (230, -582), (170, -560), (40, -545), (-110, -572)]
    sp.path(smooth_path(body, k=0.12), fill="#e9eef2", stroke=None)
    sp.path(smooth_path(scaled(body, 40, -668, 0.78), k=0.12), fill="#ffffff", stroke=None)
    sp.path(smooth_path(body, k=0.12), fill=None, stroke=OUT, sw=RW)
    sp.path("M-90,-600 L170,-606", fill=None, stroke="#3ab8ff", sw=12)
    sp.path("M-90,-600 L170,-606", fill=None, stroke="#bff0ff", sw=4)
    for i, y in enumerate((-636, -606, -576)):
        sp.rect(226, y - 9, 50, 18, rx=6, fill=PAL["metal_dark"], stroke=OUT, sw=4.5)
        sp.circle(276, y, 9, fill="#7fe6ff", stroke=OUT, sw=4)
    sp.circle(-40, -612, 22, fill="#3ab8ff", stroke=OUT, sw=5)
    sp.circle(-44, -618, 7, fill="#dff8ff", stroke=None)
    sp.save()

    # rocket gun
    sp = S.Sprite("rex/weapons/rocketgun", "rocket gun mount (saddle) on the back", pivot=MOUNT, sw=RW)
    saddle(sp)
    sp.rect(-8, -590, 76, 14, rx=4, fill=PAL["red"], stroke=OUT, sw=4)
    sp.save()
    sp = S.Sprite("rex/weapons/rocketgun_hlaven", "rocket launcher tube; mouth ustie1 at the front end", pivot=PIV, sw=RW)
    sp.rect(-140, -650, 390, 86, rx=16, fill="#5f7a3a", stroke=OUT, sw=RW)
    sp.rect(-130, -640, 370, 24, rx=10, fill="#7d9a4e", stroke=None)
    sp.rect(-160, -660, 40, 106, rx=10, fill=PAL["metal_dark"], stroke=OUT, sw=RW)
    sp.rect(230, -664, 44, 114, rx=10, fill=PAL["metal_dark"], stroke=OUT, sw=RW)
    sp.rect(40, -656, 26, 98, rx=6, fill=PAL["yellow"], stroke=OUT, sw=4.5)
    sp.path("M-60,-610 L-20,-632 L-20,-588 Z", fill=PAL["yellow"], stroke=OUT, sw=4)
    sp.save()
    sp = S.Sprite("rex/weapons/raketa_anim", "the loaded rocket poking out of the launcher (hlaven2/raketa_anim)", pivot=(250, -607), sw=RW)
    sp.path("M250,-632 L330,-632 Q372,-620 380,-607 Q372,-594 330,-582 L250,-582 Z", fill=PAL["white"], stroke=OUT, sw=RW)
    sp.path("M330,-632 Q372,-620 380,-607 Q372,-594 330,-582 Z", fill=PAL["red"], stroke=OUT, sw=5)
    sp.rect(280, -632, 14, 50, fill=PAL["red"], stroke=None)
    sp.save()

    # flame gun: fuel tank on the back feeding the rex's fire breath
    sp = S.Sprite("rex/weapons/firegun", "flame gun: twin fuel tanks on the back (the flame itself comes from the mouth)", pivot=MOUNT, sw=RW)
    saddle(sp)
    for x in (-60, 40):
        sp.rect(x, -690, 70, 130, rx=34, fill=PAL["red"], stroke=OUT, sw=RW)
        sp.rect(x + 12, -676, 18, 96, rx=9, fill=lighten(PAL["red"], 0.35), stroke=None)
        sp.rect(x + 24, -706, 22, 22, rx=4, fill=PAL["metal"], stroke=OUT, sw=4.5)
    sp.path("M110,-620 C200,-640 260,-700 330,-690", fill=None, stroke=OUT, sw=20)
    sp.path("M110,-620 C200,-640 260,-700 330,-690", fill=None, stroke="#3b404c", sw=10)
    sp.path("M-50,-640 L-30,-660 L-10,-640 L-30,-610 Z", fill=PAL["yellow"], stroke=OUT, sw=4)
    sp.save()

    # muzzle flashes (own pivot at the mouth)
    def flash(name, desc, col_out, col_in, length, width):
        sp = S.Sprite("rex/weapons/" + name, desc, pivot=(0, 0), sw=4)
        pts_ = [(0, -width * 0.35), (length * 0.35, -width), (length * 0.5, -width * 0.35), (length, 0),
                (length * 0.5, width * 0.35), (length * 0.35, width), (0, width * 0.35)]
        sp.poly(pts_, fill=col_out, stroke=OUT, sw=4)
        sp.poly([(x * 0.72, y * 0.6) for x, y in pts_], fill=col_in, stroke=None)
        sp.save()
    flash("muzzle", "minigun muzzle flash, pivot at the barrel mouth", PAL["ui_orange"], "#fff4a8", 90, 40)
    flash("muzzle_laser", "laser muzzle flash (muzzle1-3)", "#3ab8ff", "#e6fbff", 70, 30)
    flash("muzzle_rocket", "rocket launch blast", "#ff7a2b", "#ffe27a", 120, 60)


def main():
    tail()
    hips()
    spine()
    neck()
    head()
    hjaw()
    huba()
    oko()
    for s in ("r", "l"):
        arms(s)
        legs(s)
    weapons()


if __name__ == "__main__":
    main()
