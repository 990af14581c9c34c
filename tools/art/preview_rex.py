#!/usr/bin/env python3
"""Builds the rex from its pieces in a few poses and writes a PNG."""
import sys
import sdlrender as R
import assemble as A
from gen_rex import JOINTS, FAR

J = JOINTS


def rotp(p, c, deg):
    import math
    a = math.radians(deg)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * math.cos(a) - y * math.sin(a), c[1] + x * math.sin(a) + y * math.cos(a))


def pose(jaw=0.0, weapon=None, dead=False, legrot=(0, 0, 0, 0), farrot=(0, 0, 0, 0), head=0.0):
    """A simple forward-kinematics pose. Angles in degrees (screen, clockwise)."""
    pl = []
    far = lambda k: (J[k][0] + FAR[0], J[k][1] + FAR[1])

    def chain(keys, rots, base, sfx):
        out, acc = [], 0
        pos = base(keys[0])
        anchor = pos
        prev_j = J[keys[0]]
        placed = []
        for k, r in zip(keys, rots):
            if placed:
                # child joint follows the parent's rotation
                pk, ppos, pacc = placed[-1]
                off = (J[k][0] - J[pk][0], J[k][1] - J[pk][1])
                pos = rotp((ppos[0] + off[0], ppos[1] + off[1]), ppos, pacc)
            acc += r
            placed.append((k, pos, acc))
            out.append(("rex/%s%s" % (k, sfx), pos, acc))
        return out
    legs = ["thigh", "shin", "foot", "toes"]
    pl += chain(legs, farrot, far, "_l")
    pl += [("rex/arm_upper_l", far("arm_upper"), 0), ("rex/arm_lower_l", far("arm_lower"), 0)]
    pl += [("rex/tail3", J["tail3"], 0), ("rex/tail2", J["tail2"], 0), ("rex/tail1", J["tail1"], 0)]
    hpos = rotp(J["head"], J["neck"], 0)
    pl += [("rex/neck", J["neck"], 0), ("rex/spine", J["spine"], 0), ("rex/hips", J["hips"], 0)]
    hinge = rotp(J["hjaw"], J["head"], head)
    if jaw:
        pl.append(("rex/huba", hinge, head))
    pl.append(("rex/hjaw", hinge, head + jaw))
    pl.append(("rex/head", J["head"], head))
    if dead:
        pl.append(("rex/oko", rotp(J["oko"], J["head"], head), head))
    if weapon:
        pl.append(("rex/weapons/opasok", (40, -560), 0))
        pl.append(("rex/weapons/" + weapon, (40, -560), 0))
        if weapon != "firegun":
            pl.append(("rex/weapons/%s_hlaven" % weapon, (30, -605), -8))
        if weapon == "rocketgun":
            pl.append(("rex/weapons/raketa_anim", rotp((250, -607), (30, -605), -8), -8))
    pl += chain(legs, legrot, lambda k: J[k], "_r")
    pl += [("rex/arm_upper_r", J["arm_upper"], 0), ("rex/arm_lower_r", J["arm_lower"], 0)]
    return pl


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/rex.png"
    ppu = float(sys.argv[2]) if len(sys.argv) > 2 else 60
    box = (-950, -820, 800, 30)
    poses = [pose(), pose(jaw=32, weapon="minigun", legrot=(-25, 20, 10, -5), farrot=(25, -10, -10, 0)),
             pose(weapon="rocketgun", head=-12, jaw=18), pose(weapon="lasergun"), pose(weapon="firegun", jaw=25, dead=True)]
    W = int((box[2] - box[0]) * ppu / 100)
    H = int((box[3] - box[1]) * ppu / 100)
    can = R.new_canvas(W * 2 + 30, H * 3 + 40, 0xa9cfe8)
    for i, p in enumerate(poses):
        s = A.render(p, box, ppu)
        R.blit(s, can, 10 + (i % 2) * (W + 10), 10 + (i // 2) * (H + 10))
    R.save_png(can, out)
    print("wrote", out)
