#!/usr/bin/env python3
"""Writes the person's animator controller and clips (assets/anims/people/).

  python3 tools/people/gen_panko_anims.py      (standard library only)

The clips drive the person rig of gen_panko.py: local z rotations of the bones
under "bones" and the position of "bones/hip_bone" (the root sits at the
standing hip joint, soles 0.88 below it). Poses are written as angles a
person would be described by (the thigh forward, the knee bent, the torso
leaning back) and turned into the bones' local angles here; the gaits place
each ankle along a stride and solve the leg as a two-bone reach, so the feet
stay planted, and their playback speed follows "Speed_abs" by the distance a
cycle covers.

States and their use by the behaviour: panko_idle, panko_walk, panko_run
(by Speed_abs); panko_stumble_back (trigger goto_panko_stumble_back; its end
event koniec_podknutia), then panko_crawling and panko_crawling_loop on all
fours; panko_plazenie / panko_plazenie_loop (on the belly, played by zones);
panko_falling, panko_landing (triggers); panko_rise_brucho / panko_rise_chrbat
(getting up from the belly or the back); panko_samba, panko_samba2 (dancing),
panko_pstros, panko_pstros2 (hiding the head) as first animations or played
by zones.
"""
import json
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "anims", "people")

HIP = "bones/hip_bone"
TORSO = HIP + "/torso_bone"
PATHS = {
    "hip": HIP, "torso": TORSO, "head": TORSO + "/head_bone",
    "arm": TORSO + "/arm_bone", "lowerarm": TORSO + "/arm_bone/lowerarm_bone",
    "hand": TORSO + "/arm_bone/lowerarm_bone/hand_bone",
    "arm2": TORSO + "/arm2_bone", "lowerarm2": TORSO + "/arm2_bone/lowerarm2_bone",
    "hand2": TORSO + "/arm2_bone/lowerarm2_bone/hand2_bone",
    "leg": HIP + "/leg_bone", "lowerleg": HIP + "/leg_bone/lowerleg_bone",
    "foot": HIP + "/leg_bone/lowerleg_bone/foot_bone",
    "leg2": HIP + "/leg2_bone", "lowerleg2": HIP + "/leg2_bone/lowerleg2_bone",
    "foot2": HIP + "/leg2_bone/lowerleg2_bone/foot2_bone",
}
# Rest local angles of the bones (as the rig is built).
REST = {"hip": 90, "torso": 0, "head": 0, "arm": -180, "lowerarm": 0, "hand": 0, "arm2": -180, "lowerarm2": 0,
        "hand2": 0, "leg": -180, "lowerleg": 0, "foot": 0, "leg2": -180, "lowerleg2": 0, "foot2": 0}

THIGH, SHIN = 0.39, 0.37        # hip joint -> knee -> ankle
ANKLE_Y = -0.78                 # a flat foot's ankle below the root
HIP_JOINT = -0.02               # the legs hang from just below the hip bone's origin


def r(v, n=3):
    return round(v + 0.0, n)


class Clip:
    def __init__(self, name, length, loop):
        self.name, self.length, self.loop = name, length, loop
        self.curves = {}
        self.events = []

    def rot(self, part, t, value):
        keys = self.curves.setdefault((PATHS[part], "rotation.z"), [])
        ref = keys[-1][1] if keys else REST[part]
        # Written as the nearest turn to the key before, so the bone turns the short way.
        value = value + 360 * round((ref - value) / 360)
        keys.append([r(t), r(value, 2)])

    def pos(self, t, xy, path=HIP):
        self.curves.setdefault((path, "position"), []).append([r(t), [r(xy[0]), r(xy[1])]])

    def event(self, t, fn, arg=None):
        e = {"time": r(t), "function": fn}
        if arg is not None:
            e["string"] = arg
        self.events.append(e)

    def json(self):
        curves = [{"path": p, "property": prop, "keys": keys} for (p, prop), keys in self.curves.items()]
        out = {"format": "rexdays-clip", "version": 1, "name": self.name, "length": self.length,
               "loop": self.loop, "interp": "smooth", "curves": curves}
        if self.events:
            out["events"] = sorted(self.events, key=lambda e: e["time"])
        return out


def solve_leg(hip_xy, hip_world, ankle):
    """Thigh and shin world angles reaching the ankle, the knee forward."""
    a = math.radians(hip_world)
    # The leg bone hangs from (-0.02, 0) in the hip bone's frame.
    jx = hip_xy[0] + HIP_JOINT * math.cos(a)
    jy = hip_xy[1] + HIP_JOINT * math.sin(a)
    dx, dy = ankle[0] - jx, ankle[1] - jy
    d = min(math.hypot(dx, dy), THIGH + SHIN - 1e-4)
    base = math.degrees(math.atan2(dy, dx))
    c = (THIGH * THIGH + d * d - SHIN * SHIN) / (2 * THIGH * d)
    bend = math.degrees(math.acos(max(-1.0, min(1.0, c))))
    thigh = base + bend
    kx = jx + THIGH * math.cos(math.radians(thigh))
    ky = jy + THIGH * math.sin(math.radians(thigh))
    shin = math.degrees(math.atan2(ankle[1] - ky, ankle[0] - kx))
    return thigh, shin


def ang_dir(a):
    return math.cos(math.radians(a)), math.sin(math.radians(a))


def far_wrist(hip, hw, torso, arm2):
    """Where the far arm's wrist is for these angles: its IK target ("iks/arm2_ik"), which the
    solver then reaches with the elbow bent the way the angles bend it."""
    c, s = ang_dir(hw)
    tx, ty = hip[0] + 0.02 * c, hip[1] + 0.02 * s           # the waist, up the pelvis
    tw = hw + torso
    c, s = ang_dir(tw)
    sx, sy = tx + 0.44 * c + 0.01 * s, ty + 0.44 * s - 0.01 * c  # the shoulder, up the torso
    aw = tw - 180 + arm2[0]
    ex, ey = sx + 0.24 * ang_dir(aw)[0], sy + 0.24 * ang_dir(aw)[1]
    lw = aw + arm2[1]
    return ex + 0.22 * ang_dir(lw)[0], ey + 0.22 * ang_dir(lw)[1]


def key_pose(c, t, p):
    """A pose: hip (x, y), hip_rot (world angle of the pelvis, 90 upright), torso and head
    (turns on their parents, + leans back), arms as (shoulder, elbow, wrist) with the shoulder
    + forward of hanging down and the elbow + bringing the hand forward, legs as
    ("ik", ankle_xy, foot_world) or ("fk", thigh, knee, foot) with the thigh + forward of hanging
    down and the knee - bent back."""
    hip = p.get("hip", (0, 0))
    hw = p.get("hip_rot", 90)
    c.pos(t, hip)
    c.rot("hip", t, hw)
    c.rot("torso", t, p.get("torso", 0))
    c.rot("head", t, p.get("head", 0))
    for side in ("", "2"):
        sh, el, wr = p.get("arm" + side, (0, 0, 0))
        c.rot("arm" + side, t, -180 + sh)
        c.rot("lowerarm" + side, t, el)
        c.rot("hand" + side, t, wr)
    c.pos(t, far_wrist(hip, hw, p.get("torso", 0), p.get("arm2", (0, 0, 0))), "iks/arm2_ik")
    for side in ("", "2"):
        leg = p.get("leg" + side, ("fk", 0, 0, 0))
        if leg[0] == "ik":
            _, ankle, foot_world = leg
            thigh_w, shin_w = solve_leg(hip, hw, ankle)
            c.rot("leg" + side, t, thigh_w - hw)
            c.rot("lowerleg" + side, t, shin_w - thigh_w)
            c.rot("foot" + side, t, foot_world - shin_w)
        else:
            _, th, kn, ft = leg
            c.rot("leg" + side, t, -180 + th)
            c.rot("lowerleg" + side, t, kn)
            c.rot("foot" + side, t, ft)


def smooth(u):
    return u * u * (3 - 2 * u)


def gait_ankle(ph, stride, duty, lift, x0=0.0):
    """Ankle of one foot at cycle phase ph: on the ground from +stride/2 back to -stride/2
    (the body passing over it), then swung forward through the air."""
    ph %= 1.0
    if ph < duty:
        u = ph / duty
        return (x0 + stride / 2 - stride * u, ANKLE_Y), -90.0
    u = (ph - duty) / (1 - duty)
    x = x0 - stride / 2 + stride * smooth(u)
    y = ANKLE_Y + lift * math.sin(math.pi * u) ** 0.8
    # The toes push off at the start of the swing and reach for the ground at its end.
    foot = -90 - 35 * math.sin(math.pi * min(1.0, u * 2)) * (1 - u) + 10 * smooth(u) * (u > 0.6)
    return (x, y), foot


def cycle(name, n, length, fn):
    c = Clip(name, length, True)
    for i in range(n + 1):
        ph = (i / n) % 1.0 if i < n else 0.0
        key_pose(c, length * i / n, fn(ph))
    return c


# The ground one cycle of crawling on all fours and of dragging along on the belly covers.
CRAWL_CYCLE = 0.6
BELLY_CYCLE = 0.35

# Walk and run strides: (stride, duty). One cycle covers stride / duty world units.
WALK = (0.5, 0.62)
RUN = (0.72, 0.38)


def walk_pose(ph):
    s, d = WALK
    w = 2 * math.pi * ph
    a1, f1 = gait_ankle(ph, s, d, 0.09)
    a2, f2 = gait_ankle(ph + 0.5, s, d, 0.09)
    return {"hip": (0, -0.05 + 0.015 * math.cos(2 * w)), "hip_rot": 88 + 1.5 * math.sin(2 * w),
            "torso": 1 * math.sin(2 * w + 0.5), "head": 2 * math.sin(2 * w + 1),
            "arm": (-18 * math.cos(w), 12 - 8 * math.cos(w), 5), "arm2": (18 * math.cos(w), 12 + 8 * math.cos(w), 5),
            "leg": ("ik", a1, f1), "leg2": ("ik", a2, f2)}


def run_pose(ph):
    # A panicked run: leaning forward, arms thrown up and flailing over the head.
    s, d = RUN
    w = 2 * math.pi * ph
    a1, f1 = gait_ankle(ph, s, d, 0.26)
    a2, f2 = gait_ankle(ph + 0.5, s, d, 0.26)
    low = math.cos(2 * w - math.pi * d)  # 1 at mid-stance
    return {"hip": (0.02, -0.1 - 0.035 * low), "hip_rot": 80 + 2 * math.sin(2 * w),
            "torso": -4 + 2 * math.sin(2 * w + 0.8), "head": 14 + 4 * math.sin(2 * w + 1.2),
            "arm": (160 + 30 * math.sin(w), 35 + 25 * math.sin(w + 0.9), 20 * math.sin(w + 1.5)),
            "arm2": (165 - 30 * math.sin(w), 40 - 25 * math.sin(w + 0.9), -20 * math.sin(w + 1.5)),
            "leg": ("ik", a1, f1), "leg2": ("ik", a2, f2)}


def idle_pose(ph):
    w = 2 * math.pi * ph
    return {"hip": (0, -0.01 + 0.008 * math.sin(w)), "hip_rot": 90 + 0.6 * math.sin(w + 0.4),
            "torso": 1.2 * math.sin(w + 1), "head": 2.5 * math.sin(w + 1.8) - 1,
            "arm": (4 + 3 * math.sin(w + 0.5), 8 + 3 * math.sin(w), 3),
            "arm2": (-3 + 3 * math.sin(w + 0.9), 10 + 3 * math.sin(w + 0.4), 3),
            "leg": ("ik", (0.05, ANKLE_Y), -90), "leg2": ("ik", (-0.06, ANKLE_Y), -90)}


def falling_pose(ph):
    w = 2 * math.pi * ph
    return {"hip": (0, 0), "hip_rot": 95 + 4 * math.sin(w), "torso": 8, "head": 15 + 5 * math.sin(w + 1),
            "arm": (150 + 40 * math.sin(w), 40 + 30 * math.sin(w + 1), 20), "arm2": (140 - 40 * math.sin(w), 50, -10),
            "leg": ("fk", 25 + 30 * math.sin(w), -50 + 30 * math.sin(w + 1.2), 15),
            "leg2": ("fk", 5 - 30 * math.sin(w), -50 - 30 * math.sin(w + 1.2), 15)}


def crawl_pose(ph):
    # On hands and knees, the head up to see where it goes.
    w = 2 * math.pi * ph
    hw = 8 + 2 * math.sin(2 * w)
    return {"hip": (-0.06, -0.4 + 0.02 * math.cos(2 * w)), "hip_rot": hw, "torso": -2, "head": 55,
            "arm": (90 - hw + 22 * math.sin(w), 10 + 8 * math.sin(w + 1), -70),
            "arm2": (90 - hw - 22 * math.sin(w), 10 - 8 * math.sin(w + 1), -70),
            "leg": ("fk", 90 - hw - 12 * math.sin(w), -95 + 8 * math.sin(w + 1), 20),
            "leg2": ("fk", 90 - hw + 12 * math.sin(w), -95 - 8 * math.sin(w + 1), 20)}


def belly_pose(ph):
    # Flat on the belly, dragging itself along on its elbows.
    w = 2 * math.pi * ph
    return {"hip": (-0.1, -0.7 + 0.01 * math.sin(2 * w)), "hip_rot": 2, "torso": 4 + 2 * math.sin(2 * w),
            "head": 45, "arm": (120 + 20 * math.sin(w), 55 + 20 * math.sin(w + 0.8), -10),
            "arm2": (120 - 20 * math.sin(w), 55 - 20 * math.sin(w + 0.8), -10),
            "leg": ("fk", -2 + 6 * math.sin(w), -15 - 15 * max(0, math.sin(w)), 60),
            "leg2": ("fk", -2 - 6 * math.sin(w), -15 - 15 * max(0, -math.sin(w)), 60)}


def samba_pose(ph, variant):
    w = 2 * math.pi * ph
    step = 0.07 * math.sin(w)
    if variant == 1:
        arms = {"arm": (170 + 20 * math.sin(2 * w), 45, 20), "arm2": (95 - 25 * math.sin(w), 70, 10)}
    else:
        arms = {"arm": (150 + 35 * math.sin(w), 60 + 20 * math.sin(2 * w), 25),
                "arm2": (150 - 35 * math.sin(w), 60 - 20 * math.sin(2 * w), 25)}
    p = {"hip": (0.06 * math.sin(w), -0.06 - 0.03 * abs(math.cos(w))), "hip_rot": 90 + 9 * math.sin(w),
         "torso": -7 * math.sin(w + 0.3), "head": 6 * math.sin(w + 0.6),
         "leg": ("ik", (0.1 + step, ANKLE_Y + 0.05 * max(0, math.sin(w))), -90),
         "leg2": ("ik", (-0.1 + step, ANKLE_Y + 0.05 * max(0, -math.sin(w))), -90)}
    p.update(arms)
    return p


def pstros_pose(ph, variant):
    w = 2 * math.pi * ph
    tremble = 1.5 * math.sin(8 * w)
    if variant == 1:
        # Bent double, head down, bottom up: hiding where it stands.
        hw = -5 + tremble
        return {"hip": (-0.08, -0.06), "hip_rot": hw, "torso": -10, "head": -25 + tremble,
                "arm": (90 - hw - 10, 10, 0), "arm2": (90 - hw + 5, 15, 0),
                "leg": ("ik", (-0.02, ANKLE_Y), -90), "leg2": ("ik", (-0.16, ANKLE_Y), -90)}
    # Kneeling, forehead on the ground, hands over the head.
    hw = 25 + tremble
    return {"hip": (-0.1, -0.45), "hip_rot": hw, "torso": -55, "head": -15,
            "arm": (160, 100, 20), "arm2": (165, 95, 20),
            "leg": ("fk", 90 - hw - 10, -120, 30), "leg2": ("fk", 90 - hw - 5, -120, 30)}


def keyed(name, length, loop, poses, events=()):
    c = Clip(name, length, loop)
    for t, p in poses:
        key_pose(c, t, p)
    for t, fn, arg in events:
        c.event(t, fn, arg)
    return c


STAND = {"hip": (0, 0), "hip_rot": 90, "leg": ("ik", (0.05, ANKLE_Y), -90), "leg2": ("ik", (-0.06, ANKLE_Y), -90),
         "arm": (4, 8, 3), "arm2": (-3, 10, 3)}


def stumble_clip():
    # Turned to face the rex, the person reels back, arms wheeling, and sits down hard.
    return keyed("panko_stumble_back", 0.8, False, [
        (0.0, dict(run_pose(0.2))),
        (0.15, {"hip": (-0.08, -0.05), "hip_rot": 100, "torso": 18, "head": 20, "arm": (140, 35, 10),
                "arm2": (120, 40, 10), "leg": ("fk", 12, -10, 0), "leg2": ("fk", -25, -25, 0)}),
        (0.35, {"hip": (-0.16, -0.18), "hip_rot": 108, "torso": 30, "head": 25, "arm": (200, 20, 20),
                "arm2": (90, 60, 10), "leg": ("fk", 40, -15, 10), "leg2": ("fk", -25, -45, 0)}),
        (0.6, {"hip": (-0.2, -0.62), "hip_rot": 118, "torso": 8, "head": -5, "arm": (-40, 10, 0),
               "arm2": (-35, 10, 0), "leg": ("fk", 68, -55, 10), "leg2": ("fk", 60, -75, 10)}),
        (0.8, {"hip": (-0.2, -0.66), "hip_rot": 115, "torso": 6, "head": -2, "arm": (-42, 8, 0),
               "arm2": (-38, 8, 0), "leg": ("fk", 70, -50, 12), "leg2": ("fk", 62, -72, 12)}),
    ], [(0.78, "koniec_podknutia", None)])


def crawl_intro_clip():
    p = crawl_pose(0.0)
    return keyed("panko_crawling", 0.4, False, [
        (0.0, {"hip": (-0.2, -0.64), "hip_rot": 110, "torso": 5, "head": 0, "arm": (-30, 10, 0),
               "arm2": (-25, 10, 0), "leg": ("fk", 60, -70, 10), "leg2": ("fk", 50, -90, 10)}),
        (0.2, {"hip": (-0.12, -0.5), "hip_rot": 55, "torso": 0, "head": 30, "arm": (40, 10, -30),
               "arm2": (30, 10, -30), "leg": ("fk", 40, -110, 20), "leg2": ("fk", 30, -100, 20)}),
        (0.4, p),
    ])


def belly_intro_clip():
    return keyed("panko_plazenie", 0.5, False, [
        (0.0, dict(STAND)),
        (0.25, {"hip": (-0.05, -0.4), "hip_rot": 40, "torso": -10, "head": 30, "arm": (90, 0, -40),
                "arm2": (80, 0, -40), "leg": ("fk", 30, -90, 20), "leg2": ("fk", 10, -80, 20)}),
        (0.5, belly_pose(0.0)),
    ])


def landing_clip():
    return keyed("panko_landing", 0.35, False, [
        (0.0, {"hip": (0, -0.04), "hip_rot": 92, "torso": 4, "head": 6, "arm": (60, 30, 10), "arm2": (50, 35, 10),
               "leg": ("ik", (0.08, ANKLE_Y), -90), "leg2": ("ik", (-0.08, ANKLE_Y), -90)}),
        (0.08, {"hip": (-0.02, -0.3), "hip_rot": 75, "torso": -10, "head": 10, "arm": (40, 40, 10),
                "arm2": (30, 45, 10), "leg": ("ik", (0.1, ANKLE_Y), -90), "leg2": ("ik", (-0.1, ANKLE_Y), -90)}),
        (0.35, dict(STAND)),
    ], [(0.01, "zahraj_shoot", "panko_landing")])


def rise_belly_clip():
    return keyed("panko_rise_brucho", 1.1, False, [
        (0.0, {"hip": (0, -0.72), "hip_rot": 0, "torso": 2, "head": 30, "arm": (90, 80, -30),
               "arm2": (90, 80, -30), "leg": ("fk", 0, 0, 60), "leg2": ("fk", 0, 0, 60)}),
        (0.35, {"hip": (-0.05, -0.5), "hip_rot": 18, "torso": 0, "head": 45, "arm": (72, 5, -70),
                "arm2": (72, 5, -70), "leg": ("fk", 60, -95, 25), "leg2": ("fk", 55, -95, 25)}),
        (0.7, {"hip": (-0.02, -0.38), "hip_rot": 72, "torso": 10, "head": 10, "arm": (20, 20, 0),
               "arm2": (15, 25, 0), "leg": ("fk", 95, -90, 0), "leg2": ("fk", 5, -95, 30)}),
        (1.1, dict(STAND)),
    ])


def rise_back_clip():
    return keyed("panko_rise_chrbat", 1.1, False, [
        (0.0, {"hip": (0, -0.72), "hip_rot": 178, "torso": 0, "head": 5, "arm": (0, 0, 0), "arm2": (0, 5, 0),
               "leg": ("fk", 0, 0, 0), "leg2": ("fk", 2, 0, 0)}),
        (0.35, {"hip": (-0.05, -0.68), "hip_rot": 125, "torso": -18, "head": -10, "arm": (60, 20, 0),
                "arm2": (50, 20, 0), "leg": ("fk", 55, -20, 0), "leg2": ("fk", 60, -35, 0)}),
        (0.7, {"hip": (-0.06, -0.42), "hip_rot": 98, "torso": -25, "head": -5, "arm": (75, 20, 0),
               "arm2": (70, 20, 0), "leg": ("ik", (0.08, ANKLE_Y), -90), "leg2": ("ik", (-0.02, ANKLE_Y), -90)}),
        (1.1, dict(STAND)),
    ])


def clips():
    out = [
        cycle("panko_idle", 8, 2.0, idle_pose),
        cycle("panko_walk", 16, 1.0, walk_pose),
        cycle("panko_run", 16, 1.0, run_pose),
        cycle("panko_falling", 8, 0.6, falling_pose),
        cycle("panko_crawling_loop", 12, 1.0, crawl_pose),
        cycle("panko_plazenie_loop", 12, 1.2, belly_pose),
        cycle("panko_samba", 12, 1.0, lambda ph: samba_pose(ph, 1)),
        cycle("panko_samba2", 12, 1.2, lambda ph: samba_pose(ph, 2)),
        cycle("panko_pstros", 16, 1.6, lambda ph: pstros_pose(ph, 1)),
        cycle("panko_pstros2", 16, 1.6, lambda ph: pstros_pose(ph, 2)),
        stumble_clip(), crawl_intro_clip(), belly_intro_clip(), landing_clip(), rise_belly_clip(), rise_back_clip(),
    ]
    return out


def pace(stride, duty, length=1.0):
    """State speed per unit of Speed_abs that keeps the planted foot still."""
    return r(length * duty / stride, 4)


def controller():
    def t(to, conds=None, dur=0.2, **kw):
        d = {"to": to, "duration": dur}
        if conds:
            d["conditions"] = conds
        d.update(kw)
        return d

    src = {"interruption": "source"}

    def state(name, transitions=(), **kw):
        s = {"name": name, "clip": "people/" + name}
        s.update(kw)
        if transitions:
            s["transitions"] = list(transitions)
        return s

    states = [
        state("panko_idle", [t("panko_run", ["Speed_abs > 2.6", "!no_walk"], 0.15, **src),
                             t("panko_walk", ["Speed_abs > 0.3", "!no_walk"], 0.2, **src)]),
        state("panko_walk", [t("panko_run", ["Speed_abs > 2.6"], 0.2, **src),
                             t("panko_idle", ["Speed_abs < 0.2"], 0.25, **src)],
              speed=pace(*WALK), speed_parameter="Speed_abs"),
        state("panko_run", [t("panko_walk", ["Speed_abs < 2.2"], 0.2, **src),
                            t("panko_idle", ["Speed_abs < 0.3"], 0.2, **src)],
              speed=pace(*RUN), speed_parameter="Speed_abs"),
        state("panko_stumble_back", [t("panko_crawling", None, 0.12, exit_time=1.0)]),
        state("panko_crawling", [t("panko_crawling_loop", None, 0.1, exit_time=0.95)]),
        state("panko_crawling_loop", [t("panko_idle", None, 0.45, exit_time=4.0)],
              speed=r(1.0 / CRAWL_CYCLE, 4), speed_parameter="Speed_abs"),
        state("panko_plazenie", [t("panko_plazenie_loop", None, 0.1, exit_time=0.95)]),
        state("panko_plazenie_loop", [t("panko_idle", None, 0.5, exit_time=3.0)],
              speed=r(1.2 / BELLY_CYCLE, 4), speed_parameter="Speed_abs"),
        state("panko_falling"),
        state("panko_landing", [t("panko_idle", None, 0.12, exit_time=0.9)]),
        state("panko_rise_brucho", [t("panko_idle", None, 0.15, exit_time=0.95)]),
        state("panko_rise_chrbat", [t("panko_idle", None, 0.15, exit_time=0.95)]),
        state("panko_samba"), state("panko_samba2"), state("panko_pstros"), state("panko_pstros2"),
    ]
    return {
        "format": "rexdays-controller", "version": 1,
        "_about": "A person's body: generated by tools/people/gen_panko_anims.py. Walk, run and the crawls keep "
                  "pace with Speed_abs (world units a second), so what is planted stays put.",
        "parameters": {"Speed": "float", "Speed_abs": "float", "no_walk": "bool",
                       "goto_panko_falling": "trigger", "goto_panko_landing": "trigger",
                       "goto_panko_stumble_back": "trigger", "goto_panko_idle": "trigger"},
        "layers": [{"name": "telo", "default": "panko_idle", "states": states, "any_state": [
            t("panko_landing", ["goto_panko_landing"], 0.06),
            t("panko_falling", ["goto_panko_falling"], 0.12),
            t("panko_stumble_back", ["goto_panko_stumble_back"], 0.08),
            t("panko_idle", ["goto_panko_idle"], 0.2),
        ]}],
    }


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    cs = clips()
    for c in cs:
        write(os.path.join(OUT, c.name + ".json"), c.json())
    write(os.path.join(OUT, "panko.controller.json"), controller())
    print("wrote %d person clips and the controller to %s" % (len(cs), os.path.relpath(OUT, ROOT)))


if __name__ == "__main__":
    main()
