#!/usr/bin/env python3
"""Dresses people from the look tables and draws them in a walking pose."""
import math
import os
import sys
import sdlrender as R
import assemble as A
from svglib import ROOT
from gen_people import JOINTS as J

ORD = dict(hip=0, torso=-10, head=10, vlasy=12, arm=50, lowerarm=60, hand=70, arm2=-80, lowerarm2=-90, hand2=-100,
           leg=-40, lowerleg=-30, foot=-45, leg2=-70, lowerleg2=-60, foot2=-75)
PREFIX = dict(torso="ko", arm="ko", lowerarm="ko", hand="ko", hip="ga", leg="ga", lowerleg="ga", foot="to", head="ci")


def rotp(p, c, deg):
    a = math.radians(deg)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * math.cos(a) - y * math.sin(a), c[1] + x * math.sin(a) + y * math.cos(a))


def person(look, ox=0, pose=(0, 0, 0, 0, 0, 0, 0, 0), gun=0):
    typ, cap, hair, shirt, tr, sh = look
    nn = "%02d" % typ
    a1, a2, la1, la2, l1, l2, ll1, ll2 = pose
    items = []

    def add(part, slot, pos, rot):
        items.append((ORD[slot], "people/%s%s" % (part, nn), pos, rot))
        var = dict(torso=shirt, arm=shirt, lowerarm=shirt, hand=shirt, hip=tr, leg=tr, lowerleg=tr, foot=sh, head=cap)[part]
        name = "people/%s%s%02d" % (PREFIX[part], part, var)
        if var and os.path.exists(os.path.join(ROOT, name + ".svg")):
            items.append((ORD[slot] + 44, name, pos, rot))

    def P(k):
        return (J[k][0] + ox, J[k][1])
    add("hip", "hip", P("hip"), 0)
    add("torso", "torso", P("torso"), 0)
    add("head", "head", P("head"), 0)
    if hair:
        items.append((12, "people/vlasy%02d" % hair, P("head"), 0))
    for sfx, a, la in (("", a1, la1), ("2", a2, la2)):
        sh_ = P("arm")
        el = rotp(P("lowerarm"), sh_, a)
        wr = rotp(rotp(P("hand"), sh_, a), el, la)
        add("arm", "arm" + sfx, sh_, a)
        add("lowerarm", "lowerarm" + sfx, el, a + la)
        add("hand", "hand" + sfx, wr, a + la)
        if gun and sfx == "":
            items.append((47, "people/puska%02d" % gun, (wr[0] + 2, wr[1] + 5), a + la + 90))
    for sfx, l, ll in (("", l1, ll1), ("2", l2, ll2)):
        hp = P("leg")
        kn = rotp(P("lowerleg"), hp, l)
        an = rotp(rotp(P("foot"), hp, l), kn, ll)
        add("leg", "leg" + sfx, hp, l)
        add("lowerleg", "lowerleg" + sfx, kn, l + ll)
        add("foot", "foot" + sfx, an, 0)
    items.sort(key=lambda t: t[0])
    return [(n, p, r) for _, n, p, r in items]


CLOVEK = [(1,0,1,1,1,1),(2,0,2,2,3,3),(5,0,8,11,11,5),(3,0,4,3,26,3),(4,0,6,9,9,4),(6,0,9,12,13,6),(4,0,16,10,10,5),
          (1,0,18,21,22,1),(2,0,1,22,29,5),(7,0,11,13,31,6),(3,0,7,15,29,1),(1,0,3,16,11,5),(6,0,12,32,12,6),
          (2,0,6,27,27,4),(3,0,0,29,23,3),(1,0,0,30,30,5),(5,0,10,31,33,6),(7,0,15,22,11,6)]
POLICE = [(1,0,1,6,6,3),(2,0,3,8,8,1),(3,0,0,23,23,3),(5,0,10,6,3,3),(4,0,16,26,26,1),(2,0,17,23,26,3),(6,0,14,23,8,1),
          (1,0,0,28,28,4),(1,2,1,6,6,3),(2,11,3,8,8,1),(5,11,10,6,3,3),(4,11,16,26,26,1)]
ROBOS = [(8,7,0,10,5,1),(8,7,0,34,25,1),(8,0,0,34,29,1),(8,7,0,25,25,1),(8,8,0,0,28,1),(8,8,0,30,5,1)]

if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/people.png"
    which = sys.argv[2] if len(sys.argv) > 2 else "clovek"
    ppu = float(sys.argv[3]) if len(sys.argv) > 3 else 150
    looks = dict(clovek=CLOVEK, police=POLICE, robos=ROBOS)[which]
    walk = (-25, 25, -30, -10, -20, 20, 10, 30)
    cols = 9
    step = 70
    rows = [looks[i:i + cols] for i in range(0, len(looks), cols)]
    box_h = (-215, 10)
    W = int(cols * step * ppu / 100) + 20
    Hr = int((box_h[1] - box_h[0]) * ppu / 100)
    can = R.new_canvas(W, Hr * len(rows) + 20, 0xbfdcef)
    for r, row in enumerate(rows):
        pl = []
        for i, lk in enumerate(row):
            g = 0
            if which == "police":
                g = [1, 2, 3, 5, 4, 6, 7, 8][i % 8]
            pl += person(lk, ox=i * step + 35, pose=walk if i % 2 else (0, 0, -10, -10, 0, 0, 0, 0), gun=g)
        s = A.render(pl, (0, box_h[0], cols * step, box_h[1]), ppu)
        R.blit(s, can, 10, 10 + r * Hr)
    R.save_png(can, out)
    print("wrote", out)
