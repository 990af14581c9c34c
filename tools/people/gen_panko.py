#!/usr/bin/env python3
"""Builds the person rigs and the people sandbox scenes from the person art.

  tools/people/gen_panko.py          (writes the files below; standard library only)

Writes
  assets/prefabs/people/panko.json        people: the rig without its variant
                                          sprites (bones, empty prefs, IK, sounds)
  assets/prefabs/people/panko_robos.json  robots: the same rig
  assets/prefabs/resources/panko_satnik.json
                                          the people's wardrobe: body types 01-07
                                          with every human hair, clothing, cap and
                                          accessory, the weapon variants, the
                                          ragdoll template and the life bar
  assets/prefabs/resources/panko_robos_satnik.json
                                          the robots' wardrobe: robot bodies 01-04
                                          with the robot set (the "robos" table)
  tests/scenes/people_lineup.json         every row of the three look tables
  tests/scenes/people_phone.json          a few people beside a 6-unit rex at
                                          the game's resting zoom

The rig. The person root sits at the standing hip joint, 0.88 above the soles
(a person that gets up is put 0.78 above its lying hip, which is then standing
height). Bones point along their own +x axis, as the aiming code expects:
hip, torso and head bones point up (world angle 90), arm and leg bones down
(-90). Each bone holds a "<part>_pref" at its origin, and the pref holds every
variant sprite of that part at the part's pivot, turned upright again (-90
under an upward bone, +90 under a limb bone). Variants are told apart by tag
("ud" body, "vlasy" hair, "oblecenie" clothing and accessories) and by the
last two digits of their object name. They live in a wardrobe loaded once,
not in every person: the person assembly copies the ones its look asks for
into its own empty prefs when the person starts, so a crowd does not carry
every variant of every part (nor a ragdoll and a life bar each) while it waits.

Default sorting orders are those of the rex's food display (base -500), whose
pieces are never re-sorted when it is re-dressed; a person's own band is set
when it starts. A covering piece lies 44 above the piece it covers but never
above base + 99, so every person stays inside its band of 200 orders.

The weapon holder "zbran" turns about the shoulder; its angle is the aim, so
each weapon variant "zbranWW" lays out both weapon arms in the holder's frame
with the gun pointing along +x (solved below as two-bone reaches to the grip
and the fore-end).
"""
import json
import math
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "sprites")

HIP_H = 0.88  # standing hip joint above the soles
# Joints, world units above the soles (the art's joints, see assets/sprites/README.md).
J = {"hip": (0, 0.88), "torso": (0, 0.90), "head": (0.01, 1.40), "arm": (0.01, 1.34),
     "lowerarm": (0.01, 1.10), "hand": (0.01, 0.88), "leg": (0, 0.86), "lowerleg": (0, 0.47),
     "foot": (0, 0.10)}
UPWARD = {"hip", "torso", "head"}

BASE = -500  # the food display's base order
# Orders relative to the person's base (the living part that each slot is).
ORDER = {"hip": 0, "torso": -10, "head": 10, "arm": 50, "lowerarm": 60, "hand": 70, "arm2": -80,
         "lowerarm2": -90, "hand2": -100, "leg": -40, "lowerleg": -30, "foot": -45, "leg2": -70,
         "lowerleg2": -60, "foot2": -75}
HAIR = 12
COVER = 44
COVER_CAP = 99
GUN = 47
LAYER = "panko_vpredu"

CLOTHES = {"ko": ("torso", "arm", "lowerarm", "hand"), "ga": ("hip", "leg", "lowerleg"), "to": ("foot",),
           "ci": ("head",)}

# The three look tables (typ, typ_ciapka, typ_vlasy, typ_kosela, typ_gate, typ_topanky), as the
# assembly's defaults hold them.
POLE_CLOVEK = [(1, 0, 1, 1, 1, 1), (2, 0, 2, 2, 3, 3), (5, 0, 8, 11, 11, 5), (3, 0, 4, 3, 26, 3),
               (4, 0, 6, 9, 9, 4), (6, 0, 9, 12, 13, 6), (4, 0, 16, 10, 10, 5), (1, 0, 18, 21, 22, 1),
               (2, 0, 1, 22, 29, 5), (7, 0, 11, 13, 31, 6), (3, 0, 7, 15, 29, 1), (1, 0, 3, 16, 11, 5),
               (6, 0, 12, 32, 12, 6), (2, 0, 6, 27, 27, 4), (3, 0, 0, 29, 23, 3), (1, 0, 0, 30, 30, 5),
               (5, 0, 10, 31, 33, 6), (7, 0, 15, 22, 11, 6)]
POLE_POLICAJT = [(1, 0, 1, 6, 6, 3), (2, 0, 3, 8, 8, 1), (3, 0, 0, 23, 23, 3), (5, 0, 10, 6, 3, 3),
                 (4, 0, 16, 26, 26, 1), (2, 0, 17, 23, 26, 3), (6, 0, 14, 23, 8, 1), (1, 0, 0, 28, 28, 4),
                 (3, 0, 1, 6, 6, 3), (1, 2, 1, 6, 6, 3), (2, 11, 3, 8, 8, 1), (5, 11, 10, 6, 3, 3),
                 (3, 2, 0, 23, 23, 3), (4, 11, 16, 26, 26, 1), (2, 2, 17, 23, 26, 3), (6, 2, 14, 23, 8, 1),
                 (1, 11, 0, 28, 28, 4), (3, 2, 1, 6, 6, 3)]
POLE_ROBOS = [(1, 7, 1, 10, 5, 1), (2, 7, 0, 34, 25, 1), (3, 0, 0, 34, 29, 1), (3, 7, 0, 25, 25, 1),
              (4, 8, 0, 0, 28, 1), (1, 8, 1, 30, 5, 1)]


# ---- small geometry ----------------------------------------------------------
def rot(v, deg):
    a = math.radians(deg)
    return (v[0] * math.cos(a) - v[1] * math.sin(a), v[0] * math.sin(a) + v[1] * math.cos(a))


def r4(v):
    return round(v, 4) + 0.0


def rel(child_pos, child_ang, parent_pos, parent_ang):
    """Local position and angle of a child pose in its parent's frame (both in one frame)."""
    d = (child_pos[0] - parent_pos[0], child_pos[1] - parent_pos[1])
    lp = rot(d, -parent_ang)
    return (r4(lp[0]), r4(lp[1])), r4((child_ang - parent_ang + 180) % 360 - 180)


def rj(k):
    """A joint in the person root's frame."""
    return (J[k][0], r4(J[k][1] - HIP_H))


# ---- sprites -----------------------------------------------------------------
def svg_size(name):
    txt = open(os.path.join(SPRITES, name + ".svg")).read(4000)
    m = re.search(r'viewBox="([-\d.]+)[ ,]+([-\d.]+)[ ,]+([-\d.]+)[ ,]+([-\d.]+)"', txt)
    return float(m.group(3)) / 100, float(m.group(4)) / 100


def pivot(name):
    p = os.path.join(SPRITES, name + ".json")
    return json.load(open(p)).get("pivot", [0.5, 0.5]) if os.path.exists(p) else [0.5, 0.5]


def exists(name):
    return os.path.exists(os.path.join(SPRITES, name + ".svg"))


def variants(folder, stem):
    out = []
    for fn in sorted(os.listdir(os.path.join(SPRITES, folder))):
        m = re.fullmatch(re.escape(stem) + r"(\d\d)\.svg", fn)
        if m:
            out.append(int(m.group(1)))
    return out


def obj(name, pos=(0, 0), ang=0.0, children=None, components=None, tag=None, active=True, scale=None, layer=None):
    o = {"name": name}
    if not active:
        o["active"] = False
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if pos != (0, 0):
        o["position"] = [r4(pos[0]), r4(pos[1])]
    if ang:
        o["rotation"] = [0, 0, r4(ang)]
    if scale:
        o["scale"] = scale
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def sprite(name, sprite_name, order, tag=None, ang=0.0, children=None, layer=LAYER, pos=(0, 0), active=True):
    return obj(name, pos, ang, children, [{"type": "SpriteRenderer", "fields": {
        "sprite": sprite_name, "sorting_layer": layer, "order": order}}], tag=tag, active=active)


# ---- the two sets of art -----------------------------------------------------
class ArtSet:
    """Which sprites a rig's variants use: body types, hair, clothing, accessories."""

    def __init__(self, robots, dressed=True):
        self.robots = robots
        self.dressed = dressed  # every variant sprite (the wardrobe) or none (a person's own rig)
        self.body_dir = "people/robot/" if robots else "people/"
        self.bodies = [1, 2, 3, 4] if robots else [1, 2, 3, 4, 5, 6, 7]
        if robots:
            self.hair = [(v, "people/robot/vlasy%02d" % v) for v in variants("people/robot", "vlasy")]
            self.caps = [(v, "people/cihead%02d" % v) for v in (7, 8)]
            self.clothes = {}
            for pre, kinds in CLOTHES.items():
                for k in kinds:
                    if pre == "ci":
                        continue
                    self.clothes[k] = [(pre + k + "%02d" % v, "people/robot/%s%s%02d" % (pre, k, v))
                                       for v in variants("people/robot", pre + k)]
            self.accessories = {}
        else:
            self.hair = [(v, "people/vlasy%02d" % v) for v in variants("people", "vlasy")]
            self.caps = [(v, "people/cihead%02d" % v) for v in variants("people", "cihead")]
            self.clothes = {}
            for pre, kinds in CLOTHES.items():
                for k in kinds:
                    if pre == "ci":
                        continue
                    self.clothes[k] = [(pre + k + "%02d" % v, "people/%s%s%02d" % (pre, k, v))
                                       for v in variants("people", pre + k)]
            # Accessories ride on the piece they belong to: the scientist's glasses on his grey
            # ring of hair, the cool policeman's sunglasses on his quiff, a moustache on the crew
            # cut, a badge on the police vest, bags on two women's tops and a handbag in the
            # near hand of the tan-skinned women.
            self.accessories = {"vlasy07": ["doplnok_okuliare01"], "vlasy17": ["doplnok_okuliare02"],
                                "vlasy16": ["doplnok_fuzy01"], "kotorso23": ["doplnok_odznak01"],
                                "kotorso11": ["doplnok_taska01"], "kotorso32": ["doplnok_taska01"],
                                "hand07": ["doplnok_taska02"]}

    def body_sprite(self, kind, n):
        return "%s%s%02d" % (self.body_dir, kind, n)


def cover_order(slot):
    return min(ORDER[slot] + COVER, COVER_CAP)


def part_variants(art, kind, slot, flip_ang, near_hand=False):
    """Every variant sprite of one part slot, as children of its _pref."""
    base = BASE + ORDER[slot]
    out = []

    def acc_children(owner_name, owner_order, allow=True):
        if not allow:
            return None
        acc = art.accessories.get(owner_name, [])
        return [sprite(a, "people/" + a, owner_order + 1 + i, tag="oblecenie") for i, a in enumerate(acc)] or None

    for n in art.bodies:
        nm = "%s%02d" % (kind, n)
        out.append(sprite(nm, art.body_sprite(kind, n), base, tag="ud", ang=flip_ang,
                          children=acc_children(nm, base, allow=(kind != "hand" or near_hand))))
    if kind == "head":
        for v, spr in art.hair:
            nm = "vlasy%02d" % v
            out.append(sprite(nm, spr, BASE + HAIR, tag="vlasy", ang=flip_ang,
                              children=acc_children(nm, BASE + HAIR)))
        for v, spr in art.caps:
            out.append(sprite("cihead%02d" % v, spr, BASE + cover_order(slot), tag="oblecenie", ang=flip_ang))
    for nm, spr in art.clothes.get(kind, []):
        o = BASE + cover_order(slot)
        out.append(sprite(nm, spr, o, tag="oblecenie", ang=flip_ang, children=acc_children(nm, o)))
    return out


def sprite_turn(kind):
    return -90 if kind in UPWARD else 90


# ---- the living skeleton -----------------------------------------------------
def bone(name, pos, ang, parent_pos, parent_ang, children):
    lp, la = rel(pos, ang, parent_pos, parent_ang)
    return obj(name, lp, la, children)


def pref(art, kind, slot, near_hand=False):
    # A person's own prefs start empty: it copies the variants its look asks for from the wardrobe.
    if not art.dressed:
        return obj(kind + "_pref")
    return obj(kind + "_pref", children=part_variants(art, kind, slot, sprite_turn(kind), near_hand))


def arm_chain(art, prefix, suffix, sh_pos, sh_ang, parent_pos, parent_ang, angles, near):
    """arm_bone / lowerarm_bone / hand_bone (bare: prefix "", weapon: prefix "w_"), posed by
    world angles (a1, a2, a3) from a shoulder at sh_pos."""
    a1, a2, a3 = angles
    el = (sh_pos[0] + 0.24 * math.cos(math.radians(a1)), sh_pos[1] + 0.24 * math.sin(math.radians(a1)))
    wr = (el[0] + 0.22 * math.cos(math.radians(a2)), el[1] + 0.22 * math.sin(math.radians(a2)))
    s = suffix
    hand_children = [pref(art, "hand", "hand" + s, near_hand=(near and not prefix))]
    if near and prefix:
        hand_children.append(None)  # the gun goes here (filled in by the caller)
    hand = bone("%shand%s_bone" % (prefix, s), wr, a3, el, a2, hand_children)
    lower = bone("%slowerarm%s_bone" % (prefix, s), el, a2, sh_pos, a1, [pref(art, "lowerarm", "lowerarm" + s), hand])
    return bone("%sarm%s_bone" % (prefix, s), sh_pos, a1, parent_pos, parent_ang, [pref(art, "arm", "arm" + s), lower]), hand


def leg_chain(art, s, parent_pos, parent_ang):
    hp, kn, an = rj("leg"), rj("lowerleg"), rj("foot")
    foot = bone("foot%s_bone" % s, an, -90, kn, -90, [pref(art, "foot", "foot" + s)])
    lower = bone("lowerleg%s_bone" % s, kn, -90, hp, -90, [pref(art, "lowerleg", "lowerleg" + s), foot])
    return bone("leg%s_bone" % s, hp, -90, parent_pos, parent_ang, [pref(art, "leg", "leg" + s), lower])


# Weapon layouts in the holder's frame (shoulder at 0, aim along +x): the near hand's wrist,
# the far hand's wrist, and the angle both hands point (holder frame). Grips close to the
# body for long guns, arms out for handguns, a tube over the shoulder for the launcher.
WEAPONS = {
    1: dict(near=(0.40, -0.06), far=(0.37, -0.09), hand=-35, far_hand=-35),
    2: dict(near=(0.39, -0.06), far=(0.36, -0.10), hand=-35, far_hand=-35),
    3: dict(near=(0.27, -0.13), far=(0.43, -0.08), hand=-65, far_hand=-75),
    4: dict(near=(0.21, -0.15), far=(0.44, -0.07), hand=-70, far_hand=-80),
    5: dict(near=(0.21, -0.15), far=(0.46, -0.08), hand=-70, far_hand=-80),
    6: dict(near=(0.17, -0.22), far=(0.42, -0.17), hand=-80, far_hand=-85),
    7: dict(near=(0.16, -0.07), far=(0.36, -0.05), hand=-80, far_hand=-85),
    8: dict(near=(0.30, -0.09), far=(0.31, -0.03), hand=-50, far_hand=-40),
}
# The muzzle of each gun, as fractions of its sprite from the bottom left (barrel mouth).
MUZZLE = {1: (1.0, 0.75), 2: (1.0, 0.71), 3: (1.0, 0.71), 4: (1.0, 0.73), 5: (1.0, 0.77), 6: (1.0, 0.72),
          7: (0.95, 0.57), 8: (0.59, 0.35)}
PALM = 0.06  # from the wrist along the hand to the middle of the fist


def reach(w):
    """Two-bone reach from the shoulder (0, 0) to wrist w, elbow below the line: (a1, a2)."""
    L1, L2 = 0.24, 0.22
    d = min(math.hypot(*w), L1 + L2 - 1e-6)
    phi = math.degrees(math.atan2(w[1], w[0]))
    cos_a = (L1 * L1 + d * d - L2 * L2) / (2 * L1 * d)
    a = math.degrees(math.acos(max(-1, min(1, cos_a))))
    a1 = phi - a
    el = (L1 * math.cos(math.radians(a1)), L1 * math.sin(math.radians(a1)))
    a2 = math.degrees(math.atan2(w[1] - el[1], w[0] - el[0]))
    return a1, a2


def weapon_variant(art, ww):
    spec = WEAPONS[ww]
    a1, a2 = reach(spec["near"])
    b1, b2 = reach(spec["far"])
    h = spec["hand"]
    near, hand = arm_chain(art, "w_", "", (0, 0), a1, (0, 0), 0, (a1, a2, h), True)
    far, _ = arm_chain(art, "w_", "2", (0, 0), b1, (0, 0), 0, (b1, b2, spec["far_hand"]), False)
    gun = "people/puska%02d" % ww
    w, ht = svg_size(gun)
    px, py = pivot(gun)
    mx, my = MUZZLE[ww]
    ustie = obj("ustie", ((mx - px) * w, (my - py) * ht))
    hand["children"][-1] = sprite("puska", gun, BASE + GUN, ang=-h, pos=(PALM, 0), children=[ustie])
    return obj("zbran%02d" % ww, children=[near, far], active=(ww == 1))


def recorders(tree, with_joints):
    """Every living limb of the ragdoll list records its motion (zbierac_hodnot_rag), with the
    joint of its ragdoll body as the reference for the joint's rest angle."""
    def walk(o, path):
        yield path + o["name"], o
        for ch in o.get("children", []) or []:
            if ch:
                yield from walk(ch, path + o["name"] + "/")
    by_path = dict(walk(tree, ""))
    for part, kind, living, ang, partner in RAG:
        o = by_path[living]
        fields = {}
        if partner and with_joints:
            fields["hj_zvierac"] = {"ref": "~/ragdoll/%s_ragdoll" % part, "component": "HingeJoint2D"}
        o.setdefault("components", []).append({"type": "zbierac_hodnot_rag", "fields": fields})
    return tree


def skeleton(art):
    hip_p, torso_p, head_p, sh = rj("hip"), rj("torso"), rj("head"), rj("arm")
    head = bone("head_bone", head_p, 90, torso_p, 90, [pref(art, "head", "head")])
    down = (-90, -90, -90)
    arm, _ = arm_chain(art, "", "", sh, -90, torso_p, 90, down, True)
    arm2, _ = arm_chain(art, "", "2", sh, -90, torso_p, 90, down, False)
    zbran_pos, _ = rel(sh, 0, torso_p, 90)
    variants = [weapon_variant(art, ww) for ww in sorted(WEAPONS)] if art.dressed else None
    zbran = obj("zbran", zbran_pos, -160, variants)
    torso = bone("torso_bone", torso_p, 90, hip_p, 90, [pref(art, "torso", "torso"), head, arm, arm2, zbran])
    hip = bone("hip_bone", hip_p, 90, (0, 0), 0, [pref(art, "hip", "hip"), torso, leg_chain(art, "", hip_p, 90),
                                                    leg_chain(art, "2", hip_p, 90)])
    # The wardrobe's recorders name its ragdoll template's joints, whose rest angles every
    # person's recorders take (a person has no template of its own).
    return recorders(obj("bones", children=[hip]), art.dressed)


# ---- ragdoll template --------------------------------------------------------
# (part, kind, living bone path, world angle, joint partner) for the 15 ragdoll bodies.
BONE = "bones/hip_bone"
TORSO = BONE + "/torso_bone"
RAG = [
    ("hip", "hip", BONE, 90, None),
    ("torso", "torso", TORSO, 90, "hip"),
    ("head", "head", TORSO + "/head_bone", 90, "torso"),
    ("arm", "arm", TORSO + "/arm_bone", -90, "torso"),
    ("lowerarm", "lowerarm", TORSO + "/arm_bone/lowerarm_bone", -90, "arm"),
    ("hand", "hand", TORSO + "/arm_bone/lowerarm_bone/hand_bone", -90, "lowerarm"),
    ("arm2", "arm", TORSO + "/arm2_bone", -90, "torso"),
    ("lowerarm2", "lowerarm", TORSO + "/arm2_bone/lowerarm2_bone", -90, "arm2"),
    ("hand2", "hand", TORSO + "/arm2_bone/lowerarm2_bone/hand2_bone", -90, "lowerarm2"),
    ("leg", "leg", BONE + "/leg_bone", -90, "hip"),
    ("lowerleg", "lowerleg", BONE + "/leg_bone/lowerleg_bone", -90, "leg"),
    ("foot", "foot", BONE + "/leg_bone/lowerleg_bone/foot_bone", -90, "lowerleg"),
    ("leg2", "leg", BONE + "/leg2_bone", -90, "hip"),
    ("lowerleg2", "lowerleg", BONE + "/leg2_bone/lowerleg2_bone", -90, "leg2"),
    ("foot2", "foot", BONE + "/leg2_bone/lowerleg2_bone/foot2_bone", -90, "lowerleg2"),
]
# Each body in its bone's frame (x along the bone: up the hip, torso and head, down the
# limbs; for a limb, +y is the person's front): mass, collider, and the hinge limits to
# the body it hangs on, in degrees of (partner angle - own angle) away from the standing
# pose. A knee bends the shin back (+), an elbow brings the hand forward (-), a hip
# lifts the thigh forward (-).
RAG_BODY = {
    "hip": dict(mass=0.8, shape=("box", (-0.02, 0), (0.32, 0.42))),
    "torso": dict(mass=1.0, shape=("capsule", (0.24, 0), (0.66, 0.42)), limits=(-30, 70)),
    "head": dict(mass=0.5, shape=("circle", (0.18, -0.02), 0.2), limits=(-35, 35)),
    "arm": dict(mass=0.3, shape=("capsule", (0.12, 0), (0.36, 0.16)), limits=(-160, 60)),
    "lowerarm": dict(mass=0.25, shape=("capsule", (0.11, 0), (0.32, 0.14)), limits=(-140, 0)),
    "hand": dict(mass=0.2, shape=("circle", (0.05, 0), 0.075), limits=(-50, 50)),
    "leg": dict(mass=0.5, shape=("capsule", (0.195, 0), (0.5, 0.22)), limits=(-100, 30)),
    "lowerleg": dict(mass=0.4, shape=("capsule", (0.185, 0), (0.46, 0.18)), limits=(0, 140)),
    "foot": dict(mass=0.3, shape=("box", (0.05, 0.05), (0.12, 0.4)), limits=(-25, 50)),
}
RAG_FRICTION = 0.6


def collider(shape, friction):
    kind, off, size = shape
    f = {"offset": [off[0], off[1]], "friction": friction}
    if kind == "circle":
        f["radius"] = size
        return {"type": "CircleCollider2D", "fields": f}
    f["size"] = [size[0], size[1]]
    return {"type": "BoxCollider2D" if kind == "box" else "CapsuleCollider2D", "fields": f}


def ragdoll(art):
    """The ragdoll template: fifteen bodies side by side, each where its living bone stands,
    dressed like the living parts. Its hinges wait switched off: the behaviour turns them on
    once a copy has taken the fallen person's pose and limits."""
    parts = []
    for part, kind, living, ang, partner in RAG:
        b = RAG_BODY[kind]
        comps = [{"type": "Rigidbody2D", "fields": {"mass": b["mass"], "angular_drag": 0.5, "linear_drag": 0.1}},
                 collider(b["shape"], RAG_FRICTION)]
        if partner:
            lo, hi = b["limits"]
            comps.append({"type": "HingeJoint2D", "enabled": False, "fields": {
                "connected_body": "@~/ragdoll/%s_ragdoll" % partner, "use_limits": True,
                "lower_angle": lo, "upper_angle": hi}})
        comps.append({"type": "target_skript", "fields": {"target": "@~", "koncatina": "@~/" + living}})
        parts.append(obj(part + "_ragdoll", rj(kind), ang, [pref(art, kind, part, near_hand=(part == "hand"))],
                         comps, layer="ragdoll"))
    return obj("ragdoll", children=parts, active=False)


# ---- the rest of the person ----------------------------------------------------
def iks():
    hand2 = "@~/" + TORSO + "/arm2_bone/lowerarm2_bone/hand2_bone"
    wr = rj("hand")

    def ik(name, eff, pos, active=True):
        f = {"target": "@~/iks/" + name, "flip": True}
        if eff:
            f["effector"] = eff
        return obj(name, pos, components=[{"type": "LimbIK", "fields": f}], active=active)
    # The weapon arms hold their guns as laid out; their solvers wait switched off (the assembly
    # gives them the hands of "zbran01" once that variant is copied in). The far bare arm
    # follows its target, which the clips move.
    return obj("iks", children=[ik("arm2_ik", hand2, wr), ik("w_arm_ik", None, wr, False),
                                ik("w_arm2_ik", None, wr, False)])


def lifebar():
    y = 1.32
    return obj("lifebar", (0, y), children=[
        sprite("bar_podklad", "people/bar_podklad", BASE - 30, layer="canvas", pos=(-0.33, 0)),
        sprite("bar_zaklad", "people/bar_zaklad", BASE - 10, layer="canvas", pos=(-0.30, 0)),
        obj("sipka_lifebar", active=False, children=[
            sprite("sipka02", "people/sipka02", BASE - 5, layer="canvas", pos=(0, 0.12))]),
    ])


# The person's own sounds (children of "gramec"): screams and the landing thud.
SOUNDS = {"rev_muz01": 0.8, "rev_muz02": 0.8, "rev_muz03": 0.8, "rev_muz04": 0.8, "rev_muz05": 0.8,
          "rev_zena01": 0.8, "rev_zena02": 0.8, "panko_landing": 0.6}


def gramec():
    return obj("gramec", components=[{"type": "PlaySound"}], children=[
        obj(n, components=[{"type": "AudioSource", "fields": {"clip": n, "volume": v}}]) for n, v in SOUNDS.items()])


def detektor_pad():
    """The ground under the soles (a trigger on the person's own body): falling starts when it
    touches nothing."""
    return obj("detektor_pad", (0, -HIP_H), layer="panko", components=[
        {"type": "BoxCollider2D", "fields": {"is_trigger": True, "size": [0.34, 0.22], "offset": [0, -0.02]}},
        {"type": "dotyk_skript", "fields": {"tagy": ["poda"]}}])


def person(art, automatika, satnik):
    fields = {"automatika": automatika, "satnik": satnik}
    return {"format": "rexdays-prefab", "version": 1,
            "_about": "Generated by tools/people/gen_panko.py from the art in assets/sprites/people; do not edit.",
            "root": obj("panko", layer="panko", components=[
                {"type": "nastav_panka_skript", "fields": fields},
                # Upright, from the soles to the top of the head; people pass through each other.
                {"type": "Rigidbody2D", "fields": {"mass": 1, "freeze_rotation": True}},
                {"type": "CapsuleCollider2D", "fields": {"offset": [0, 0.05], "size": [0.4, 1.86]}},
                {"type": "Animator", "fields": {"controller": "people/panko"}},
                {"type": "panko_controller"}],
                children=[skeleton(art), iks(), gramec(), detektor_pad(), obj("flames", active=False)])}


def wardrobe(art, name):
    """What every person of one art set copies its look from, loaded once as a resource: the
    skeleton with every variant sprite and weapon variant, the ragdoll template dressed the same
    way, and the life bar. A person copies the sprites of its look when it is built, the ragdoll
    when it falls, the life bar when it is first hurt and a weapon variant when it gets a gun."""
    return {"format": "rexdays-prefab", "version": 1,
            "_about": "Generated by tools/people/gen_panko.py from the art in assets/sprites/people; do not edit.",
            "root": obj(name, children=[skeleton(art), ragdoll(art), lifebar()])}


# ---- sandbox scenes ------------------------------------------------------------
REX_PARTS = [  # rex-local joint of each piece (assets/sprites/README.md), back to front
    ("thigh_l", (0.07, 4.19)), ("shin_l", (0.97, 2.39)), ("foot_l", (0.12, 0.96)), ("toes_l", (0.97, 0.48)),
    ("arm_upper_l", (3.02, 4.84)), ("arm_lower_l", (3.44, 4.22)), ("tail3", (-6.4, 4.1)), ("tail2", (-4, 4.5)),
    ("tail1", (-1.4, 4.55)), ("neck", (3.3, 5.75)), ("spine", (1.3, 4.45)), ("hips", (0, 4)),
    ("hjaw", (4.55, 6.12)), ("head", (4.25, 6.55)), ("thigh_r", (0.35, 4.05)), ("shin_r", (1.25, 2.25)),
    ("foot_r", (0.4, 0.82)), ("toes_r", (1.25, 0.34)), ("arm_upper_r", (3.3, 4.7)), ("arm_lower_r", (3.72, 4.08)),
]


def rex_reference(name, x, y, height=6.0):
    s = round(height / 7.9, 4)
    kids = [sprite(n, "rex/" + n, i, layer="rex", pos=p) for i, (n, p) in enumerate(REX_PARTS)]
    return obj(name, (x, y), scale=[s, s, 1], children=kids)


def shelf(name, y):
    """Something to stand on (the sandbox has no terrain under its upper rows)."""
    return obj(name, (0, y - 0.1), components=[{"type": "BoxCollider2D", "fields": {"size": [40, 0.2]}}], tag="poda")


def ground(x0, x1, y):
    kids = []
    x = x0
    while x < x1:
        kids.append(sprite("okraj", "world/edge_pavement", 0, layer="teren", pos=(x, y)))
        kids.append(sprite("vypln", "world/ground_paving", -1, layer="teren", pos=(x + 2, y - 2.4)))
        x += 4
    return obj("zem", children=kids)


def camera(size, x=0.0, y=0.0, colour="#9fc9ea"):
    return {"name": "Main Camera", "tag": "MainCamera", "position": [x, y, -10], "components": [
        {"type": "Camera", "fields": {"orthographic_size": size, "background": colour}},
        {"type": "_game"}]}


def instance(prefab, name, x, y, fields, facing_left=False, modify=None):
    o = {"prefab": prefab, "name": name, "position": [r4(x), r4(y + HIP_H)],
         "components": [{"type": "nastav_panka_skript", "fields": fields}]}
    if facing_left:
        o["rotation"] = [0, 180, 0]
    if modify:
        o["modify"] = modify
    return o


def rest(weapon):
    """The holder's resting angle that the armed side of the behaviour gives each weapon."""
    return {"bones/hip_bone/torso_bone/zbran": {"rotation": [0, 0, {7: -80, 6: -100, 4: -130, 8: -130}.get(weapon, -160)]}}


def aim(angle):
    """The weapon holder turned to aim at `angle` degrees above the horizon (as the aiming code
    turns it while the person is awake)."""
    return {"bones/hip_bone/torso_bone/zbran": {"rotation": [0, 0, angle - 90]}}


def lineup():
    objs = [camera(6.0, 0, 0.9)]
    # The automatic looks take the row after their counter: with the counters at 0 (a scene that is
    # not a level), the k-th person of a table to start takes row k + 1 (the last one row 0). Scene
    # order is start order, so each row is placed where its number belongs.
    rows = [("clovek", POLE_CLOVEK, 3.6), ("policajt", POLE_POLICAJT, 0.4), ("robos", POLE_ROBOS, -2.8)]
    weapons = [1, 2, 3, 4, 5, 6, 7, 8]
    for table, pole, y in rows:
        n = len(pole)
        prefab = "people/panko_robos" if table == "robos" else "people/panko"
        for k in range(n):
            row = (k + 1) % n
            x = -9.8 + row * 1.15
            fields = {"automatika": table, "typ_zbran": 0}
            mod = None
            if table == "policajt":
                fields["typ_zbran"] = weapons[row % 8]
                mod = aim(0) if row % 2 else rest(fields["typ_zbran"])
            elif table == "robos":
                fields["typ_zbran"] = (0, 4, 0, 3, 6, 0)[row]
                mod = rest(fields["typ_zbran"])
            objs.append(instance(prefab, "panko_%s%02d" % (table, row), x, y, fields, modify=mod))
        objs.append(shelf("polica_" + table, y))
    # A frozen policeman and a lost one show bare arms whatever their weapon.
    objs.append(instance("people/panko", "panko_zmrznuty", -1.6, -2.8,
                         dict(typ=2, typ_vlasy=3, typ_kosela=8, typ_gate=8, typ_topanky=1, typ_zbran=0,
                              zmrznuty=True, zbran_po_odmrznuti=4)))
    objs.append(instance("people/panko", "panko_stratenec", -0.45, -2.8,
                         dict(typ=5, typ_ciapka=11, typ_vlasy=10, typ_kosela=6, typ_gate=3, typ_topanky=3,
                              typ_zbran=3, stratenec=True)))
    objs.append(ground(-14, 14, -2.8 - 0.3))
    return {"format": "rexdays-scene", "version": 1, "name": "people_lineup",
            "_about": "Generated by tools/people/gen_panko.py: every row of the three look tables "
                      "(civilians unarmed, policemen with weapons 1-8, every second one aiming level, "
                      "robots), a frozen and a lost policeman.", "objects": objs}


def phone():
    objs = [camera(5.0, 1.5, 1.2)]
    objs.append(rex_reference("rex_velkost", -4.3, -2.8))
    people = [  # every body type, armed and unarmed, both facings
        (dict(typ=1, typ_vlasy=1, typ_kosela=1, typ_gate=1, typ_topanky=1, typ_zbran=0), False, None),
        (dict(typ=5, typ_vlasy=8, typ_kosela=11, typ_gate=11, typ_topanky=5, typ_zbran=0), False, None),
        (dict(typ=3, typ_vlasy=7, typ_kosela=15, typ_gate=29, typ_topanky=1, typ_zbran=0), True, None),
        (dict(typ=2, typ_ciapka=2, typ_vlasy=17, typ_kosela=23, typ_gate=26, typ_topanky=3, typ_zbran=1), True, aim(5)),
        (dict(typ=6, typ_vlasy=9, typ_kosela=12, typ_gate=13, typ_topanky=6, typ_zbran=0), False, None),
        (dict(typ=4, typ_ciapka=11, typ_vlasy=16, typ_kosela=26, typ_gate=26, typ_topanky=1, typ_zbran=4), True, aim(10)),
        (dict(typ=7, typ_vlasy=15, typ_kosela=22, typ_gate=11, typ_topanky=6, typ_zbran=0), False, None),
        (dict(typ=1, typ_ciapka=2, typ_vlasy=1, typ_kosela=6, typ_gate=6, typ_topanky=3, typ_zbran=7), True, aim(15)),
    ]
    for i, (f, left, mod) in enumerate(people):
        objs.append(instance("people/panko", "panko%02d" % (i + 1), 1.2 + i * 1.2, -2.8, f, left, mod))
    objs.append(ground(-14, 14, -2.8 - 0.3))
    objs.append(shelf("polica", -2.8))
    return {"format": "rexdays-scene", "version": 1, "name": "people_phone",
            "_about": "Generated by tools/people/gen_panko.py: people at the game's resting zoom "
                      "(orthographic size 5) beside a 6-unit-tall rex.", "objects": objs}


def write(path, data):
    path = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1, separators=(",", ": "))
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT), os.path.getsize(path) // 1024, "KiB")


if __name__ == "__main__":
    write("assets/prefabs/people/panko.json", person(ArtSet(False, dressed=False), "", "panko_satnik"))
    write("assets/prefabs/people/panko_robos.json", person(ArtSet(True, dressed=False), "", "panko_robos_satnik"))
    write("assets/prefabs/resources/panko_satnik.json", wardrobe(ArtSet(False), "panko_satnik"))
    write("assets/prefabs/resources/panko_robos_satnik.json", wardrobe(ArtSet(True), "panko_robos_satnik"))
    write("tests/scenes/people_lineup.json", lineup())
    write("tests/scenes/people_phone.json", phone())
