#!/usr/bin/env python3
"""People: cut-out pieces for the person rig, in body-type, hair, clothing,
cap, accessory and gun variants told apart by their last two digits.

Model space: SVG units, y down, feet on y = 0, facing +x, 100 units = 1 world
unit (a person is about 1.8 units tall). Each piece is drawn where it sits in
the standing pose; its pivot is the joint it turns about (JOINTS)."""
import math
import svglib as S
from svglib import OUT, PAL, smooth_path, capsule, lighten

W = 3.0
JOINTS = {
    "hip": (0, -88), "torso": (0, -90), "head": (1, -140),
    "arm": (1, -134), "lowerarm": (1, -110), "hand": (1, -88),
    "leg": (0, -86), "lowerleg": (0, -47), "foot": (0, -10),
}

# ---- body part silhouettes (inflate grows them for clothes) -------------------
def torso_pts(i=0.0, woman=False):
    c = [(-16 - i, -86 - i * 0.2), (17 + i, -86 - i * 0.2), (19 + i, -112), (18 + i, -134),
         (10 + i * 0.5, -144 - i), (-9 - i * 0.5, -144 - i), (-17 - i, -134), (-19 - i, -112)]
    if woman:
        c[2] = (21 + i, -114)
        c[3] = (19 + i, -130)
    return c


def hip_d(i=0.0):
    return S.smooth_path([(-16 - i, -98 - i), (17 + i, -98 - i), (18 + i, -84), (10 + i, -74 - i),
                          (-10 - i, -74 - i), (-18 - i, -84)], k=0.18)


def arm_d(i=0.0, upto=1.0):
    (x1, y1), (x2, y2) = JOINTS["arm"], JOINTS["lowerarm"]
    return capsule(x1, y1, x1 + (x2 - x1) * upto, y1 + (y2 - y1) * upto, 7.5 + i, 6.5 + i)


def lowerarm_d(i=0.0, upto=1.0):
    (x1, y1), (x2, y2) = JOINTS["lowerarm"], JOINTS["hand"]
    return capsule(x1, y1, x1 + (x2 - x1) * upto, y1 + (y2 - y1) * upto, 6.5 + i, 5.5 + i)


def leg_d(i=0.0, upto=1.0):
    (x1, y1), (x2, y2) = JOINTS["leg"], JOINTS["lowerleg"]
    return capsule(x1, y1, x1 + (x2 - x1) * upto, y1 + (y2 - y1) * upto, 9.5 + i, 8 + i)


def lowerleg_d(i=0.0, upto=1.0):
    (x1, y1), (x2, y2) = JOINTS["lowerleg"], JOINTS["foot"]
    return capsule(x1, y1, x1 + (x2 - x1) * upto, y1 + (y2 - y1) * upto, 8 + i, 6.5 + i)


def foot_pts(i=0.0):
    return [(-8 - i, -14 - i), (4, -15 - i), (12 + i, -8), (20 + i, -4), (20 + i, 1 + i), (-9 - i, 1 + i)]


def piece(name, desc, key):
    return S.Sprite("people/" + name, desc, pivot=JOINTS[key], sw=W)


# ---- body types ----------------------------------------------------------------
BODIES = {
    1: dict(skin="skin1", woman=False, desc="man, fair skin"),
    2: dict(skin="skin2", woman=False, desc="man, light-brown skin"),
    3: dict(skin="skin4", woman=False, desc="man, dark skin"),
    4: dict(skin="skin3", woman=False, desc="man, tan skin, stubble, heavier jaw", stubble=True, big=True),
    5: dict(skin="skin1", woman=True, desc="woman, fair skin"),
    6: dict(skin="skin4", woman=True, desc="woman, dark skin"),
    7: dict(skin="skin3", woman=True, desc="woman, tan skin"),
    8: dict(skin="metal", woman=False, desc="robot (metal body)", robot=True),
}


def face(sp, b, skin, dark):
    """Head facing +x: round skull, ear, eye, brow, nose, mouth."""
    woman, robot = b.get("woman"), b.get("robot")
    if robot:
        sp.rect(-16, -178, 36, 36, rx=7, fill=skin, stroke=OUT)
        sp.rect(-12, -174, 10, 28, rx=4, fill=lighten(skin, 0.3), stroke=None)
        sp.rect(2, -168, 20, 12, rx=5, fill="#263238", stroke=OUT)
        sp.rect(8, -166, 10, 6, rx=3, fill="#66e0ff", stroke=None)
        sp.rect(-8, -182, 16, 5, rx=2, fill=lighten(skin, -0.3), stroke=OUT, sw=2.5)
        sp.rect(-4, -150, 22, 4, rx=2, fill=lighten(skin, -0.35), stroke=None)
        sp.rect(-6, -144, 14, 6, rx=2, fill=lighten(skin, -0.3), stroke=OUT, sw=2.5)
        return
    jaw = 4 if b.get("big") else 0
    sp.rect(-5, -146, 11, 10, rx=3, fill=dark, stroke=OUT)  # neck
    # skull with a small nose bump and chin
    d = smooth_path([(-15, -166), (-6, -177), (8, -178), (17, -170), (20, -161), (24, -156), (20, -151),
                     (19, -146 + jaw * 0.3), (12, -140 - jaw * 0.2), (0, -140 - jaw * 0.5), (-13, -146), (-17, -156)], k=0.18)
    sp.path(d, fill=skin, stroke=None)
    sp.path(smooth_path([(-15, -166), (-8, -172), (-4, -160), (-6, -148), (-13, -146), (-17, -156)], k=0.2),
            fill=dark, stroke=None, extra='opacity="0.5"')
    if b.get("stubble"):
        sp.path(smooth_path([(4, -150), (14, -149), (19, -146), (12, -141), (0, -142)], k=0.2), fill=lighten(dark, -0.25),
                stroke=None, extra='opacity="0.55"')
    sp.path(d, fill=None, stroke=OUT)
    sp.ellipse(-4, -157, 4.5, 6, fill=dark, stroke=OUT, sw=2.5)  # ear
    # eye
    sp.ellipse(11, -160, 4.6, 5.4, fill="#ffffff", stroke=OUT, sw=2)
    sp.circle(13, -159.5, 2.4, fill=OUT, stroke=None)
    if woman:
        sp.line([(8, -165), (5, -168)], stroke=OUT, sw=2)
        sp.line([(11, -166), (10, -169.5)], stroke=OUT, sw=2)
        sp.path("M13,-146 q4,-1.5 7,0", fill=None, stroke="#c0394a", sw=3)
    else:
        sp.path("M6,-168 q6,-3 11,0", fill=None, stroke=OUT, sw=2.6)
        sp.path("M13,-146 q3,-1 6,0.5", fill=None, stroke=OUT, sw=2)
    sp.path("M21,-152 q-2,1 -4,0", fill=None, stroke=OUT, sw=1.6)


def bodies():
    for n, b in BODIES.items():
        nn = "%02d" % n
        skin = PAL[b["skin"]]
        dark = lighten(skin, -0.18)
        woman = b.get("woman")
        who = b["desc"]
        sp = piece("head" + nn, "head, body type %s: %s" % (nn, who), "head")
        face(sp, b, skin, dark)
        sp.save()
        sp = piece("torso" + nn, "torso, body type %s: %s" % (nn, who), "torso")
        if b.get("robot"):
            sp.path(smooth_path(torso_pts()), fill=skin, stroke=OUT)
            sp.rect(-10, -134, 22, 26, rx=5, fill=lighten(skin, -0.25), stroke=OUT, sw=2.5)
            for k, c in enumerate(("#66e0ff", PAL["ui_green"], PAL["ui_red"])):
                sp.circle(-3 + k * 7, -121, 2.6, fill=c, stroke=None)
            sp.line([(-12, -100), (14, -100)], stroke=lighten(skin, -0.35), sw=3)
        else:
            sp.path(smooth_path(torso_pts(woman=woman)), fill=skin, stroke=None)
            sp.path(smooth_path([(-19, -112), (-17, -134), (-9, -144), (-8, -100), (-16, -86)]), fill=dark, stroke=None,
                    extra='opacity="0.6"')
            if woman:  # plain undershirt
                sp.path(smooth_path([(-17, -92), (18, -92), (21, -114), (19, -130), (8, -132), (-8, -132), (-18, -118)]),
                        fill=PAL["white"], stroke=OUT, sw=2.2)
            sp.path(smooth_path(torso_pts(woman=woman)), fill=None, stroke=OUT)
        sp.save()
        sp = piece("hip" + nn, "hip (pelvis), body type %s" % nn, "hip")
        sp.path(hip_d(), fill=(skin if b.get("robot") else PAL["white"]), stroke=OUT)
        sp.save()
        for part, fn, key, desc in (("arm", arm_d, "arm", "upper arm"), ("lowerarm", lowerarm_d, "lowerarm", "forearm"),
                                    ("leg", leg_d, "leg", "thigh"), ("lowerleg", lowerleg_d, "lowerleg", "shin")):
            sp = piece(part + nn, "%s, body type %s (used for both sides)" % (desc, nn), key)
            sp.path(fn(), fill=skin, stroke=OUT)
            if b.get("robot"):
                j = JOINTS[key]
                sp.circle(j[0], j[1], 4, fill=lighten(skin, -0.3), stroke=OUT, sw=2)
            sp.save()
        sp = piece("hand" + nn, "hand (fist), body type %s" % nn, "hand")
        hx, hy = JOINTS["hand"]
        sp.path(smooth_path([(hx - 6, hy - 2), (hx + 6, hy - 3), (hx + 8, hy + 6), (hx + 3, hy + 11), (hx - 5, hy + 9), (hx - 8, hy + 3)]),
                fill=skin, stroke=OUT)
        sp.path("M%s,%s q3,2 3,6" % (hx + 3, hy + 1), fill=None, stroke=OUT, sw=1.8)
        sp.save()
        sp = piece("foot" + nn, "bare foot, body type %s" % nn, "foot")
        sp.path(smooth_path(foot_pts(), k=0.15), fill=skin, stroke=OUT)
        sp.save()


# ---- hair (pivot at the neck, like the head) ---------------------------------
HAIR = {
    1: ("short", "hair_brown"), 2: ("spiky", "hair_black"), 3: ("sidepart", "hair_blond"), 4: ("afro", "hair_black"),
    5: ("curly", "hair_red"), 6: ("messy", "hair_brown"), 7: ("ring", "hair_grey"), 8: ("ponytail", "hair_blond"),
    9: ("bob", "hair_black"), 10: ("long", "hair_red"), 11: ("bun", "hair_brown"), 12: ("longcurly", "hair_black"),
    13: ("mohawk", "lime"), 14: ("short", "hair_grey"), 15: ("pigtails", "hair_auburn"), 16: ("crew", "hair_blond"),
    17: ("quiff", "hair_brown"), 18: ("slick", "hair_black"),
}
CAP_TOP = [(-17, -160), (-15, -172), (-6, -181), (8, -182), (18, -174), (20, -166), (12, -170), (2, -171), (-6, -166), (-10, -158)]


def hair_shape(style):
    """Returns (list of (path d, role)) — role 'main' or 'back' (behind the head outline is not possible,
    so back hair is just drawn as part of the hair sprite)."""
    sm = lambda p, k=0.2: smooth_path(p, k=k)
    base = [(-18, -156), (-18, -170), (-8, -182), (6, -184), (18, -177), (22, -167), (14, -171), (4, -171),
            (-4, -166), (-8, -156), (-12, -150)]
    if style == "short":
        return [sm(base)]
    if style == "crew":
        return [sm([(-17, -158), (-16, -172), (-6, -181), (8, -181), (18, -174), (18, -168), (6, -174), (-6, -168), (-10, -156)])]
    if style == "spiky":
        return [S.pts and "M-18,-152 L-20,-168 L-16,-176 L-12,-188 L-4,-180 L2,-192 L8,-180 L16,-188 L17,-176 L25,-174 L18,-167 "
                "L6,-171 L-4,-166 L-8,-156 Z"]
    if style == "sidepart":
        return [sm([(-18, -154), (-18, -171), (-6, -183), (10, -184), (22, -176), (24, -166), (12, -174), (2, -170), (-6, -163),
                    (-9, -152)])]
    if style == "afro":
        return [sm([(-24, -150), (-28, -168), (-20, -186), (-4, -194), (14, -192), (26, -180), (26, -166), (16, -170),
                    (4, -170), (-6, -162), (-10, -148)], k=0.22)]
    if style == "curly":
        pts = []
        for i in range(12):
            a = math.pi * (0.95 + i * 0.095)
            r = 22 + (3 if i % 2 else -1)
            pts.append((2 + math.cos(a) * r, -162 + math.sin(a) * r * 0.95))
        pts += [(16, -170), (4, -169), (-6, -162), (-10, -150), (-20, -148)]
        return [sm(pts, 0.16)]
    if style == "messy":
        return [sm([(-20, -150), (-20, -170), (-10, -184), (6, -186), (20, -180), (26, -168), (16, -172), (12, -166),
                    (4, -171), (-4, -164), (-8, -152), (-14, -146)], k=0.18)]
    if style == "ring":
        return [sm([(-18, -150), (-19, -164), (-14, -168), (-10, -160), (-8, -150)]),
                sm([(14, -170), (19, -168), (20, -162), (16, -163)])]
    if style == "ponytail":
        return [sm(base), sm([(-14, -170), (-26, -168), (-34, -150), (-30, -132), (-24, -142), (-20, -156)])]
    if style == "bob":
        return [sm([(-20, -140), (-22, -168), (-10, -184), (8, -185), (20, -178), (24, -166), (22, -148), (16, -146),
                    (16, -168), (4, -172), (-6, -166), (-8, -146)], k=0.16)]
    if style == "long":
        return [sm([(-20, -124), (-22, -168), (-10, -184), (8, -185), (20, -178), (24, -166), (14, -172), (4, -170),
                    (-6, -164), (-8, -144), (-10, -128)], k=0.16)]
    if style == "bun":
        return [sm(base), sm([(-10, -182), (-16, -194), (-6, -202), (4, -196), (2, -184)])]
    if style == "longcurly":
        return [sm([(-24, -128), (-28, -150), (-24, -172), (-10, -188), (8, -188), (22, -180), (26, -166), (14, -172),
                    (4, -170), (-6, -162), (-8, -146), (-12, -132)], k=0.2)]
    if style == "mohawk":
        return [sm([(-16, -168), (-12, -190), (0, -198), (12, -194), (16, -178), (4, -180), (-4, -176)], k=0.2)]
    if style == "pigtails":
        return [sm(base), sm([(-16, -164), (-30, -162), (-34, -146), (-26, -144), (-18, -154)]),
                sm([(-10, -176), (-22, -184), (-26, -176), (-16, -170)])]
    if style == "quiff":
        return [sm([(-18, -154), (-18, -172), (-6, -184), (10, -192), (26, -186), (26, -176), (14, -174), (2, -170), (-6, -163),
                    (-9, -152)])]
    if style == "slick":
        return [sm([(-19, -152), (-19, -170), (-8, -181), (8, -182), (19, -176), (21, -169), (10, -173), (-2, -170), (-8, -160),
                    (-10, -150)]), sm([(6, -149), (16, -150), (22, -146), (14, -141), (4, -143)])]
    raise ValueError(style)


def hairs():
    for n, (style, col) in HAIR.items():
        c = PAL[col]
        sp = piece("vlasy%02d" % n, "hair %02d: %s, %s" % (n, style, col.replace("hair_", "")), "head")
        shapes = hair_shape(style)
        for d in shapes:
            sp.path(d, fill=c, stroke=OUT)
        # a highlight streak on the main mass
        sp.path("M-6,-178 q8,-4 16,-2", fill=None, stroke=lighten(c, 0.35), sw=3)
        sp.save()


# ---- clothing ----------------------------------------------------------------
# shirts: style, colour, trim
SHIRTS = {
    1: ("tee", "red", None, "red t-shirt"), 2: ("tee", "blue", "white", "blue t-shirt, white stripe"),
    3: ("polo", "green", "white", "green polo"), 4: ("tee", "yellow", None, "yellow t-shirt"),
    5: ("tee", "white", None, "white t-shirt"), 6: ("police", "police_light", "police", "police shirt, badge and tie"),
    7: ("vest", "orange", "yellow", "hi-vis work vest"), 8: ("policejacket", "police", "gold", "police jacket"),
    9: ("hoodie", "purple", None, "purple hoodie"), 10: ("overall", "grey", "dark", "grey work overall"),
    11: ("blouse", "pink", "white", "pink blouse"), 12: ("tank", "teal", None, "teal top"),
    13: ("tank", "orange", "yellow", "orange summer top"), 14: ("tee", "white", "navy", "striped sailor top"),
    15: ("labcoat", "white", "sky", "lab coat"), 16: ("labcoat", "white", "green", "lab coat, green shirt"),
    17: ("jacket", "brown", "cream", "leather jacket"), 18: ("jacket", "denim", "white", "denim jacket"),
    19: ("suit", "black", "red", "black suit, red tie"), 20: ("suit", "grey", "blue", "grey suit, blue tie"),
    21: ("long", "maroon", None, "maroon sweater"), 22: ("long", "red", "dark", "red plaid shirt"),
    23: ("policevest", "police", "lime", "police vest with reflective band"), 24: ("tank", "white", None, "white vest"),
    25: ("robot", "metal", "ui_blue", "robot chest plate, blue lights"), 26: ("riot", "dark", "police", "riot armour"),
    27: ("tee", "orange", None, "orange t-shirt"), 28: ("policecoat", "police", "gold", "police long coat"),
    29: ("tee", "black", None, "black t-shirt"), 30: ("office", "white", "blue", "office shirt and tie"),
    31: ("long", "lime", "white", "lime running top"), 32: ("jacket", "cream", "brown", "cream cardigan"),
    33: ("long", "khaki", "green", "camouflage shirt"), 34: ("robot", "ui_blue", "ui_yellow", "blue robot chest plate"),
}
TROUSERS = {
    1: ("long", "denim", "jeans"), 2: ("long", "black", "black trousers"), 3: ("long", "khaki", "khaki chinos"),
    4: ("long", "grey", "grey trousers"), 5: ("robot", "metal", "metal robot legs"), 6: ("police", "police", "police trousers"),
    7: ("long", "brown", "brown trousers"), 8: ("police", "black", "dark police trousers"), 9: ("track", "purple", "purple track pants"),
    10: ("long", "grey", "grey work trousers"), 11: ("long", "navy", "navy trousers"), 12: ("skirt", "red", "red skirt"),
    13: ("skirt", "denim", "denim skirt"), 14: ("shorts", "khaki", "beige shorts"), 15: ("shorts", "blue", "blue shorts"),
    16: ("long", "green", "green cargo trousers"), 17: ("long", "white", "white trousers"), 18: ("track", "red", "red track pants"),
    19: ("long", "khaki", "camouflage trousers"), 20: ("shorts", "black", "black shorts"), 21: ("long", "brown", "brown cords"),
    22: ("long", "navy", "dark jeans"), 23: ("police", "police", "police trousers, yellow stripe"), 24: ("shorts", "grey", "grey shorts"),
    25: ("robot", "ui_blue", "blue robot legs"), 26: ("police", "black", "police cargo trousers"), 27: ("long", "cream", "beige trousers"),
    28: ("long", "navy", "blue overalls"), 29: ("long", "sky", "light jeans"), 30: ("long", "black", "black jeans"),
    31: ("leggings", "pink", "pink leggings"), 32: ("long", "teal", "teal trousers"), 33: ("skirt", "purple", "purple skirt"),
}
SHOES = {1: ("shoe", "black", "black shoes"), 2: ("shoe", "brown", "brown shoes"), 3: ("sneaker", "white", "white trainers"),
         4: ("boot", "black", "black boots"), 5: ("flat", "red", "red flats"), 6: ("sneaker", "pink", "pink trainers")}
CAPS = {1: ("baseball", "red", "red baseball cap"), 2: ("police", "police", "police peaked cap"), 3: ("beanie", "teal", "beanie"),
        4: ("straw", "yellow", "straw hat"), 5: ("baseball", "blue", "blue baseball cap"), 6: ("hardhat", "yellow", "hard hat"),
        7: ("robot", "metal", "robot helmet with antenna"), 8: ("robotdome", "ui_blue", "robot dome helmet"),
        9: ("beret", "maroon", "beret"), 10: ("cowboy", "brown", "cowboy hat"), 11: ("helmet", "police", "police helmet with visor")}


def cloth(sp, d, col, sw=W):
    sp.path(d, fill=col, stroke=OUT, sw=sw)


def shirt(n, style, colname, trimname, desc):
    col = PAL[colname]
    trim = PAL[trimname] if trimname else lighten(col, -0.2)
    dark = lighten(col, -0.16)
    nn = "%02d" % n
    # torso
    sp = piece("kotorso" + nn, "shirt %s (torso): %s" % (nn, desc), "torso")
    tp = torso_pts(1.8)
    if style in ("labcoat", "policecoat"):
        coat = [(-20, -144), (12, -146), (21, -132), (22, -100), (22, -86), (-21, -86), (-21, -100)]
        sp.path(smooth_path(coat, k=0.12), fill=col, stroke=OUT)
        sp.path("M2,-140 L3,-88", fill=None, stroke=lighten(col, -0.25), sw=2.5)
        sp.path(smooth_path([(-20, -120), (-17, -140), (-10, -146), (-10, -100), (-20, -88)], k=0.15), fill=dark, stroke=None,
                extra='opacity="0.5"')
        sp.poly([(2, -142), (14, -146), (12, -126)], fill=trim, stroke=OUT, sw=2.2)
        sp.rect(8, -120, 9, 8, rx=1.5, fill=lighten(col, -0.1), stroke=OUT, sw=2)
        if style == "policecoat":
            sp.poly([(9, -128), (13, -132), (17, -128), (13, -122)], fill=trim, stroke=OUT, sw=1.8)
            sp.line([(-21, -92), (23, -92)], stroke=OUT, sw=5)
        sp.path(smooth_path(coat, k=0.12), fill=None, stroke=OUT)
    elif style in ("robot", "riot"):
        sp.path(smooth_path(tp), fill=col, stroke=OUT)
        sp.rect(-12, -138, 26, 34, rx=6, fill=lighten(col, -0.2), stroke=OUT, sw=2.5)
        if style == "robot":
            sp.circle(1, -122, 6, fill=trim, stroke=OUT, sw=2.2)
            sp.circle(-1, -124, 2, fill="#ffffff", stroke=None)
        else:
            sp.rect(-10, -126, 22, 6, rx=2, fill=trim, stroke=None)
        sp.line([(-18, -96), (19, -96)], stroke=lighten(col, -0.35), sw=4)
    else:
        sp.path(smooth_path(tp), fill=col, stroke=None)
        sp.path(smooth_path([(-20, -112), (-18, -135), (-9, -145), (-8, -100), (-17, -87)]), fill=dark, stroke=None,
                extra='opacity="0.7"')
        if n == 14:
            for y in (-132, -120, -108, -96):
                sp.line([(-19, y), (20, y)], stroke=trim, sw=4)
        if n == 22:
            for x in (-10, 2, 14):
                sp.line([(x, -142), (x, -88)], stroke=trim, sw=3, extra='opacity="0.5"')
            for y in (-130, -112, -96):
                sp.line([(-19, y), (20, y)], stroke=trim, sw=3, extra='opacity="0.5"')
        if n == 33:
            for (x, y, r) in ((-8, -130, 6), (8, -112, 7), (-4, -100, 5), (12, -136, 4)):
                sp.ellipse(x, y, r * 1.4, r, fill=lighten(PAL["green"], -0.2), stroke=None)
        if style == "tee" and trimname and n == 2:
            sp.line([(-20, -116), (21, -116)], stroke=trim, sw=5)
        if style == "polo":
            sp.poly([(0, -144), (12, -146), (8, -134)], fill=trim, stroke=OUT, sw=2)
            sp.line([(8, -140), (8, -126)], stroke=OUT, sw=1.8)
        if style in ("police", "office", "suit"):
            tie = trim if style != "police" else PAL["police"]
            sp.poly([(8, -143), (13, -143), (14, -112), (10.5, -106), (7, -112)], fill=tie, stroke=OUT, sw=2)
        if style == "police":
            sp.poly([(-6, -132), (-1, -137), (4, -132), (-1, -125)], fill=PAL["gold"], stroke=OUT, sw=1.8)
            sp.rect(-13, -124, 8, 6, rx=1, fill=dark, stroke=OUT, sw=1.6)
            sp.line([(-20, -92), (20, -92)], stroke=OUT, sw=5)
        if style == "suit":
            sp.path("M2,-144 L10,-108 L18,-142", fill=PAL["white"], stroke=OUT, sw=2)
            sp.poly([(8, -143), (13, -143), (14, -112), (10.5, -106), (7, -112)], fill=trim, stroke=OUT, sw=2)
            sp.path("M10,-104 L10,-88", fill=None, stroke=lighten(col, 0.3), sw=2)
        if style in ("jacket", "policejacket"):
            sp.poly([(4, -144), (18, -138), (20, -90), (8, -90)], fill=trim if style == "jacket" else PAL["police_light"],
                    stroke=OUT, sw=2.2)
            sp.line([(6, -142), (9, -90)], stroke=OUT, sw=2.2)
            if style == "policejacket":
                sp.poly([(-8, -132), (-3, -137), (2, -132), (-3, -125)], fill=PAL["gold"], stroke=OUT, sw=1.8)
        if style == "policevest":
            sp.rect(-20, -122, 41, 9, fill=trim, stroke=OUT, sw=2)
            sp.poly([(-6, -136), (-1, -141), (4, -136), (-1, -129)], fill=PAL["gold"], stroke=OUT, sw=1.8)
        if style == "vest":
            sp.path(smooth_path(tp), fill=PAL["grey"], stroke=None)
            sp.poly([(-20, -140), (20, -140), (21, -88), (-20, -88)], fill=col, stroke=None)
            for y in (-118, -100):
                sp.line([(-20, y), (21, y)], stroke=trim, sw=5)
        if style == "hoodie":
            sp.path(smooth_path([(-22, -140), (-14, -152), (-2, -148), (-8, -138)]), fill=dark, stroke=OUT, sw=2.4)
            sp.rect(-2, -108, 18, 12, rx=4, fill=dark, stroke=OUT, sw=2)
        if style == "overall":
            sp.rect(-8, -134, 20, 14, rx=2, fill=dark, stroke=OUT, sw=2)
            sp.line([(-19, -96), (20, -96)], stroke=trim, sw=4)
        if style == "blouse":
            sp.path("M0,-144 Q8,-134 16,-144", fill=trim, stroke=OUT, sw=2)
            for y in (-128, -116, -104):
                sp.circle(8, y, 1.8, fill=trim, stroke=None)
        if style == "tank":
            sp.path(smooth_path([(-12, -142), (-6, -132), (4, -132), (10, -144), (16, -140), (-16, -140)], k=0.1),
                    fill=None, stroke=None)
        if style == "office":
            sp.path("M2,-144 L10,-136 L18,-144", fill=PAL["white"], stroke=OUT, sw=2)
        sp.path(smooth_path(tp), fill=None, stroke=OUT)
        if style == "tank":
            sp.path("M-2,-146 Q6,-134 13,-146", fill=PAL[BODY_SKIN_HINT], stroke=OUT, sw=2.2, extra='opacity="0"')
    sp.save()
    # sleeves
    sleeve = {"tee": 0.55, "polo": 0.55, "tank": 0.0, "vest": 0.55, "robot": 1.0, "riot": 1.0}.get(style, 1.0)
    long_ = style not in ("tee", "polo", "tank", "vest", "blouse")
    if style == "blouse":
        sleeve = 0.75
    if sleeve > 0:
        sp = piece("koarm" + nn, "shirt %s (sleeve on the upper arm)" % nn, "arm")
        scol = PAL["grey"] if style == "vest" else col
        if style == "jacket" or style == "policejacket" or style == "suit" or style in ("labcoat", "policecoat"):
            scol = col
        cloth(sp, arm_d(1.8, sleeve), scol)
        if style in ("robot", "riot"):
            j = JOINTS["arm"]
            sp.circle(j[0], j[1] + 4, 7, fill=lighten(col, -0.2), stroke=OUT, sw=2.2)
        if n == 14:
            sp.line([(-7, -124), (9, -124)], stroke=trim, sw=3.5)
        if n == 2:
            sp.line([(-7, -122), (9, -122)], stroke=trim, sw=3.5)
        sp.save()
    if long_:
        sp = piece("kolowerarm" + nn, "shirt %s (long sleeve on the forearm)" % nn, "lowerarm")
        cloth(sp, lowerarm_d(1.8, 0.72), col)
        if style in ("police", "office", "suit", "labcoat", "policecoat", "policejacket"):
            (x1, y1), (x2, y2) = JOINTS["lowerarm"], JOINTS["hand"]
            yc = y1 + (y2 - y1) * 0.72
            sp.line([(x1 - 7, yc - 3), (x1 + 7, yc - 3)], stroke=OUT, sw=2)
        sp.save()
    if style in ("robot", "riot"):
        sp = piece("kohand" + nn, "shirt %s (glove)" % nn, "hand")
        hx, hy = JOINTS["hand"]
        sp.path(smooth_path([(hx - 7, hy - 3), (hx + 7, hy - 4), (hx + 9, hy + 6), (hx + 4, hy + 12), (hx - 6, hy + 10), (hx - 9, hy + 3)]),
                fill=lighten(col, -0.25), stroke=OUT)
        sp.save()


BODY_SKIN_HINT = "skin1"


def trousers(n, style, colname, desc):
    col = PAL[colname]
    dark = lighten(col, -0.18)
    nn = "%02d" % n
    sp = piece("gahip" + nn, "trousers %s (hip): %s" % (nn, desc), "hip")
    if style == "skirt":
        sk = [(-18, -100), (18, -100), (22, -80), (27, -60), (-25, -60), (-21, -80)]
        sp.path(smooth_path(sk, k=0.1), fill=col, stroke=OUT)
        for x in (-12, 0, 12):
            sp.line([(x * 0.8, -96), (x, -62)], stroke=dark, sw=2)
    else:
        sp.path(hip_d(1.8), fill=col, stroke=OUT)
        belt = PAL["brown"] if style in ("long", "shorts") else dark
        if style not in ("leggings", "track", "robot"):
            sp.path("M-18,-96 L19,-96", fill=None, stroke=belt, sw=4)
            sp.rect(8, -99, 7, 6, rx=1, fill=PAL["gold"] if style == "police" else PAL["metal"], stroke=OUT, sw=1.6)
        if style == "robot":
            sp.rect(-10, -94, 20, 10, rx=3, fill=dark, stroke=OUT, sw=2)
    if n == 28:
        sp.rect(-4, -100, 16, 8, rx=2, fill=dark, stroke=OUT, sw=2)
    sp.save()
    if style == "skirt":
        return
    upto = 0.7 if style == "shorts" else 1.0
    sp = piece("galeg" + nn, "trousers %s (thigh)" % nn, "leg")
    cloth(sp, leg_d(1.8, upto), col)
    (x1, y1), (x2, y2) = JOINTS["leg"], JOINTS["lowerleg"]
    if style in ("police", "track"):
        stripe = PAL["gold"] if n == 23 else (PAL["white"] if style == "track" else lighten(col, 0.3))
        sp.line([(x1 - 9, y1 + 4), (x2 - 8.5, y2)], stroke=stripe, sw=3)
    if style == "robot":
        sp.circle(x2, y2, 6, fill=dark, stroke=OUT, sw=2)
    if n == 19:
        for (x, y) in ((-3, -78), (4, -62), (-2, -52)):
            sp.ellipse(x, y, 5, 3.5, fill=lighten(PAL["green"], -0.25), stroke=None)
    sp.save()
    if style == "shorts":
        return
    sp = piece("galowerleg" + nn, "trousers %s (shin)" % nn, "lowerleg")
    cloth(sp, lowerleg_d(1.8, 0.86), col)
    (x1, y1), (x2, y2) = JOINTS["lowerleg"], JOINTS["foot"]
    if style in ("police", "track"):
        stripe = PAL["gold"] if n == 23 else (PAL["white"] if style == "track" else lighten(col, 0.3))
        sp.line([(x1 - 8, y1), (x2 - 7.5, y2 - 6)], stroke=stripe, sw=3)
    if style == "long":
        sp.line([(-7, -18), (7, -18)], stroke=dark, sw=2)
    sp.save()


def shoes(n, style, colname, desc):
    col = PAL[colname]
    sp = piece("tofoot%02d" % n, "shoes %02d: %s" % (n, desc), "foot")
    if style == "boot":
        sp.path(smooth_path([(-10, -26), (8, -26), (9, -12), (22, -6), (22, 2), (-10, 2)], k=0.1), fill=col, stroke=OUT)
        sp.line([(-10, -4), (22, -4)], stroke=lighten(col, 0.35), sw=2.5)
    else:
        fp = foot_pts(2.2)
        sp.path(smooth_path(fp, k=0.15), fill=col, stroke=OUT)
        sole = PAL["white"] if style == "sneaker" else lighten(col, -0.3)
        if style == "sneaker":
            sp.path("M-11,-2 L22,-2 L22,3 L-11,3 Z", fill=PAL["white"], stroke=OUT, sw=2)
            sp.line([(2, -12), (8, -6)], stroke=PAL["ui_blue"] if colname == "white" else PAL["white"], sw=2.5)
        else:
            sp.path("M-11,0 L22,0", fill=None, stroke=sole, sw=3)
    sp.save()


def caps(n, style, colname, desc):
    col = PAL[colname]
    dark = lighten(col, -0.2)
    sp = piece("cihead%02d" % n, "cap %02d: %s" % (n, desc), "head")
    sm = smooth_path
    if style == "baseball":
        sp.path("M10,-170 Q24,-172 32,-166 Q22,-162 8,-164 Z", fill=dark, stroke=OUT)
        sp.path(sm([(-19, -162), (-16, -176), (-4, -186), (10, -185), (20, -175), (20, -166), (-19, -160)], 0.16), fill=col, stroke=OUT)
        sp.circle(2, -186, 3, fill=dark, stroke=OUT, sw=2)
    elif style == "police":
        sp.path("M8,-168 Q22,-168 30,-162 Q20,-158 6,-162 Z", fill=OUT, stroke=OUT)
        sp.path(sm([(-20, -164), (-20, -176), (-12, -190), (12, -194), (26, -186), (22, -176), (20, -166)], 0.14), fill=col, stroke=OUT)
        sp.rect(-20, -174, 41, 9, rx=2, fill=OUT, stroke=None)
        sp.poly([(8, -188), (13, -192), (18, -187), (13, -180)], fill=PAL["gold"], stroke=OUT, sw=1.8)
    elif style == "beanie":
        sp.path(sm([(-20, -160), (-19, -176), (-6, -188), (10, -188), (21, -178), (21, -164)], 0.16), fill=col, stroke=OUT)
        sp.rect(-21, -168, 43, 9, rx=4, fill=dark, stroke=OUT)
        sp.circle(1, -190, 5, fill=lighten(col, 0.3), stroke=OUT, sw=2)
    elif style == "straw":
        sp.ellipse(2, -170, 32, 6, fill=col, stroke=OUT)
        sp.path(sm([(-15, -170), (-12, -184), (2, -190), (16, -184), (18, -170)], 0.16), fill=col, stroke=OUT)
        sp.rect(-15, -176, 33, 5, fill=PAL["red"], stroke=None)
    elif style == "hardhat":
        sp.path(sm([(-20, -166), (-18, -180), (-4, -191), (12, -190), (22, -180), (24, -166)], 0.16), fill=col, stroke=OUT)
        sp.rect(-24, -168, 54, 6, rx=3, fill=col, stroke=OUT)
        sp.line([(2, -190), (2, -170)], stroke=dark, sw=3)
    elif style == "robot":
        sp.path(sm([(-20, -160), (-20, -178), (-8, -188), (12, -188), (23, -178), (23, -160)], 0.12), fill=col, stroke=OUT)
        sp.line([(0, -188), (-4, -204)], stroke=OUT, sw=3)
        sp.circle(-4, -206, 4.5, fill=PAL["ui_red"], stroke=OUT, sw=2.2)
        sp.rect(4, -172, 22, 10, rx=4, fill="#263238", stroke=OUT, sw=2.2)
        sp.rect(10, -170, 12, 5, rx=2.5, fill="#66e0ff", stroke=None)
    elif style == "robotdome":
        sp.path(sm([(-21, -150), (-22, -172), (-10, -190), (10, -191), (24, -176), (24, -150)], 0.14), fill=col, stroke=OUT)
        sp.path(sm([(2, -170), (24, -170), (26, -154), (4, -152)], 0.1), fill="#263238", stroke=OUT, sw=2.4)
        sp.rect(10, -166, 12, 5, rx=2.5, fill="#ff5a5a", stroke=None)
        sp.circle(-8, -178, 3.5, fill=lighten(col, 0.45), stroke=None)
    elif style == "beret":
        sp.path(sm([(-22, -170), (-16, -184), (4, -190), (22, -182), (20, -172), (-10, -170)], 0.18), fill=col, stroke=OUT)
    elif style == "cowboy":
        sp.path("M-30,-168 Q2,-158 36,-170 Q30,-162 2,-160 Q-24,-160 -30,-168 Z", fill=dark, stroke=OUT)
        sp.path(sm([(-16, -167), (-16, -186), (-6, -194), (2, -188), (10, -194), (20, -186), (20, -167)], 0.12), fill=col, stroke=OUT)
        sp.rect(-16, -174, 36, 5, fill=OUT, stroke=None)
    elif style == "helmet":
        sp.path(sm([(-21, -150), (-22, -172), (-10, -190), (10, -191), (24, -178), (24, -162)], 0.14), fill=col, stroke=OUT)
        sp.path(sm([(6, -174), (27, -172), (28, -152), (10, -150)], 0.1), fill="#bfe3ff", stroke=OUT, sw=2.4, extra='opacity="0.75"')
        sp.rect(-20, -168, 18, 5, rx=2, fill=PAL["gold"], stroke=None)
    sp.save()


def accessories():
    sp = piece("doplnok_okuliare01", "accessory: glasses (on the head)", "head")
    sp.circle(12, -160, 6.5, fill="#dff3ff", stroke=OUT, sw=2.4, extra='fill-opacity="0.35"')
    sp.line([(6, -161), (-4, -162)], stroke=OUT, sw=2.4)
    sp.save()
    sp = piece("doplnok_okuliare02", "accessory: sunglasses (on the head)", "head")
    sp.path("M5,-165 L20,-165 L19,-157 Q12,-153 6,-157 Z", fill=OUT, stroke=OUT, sw=2)
    sp.line([(5, -163), (-4, -163)], stroke=OUT, sw=2.6)
    sp.save()
    sp = piece("doplnok_fuzy01", "accessory: moustache (on the head)", "head")
    sp.path(smooth_path([(12, -150), (18, -152), (24, -148), (20, -146), (14, -147)], 0.2), fill=PAL["hair_brown"], stroke=OUT, sw=2)
    sp.save()
    sp = piece("doplnok_taska01", "accessory: shoulder bag (strap over the torso)", "torso")
    sp.line([(10, -142), (-16, -94)], stroke=OUT, sw=6)
    sp.line([(10, -142), (-16, -94)], stroke=PAL["brown"], sw=3)
    sp.rect(-26, -104, 22, 18, rx=4, fill=PAL["brown"], stroke=OUT)
    sp.line([(-26, -97), (-4, -97)], stroke=lighten(PAL["brown"], -0.3), sw=2)
    sp.save()
    sp = piece("doplnok_taska02", "accessory: handbag (in the hand)", "hand")
    hx, hy = JOINTS["hand"]
    sp.path("M%s,%s q9,-14 18,0" % (hx - 8, hy + 10), fill=None, stroke=OUT, sw=3)
    sp.rect(hx - 12, hy + 8, 26, 18, rx=5, fill=PAL["pink"], stroke=OUT)
    sp.save()
    sp = piece("doplnok_odznak01", "accessory: police badge (on the torso)", "torso")
    sp.poly([(-8, -132), (-3, -137), (2, -132), (-3, -125)], fill=PAL["gold"], stroke=OUT, sw=1.8)
    sp.save()


# ---- guns: pivot at the grip, pointing +x ------------------------------------
def guns():
    G = PAL
    m, md, ml = G["metal"], G["dark"], G["metal_light"]

    def gun(n, desc):
        return S.Sprite("people/puska%02d" % n, "gun %02d: %s; pivot at the grip, barrel along +x" % (n, desc), pivot=(0, 0), sw=W)
    sp = gun(1, "pistol")
    sp.path("M-6,-4 L-2,12 L6,12 L4,-2 Z", fill=md, stroke=OUT)
    sp.rect(-8, -12, 34, 10, rx=2, fill=md, stroke=OUT)
    sp.rect(-6, -11, 28, 3, fill=lighten(md, 0.3), stroke=None)
    sp.save()
    sp = gun(2, "revolver")
    sp.path("M-6,-4 Q-8,8 -2,14 L6,12 L4,-2 Z", fill=G["wood"], stroke=OUT)
    sp.rect(-6, -12, 14, 12, rx=3, fill=m, stroke=OUT)
    sp.rect(6, -11, 26, 7, rx=2, fill=m, stroke=OUT)
    sp.save()
    sp = gun(3, "submachine gun")
    sp.rect(-10, -14, 44, 12, rx=2, fill=md, stroke=OUT)
    sp.rect(32, -11, 12, 5, fill=md, stroke=OUT)
    sp.path("M-4,-4 L-2,10 L5,10 L4,-3 Z", fill=md, stroke=OUT)
    sp.rect(8, -4, 7, 18, rx=1, fill=md, stroke=OUT)
    sp.path("M-10,-12 L-24,-10 L-24,-2 L-10,-4 Z", fill=md, stroke=OUT)
    sp.save()
    sp = gun(4, "assault rifle")
    sp.path("M-34,-14 L-10,-14 L-10,-2 L-30,4 Z", fill=G["wood"], stroke=OUT)
    sp.rect(-12, -16, 42, 12, rx=2, fill=md, stroke=OUT)
    sp.rect(28, -13, 26, 5, fill=md, stroke=OUT)
    sp.path("M6,-4 Q8,10 16,18 L22,14 Q16,6 16,-4 Z", fill=md, stroke=OUT)
    sp.path("M-4,-4 L-2,10 L5,10 L4,-3 Z", fill=G["wood"], stroke=OUT)
    sp.save()
    sp = gun(5, "shotgun")
    sp.path("M-36,-12 L-8,-12 L-8,-2 L-34,6 Z", fill=G["wood"], stroke=OUT)
    sp.rect(-10, -14, 18, 10, rx=2, fill=md, stroke=OUT)
    sp.rect(6, -14, 52, 6, rx=2, fill=m, stroke=OUT)
    sp.rect(14, -8, 26, 6, rx=2, fill=G["wood"], stroke=OUT)
    sp.save()
    sp = gun(6, "machine gun")
    sp.path("M-36,-14 L-12,-14 L-12,0 L-34,4 Z", fill=md, stroke=OUT)
    sp.rect(-14, -18, 44, 16, rx=3, fill=md, stroke=OUT)
    sp.rect(28, -14, 40, 7, rx=2, fill=m, stroke=OUT)
    for x in (34, 44, 54):
        sp.rect(x, -16, 4, 11, fill=md, stroke=None)
    sp.rect(-4, -2, 20, 16, rx=2, fill=G["khaki"], stroke=OUT)
    sp.path("M-4,-4 L-2,10 L5,10 L4,-3 Z", fill=md, stroke=OUT)
    sp.save()
    sp = gun(7, "rocket launcher (rests on the shoulder)")
    sp.rect(-40, -24, 92, 20, rx=4, fill="#5f7a3a", stroke=OUT)
    sp.rect(-46, -27, 10, 26, rx=2, fill=md, stroke=OUT)
    sp.rect(48, -28, 12, 28, rx=2, fill=md, stroke=OUT)
    sp.path("M60,-22 L70,-14 L60,-6 Z", fill=G["red"], stroke=OUT, sw=2.4)
    sp.rect(-4, -6, 8, 14, rx=1, fill=md, stroke=OUT)
    sp.rect(10, -30, 12, 6, rx=1, fill=md, stroke=OUT)
    sp.save()
    sp = gun(8, "press camera (never shoots)")
    sp.rect(-14, -18, 36, 22, rx=4, fill=md, stroke=OUT)
    sp.circle(8, -7, 8, fill=lighten(md, 0.3), stroke=OUT)
    sp.circle(8, -7, 4, fill="#7fc8ff", stroke=OUT, sw=2)
    sp.rect(-10, -30, 14, 12, rx=2, fill=m, stroke=OUT)
    sp.rect(-8, -28, 10, 5, fill="#fffbe0", stroke=None)
    sp.save()


def lifebar():
    sp = S.Sprite("people/bar_podklad", "floating life bar background (frame); the fill bar_zaklad sits inside",
                  pivot=(-32, 0), border=[8, 6, 8, 6], box=(-34, -7, 34, 7), sw=2)
    sp.rect(-32.5, -5.5, 65, 11, rx=5.5, fill=OUT, stroke=None)
    sp.rect(-30, -3, 60, 6, rx=3, fill="#5a1a1a", stroke=None)
    sp.save()
    sp = S.Sprite("people/bar_zaklad", "floating life bar fill; pivot at its left end so its width shrinks towards it",
                  pivot=(-30, 0), border=[3, 3, 3, 3], box=(-30, -3, 30, 3), sw=1)
    sp.rect(-30, -3, 60, 6, rx=3, fill="#e8493b", stroke=None)
    sp.rect(-28, -2.5, 56, 2, rx=1, fill="#ff9a86", stroke=None)
    sp.save()
    sp = S.Sprite("people/sipka02", "arrow pointing down at a person (over its life bar); pivot at the tip", pivot=(0, 0), sw=3)
    sp.poly([(0, 0), (-14, -16), (-6, -16), (-6, -32), (6, -32), (6, -16), (14, -16)], fill=PAL["ui_yellow"], stroke=OUT)
    sp.save()


def main():
    bodies()
    hairs()
    for n, v in SHIRTS.items():
        shirt(n, *v)
    for n, v in TROUSERS.items():
        trousers(n, *v)
    for n, v in SHOES.items():
        shoes(n, *v)
    for n, v in CAPS.items():
        caps(n, *v)
    accessories()
    guns()
    lifebar()



# ---- robots: their own rig set under people/robot/, numbered like people ---------
ROBOTS = {1: ("metal", "#66e0ff", "grey worker robot"), 2: ("ui_yellow", "#ff5a5a", "yellow factory robot"),
          3: ("ui_blue", "#9cff6a", "blue guard robot"), 4: ("ui_red", "#ffe066", "red heavy robot")}
ROBOT_SHIRTS = {10: ("harness", "dark", "tool harness"), 25: ("plate", "metal_light", "chest plate with lights"),
                30: ("tie", "white", "office panel with a tie"), 34: ("plate", "ui_blue", "blue armour plate")}
ROBOT_TROUSERS = {5: ("plate", "metal", "metal leg plates"), 25: ("plate", "ui_blue", "blue leg armour"),
                  28: ("plate", "navy", "navy leg covers"), 29: ("stripe", "ui_yellow", "hazard-striped legs")}


def robots():
    def rp(name, desc, key):
        return S.Sprite("people/robot/" + name, desc, pivot=JOINTS[key], sw=W)
    for n, (colname, light, desc) in ROBOTS.items():
        nn = "%02d" % n
        c = PAL[colname]
        d = lighten(c, -0.3)
        sp = rp("head" + nn, "robot head, type %s: %s" % (nn, desc), "head")
        sp.rect(-5, -148, 10, 12, rx=2, fill=d, stroke=OUT)
        if n in (1, 3):
            sp.path(smooth_path([(-16, -150), (-17, -170), (-6, -180), (10, -180), (20, -170), (21, -150), (10, -142), (-8, -142)], 0.18),
                    fill=c, stroke=OUT)
        else:
            sp.rect(-17, -182, 40, 40, rx=6, fill=c, stroke=OUT)
        sp.rect(-13, -176, 8, 28, rx=4, fill=lighten(c, 0.35), stroke=None, extra='opacity="0.7"')
        sp.rect(3, -170, 20, 12, rx=6, fill="#263238", stroke=OUT, sw=2.5)
        sp.rect(9, -167.5, 10, 7, rx=3.5, fill=light, stroke=None)
        if n == 4:
            sp.rect(4, -152, 16, 6, rx=2, fill=d, stroke=OUT, sw=2)
        sp.circle(-6, -160, 4, fill=d, stroke=OUT, sw=2)
        sp.save()
        sp = rp("torso" + nn, "robot torso, type %s" % nn, "torso")
        tp = torso_pts(2.0 if n == 4 else 0.0)
        sp.path(smooth_path(tp, 0.12), fill=c, stroke=OUT)
        sp.rect(-10, -134, 22, 24, rx=5, fill=d, stroke=OUT, sw=2.5)
        for k, cc in enumerate((light, PAL["ui_green"], PAL["ui_red"])):
            sp.circle(-3 + k * 7, -122, 2.6, fill=cc, stroke=None)
        sp.line([(-14, -100), (16, -100)], stroke=d, sw=3)
        sp.save()
        sp = rp("hip" + nn, "robot hip, type %s" % nn, "hip")
        sp.path(hip_d(1.0), fill=d, stroke=OUT)
        sp.save()
        for part, fn, key, what in (("arm", arm_d, "arm", "upper arm"), ("lowerarm", lowerarm_d, "lowerarm", "forearm"),
                                    ("leg", leg_d, "leg", "thigh"), ("lowerleg", lowerleg_d, "lowerleg", "shin")):
            sp = rp(part + nn, "robot %s, type %s" % (what, nn), key)
            sp.path(fn(-1.5), fill=PAL["metal_dark"], stroke=OUT)
            sp.path(fn(0.5, 0.8), fill=c, stroke=OUT)
            j = JOINTS[key]
            sp.circle(j[0], j[1], 4.5, fill=d, stroke=OUT, sw=2)
            sp.save()
        sp = rp("hand" + nn, "robot claw hand, type %s" % nn, "hand")
        hx, hy = JOINTS["hand"]
        sp.path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (hx - 6, hy - 2, hx + 6, hy - 2, hx + 9, hy + 12, hx + 3, hy + 12), fill=d, stroke=OUT)
        sp.path("M%s,%s L%s,%s L%s,%s Z" % (hx - 6, hy, hx - 8, hy + 12, hx - 2, hy + 10), fill=d, stroke=OUT)
        sp.save()
        sp = rp("foot" + nn, "robot foot, type %s" % nn, "foot")
        sp.path(smooth_path([(-10, -16), (6, -16), (14, -8), (22, -6), (22, 1), (-11, 1)], 0.1), fill=d, stroke=OUT)
        sp.save()
    for n, (style, colname, desc) in ROBOT_SHIRTS.items():
        nn = "%02d" % n
        c = PAL[colname]
        sp = rp("kotorso" + nn, "robot shirt %s (torso): %s" % (nn, desc), "torso")
        if style == "harness":
            sp.line([(-14, -140), (14, -90)], stroke=OUT, sw=9)
            sp.line([(-14, -140), (14, -90)], stroke=c, sw=5)
            sp.rect(-19, -100, 40, 10, rx=3, fill=c, stroke=OUT, sw=2.5)
            sp.rect(8, -104, 10, 14, rx=2, fill=PAL["ui_yellow"], stroke=OUT, sw=2)
        elif style == "tie":
            sp.path(smooth_path([(-14, -140), (16, -140), (18, -96), (-16, -96)], 0.08), fill=c, stroke=OUT)
            sp.poly([(1, -140), (6, -140), (7, -112), (3.5, -106), (0, -112)], fill=PAL["ui_red"], stroke=OUT, sw=2)
        else:
            sp.path(smooth_path(torso_pts(1.5), 0.12), fill=c, stroke=OUT)
            sp.rect(-12, -136, 26, 30, rx=6, fill=lighten(c, -0.25), stroke=OUT, sw=2.5)
            sp.circle(1, -121, 6, fill="#66e0ff" if n == 25 else PAL["ui_yellow"], stroke=OUT, sw=2.2)
        sp.save()
        if style == "plate":
            sp = rp("koarm" + nn, "robot shirt %s (shoulder plate)" % nn, "arm")
            (x1, y1) = JOINTS["arm"]
            sp.path(smooth_path([(x1 - 10, y1 + 4), (x1 - 8, y1 - 8), (x1 + 8, y1 - 9), (x1 + 11, y1 + 4), (x1, y1 + 12)], 0.2),
                    fill=c, stroke=OUT)
            sp.save()
    for n, (style, colname, desc) in ROBOT_TROUSERS.items():
        nn = "%02d" % n
        c = PAL[colname]
        sp = rp("gahip" + nn, "robot trousers %s (hip): %s" % (nn, desc), "hip")
        sp.path(hip_d(2.0), fill=c, stroke=OUT)
        sp.line([(-17, -94), (18, -94)], stroke=lighten(c, -0.3), sw=4)
        sp.save()
        sp = rp("galeg" + nn, "robot trousers %s (thigh plate)" % nn, "leg")
        sp.path(leg_d(1.2, 0.75), fill=c, stroke=OUT)
        if style == "stripe":
            (x1, y1) = JOINTS["leg"]
            for k in range(3):
                sp.line([(x1 - 9, y1 + 6 + k * 9), (x1 + 9, y1 + 12 + k * 9)], stroke=OUT, sw=4)
        sp.save()
        sp = rp("galowerleg" + nn, "robot trousers %s (shin plate)" % nn, "lowerleg")
        sp.path(lowerleg_d(1.2, 0.7), fill=c, stroke=OUT)
        sp.save()
    sp = rp("tofoot01", "robot shoes 01: heavy metal boots", "foot")
    sp.path(smooth_path([(-12, -18), (8, -18), (16, -9), (24, -7), (24, 2), (-12, 2)], 0.1), fill=PAL["dark"], stroke=OUT)
    sp.line([(-12, -3), (24, -3)], stroke=PAL["ui_yellow"], sw=3)
    sp.save()
    sp = rp("vlasy01", "robot hair 01: twin antennas", "head")
    for x, h in ((-6, 18), (6, 12)):
        sp.line([(x, -178), (x - 3, -178 - h)], stroke=OUT, sw=3)
        sp.circle(x - 3, -180 - h, 4, fill=PAL["ui_red"] if x < 0 else PAL["ui_green"], stroke=OUT, sw=2)
    sp.save()


if __name__ == "__main__":
    main()
    robots()
