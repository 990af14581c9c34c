#!/usr/bin/env python3
"""Writes the rex: its prefab (assets/prefabs/rex/trex.json, prach_vzor.json,
kukatko.json), its body and mouth animator controllers and every body clip
(assets/anims/rex/). Run from the repository root:  python3 tools/rex/gen_rex.py

The rig is the cut-out rex of assets/sprites/rex (joints in the sprite
README): one sprite per bone, pivots at the joints, drawn in the bind pose.
Units here are rex-local ("trex" is scaled by SCALE), y up, feet on y = 0.

The gaits are written as functions of the cycle phase and sampled into keys.
The feet are placed by IK targets ("iks/r_foot_ik", "iks/l_foot_ik"): during
a stance the ball of the foot slides backwards at exactly the body's speed,
so it stays planted on the ground, and each clip's playback speed is tied
to the animator's "Speed" by the stride it covers."""
import json
import math
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PREFABS = os.path.join(ROOT, "assets", "prefabs")
ANIMS = os.path.join(ROOT, "assets", "anims", "rex")

SCALE = 0.76            # "trex" stands about 6 world units tall
ANIM_X = -0.6           # trex_anim sits so the feet are centred under the body's origin
FAR = (-0.28, 0.14)     # the far-side limbs' joints, offset from the near ones

# Joints in rex-local units (the sprite README's table), bind pose.
J = {
    "hips": (0, 4), "tail1": (-1.4, 4.55), "tail2": (-4, 4.5), "tail3": (-6.4, 4.1),
    "spine": (1.3, 4.45), "neck": (3.3, 5.75), "head": (4.25, 6.55), "hjaw": (4.55, 6.12),
    "oko": (5.6, 7.12), "arm_upper": (3.3, 4.7), "arm_lower": (3.72, 4.08),
    "thigh": (0.35, 4.05), "shin": (1.25, 2.25), "foot": (0.4, 0.82), "toes": (1.25, 0.34),
}
THIGH = math.dist(J["thigh"], J["shin"])
SHIN = math.dist(J["shin"], J["foot"])
REACH = float(os.environ.get("REX_REACH", "0.97")) * (THIGH + SHIN)
BALL_FROM_ANKLE = (J["toes"][0] - J["foot"][0], J["toes"][1] - J["foot"][1])

# Back to front inside the rex's sorting group.
DRAW = ["thigh_l", "shin_l", "foot_l", "toes_l", "arm_upper_l", "arm_lower_l", "tail3", "tail2", "tail1",
        "neck", "spine", "hips", "papula", "hjaw", "head", "oko", "opasok", "gun", "gun_hlaven",
        "thigh_r", "shin_r", "foot_r", "toes_r", "arm_upper_r", "arm_lower_r"]
ORDER = {n: i for i, n in enumerate(DRAW)}

# Sounds the rex's own work plays (children of "gramec"): footfalls, landing, roars.
BODY_R = 2.1            # the body collider's radius

SOUNDS = {"dino_krok01": 0.8, "dino_krok02": 0.8, "dino_land": 1.0,
          "rev_rex01": 1.0, "rev_rex02": 1.0, "rev_rex03": 0.7,
          # the mouth: catching, chewing, swallowing, clapping on nothing, metal in the teeth
          "jaws_clap": 0.9, "maso01": 1.0, "maso02": 1.0, "maso03": 1.0, "hlt_rex01": 1.0,
          "metal01": 0.7, "metal02": 0.7, "metal03": 0.7, "metal_break": 0.9,
          # the people it catches
          "rev_muz01": 0.9, "rev_muz02": 0.9, "rev_muz03": 0.9, "rev_muz04": 0.9, "rev_muz05": 0.9,
          "rev_zena01": 0.9, "rev_zena02": 0.9,
          # pain and death
          "au_rex02": 1.0, "smrt_rex01": 1.0}


def r(v, n=4):
    return round(v + 0.0, n)


def v2(p):
    return [r(p[0]), r(p[1])]


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def rot(v, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return (v[0] * c - v[1] * s, v[0] * s + v[1] * c)


def far(p):
    return add(p, FAR)


# ---- the prefab --------------------------------------------------------------------

def obj(name, pos=(0, 0), comps=None, children=None, **kw):
    o = {"name": name}
    if pos != (0, 0):
        o["position"] = v2(pos)
    o.update(kw)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def comp(t, **fields):
    return {"type": t, "fields": fields} if fields else {"type": t}


def sprite(name, key, **more):
    return comp("SpriteRenderer", sprite="rex/" + name, sorting_layer="rex", order=ORDER[key], **more)


def bone(name, sprite_name, key, joint, parent_joint, children=None, comps=None, **kw):
    return obj(name, sub(joint, parent_joint), [sprite(sprite_name, key)] + (comps or []), children, **kw)


def leg(side):
    j = (lambda k: J[k]) if side == "r" else (lambda k: far(J[k]))
    toes = bone("toes_" + side, "toes_" + side, "toes_" + side, j("toes"), j("foot"))
    foot = bone("foot_" + side, "foot_" + side, "foot_" + side, j("foot"), j("shin"), [toes],
                [comp("LimbIK", target="@~/trex_anim/iks/%s_foot_ik" % side, constrain_rotation=True)])
    shin = bone("shin_" + side, "shin_" + side, "shin_" + side, j("shin"), j("thigh"), [foot])
    return bone("thigh_" + side, "thigh_" + side, "thigh_" + side, j("thigh"), J["hips"], [shin])


def arm(side):
    j = (lambda k: J[k]) if side == "r" else (lambda k: far(J[k]))
    lower = bone("arm_lower_" + side, "arm_lower_" + side, "arm_lower_" + side, j("arm_lower"), j("arm_upper"))
    return bone("arm_upper_" + side, "arm_upper_" + side, "arm_upper_" + side, j("arm_upper"), J["spine"], [lower])


# The head aims by IK at "head_ik": the neck turns part of the way (weight),
# then the head all the rest, each pointing a line of its own at the target
# (a pointing solver holds at any distance, so a target close under a low
# ceiling tips the head down instead of folding the neck). The aim raises its
# target 35 degrees above the line to the marker and leans it forward, and
# these lines leave the bones that much raised, so a marker level with the
# head leaves neck and head as drawn.
HEAD_TIP = rot((8.0, 0), 27)
NECK_TIP = rot((8.0, 0), 29)
NECK_SHARE = 0.55


# Where things sit in the head (head-local, rex units): the mouth trigger at
# full reach, the tip of the jaws, and the person held across them.
HUBA_AT = (3.15, -1.0)  # a little under the jaw: the mouth reaches down to people
TIP_AT = (3.1, -0.43)
ZRADLO_AT = (2.45, -0.5)
ZRADLO_ROT = -62        # the held person lies across the jaws, head forward and up
# Models of what the mouth can hold, one per kind, named by the prefix of the
# objects they stand for (the food's and the ammunition boxes' own art).
HELD = {"klobasa_na_zozratie": "props/klobasa_na_zozratie", "cukrova_vata_na_zozratie": "props/cukrova_vata_na_zozratie",
        "ammobox_minigun": "props/ammobox_minigun", "ammobox_lasergun": "props/ammobox_lasergun",
        "ammobox_firegun": "props/ammobox_firegun", "ammobox_rocketgun": "props/ammobox_rocketgun",
        "sud_plechovy": "world/sud_plechovy", "kusatko": "world/kusatko",
        "raketa01": "projectiles/raketa01", "raketa02": "projectiles/raketa02"}


def sparks(name, count, speed, colour):
    return obj(name, TIP_AT, [comp(
        "ParticleSystem", duration=0.4, looping=False, play_on_awake=False, start_lifetime=[0.15, 0.35],
        start_speed=speed, start_size=[0.25, 0.5], start_rotation=[0, 360], start_color=colour,
        gravity=0.5, simulation_space="world", emission_rate=0, bursts=[[0, count, count + 4]], shape="circle",
        shape_radius=0.3, color_over_lifetime=["#ffffffff", "#ffffff00"], sprite="fx/iskra01",
        sorting_layer="panko_vpredu", order=40, seed=17 + count)])


def blood(name, t, count, seed):
    # The bursts leave the head for "bordel" when they start and follow the
    # head from there, so their drops fall in the world and not with the jaw.
    return obj(name, TIP_AT, [
        comp("ParticleSystem", duration=0.5, looping=False, play_on_awake=False, start_lifetime=[0.45, 0.9],
             start_speed=[1.5, 4.0 + t], start_size=[0.3, 0.6], start_rotation=[0, 360],
             start_color="#b0141cff", gravity=1.2, simulation_space="world", emission_rate=0,
             bursts=[[0, count, count + 6]], shape="fan", shape_angle=120, shape_radius=0.35,
             color_over_lifetime=["#ffffffff", "#ffffffd0", "#ffffff00"], sprite="fx/krv_kvapka",
             sorting_layer="panko_vpredu", order=30, seed=seed),
        comp("kopiruj_polohu_skript", target="@~/trex_anim/hips/spine/neck/head/krv_bod"),
        comp("nastav_parent_podla_mena", target="bordel")])


def held_model(name, art):
    kids = []
    if name.startswith("ammobox_"):
        kids.append(obj("particles", active=False))
    return obj(name, (3.2, -0.55), [comp("SpriteRenderer", sprite=art, sorting_layer="zradlo", order=5),
                                    comp("SortingGroup", sorting_layer="zradlo", order=5)],
               kids, active=False, scale=[r(1 / SCALE), r(1 / SCALE), 1])


def head():
    hj = J["head"]
    papula = obj("papula", sub(J["hjaw"], hj), [sprite("huba", "papula")], scale=[1, 0, 1])
    oko = obj("oko", sub(J["oko"], J["hjaw"]), [sprite("oko", "oko")], active=False)
    hjaw = bone("hjaw", "hjaw", "hjaw", J["hjaw"], hj, [oko])
    huba = obj("huba", HUBA_AT, [comp("CircleCollider2D", is_trigger=True, radius=1.8), comp("dotyk_huba")],
               layer="rex")
    tip = obj("head_tip", HEAD_TIP, [comp("CCDIK", target="@~/trex_anim/head_ik", chain_length=1,
                                          iterations=1)])
    # The eaten-person display: a whole person, dressed and hidden by its own
    # assembly as the level starts; the rex then strips it of everything that
    # would make it a live one, and the mouth's animations show it.
    zradlo = {"prefab": "people/panko", "name": "panko_zradlo",
              "position": v2(ZRADLO_AT), "rotation": [0, 0, ZRADLO_ROT], "scale": [r(1 / SCALE), r(1 / SCALE), 1],
              "components": [{"type": "nastav_panka_skript", "fields": {"typ_zbran": 0}},
                             comp("Animator", controller="rex/panko_zradlo")]}
    predmet = obj("predmet_zradlo", children=[held_model(n, a) for n, a in HELD.items()], active=False)
    maska = obj("maska_zradlo", sub(J["hjaw"], hj), [comp("SpriteMask", sprite="rex/maska_zradlo")], active=False)
    effects = [sparks("iskra", 10, [2, 5], "#ffe9a0ff"), sparks("iskra_silna", 22, [3, 8], "#fff3c0ff"),
               obj("smoke_v_hube", TIP_AT)]
    krv = [obj("krv_bod", TIP_AT), blood("blood1", 0, 18, 31), blood("blood2", 1, 26, 37),
           blood("blood3", 2, 34, 41)]
    # The aim point: rockets fired at the rex home on it, gunners aim at it
    # (at the head joint, where people measured from before it existed).
    mieritko = obj("mieritko", (0, 0))
    return bone("head", "head", "head", hj, J["neck"], [papula, hjaw, huba, zradlo, predmet, maska, tip, mieritko] +
                effects + krv, [comp("Animator", controller="rex/huba"), comp("krv_huba_skript")])


WEAPON_AT = (0.4, 5.6)
BARREL = (-0.1, 0.45)
MOUTHS = {"minigun": [(2.09, 0.27), (2.09, 0), (2.09, -0.27)],
          "lasergun": [(2.55, 0.3), (2.55, 0), (2.55, -0.3)],
          "rocketgun": [(2.44, -0.02)]}


def weapon(name):
    ustia = [obj("ustie%d" % (i + 1), p) for i, p in enumerate(MOUTHS[name])]
    kids = list(ustia)
    if name == "rocketgun":
        kids.append(obj("hlaven2", children=[obj("raketa_anim", (2.2, -0.02),
                                                  [comp("SpriteRenderer", sprite="rex/weapons/raketa_anim",
                                                        sorting_layer="rex", order=ORDER["gun_hlaven"])])]))
    hlaven = obj("hlaven", BARREL, [comp("SpriteRenderer", sprite="rex/weapons/%s_hlaven" % name,
                                         sorting_layer="rex", order=ORDER["gun_hlaven"])], kids)
    return obj(name, sub(WEAPON_AT, J["hips"]), [comp("SpriteRenderer", sprite="rex/weapons/" + name,
                                                      sorting_layer="rex", order=ORDER["gun"])],
               [hlaven], active=False)


def strap(name):
    kids = []
    if name == "firegun":
        kids.append(obj("firegun_nadrze", comps=[comp("SpriteRenderer", sprite="rex/weapons/firegun",
                                                      sorting_layer="rex", order=ORDER["gun"])]))
    return obj("opasok_" + name, sub(WEAPON_AT, J["hips"]),
               [comp("SpriteRenderer", sprite="rex/weapons/opasok", sorting_layer="rex", order=ORDER["opasok"])],
               kids, active=False)


def skeleton():
    tail3 = bone("tail3", "tail3", "tail3", J["tail3"], J["tail2"])
    tail2 = bone("tail2", "tail2", "tail2", J["tail2"], J["tail1"], [tail3])
    tail1 = bone("tail1", "tail1", "tail1", J["tail1"], J["hips"], [tail2])
    neck_tip = obj("neck_tip", NECK_TIP, [comp("CCDIK", target="@~/trex_anim/head_ik", chain_length=1,
                                               iterations=1, weight=NECK_SHARE)])
    neck = bone("neck", "neck", "neck", J["neck"], J["spine"], [neck_tip, head()])
    spine = bone("spine", "spine", "spine", J["spine"], J["hips"], [neck, arm("r"), arm("l")])
    kids = [tail1, spine, leg("r"), leg("l")]
    kids += [weapon(n) for n in ("minigun", "lasergun", "rocketgun")]
    kids += [strap(n) for n in ("minigun", "lasergun", "rocketgun", "firegun")]
    return obj("hips", J["hips"], [sprite("hips", "hips")], kids)


def foot_targets():
    out = []
    for side in ("r", "l"):
        j = (lambda k: J[k]) if side == "r" else (lambda k: far(J[k]))
        toes_kids = []
        if side == "r":
            toes_kids = [obj("detektor_pata", sub((0.2, 0.5), j("toes")), layer="rex",
                             comps=[comp("CircleCollider2D", is_trigger=True, radius=0.45),
                                    comp("dotyk_pata")]),
                         obj("prachotvorca", sub((2.4, 0), j("toes")))]
        toes = obj("%s_toes_ik" % side, sub(j("toes"), j("foot")), children=toes_kids)
        out.append(obj("%s_foot_ik" % side, j("foot"), children=[toes]))
    return out


# The ragdoll: one body per bone, its origin on the bone's joint, so that it
# can follow the bone while the rex lives (nastav_transform, which also
# measures its motion) and lead it once the rex is dead (odovzdaj_transform).
# Each carries a capsule over the art on a child "tvar" and a hinge at its
# own joint to the part it hangs from, switched on at death. Triggers while
# the rex lives: what hurts the rex meets them (physics layer "trex_coll").
RAGDOLL = [  # name, bone path, joint, capsule centre, radius, length, angle, mass, parent part
    ("hips_kk", "hips", J["hips"], (0.1, 4.2), 1.2, 2.6, 0, 6, None),
    ("spine_kk", "hips/spine", J["spine"], (2.25, 4.8), 1.5, 3.2, 10, 6, "hips_kk"),
    ("neck_kk", "hips/spine/neck", J["neck"], (3.8, 6.1), 0.8, 2.0, 40, 2.5, "spine_kk"),
    ("head_kk", "hips/spine/neck/head", J["head"], (5.75, 6.95), 0.9, 3.4, 0, 2.5, "neck_kk"),
    ("hjaw_kk", "hips/spine/neck/head/hjaw", J["hjaw"], (5.8, 5.75), 0.45, 2.6, -8, 1, "head_kk"),
    ("tail1_kk", "hips/tail1", J["tail1"], (-2.4, 4.5), 0.85, 3.4, 0, 3, "hips_kk"),
    ("tail2_kk", "hips/tail1/tail2", J["tail2"], (-5.3, 4.3), 0.55, 3.0, -8, 1.5, "tail1_kk"),
    ("tail3_kk", "hips/tail1/tail2/tail3", J["tail3"], (-7.6, 3.9), 0.3, 2.4, -12, 0.7, "tail2_kk"),
    ("thigh_kk", "hips/thigh_r", J["thigh"], (0.5, 3.6), 1.0, 2.6, -60, 3, "hips_kk"),
    ("shin_kk", "hips/thigh_r/shin_r", J["shin"], (0.8, 1.5), 0.45, 1.9, 60, 1.5, "thigh_kk"),
    ("foot_kk", "hips/thigh_r/shin_r/foot_r", J["foot"], (0.8, 0.6), 0.35, 1.1, -30, 2.5, "shin_kk"),
    ("fingers_kk", "hips/thigh_r/shin_r/foot_r/toes_r", J["toes"], (1.8, 0.25), 0.25, 1.4, 0, 2, "foot_kk"),
    ("thigh2_kk", "hips/thigh_l", far(J["thigh"]), far((0.5, 3.6)), 1.0, 2.6, -60, 3, "hips_kk"),
    ("shin2_kk", "hips/thigh_l/shin_l", far(J["shin"]), far((0.8, 1.5)), 0.45, 1.9, 60, 1.5, "thigh2_kk"),
    ("foot2_kk", "hips/thigh_l/shin_l/foot_l", far(J["foot"]), far((0.8, 0.6)), 0.35, 1.1, -30, 2.5, "shin2_kk"),
    ("fingers2_kk", "hips/thigh_l/shin_l/foot_l/toes_l", far(J["toes"]), far((1.8, 0.25)), 0.25, 1.4, 0, 2,
     "foot2_kk"),
]
# Hinge limits about the standing pose, degrees (the connected part against this one).
LIMITS = {"spine_kk": (-25, 20), "neck_kk": (-40, 40), "head_kk": (-35, 35), "hjaw_kk": (-35, 5),
          "tail1_kk": (-25, 25), "tail2_kk": (-30, 30), "tail3_kk": (-35, 35), "thigh_kk": (-60, 60),
          "shin_kk": (-70, 20), "foot_kk": (-40, 40), "fingers_kk": (-30, 30)}
for _k in ("thigh", "shin", "foot", "fingers"):
    LIMITS[_k + "2_kk"] = LIMITS[_k + "_kk"]


def ragdoll():
    parts = []
    for name, bone_path, joint, c, rad, length, ang, mass, parent in RAGDOLL:
        bone_ref = "@~/trex_anim/" + bone_path
        comps = [comp("Rigidbody2D", body_type="kinematic", gravity_scale=0, mass=mass, angular_drag=0.5),
                 comp("nastav_transform", rb_mode=True, target=bone_ref),
                 {"type": "odovzdaj_transform", "enabled": False, "fields": {"target": bone_ref}}]
        if parent:
            lo, hi = LIMITS[name]
            comps.append({"type": "HingeJoint2D", "enabled": False, "fields": {
                "connected_body": {"ref": "../" + parent, "component": "Rigidbody2D"},
                "use_limits": True, "lower_angle": lo, "upper_angle": hi}})
        shape = obj("tvar", sub(c, joint), [comp("CapsuleCollider2D", is_trigger=True,
                                                 size=[r(max(length, 2 * rad)), r(2 * rad)])],
                    layer="trex_coll", rotation=[0, 0, ang])
        parts.append(obj(name, (joint[0] + ANIM_X, joint[1]), comps, [shape], layer="trex_coll"))
    return obj("trex_coll", children=parts)


def trex():
    gramec = obj("gramec", comps=[comp("PlaySound")], children=[obj(n, comps=[comp("AudioSource", clip=n, volume=vol)])
                                     for n, vol in SOUNDS.items()])
    anim = obj("trex_anim", (ANIM_X, 0), [
        comp("Animator", controller="rex/body"),
        comp("animacne_eventy_rex"),
        comp("SortingGroup", sorting_layer="rex"),
    ], [skeleton(), obj("head_ik", add(J["head"], rot((6.6, 0), 27))),
        obj("controls", children=[obj("control_hips", J["hips"])]),
        obj("iks", children=foot_targets())])
    body_w = 2 * BODY_R
    return {
        "name": "trex", "layer": "rex", "scale": [SCALE, SCALE, SCALE],
        "_about": "The rex: generated by tools/rex/gen_rex.py; edit the generator, not this file.",
        "components": [
            comp("Rigidbody2D", mass=0.52, gravity_scale=1.7, freeze_rotation=True, can_sleep=False,
                 angular_drag=0),
            # One round body under the hips: it rolls over the joints of the
            # ground and meets a platform's end as one shape.
            comp("CircleCollider2D", radius=BODY_R, offset=[0, BODY_R], friction=0.3),
            # Fallen people's bodies are ground to stand on too.
            comp("dotyk_skript", tagy=["poda"], vrstvy=["ragdoll"]),
            comp("dotyk_platforma"),
            comp("dino_controller"),
        ],
        "children": [
            gramec,
            obj("bod_o", (J["head"][0] + ANIM_X, 6.55)),
            obj("bod_otoc", (0.8, 6.55)),
            # Under the feet, reaching a little below them, so a ledge is left
            # only once the feet are past it and a landing starts just before
            # the ground is met.
            obj("detektor_pad", layer="rex", comps=[
                comp("BoxCollider2D", is_trigger=True, size=[1.8, 0.8], offset=[0, -0.2]),
                comp("dotyk_skript", tagy=["poda"], vrstvy=["ragdoll"])]),
            # Over the body from just below the feet to its top: a platform
            # inside it is one the body is passing through, not one it lands on.
            obj("detektor_platforma", layer="rex", comps=[
                comp("BoxCollider2D", is_trigger=True, size=[body_w - 0.2, body_w + 0.05],
                     offset=[0, body_w / 2 - 0.025]),
                comp("dotyk_platforma")]),
            obj("detektor_walker", layer="rex", comps=[
                comp("BoxCollider2D", is_trigger=True, size=[1.2, 1.0]),
                comp("dotyk_walker")]),
            ragdoll(),
            anim,
        ],
    }


def prach_vzor():
    # Landing dust: a burst of puffs thrown sideways and up, growing and fading.
    puffs = comp("ParticleSystem", duration=1.0, looping=False, play_on_awake=True,
                 start_lifetime=[0.55, 0.9], start_speed=[1.6, 3.6], start_size=[0.9, 1.7],
                 start_rotation=[0, 360], rotation_speed=[-60, 60], start_color="#d9c7a3e6",
                 gravity=-0.04, drag=2.2, simulation_space="world", emission_rate=0,
                 bursts=[[0, 16, 20]], shape="fan", shape_angle=150, shape_radius=0.6,
                 size_over_lifetime=[0.6, 1.0, 1.3, 1.5], color_over_lifetime=["#ffffffff", "#ffffffc0",
                                                                               "#ffffff60", "#ffffff00"],
                 sprite="fx/prach01", sorting_layer="panko_vpredu", order=5, seed=7)
    puffs2 = json.loads(json.dumps(puffs))
    puffs2["fields"].update(sprite="fx/prach02", bursts=[[0.03, 8, 10]], start_speed=[0.8, 2.2], seed=11,
                            start_color="#c9b38ccc")
    return {"name": "prach_vzor", "active": False, "components": [puffs],
            "children": [obj("prach2", comps=[puffs2])]}


def kukatko():
    return {"name": "kukatko", "_about": "The rex's aim marker: the pointer's world position, or where the "
                                         "touch stick aims; the head and the weapons look at it."}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# ---- the gaits ---------------------------------------------------------------------

def smoothstep(t):
    t = min(max(t, 0.0), 1.0)
    return t * t * (3 - 2 * t)


class Foot:
    """A foot described by the ball of the foot (where it meets the ground),
    the foot bone's turn from the bind pose and the toes' turn."""

    def __init__(self, ball, theta=0.0, toes=None):
        self.ball, self.theta = ball, theta
        self.toes = -theta if toes is None else toes   # toes flat on the ground by default

    def ankle(self):
        return sub(self.ball, rot(BALL_FROM_ANKLE, self.theta))


def gait_foot(phase, stride, duty, lift, xc, ground, toe_off, swing_theta, direction=1):
    """One foot of a gait at `phase` (0..1, stance first). The ball slides back
    (forward for `direction` -1) by `stride` over the stance, at constant speed."""
    phase %= 1.0
    if phase < duty:
        t = phase / duty
        x = xc + direction * stride * (0.5 - t)
        lift_t = smoothstep((t - 0.65) / 0.35)
        theta = toe_off * lift_t
        return Foot((x, ground), theta)
    s = (phase - duty) / (1 - duty)
    e = smoothstep(s)
    # The foot moves through the air as it would over the ground: from rest
    # where it left it to rest where it lands, a whole cycle's travel on; seen
    # from the body that is the stance's backward speed at both ends.
    cycle = stride / duty
    x = xc + direction * (cycle * e - cycle * (1 - duty) * s - stride * 0.5)
    y = ground + lift * math.sin(math.pi * s) ** 0.8
    # off the toes, toes hanging through the swing, flat again to meet the ground
    theta = toe_off * (1 - smoothstep(s / 0.3)) + swing_theta * math.sin(math.pi * s) ** 1.5 * (1 - e * 0.2)
    theta *= 1 - smoothstep((s - 0.75) / 0.25)
    toes = -theta - 22 * math.sin(math.pi * s)
    return Foot((x, y), theta, toes)


def check_reach(name, t, hips_pos, hips_rot, side, foot):
    hip = J["thigh"] if side == "r" else far(J["thigh"])
    hip_w = add(hips_pos, rot(sub(hip, J["hips"]), hips_rot))
    d = math.dist(hip_w, foot.ankle())
    if d > REACH:
        print("warning: %s at %.2f: the %s leg cannot reach (%.2f > %.2f)" % (name, t, side, d, REACH),
              file=sys.stderr)


class Clip:
    def __init__(self, name, length, loop, interp="smooth"):
        self.name, self.length, self.loop, self.interp = name, length, loop, interp
        self.curves = {}
        self.events = []

    def key(self, path, prop, t, value):
        self.curves.setdefault((path, prop), []).append([r(t), value])

    def event(self, t, fn, arg=None):
        e = {"time": r(t), "function": fn}
        if arg is not None:
            e["string"] = arg
        self.events.append(e)

    def json(self):
        curves = []
        for (path, prop), keys in self.curves.items():
            keys.sort(key=lambda k: k[0])
            curves.append({"path": path, "property": prop, "keys": keys})
        out = {"format": "rexdays-clip", "version": 1, "name": self.name, "length": self.length,
               "loop": self.loop, "interp": self.interp, "curves": curves}
        if self.events:
            out["events"] = sorted(self.events, key=lambda e: e["time"])
        return out


LIMB = {
    "hips": "hips", "tail1": "hips/tail1", "tail2": "hips/tail1/tail2", "tail3": "hips/tail1/tail2/tail3",
    "spine": "hips/spine", "arm_upper_r": "hips/spine/arm_upper_r",
    "arm_lower_r": "hips/spine/arm_upper_r/arm_lower_r", "arm_upper_l": "hips/spine/arm_upper_l",
    "arm_lower_l": "hips/spine/arm_upper_l/arm_lower_l",
    "toes_r": "hips/thigh_r/shin_r/foot_r/toes_r", "toes_l": "hips/thigh_l/shin_l/foot_l/toes_l",
}


def pose_keys(clip, t, p):
    """p: dict with hips (x, y), hips_rot, spine, tail (3 angles), arms (4 angles), feet {"r": Foot, "l": Foot}."""
    clip.key(LIMB["hips"], "position", t, v2(p["hips"]))
    clip.key(LIMB["hips"], "rotation.z", t, r(p.get("hips_rot", 0), 3))
    clip.key(LIMB["spine"], "rotation.z", t, r(p.get("spine", 0), 3))
    for i, a in enumerate(p.get("tail", (0, 0, 0))):
        clip.key(LIMB["tail%d" % (i + 1)], "rotation.z", t, r(a, 3))
    arms = p.get("arms", (0, 0, 0, 0))
    for name, a in zip(("arm_upper_r", "arm_lower_r", "arm_upper_l", "arm_lower_l"), arms):
        clip.key(LIMB[name], "rotation.z", t, r(a, 3))
    for side in ("r", "l"):
        f = p["feet"][side]
        clip.key("iks/%s_foot_ik" % side, "position", t, v2(f.ankle()))
        clip.key("iks/%s_foot_ik" % side, "rotation.z", t, r(f.theta, 3))
        clip.key(LIMB["toes_" + side], "rotation.z", t, r(f.toes, 3))
        check_reach(clip.name, t, p["hips"], p.get("hips_rot", 0), side, f)


GROUND = {"r": J["toes"][1], "l": J["toes"][1] + FAR[1]}


def cycle_clip(name, n, length, fn):
    c = Clip(name, length, True)
    for i in range(n + 1):
        ph = i / n
        pose_keys(c, ph * length, fn(ph % 1.0 if i < n else 0.0))
    return c


def walk_pose(stride, duty, direction=1):
    def fn(ph):
        fr = gait_foot(ph, stride, duty, 1.25, 1.2, GROUND["r"], -32, -30, direction)
        fl = gait_foot(ph + 0.5, stride, duty, 1.25, 1.2 + FAR[0], GROUND["l"], -32, -30, direction)
        w = 2 * math.pi * ph
        bob = math.cos(2 * w - math.pi * duty)
        lean = -3 if direction > 0 else 2
        return {
            "hips": (0.08 * math.sin(2 * w), 3.86 + 0.13 * bob),
            "hips_rot": lean + 1.4 * math.sin(2 * w + 0.4),
            "spine": 1.6 * math.sin(2 * w + 1.2) - 1,
            "tail": (2.5 * math.sin(w) - 2 * bob, 3.5 * math.sin(w - 0.7), 5 * math.sin(w - 1.4) + 2),
            "arms": (9 * math.sin(w), -8 + 10 * math.sin(w - 0.8), -9 * math.sin(w), -8 - 10 * math.sin(w - 0.8)),
            "feet": {"r": fr, "l": fl},
        }
    return fn


def run_pose(stride, duty):
    def fn(ph):
        fr = gait_foot(ph, stride, duty, 1.9, 1.0, GROUND["r"], -48, -45)
        fl = gait_foot(ph + 0.5, stride, duty, 1.9, 1.0 + FAR[0], GROUND["l"], -48, -45)
        w = 2 * math.pi * ph
        comp = math.cos(2 * w - math.pi * duty)   # 1 at mid-stance: lowest
        return {
            "hips": (0.12 * math.sin(2 * w), 3.62 - 0.26 * comp),
            "hips_rot": -8 + 2.5 * math.sin(2 * w + 0.9),
            "spine": -3 + 2.5 * math.sin(2 * w + 1.6),
            "tail": (4 + 4 * comp, 3 * math.sin(w - 0.6) + 2 * comp, 4 * math.sin(w - 1.2) + 3),
            "arms": (-25 + 6 * math.sin(w), -35 + 6 * math.sin(w - 0.8), -25 - 6 * math.sin(w),
                     -35 - 6 * math.sin(w - 0.8)),
            "feet": {"r": fr, "l": fl},
        }
    return fn


def stand_feet(rx=1.35, lx=-0.05):
    return {"r": Foot((rx, GROUND["r"])), "l": Foot((lx, GROUND["l"]))}


def idle_clip():
    c = Clip("dino_idle", 2.4, True)
    n = 12
    for i in range(n + 1):
        t = i / n
        w = 2 * math.pi * t
        pose_keys(c, t * 2.4, {
            "hips": (0, 3.94 + 0.05 * math.sin(w)), "hips_rot": -1 + 0.6 * math.sin(w + 0.5),
            "spine": 1.2 * math.sin(w + 1.0),
            "tail": (1.5 * math.sin(w), 2.5 * math.sin(w - 0.8), 4 * math.sin(w - 1.6) + 2),
            "arms": (3 * math.sin(w + 1), -6 + 4 * math.sin(w), 3 * math.sin(w + 1.3), -6 + 4 * math.sin(w + 0.3)),
            "feet": stand_feet()})
    return c


def crawl_clip():
    c = Clip("dino_crawl", 2.0, True)
    n = 8
    for i in range(n + 1):
        t = i / n
        w = 2 * math.pi * t
        pose_keys(c, t * 2.0, {
            "hips": (-0.15, 2.35 + 0.05 * math.sin(w)), "hips_rot": -10 + 0.8 * math.sin(w),
            "spine": -14 + 1.0 * math.sin(w + 0.7),
            "tail": (6, 3 * math.sin(w - 0.8) + 2, 4 * math.sin(w - 1.6) + 4),
            "arms": (-20, -30 + 4 * math.sin(w), -22, -30 + 4 * math.sin(w + 0.4)),
            "feet": {"r": Foot((1.9, GROUND["r"]), -10), "l": Foot((-0.9, GROUND["l"]), -25)}})
    return c


def jump_clip():
    c = Clip("dino_jump", 0.5, False)
    poses = [
        (0.0, {"hips": (0, 3.5), "hips_rot": -6, "spine": -3, "tail": (-4, -3, 0), "arms": (-10, -20, -10, -20),
               "feet": stand_feet(1.4, 0.0)}),
        (0.09, {"hips": (0.1, 4.05), "hips_rot": -2, "spine": 0, "tail": (-6, -6, -6), "arms": (-30, -40, -30, -40),
                "feet": {"r": Foot((0.6, GROUND["r"] - 0.05), -50), "l": Foot((-0.5, GROUND["l"] + 0.1), -55)}}),
        (0.25, {"hips": (0, 4.0), "hips_rot": 4, "spine": 3, "tail": (6, 6, 8), "arms": (-40, -55, -40, -55),
                "feet": {"r": Foot((1.3, 1.7), -40, 10), "l": Foot((0.1, 1.9), -50, 12)}}),
        (0.5, {"hips": (0, 4.0), "hips_rot": 5, "spine": 4, "tail": (8, 8, 10), "arms": (-35, -50, -35, -50),
               "feet": {"r": Foot((1.6, 1.3), -30, 10), "l": Foot((0.3, 1.5), -38, 12)}}),
    ]
    for t, p in poses:
        pose_keys(c, t, p)
    c.event(0.02, "zahraj_shoot", "rev_rex03")
    return c


def falling_clip():
    c = Clip("dino_falling", 0.7, True)
    n = 6
    for i in range(n + 1):
        t = i / n
        w = 2 * math.pi * t
        pose_keys(c, t * 0.7, {
            "hips": (0, 4.0 + 0.04 * math.sin(w)), "hips_rot": 3 + 1.2 * math.sin(w), "spine": 3,
            "tail": (9 + 2 * math.sin(w), 6 + 3 * math.sin(w - 0.8), 8 + 4 * math.sin(w - 1.6)),
            "arms": (-45 + 8 * math.sin(w), -50 + 8 * math.sin(w + 0.5), -45 - 8 * math.sin(w),
                     -50 - 8 * math.sin(w + 0.5)),
            "feet": {"r": Foot((1.5 + 0.15 * math.sin(w), 0.55 + 0.12 * math.cos(w)), -22 + 4 * math.sin(w)),
                     "l": Foot((0.1 - 0.15 * math.sin(w), 0.75 - 0.12 * math.cos(w)), -28 - 4 * math.sin(w))}})
    return c


def landing_clip():
    c = Clip("dino_landing", 0.5, False)
    poses = [
        (0.0, {"hips": (0, 4.0), "hips_rot": 3, "spine": 3, "tail": (9, 6, 8), "arms": (-45, -50, -45, -50),
               "feet": {"r": Foot((1.5, 0.45), -18), "l": Foot((0.1, 0.65), -24)}}),
        (0.06, {"hips": (0, 3.55), "hips_rot": -2, "spine": -2, "tail": (2, 2, 6), "arms": (-20, -30, -20, -30),
                "feet": stand_feet(1.5, 0.0)}),
        (0.14, {"hips": (0, 2.95), "hips_rot": -9, "spine": -8, "tail": (-6, -8, -4), "arms": (5, -5, 5, -5),
                "feet": stand_feet(1.5, 0.0)}),
        (0.3, {"hips": (0, 3.7), "hips_rot": -3, "spine": -2, "tail": (3, 4, 6), "arms": (-5, -15, -5, -15),
               "feet": stand_feet(1.45, -0.02)}),
        (0.5, {"hips": (0, 3.95), "hips_rot": -1, "spine": 0, "tail": (0, 0, 2), "arms": (0, -6, 0, -6),
               "feet": stand_feet()}),
    ]
    for t, p in poses:
        pose_keys(c, t, p)
    c.event(0.03, "zahraj_shoot", "dino_land")
    c.event(0.05, "vytvor_prach_landing")
    return c


def stop_clip():
    c = Clip("dino_stop_run", 0.6, False)
    poses = [
        (0.0, {"hips": (0, 3.6), "hips_rot": -6, "spine": -2, "tail": (4, 3, 4), "arms": (-20, -30, -20, -30),
               "feet": {"r": Foot((2.3, GROUND["r"])), "l": Foot((-0.9, GROUND["l"]), -35)}}),
        (0.15, {"hips": (-0.2, 3.4), "hips_rot": 7, "spine": 5, "tail": (-6, -5, -2), "arms": (-35, -45, -35, -45),
                "feet": {"r": Foot((2.6, GROUND["r"]), 4), "l": Foot((-0.4, GROUND["l"]), -20)}}),
        (0.35, {"hips": (-0.1, 3.75), "hips_rot": 2, "spine": 2, "tail": (2, 3, 5), "arms": (-10, -20, -10, -20),
                "feet": {"r": Foot((1.9, GROUND["r"])), "l": Foot((0.0, GROUND["l"]))}}),
        (0.6, {"hips": (0, 3.94), "hips_rot": -1, "spine": 0, "tail": (0, 0, 2), "arms": (0, -6, 0, -6),
               "feet": stand_feet()}),
    ]
    for t, p in poses:
        pose_keys(c, t, p)
    c.event(0.02, "zahraj_shoot", "dino_krok02")
    return c


def reload_clip():
    c = Clip("dino_reload", 0.7, False)
    for t, dy, sp in ((0, 0, 0), (0.2, -0.25, -6), (0.45, 0.05, 4), (0.7, 0, 0)):
        pose_keys(c, t, {"hips": (0, 3.94 + dy), "hips_rot": -1, "spine": sp, "tail": (0, -2, 2),
                         "arms": (-10, -20, -10, -20), "feet": stand_feet()})
    return c


def sputany_clip():
    c = Clip("dino_sputany", 1.6, True)
    n = 8
    for i in range(n + 1):
        t = i / n
        w = 2 * math.pi * t
        pose_keys(c, t * 1.6, {
            "hips": (0.05 * math.sin(2 * w), 3.6 + 0.06 * math.sin(2 * w)), "hips_rot": -4 + 2 * math.sin(w),
            "spine": -6 + 3 * math.sin(w + 0.5), "tail": (-4 + 3 * math.sin(w), -3, 2),
            "arms": (-60 + 5 * math.sin(2 * w), -70, -60 + 5 * math.sin(2 * w + 1), -70),
            "feet": stand_feet(1.1, 0.2)})
    return c


# Strides (rex-local units covered by one cycle), which tie each gait's playback
# to the animator's "Speed" (world units a second).
WALK_STRIDE, WALK_DUTY = 3.0, 0.62
RUN_STRIDE, RUN_DUTY = 3.5, 0.38
BACK_STRIDE, BACK_DUTY = 2.3, 0.64


def cycle_speed(stride, duty, length):
    per_cycle_world = stride / duty * SCALE
    return length / per_cycle_world


def gait_clips():
    walk = cycle_clip("dino_walk", 16, 1.0, walk_pose(WALK_STRIDE, WALK_DUTY))
    run = cycle_clip("dino_run", 16, 1.0, run_pose(RUN_STRIDE, RUN_DUTY))
    back = cycle_clip("dino_walk_dozadu", 16, 1.0, walk_pose(BACK_STRIDE, BACK_DUTY, -1))
    for c, steps in ((walk, (0.0, 0.5)), (run, (0.0, 0.5)), (back, (0.0, 0.5))):
        c.event(steps[0] + 0.01, "zahraj_shoot", "dino_krok01")
        c.event(steps[1] + 0.01, "zahraj_shoot", "dino_krok02")
    return walk, run, back


def controller():
    walk_k = cycle_speed(WALK_STRIDE, WALK_DUTY, 1.0)
    run_k = cycle_speed(RUN_STRIDE, RUN_DUTY, 1.0)
    back_k = -cycle_speed(BACK_STRIDE, BACK_DUTY, 1.0)

    def t(to, conds=None, dur=0.2, **kw):
        d = {"to": to, "duration": dur}
        if conds:
            d["conditions"] = conds
        d.update(kw)
        return d

    src = {"interruption": "source"}
    states = [
        {"name": "dino_idle", "clip": "rex/dino_idle", "transitions": [
            t("dino_run", ["Speed > 5", "!walker"], 0.2, **src),
            t("dino_walk", ["Speed > 0.1"], 0.2, **src), t("dino_walk_dozadu", ["Speed < -0.1"], 0.2, **src)]},
        {"name": "dino_walk", "clip": "rex/dino_walk", "speed": r(walk_k), "speed_parameter": "Speed",
         "transitions": [
             t("dino_stop_run", ["zastav_dina"], 0.1),
             t("dino_run", ["Speed > 5", "!walker"], 0.25, **src),
             t("dino_walk_dozadu", ["Speed < -0.1"], 0.2, **src),
             t("dino_idle", ["Speed < 0.1"], 0.25, **src)]},
        {"name": "dino_run", "clip": "rex/dino_run", "speed": r(run_k), "speed_parameter": "Speed",
         "transitions": [
             t("dino_stop_run", ["zastav_dina"], 0.1),
             t("dino_walk", ["walker"], 0.3, **src),
             t("dino_walk", ["Speed < 4"], 0.25, **src)]},
        {"name": "dino_stop_run", "clip": "rex/dino_stop_run", "transitions": [
            t("dino_idle", None, 0.2, exit_time=0.9)]},
        {"name": "dino_walk_dozadu", "clip": "rex/dino_walk_dozadu", "speed": r(back_k), "speed_parameter": "Speed",
         "transitions": [
             t("dino_walk", ["Speed > 0.1"], 0.2, **src),
             t("dino_idle", ["Speed > -0.1"], 0.25, **src)]},
        {"name": "dino_crawl", "clip": "rex/dino_crawl", "transitions": [
            t("dino_idle", ["anti_cupni_dina"], 0.15, **src)]},
        {"name": "dino_jump", "clip": "rex/dino_jump", "transitions": [
            t("dino_falling", None, 0.15, exit_time=0.9)]},
        {"name": "dino_falling", "clip": "rex/dino_falling"},
        {"name": "dino_landing", "clip": "rex/dino_landing", "transitions": [
            t("dino_run", ["Speed > 5"], 0.2, exit_time=0.45),
            t("dino_walk", ["Speed > 0.5"], 0.2, exit_time=0.5),
            t("dino_walk_dozadu", ["Speed < -0.5"], 0.2, exit_time=0.5),
            t("dino_idle", None, 0.2, exit_time=0.9)]},
        {"name": "dino_reload", "clip": "rex/dino_reload", "transitions": [
            t("dino_idle", None, 0.15, exit_time=0.95)]},
        {"name": "dino_sputany", "clip": "rex/dino_sputany"},
    ]
    return {
        "format": "rexdays-controller", "version": 1,
        "_about": "The rex's body: generated by tools/rex/gen_rex.py. Walk, run and the backward walk keep "
                  "pace with Speed (world units a second), so the feet stay planted.",
        "parameters": {"Speed": "float", "dotyk_poda": "bool", "walker": "bool",
                       "zastav_dina": "trigger", "cupni_dina": "trigger", "anti_cupni_dina": "trigger",
                       "goto_dino_falling": "trigger", "dino_land": "trigger"},
        "layers": [{"name": "body", "default": "dino_idle", "states": states, "any_state": [
            t("dino_landing", ["dino_land"], 0.08),
            t("dino_falling", ["goto_dino_falling"], 0.15),
            t("dino_crawl", ["cupni_dina", "dotyk_poda"], 0.15, interruption="destination"),
        ]}],
    }


# ---- the mouth ---------------------------------------------------------------------

def jaw_keys(c, keys, person=False):
    """keys: (time, jaw angle); the mouth's inside opens with the jaw
    (tan(angle) / tan(30 degrees), as the sprite is drawn). Every state says
    whether the held person shows, so none depends on the display's state
    when the animator started."""
    if not person:
        c.key("panko_zradlo", "active", 0, False)
    for t, a in keys:
        c.key("hjaw", "rotation.z", t, r(a, 3))
        c.key("papula", "scale.y", t, r(math.tan(math.radians(-a)) / math.tan(math.radians(30)), 4))


def mouth_clips():
    out = []
    # Shut. The closing cross-fade into it is the closing jaw: the catches
    # look for it in its first quarter second.
    c = Clip("huba_zatvorena", 0.25, False)
    jaw_keys(c, [(0, 0), (0.25, 0)])
    out.append(c)
    c = Clip("huba_otvorena", 0.6, True)
    jaw_keys(c, [(0, -27), (0.3, -31), (0.6, -27)])
    out.append(c)
    c = Clip("huba_strielanie", 0.3, False)
    jaw_keys(c, [(0, -6), (0.08, -22), (0.3, -18)])
    out.append(c)
    # Holding a person: the jaw works on the struggling body.
    c = Clip("huba_panko", 0.7, True)
    jaw_keys(c, [(0, -11), (0.2, -15), (0.35, -10), (0.5, -14), (0.7, -11)], person=True)
    c.key("panko_zradlo", "active", 0, True)
    out.append(c)
    for name, a in (("huba_predmet", -17), ("huba_predmet_mala", -10), ("huba_predmet_mala2", -6)):
        c = Clip(name, 1.0, True)
        jaw_keys(c, [(0, a), (0.5, a - 1.5), (1.0, a)])
        out.append(c)
    # Swallowing a person: a crunch, a wide gulp, and the jaw shuts on nothing.
    c = Clip("huba_zozratie_panka", 0.65, False)
    jaw_keys(c, [(0, -12), (0.07, -4), (0.12, -2), (0.24, -30), (0.36, -33), (0.46, -8), (0.52, 0), (0.65, 0)],
             person=True)
    c.key("panko_zradlo", "active", 0, True)
    c.key("panko_zradlo", "active", 0.47, False)
    c.event(0.07, "zahraj_maso")
    c.event(0.08, "zapni_blood2")
    c.event(0.33, "zahraj_hlt_rex01")
    c.event(0.34, "zapni_blood3")
    out.append(c)
    # Swallowing a thing: two chomps, a gulp, the model gone.
    c = Clip("huba_zozratie_predmetu", 0.9, False)
    jaw_keys(c, [(0, -16), (0.12, -3), (0.25, -20), (0.38, -2), (0.55, -28), (0.7, 0), (0.9, 0)])
    c.event(0.12, "akcia01")
    c.event(0.55, "akcia02")
    c.event(0.6, "deaktivuj_predmet_zradlo")
    out.append(c)
    return out


def huba_controller():
    def t(to, conds=None, dur=0.1, **kw):
        d = {"to": to, "duration": dur}
        if conds:
            d["conditions"] = conds
        d.update(kw)
        return d
    states = [
        {"name": "huba_zatvorena", "clip": "rex/huba_zatvorena", "transitions": [
            t("huba_otvorena", ["otvor_hubu"], 0.1, interruption="source")]},
        {"name": "huba_otvorena", "clip": "rex/huba_otvorena", "transitions": [
            t("huba_zatvorena", ["!otvor_hubu"], 0.08)]},
        {"name": "huba_strielanie", "clip": "rex/huba_strielanie", "transitions": [
            t("huba_zatvorena", None, 0.1, exit_time=1)]},
        {"name": "huba_panko", "clip": "rex/huba_panko", "transitions": [
            t("huba_zozratie_panka", ["goto_huba_zozratie_panka"], 0.05)]},
        {"name": "huba_zozratie_panka", "clip": "rex/huba_zozratie_panka", "transitions": [
            t("huba_zatvorena", None, 0.05, exit_time=0.98)]},
        {"name": "huba_zozratie_predmetu", "clip": "rex/huba_zozratie_predmetu", "transitions": [
            t("huba_zatvorena", None, 0.05, exit_time=0.98)]},
    ]
    for n in ("huba_predmet", "huba_predmet_mala", "huba_predmet_mala2"):
        states.append({"name": n, "clip": "rex/" + n, "transitions": [
            t("huba_zozratie_predmetu", ["goto_huba_zozratie_predmetu"], 0.05),
            t("huba_zatvorena", ["goto_huba_zatvorena"], 0.08)]})
    any_state = [t("huba_panko", ["goto_huba_panko"], 0), t("huba_predmet", ["goto_huba_predmet"], 0.06),
                 t("huba_predmet_mala", ["goto_huba_predmet_mala"], 0.06),
                 t("huba_predmet_mala2", ["goto_huba_predmet_mala2"], 0.06)]
    params = {"otvor_hubu": "bool"}
    for p in ("goto_huba_panko", "goto_huba_predmet", "goto_huba_predmet_mala", "goto_huba_predmet_mala2",
              "goto_huba_zozratie_panka", "goto_huba_zozratie_predmetu", "goto_huba_zatvorena"):
        params[p] = "trigger"
    return {
        "format": "rexdays-controller", "version": 1,
        "_about": "The rex's mouth (on the head): generated by tools/rex/gen_rex.py. Open while the button is "
                  "held; the closing cross-fade into huba_zatvorena is where catches happen; holding, "
                  "swallowing and spitting by the code's triggers.",
        "parameters": params,
        "layers": [{"name": "huba", "default": "huba_zatvorena", "states": states, "any_state": any_state}],
    }


# The person held in the mouth (the display "panko_zradlo", a person rig):
# still until it is caught alive, then kicking and flailing; swallowed, it
# slides back into the throat and comes out of it only as the next catch.
PERSON = {"hip": "bones/hip_bone", "torso": "bones/hip_bone/torso_bone",
          "head": "bones/hip_bone/torso_bone/head_bone", "arm": "bones/hip_bone/torso_bone/arm_bone",
          "lowerarm": "bones/hip_bone/torso_bone/arm_bone/lowerarm_bone",
          "arm2": "bones/hip_bone/torso_bone/arm2_bone",
          "lowerarm2": "bones/hip_bone/torso_bone/arm2_bone/lowerarm2_bone",
          "leg": "bones/hip_bone/leg_bone", "lowerleg": "bones/hip_bone/leg_bone/lowerleg_bone",
          "leg2": "bones/hip_bone/leg2_bone", "lowerleg2": "bones/hip_bone/leg2_bone/lowerleg2_bone"}
REST = {"hip": 90, "torso": 0, "head": 0, "arm": -180, "lowerarm": 0, "arm2": -180, "lowerarm2": 0,
        "leg": -180, "lowerleg": 0, "leg2": -180, "lowerleg2": 0}


def person_clips():
    still = Clip("panko_zradlo_stoj", 1.0, True)
    for k, a in REST.items():
        still.key(PERSON[k], "rotation.z", 0, a)
    struggle = Clip("panko_v_hube", 0.8, True)
    n = 8
    for i in range(n + 1):
        ph = i / n
        w = 2 * math.pi * ph
        pose = {"hip": 90 + 4 * math.sin(w), "torso": 8 * math.sin(w + 0.6), "head": 14 * math.sin(2 * w + 1),
                "arm": -180 + 70 * math.sin(2 * w), "lowerarm": -35 + 30 * math.sin(2 * w + 1.2),
                "arm2": -180 - 65 * math.sin(2 * w + 0.9), "lowerarm2": -35 - 30 * math.sin(2 * w + 2),
                "leg": -180 + 32 * math.sin(2 * w + 0.4), "lowerleg": 40 + 35 * math.sin(2 * w + 1.6),
                "leg2": -180 - 32 * math.sin(2 * w + 0.4), "lowerleg2": 40 - 35 * math.sin(2 * w + 1.6)}
        for k, a in pose.items():
            struggle.key(PERSON[k], "rotation.z", ph * 0.8, r(a, 3))
    gulp = Clip("panko_v_hube2", 0.4, False)
    for t, dx, dy, sc, bend in ((0, 0, 0, 1, 0), (0.18, -0.5, 0.15, 0.85, 20), (0.4, -1.6, 0.4, 0.35, 50)):
        gulp.key("", "position", t, v2(add(ZRADLO_AT, (dx, dy))))
        gulp.key("", "scale", t, [r(sc / SCALE), r(sc / SCALE), 1])
        for k in ("arm", "arm2"):
            gulp.key(PERSON[k], "rotation.z", t, r(REST[k] + bend * 2, 3))
        gulp.key(PERSON["leg"], "rotation.z", t, r(REST["leg"] - bend, 3))
        gulp.key(PERSON["leg2"], "rotation.z", t, r(REST["leg2"] + bend, 3))
    ctrl = {
        "format": "rexdays-controller", "version": 1,
        "_about": "The person held in the rex's mouth: generated by tools/rex/gen_rex.py.",
        "parameters": {"goto_panko_v_hube": "trigger", "goto_panko_v_hube2": "trigger"},
        "layers": [{"name": "panko", "default": "panko_zradlo_stoj", "states": [
            {"name": "panko_zradlo_stoj", "clip": "rex/panko_zradlo_stoj", "transitions": [
                {"to": "panko_v_hube", "conditions": ["goto_panko_v_hube"], "duration": 0.1}]},
            {"name": "panko_v_hube", "clip": "rex/panko_v_hube", "transitions": [
                {"to": "panko_v_hube2", "conditions": ["goto_panko_v_hube2"], "duration": 0.05}]},
            {"name": "panko_v_hube2", "clip": "rex/panko_v_hube2", "transitions": [
                {"to": "panko_zradlo_stoj", "exit_time": 1, "duration": 0}]}],
            "any_state": [{"to": "panko_v_hube2", "conditions": ["goto_panko_v_hube2"], "duration": 0.05}]}],
    }
    return ctrl, [still, struggle, gulp]


def main():
    write(os.path.join(PREFABS, "rex", "trex.json"), {"format": "rexdays-prefab", "version": 1, "root": trex()})
    write(os.path.join(PREFABS, "rex", "prach_vzor.json"),
          {"format": "rexdays-prefab", "version": 1, "root": prach_vzor()})
    write(os.path.join(PREFABS, "rex", "kukatko.json"), {"format": "rexdays-prefab", "version": 1, "root": kukatko()})
    clips = [idle_clip(), crawl_clip(), jump_clip(), falling_clip(), landing_clip(), stop_clip(), reload_clip(),
             sputany_clip(), *gait_clips()]
    for c in clips:
        write(os.path.join(ANIMS, c.name + ".json"), c.json())
    write(os.path.join(ANIMS, "body.controller.json"), controller())
    write(os.path.join(ANIMS, "huba.controller.json"), huba_controller())
    pc, pclips = person_clips()
    write(os.path.join(ANIMS, "panko_zradlo.controller.json"), pc)
    more = mouth_clips() + pclips
    for c in more:
        write(os.path.join(ANIMS, c.name + ".json"), c.json())
    print("wrote the rex prefab, %d clips and 3 controllers" % (len(clips) + len(more)))


if __name__ == "__main__":
    main()
