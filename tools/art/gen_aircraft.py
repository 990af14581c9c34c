#!/usr/bin/env python3
"""Aircraft as cut-out rigs (helicopter, drone, bomber, rocket plane) and the
bombs they drop: falling bomb, barrel bomb, gas bottle with its leak jet.

Aircraft face -x (they fly left at a positive scale; the bombers mirror to fly
right). Model origin (0, 0) is the middle of the body; pieces are drawn in
place, world size (100 SVG units = 1 unit), y down in the model."""
import math

import svglib as S
from svglib import OUT, PAL, smooth_path, lighten
import vehlib as V
from vehlib import W, Rig, bands, wheel, window, glow, soot, rust, dent, poly_d, rounded_poly
from gen_vehicles import wreck_marks, panel, gun_barrel

HELI = dict(hub=(-10, -190), tail=(452, -176), door=(-30, -20))


def heli_body(sp, col, trim, burnt=False, door_open=False):
    c = V.BURNT if burnt else col
    dk = V.BURNT_DARK if burnt else V.BUMPER
    # skids
    for x in (-150, 80):
        sp.line([(x, 70), (x + 20, 104)], stroke=OUT, sw=10)
        sp.line([(x, 70), (x + 20, 104)], stroke=dk, sw=5)
    sp.path("M-230,100 Q-240,100 -244,90 M-236,104 L160,104", fill=None, stroke=OUT, sw=12)
    sp.path("M-236,104 L160,104", fill=None, stroke=PAL["metal_dark"] if not burnt else V.BURNT, sw=6)
    sp.path("M-244,88 Q-246,104 -226,104", fill=None, stroke=OUT, sw=6)
    # tail boom and fin
    boom = rounded_poly([(80, -70), (430, -120), (440, -90), (90, 10)], [20, 10, 10, 20])
    V.shaded(sp, boom if not burnt else boom, c, -120, 10, 0.3, 0.7)
    fin = rounded_poly([(400, -110), (440, -230), (480, -230), (470, -100), (430, -80)], [6, 12, 10, 8, 6])
    V.shaded(sp, fin, c, -230, -80, 0.2, 0.8)
    sp.path(rounded_poly([(340, -112), (420, -124), (426, -106), (344, -94)], 6), fill=lighten(c, -0.2), stroke=OUT, sw=3)
    sp.circle(452, -176, 10, fill=dk, stroke=OUT, sw=3)
    # cabin
    body = smooth_path([(-250, 10), (-262, -40), (-220, -100), (-120, -130), (60, -132), (140, -100), (170, -40), (150, 40),
                        (60, 70), (-150, 70), (-230, 50)], k=0.18)
    if burnt:
        sp.path(body, fill=bands(sp, -132, 70, [(0.25, V.BURNT_LIGHT), (0.75, V.BURNT), (1, V.BURNT_DARK)]), stroke=OUT, sw=W)
    else:
        V.shaded(sp, body, col, -132, 70, 0.22, 0.74)
        sp.path(smooth_path([(-200, 30), (120, 30), (140, 44), (-190, 50)], k=0.1), fill=trim, stroke=None)
    # cockpit glass and the door opening
    window(sp, [(-250, -10), (-236, -70), (-190, -108), (-120, -118), (-110, -10)], burnt=burnt, smooth=True)
    sp.path(rounded_poly([(-90, -110), (60, -110), (60, 40), (-90, 40)], 10), fill="#241e1c", stroke=OUT, sw=3.5)
    sp.rect(-70, -30, 110, 16, rx=4, fill="#3a3030", stroke=None)
    # engine housing and rotor mast
    sp.path(rounded_poly([(-100, -128), (120, -128), (100, -170), (-70, -170)], 14), fill=lighten(c, -0.12), stroke=OUT)
    for x in (60, 76, 92):
        sp.line([(x, -160), (x + 6, -136)], stroke=OUT, sw=3)
    sp.rect(-22, -190, 24, 30, rx=5, fill=dk, stroke=OUT, sw=3)
    sp.ellipse(-10, -190, 30, 10, fill=PAL["metal_dark"] if not burnt else V.BURNT, stroke=OUT, sw=3)
    sp.circle(-256, 40, 10, fill=V.HEADLIGHT if not burnt else "#3a3436", stroke=OUT, sw=3)
    sp.circle(160, 0, 8, fill="#ff5a4a" if not burnt else "#3a3436", stroke=OUT, sw=2.5)
    if burnt:
        wreck_marks(sp, [(-160, -40, 30), (60, -60, 30), (300, -80, 20)], 41)


def heli_door(sp, col, burnt=False):
    c = V.BURNT if burnt else col
    d = rounded_poly([(-96, -114), (56, -114), (56, 44), (-96, 44)], 10)
    V.shaded(sp, d, c, -114, 44, 0.22, 0.74)
    window(sp, [(-80, -96), (40, -96), (40, -26), (-80, -26)])
    sp.rect(24, 0, 22, 8, rx=4, fill=V.BUMPER, stroke=None)
    sp.line([(-96, 10), (56, 10)], stroke=lighten(c, -0.35), sw=3)


def rotor_blur(sp, cx, cy, half, frame):
    """A spinning main rotor seen from the side: a thin smear with two blades caught at
    different spots (two frames to swap, or scale the blur's x)."""
    sp.ellipse(cx, cy, half, 16, fill=sp.lin(cx - half, 0, cx + half, 0, [(0, "#2b1d14", 0), (0.1, "#2b1d14", 0.25), (0.5, "#2b1d14", 0.35),
                                                                         (0.9, "#2b1d14", 0.25), (1, "#2b1d14", 0)]), stroke=None)
    for k, (a, b) in enumerate(((0.1, 0.45), (0.62, 0.96)) if frame == 1 else ((0.02, 0.3), (0.5, 0.82))):
        x0, x1 = cx - half + 2 * half * a, cx - half + 2 * half * b
        sp.path(rounded_poly([(x0, cy - 5), (x1, cy - 7), (x1, cy + 7), (x0, cy + 5)], 5), fill="#3b404c", stroke=None,
                extra='opacity="%s"' % ("0.75" if k == 0 else "0.5"))
    sp.ellipse(cx, cy, half * 0.98, 3, fill="#ffffff", stroke=None, extra='opacity="0.35"')
    sp.rect(cx - 20, cy - 9, 40, 18, rx=6, fill=PAL["metal_dark"], stroke=OUT, sw=3)


def disc_blur(sp, cx, cy, r, blades=3, col="#3b404c"):
    """A small rotor or propeller spinning face-on: a soft disc and blurred blades."""
    sp.circle(cx, cy, r, fill=sp.rad(cx, cy, r, [(0, col, 0.15), (0.8, col, 0.3), (1, col, 0)]), stroke=None)
    for k in range(blades):
        a = 2 * math.pi * k / blades + 0.3
        sp.path("M%s,%s L%s,%s L%s,%s Z" % (S.f(cx), S.f(cy), S.f(cx + math.cos(a - 0.22) * r * 0.95), S.f(cy + math.sin(a - 0.22) * r * 0.95),
                                            S.f(cx + math.cos(a + 0.22) * r * 0.95), S.f(cy + math.sin(a + 0.22) * r * 0.95)),
                fill=col, stroke=None, extra='opacity="0.45"')
    sp.circle(cx, cy, r * 0.18, fill=PAL["metal_dark"], stroke=OUT, sw=2.5)


def helicopter():
    rh = Rig("heli", "Helicopter (heli_skript)", "aircraft/heli", "-x")
    rh.origin("karoseria", (0, 0), "body: rigid body (not simulated until it wakes)")
    for n, col, trim, what in (("01", V.PAINT["army"], V.PAINT["army_dark"], "army olive"), ("02", PAL["police"], PAL["white"], "police navy")):
        sp = rh.piece("farba" + n, "karoseria/farba" + n, "karoseria", (0, 0), "helicopter body, %s: cabin (its door opening dark), tail boom, "
                      "fin and skids" % what, "body origin", show=(n == "01"))
        heli_body(sp, col, trim)
        sp.save()
        sp = rh.piece("dvere" + n, "karoseria/farba%s/dvere" % n, "farba" + n, HELI["door"], "helicopter side door, %s; slide it +x by 1.5 "
                      "to open it when it has landed" % what, "door centre", show=(n == "01"))
        heli_door(sp, col)
        sp.save()
    for n in (1, 2):
        sp = rh.piece("vrtula%02d" % n, "karoseria/vrtula", "karoseria", HELI["hub"], "main rotor spinning, blur frame %d (swap the two "
                      "frames, or scale the blur's x between 1 and -1); pivot at the hub" % n, "rotor hub", show=(n == 1))
        rotor_blur(sp, HELI["hub"][0], HELI["hub"][1], 380, n)
        sp.save()
    sp = rh.piece("vrtulka", "karoseria/vrtulka", "karoseria", HELI["tail"], "tail rotor spinning (turn it fast); pivot at its hub", "tail hub")
    disc_blur(sp, HELI["tail"][0], HELI["tail"][1], 54, blades=2)
    sp.save()
    sp = rh.piece("vrak", "karoseria/vrak", "karoseria", (0, 0), "burnt helicopter wreck: the tail broken, the rotor stumps bent", "body origin",
                  show=False)
    sp.group("rotate(-6 0 100)")
    heli_body(sp, V.BURNT, V.BURNT, burnt=True)
    sp.line([(-10, -190), (-200, -230)], stroke=OUT, sw=12)
    sp.line([(-10, -190), (-200, -230)], stroke=V.BURNT_LIGHT, sw=6)
    sp.line([(-10, -190), (140, -170)], stroke=OUT, sw=12)
    sp.line([(-10, -190), (140, -170)], stroke=V.BURNT_LIGHT, sw=6)
    sp.end()
    sp.save()
    rh.point("rotor mast", (-10, -150), "the mast rises from the engine housing to the hub at (-0.1, 1.9)")
    rh.point("pasazieri", (-20, 40), "the three soldiers stand in the cabin and walk out of the door (floor at y -0.44)")
    rh.point("karo_strecha", (-10, -132), "cabin roof")

    # --- drone
    rd = Rig("dron", "Drone (dron_skript)", "aircraft/dron", "either way (symmetric); a turret hangs under it upside down")
    rd.origin("karoseria", (0, 0), "body")
    sp = rd.piece("farba01", "karoseria/farba01", "karoseria", (0, 0), "quadcopter drone body with two arms and rotor housings", "body origin")
    for sx in (-1, 1):
        sp.path(rounded_poly([(sx * 40, -20), (sx * 130, -34), (sx * 130, -20), (sx * 40, -4)], 5), fill=V.BUMPER, stroke=OUT, sw=3)
        sp.path(rounded_poly([(sx * 104, -46), (sx * 156, -46), (sx * 152, -26), (sx * 108, -26)], 6), fill="#6a7c90", stroke=OUT, sw=3)
        sp.line([(sx * 120, 0), (sx * 110, 26)], stroke=OUT, sw=4)
    d = smooth_path([(-70, -10), (-50, -40), (50, -40), (70, -10), (50, 24), (-50, 24)], k=0.16)
    V.shaded(sp, d, "#e4e7ea", -40, 24, 0.3, 0.72)
    sp.circle(0, -4, 16, fill="#2b3848", stroke=OUT, sw=3)
    sp.circle(0, -4, 7, fill="#ff5a4a", stroke=None)
    glow(sp, 0, -4, 22, "#ff5a4a", 0.5)
    sp.rect(-20, 22, 40, 12, rx=4, fill=V.BUMPER, stroke=OUT, sw=3)
    sp.save()
    sp = rd.piece("vrtula", "karoseria/vrtula1, vrtula2", "karoseria", (-130, -56), "drone rotor spinning (seen edge-on); pivot at its hub",
                  "rotor hub", also=[("karoseria/vrtula2", (130, -56))])
    sp.ellipse(-130, -56, 70, 9, fill=sp.lin(-200, 0, -60, 0, [(0, OUT, 0), (0.2, OUT, 0.35), (0.8, OUT, 0.35), (1, OUT, 0)]), stroke=None)
    sp.rect(-190, -59, 50, 6, rx=3, fill=OUT, stroke=None, extra='opacity="0.55"')
    sp.rect(-130, -62, 12, 12, rx=3, fill=PAL["metal_dark"], stroke=OUT, sw=2)
    sp.save()
    sp = rd.piece("vrak", "karoseria/vrak", "karoseria", (0, 0), "broken drone: burnt body, one arm snapped", "body origin", show=False)
    sp.path(rounded_poly([(-40, -20), (-130, -34), (-130, -20), (-40, -4)], 5), fill=V.BURNT_DARK, stroke=OUT, sw=3)
    sp.path(rounded_poly([(40, -20), (90, 10), (84, 20), (40, -4)], 5), fill=V.BURNT_DARK, stroke=OUT, sw=3)
    d = smooth_path([(-70, -10), (-50, -40), (50, -40), (70, -10), (50, 24), (-50, 24)], k=0.16)
    sp.path(d, fill=bands(sp, -40, 24, [(0.3, V.BURNT_LIGHT), (0.7, V.BURNT), (1, V.BURNT_DARK)]), stroke=OUT, sw=W)
    soot(sp, 0, -6, 50, 20)
    sp.circle(0, -4, 14, fill="#1b1718", stroke=OUT, sw=3)
    sp.save()
    rd.point("bod_tahania", (0, 0), "horizontal force point")
    rd.point("turret", (0, 34), "hang `vehicles/turret/podstavec` and `delo01` here upside down (y scale -1)")

    # --- bomber paints 01-03 and the rocket plane (farba04)
    rb = Rig("bombarder", "Bomber (bombarder_skript) and rocket plane (bombarder2_skript, vynutena_farba 4)", "aircraft/bombarder", "-x")
    rb.origin("karoseria", (0, 0), "body")
    for n, col, what in (("01", V.PAINT["army"], "olive"), ("02", "#7d8794", "grey"), ("03", V.PAINT["desert"], "desert tan")):
        sp = rb.piece("farba" + n, "karoseria/farba" + n, "karoseria", (0, 0), "propeller bomber, %s: fuselage, wing, tail and the bomb bay" % what,
                      "body origin", show=(n == "01"))
        bomber_body(sp, col)
        sp.save()
    sp = rb.piece("vrtula", "karoseria/vrtula", "karoseria", (-352, -6), "bomber propeller spinning (seen edge-on: a tall blur); pivot at the "
                  "spinner", "spinner")
    sp.ellipse(-352, -6, 14, 110, fill=sp.lin(0, -116, 0, 104, [(0, OUT, 0), (0.15, OUT, 0.3), (0.85, OUT, 0.3), (1, OUT, 0)]), stroke=None)
    sp.rect(-357, -110, 10, 60, rx=5, fill=OUT, stroke=None, extra='opacity="0.5"')
    sp.rect(-357, 40, 10, 50, rx=5, fill=OUT, stroke=None, extra='opacity="0.35"')
    sp.path("M-340,-26 Q-376,-6 -340,14 Z", fill=PAL["ui_red"], stroke=OUT, sw=3)
    sp.save()
    sp = rb.piece("farba04", "karoseria/farba04", "karoseria", (0, 0), "rocket plane (the bomber template's fourth paint): a grey jet with "
                  "red stripes", "body origin", show=False)
    jet_body(sp)
    sp.save()
    sp = rb.piece("tank_hlava", "karoseria/farba04/tank_hlava", "farba04", (-20, 40), "rocket plane's pylon under the wing", "pylon root", show=False)
    sp.path(rounded_poly([(-60, 30), (20, 30), (10, 64), (-50, 64)], 8), fill="#5b6570", stroke=OUT)
    sp.save()
    sp = rb.piece("delo01", "karoseria/farba04/tank_hlava/delo01", "tank_hlava", (-20, 80), "rocket plane's rocket pod pointing -x", "pod mount",
                  show=False)
    sp.path(rounded_poly([(-120, 62), (80, 62), (100, 80), (80, 98), (-120, 98)], [18, 8, 10, 8, 18]),
            fill=bands(sp, 62, 98, [(0.35, "#9aa4ad"), (0.75, "#6f7a84"), (1, "#4a525c")]), stroke=OUT)
    sp.circle(-122, 80, 12, fill=OUT, stroke=None)
    sp.path("M-120,80 l-16,-9 l0,18 Z", fill=PAL["ui_red"], stroke=OUT, sw=2)
    for x in (-60, 0, 50):
        sp.line([(x, 64), (x, 96)], stroke=OUT, sw=2.5)
    sp.save()
    for n, fn, what in (("vrak", bomber_body, "burnt bomber wreck (paints 01-03)"), ("vrak04", jet_body, "burnt rocket plane wreck (paint 04)")):
        sp = rb.piece(n, "karoseria/vrak", "karoseria", (0, 0), what + "; it falls nose down", "body origin", show=False)
        sp.group("rotate(-14 0 0)")
        if fn is bomber_body:
            fn(sp, V.BURNT, burnt=True)
        else:
            fn(sp, burnt=True)
        sp.end()
        sp.save()
    rb.point("bomba", (20, 70), "the inactive bomb template \"bomba\" under karoseria sits in the bomb bay here")
    rb.point("bod_tahania", (0, 0), "thrust point")
    rb.point("hlaven01", (-138, 80), "rocket plane: muzzle of its pod (x axis out of the pod)")


def bomber_body(sp, col, burnt=False):
    c = V.BURNT if burnt else col
    dk = V.BURNT_DARK if burnt else V.BUMPER
    # far wing, tail plane, fin
    sp.path(rounded_poly([(-40, 6), (140, 6), (100, 26), (-60, 26)], 8), fill=lighten(c, -0.3), stroke=OUT, sw=3)
    fin = rounded_poly([(240, -30), (300, -160), (350, -160), (352, -20)], [6, 14, 10, 6])
    V.shaded(sp, fin, c, -160, -20, 0.25, 0.8) if not burnt else sp.path(fin, fill=V.BURNT, stroke=OUT, sw=W)
    body = smooth_path([(-350, -6), (-320, -56), (-200, -80), (100, -70), (300, -40), (380, -26), (380, 6), (300, 20), (100, 50), (-200, 52),
                        (-330, 30)], k=0.16)
    if burnt:
        sp.path(body, fill=bands(sp, -80, 52, [(0.25, V.BURNT_LIGHT), (0.75, V.BURNT), (1, V.BURNT_DARK)]), stroke=OUT, sw=W)
    else:
        V.shaded(sp, body, col, -80, 52, 0.24, 0.74)
    window(sp, [(-300, -40), (-250, -74), (-190, -80), (-196, -40)], burnt=burnt, smooth=True)
    for x in (-120, -60, 0, 60):
        sp.circle(x, -30, 12, fill=V.GLASS if not burnt else "#1b1718", stroke=OUT, sw=2.5)
    # bomb bay doors under the belly
    sp.path(rounded_poly([(-40, 44), (80, 44), (80, 56), (-40, 56)], 4), fill=dk, stroke=OUT, sw=3)
    # near wing with its engine
    sp.path(rounded_poly([(-120, 4), (140, 8), (160, 28), (-140, 34)], [10, 10, 10, 14]), fill=bands(sp, 4, 34, [(0.4, lighten(c, 0.2)),
            (1, lighten(c, -0.15))]), stroke=OUT)
    sp.path(rounded_poly([(-200, -4), (-60, -6), (-50, 24), (-200, 28)], [14, 8, 8, 14]), fill=lighten(c, -0.1), stroke=OUT)
    for x in (-180, -160, -140):
        sp.line([(x, 0), (x, 24)], stroke=OUT, sw=2.5)
    sp.path(rounded_poly([(-340, -20), (-210, -26), (-210, 20), (-340, 12)], [12, 4, 4, 12]), fill=lighten(c, -0.2), stroke=OUT)
    if not burnt:
        sp.circle(200, -10, 22, fill=PAL["white"], stroke=OUT, sw=3)
        sp.circle(200, -10, 10, fill=V.PAINT["red"], stroke=None)
        sp.path("M300,-150 L346,-150 L346,-130 L306,-130 Z", fill=PAL["ui_yellow"], stroke=OUT, sw=2.5)
    else:
        wreck_marks(sp, [(-200, -30, 26), (40, -20, 30), (260, -30, 20)], 43)


def jet_body(sp, burnt=False):
    col = "#7d8794"
    c = V.BURNT if burnt else col
    sp.path(rounded_poly([(-40, 10), (120, 14), (90, 30), (-60, 30)], 8), fill=lighten(c, -0.3), stroke=OUT, sw=3)
    fin = rounded_poly([(200, -20), (270, -170), (320, -170), (320, -14)], [6, 14, 10, 6])
    sp.path(fin, fill=c if not burnt else V.BURNT, stroke=OUT)
    body = smooth_path([(-330, 6), (-250, -30), (-120, -56), (120, -50), (300, -36), (360, -20), (350, 20), (200, 30), (-100, 40), (-260, 30)],
                       k=0.16)
    if burnt:
        sp.path(body, fill=bands(sp, -56, 40, [(0.25, V.BURNT_LIGHT), (0.75, V.BURNT), (1, V.BURNT_DARK)]), stroke=OUT, sw=W)
    else:
        V.shaded(sp, body, col, -56, 40, 0.24, 0.74)
        sp.path("M-300,0 L340,-4 L340,8 L-300,14 Z", fill=V.PAINT["red"], stroke=None)
    window(sp, [(-230, -30), (-170, -70), (-90, -72), (-80, -46)], burnt=burnt, smooth=True)
    sp.path(rounded_poly([(-80, 10), (160, 16), (200, 40), (-100, 44)], [10, 10, 14, 14]), fill=bands(sp, 10, 44, [(0.4, lighten(c, 0.2)),
            (1, lighten(c, -0.15))]), stroke=OUT)
    sp.path(rounded_poly([(330, -24), (380, -22), (380, 16), (330, 18)], 8), fill=V.BUMPER if not burnt else V.BURNT_DARK, stroke=OUT)
    if not burnt:
        glow(sp, 392, -3, 30, "#ff9a3a", 0.7)
        sp.path("M380,-14 L420,-3 L380,8 Z", fill=PAL["ui_orange"], stroke=None)
        sp.path("M270,-160 L316,-160 L316,-140 L276,-140 Z", fill=V.PAINT["red"], stroke=OUT, sw=2.5)
    else:
        wreck_marks(sp, [(-150, -20, 24), (100, -10, 28)], 47)


# =====================================================================================
# bombs
# =====================================================================================
def bombs():
    sp = S.Sprite("bomby/bomba", "falling bomb, nose down (bomba_skript; its body part \"zavazie\"); pivot at its middle", pivot=(0, 0), sw=W)
    sp.path(rounded_poly([(-26, -64), (26, -64), (20, -84), (-20, -84)], 3), fill="#4a525c", stroke=OUT, sw=3)
    for sx in (-1, 1):
        sp.path("M%s,-50 L%s,-92 L%s,-92 L%s,-40 Z" % (sx * 14, sx * 44, sx * 34, sx * 6), fill="#5b6570", stroke=OUT, sw=3)
    body = smooth_path([(0, 70), (30, 40), (36, -10), (24, -60), (-24, -60), (-36, -10), (-30, 40)], k=0.18)
    V.shaded(sp, body, "#4f5a44", -60, 70, 0.0, 1.0)
    sp.path(body, fill=sp.lin(-36, 0, 36, 0, [(0, "#000000", 0.25), (0.25, "#000000", 0.25), (0.25, "#ffffff", 0.2), (0.45, "#ffffff", 0.2),
                                              (0.45, "#000000", 0), (0.8, "#000000", 0), (0.8, "#000000", 0.25), (1, "#000000", 0.25)]), stroke=None)
    sp.rect(-36, -20, 72, 14, fill=PAL["ui_yellow"], stroke=OUT, sw=3)
    sp.path(body, fill=None, stroke=OUT, sw=W)
    sp.save()
    sp = S.Sprite("bomby/dym_bomba", "bomb smoke trail puff (the trail's particle)", sw=W)
    for x, y, r in ((-20, 10, 26), (18, 4, 30), (0, -18, 28)):
        sp.circle(x, y, r, fill="#b9b4ac", stroke=None, extra='opacity="0.8"')
    for x, y, r in ((-16, 4, 18), (14, -2, 20), (2, -20, 18)):
        sp.circle(x, y, r, fill="#dcd8d0", stroke=None, extra='opacity="0.8"')
    sp.save()
    sp = S.Sprite("bomby/bomba_sud", "barrel bomb (bomba_sud_skript): red drum with a hazard mark and a fuse", sw=W)
    d = "M-34,-46 Q-44,0 -34,46 L34,46 Q44,0 34,-46 Z"
    sp.path(d, fill=bands(sp, -46, 46, [(0.15, "#f06a5c"), (0.8, "#d6443a"), (1, "#a0302a")]), stroke=OUT)
    sp.path(d, fill=sp.lin(-40, 0, 40, 0, [(0, "#000000", 0.2), (0.2, "#000000", 0.2), (0.2, "#ffffff", 0.18), (0.35, "#ffffff", 0.18),
                                          (0.35, "#000000", 0), (0.8, "#000000", 0), (0.8, "#000000", 0.22), (1, "#000000", 0.22)]), stroke=None)
    for y in (-30, 30):
        sp.path("M-40,%s Q0,%s 40,%s" % (y, y + 5, y), fill=None, stroke=OUT, sw=9)
        sp.path("M-40,%s Q0,%s 40,%s" % (y, y + 5, y), fill=None, stroke=PAL["metal_dark"], sw=5)
    sp.poly([(0, -20), (22, 16), (-22, 16)], fill=PAL["ui_yellow"], stroke=OUT, sw=3)
    sp.rect(-2.5, -8, 5, 13, rx=2, fill=OUT, stroke=None)
    sp.circle(0, 10, 2.8, fill=OUT, stroke=None)
    sp.ellipse(0, -46, 34, 7, fill="#a0302a", stroke=OUT, sw=3)
    sp.path("M10,-50 Q18,-70 34,-72", fill=None, stroke=OUT, sw=4)
    glow(sp, 36, -73, 14, "#ffd23f", 0.9)
    sp.path(d, fill=None, stroke=OUT, sw=W)
    sp.save()
    sp = S.Sprite("bomby/plynova_bomba", "gas bottle (plynova_bomba; named \"sud_plechovy...\" in the levels): tall yellow cylinder, valve on top",
                  sw=W)
    d = rounded_poly([(-22, -40), (22, -40), (22, 56), (-22, 56)], [18, 18, 6, 6])
    sp.path(d, fill=PAL["ui_yellow"], stroke=None)
    sp.path(d, fill=sp.lin(-22, 0, 22, 0, [(0, "#000000", 0.18), (0.2, "#000000", 0.18), (0.2, "#ffffff", 0.35), (0.38, "#ffffff", 0.35),
                                          (0.38, "#000000", 0), (0.78, "#000000", 0), (0.78, "#000000", 0.22), (1, "#000000", 0.22)]), stroke=None)
    sp.rect(-22, -4, 44, 16, fill=PAL["ui_red"], stroke=OUT, sw=2.5)
    sp.path(d, fill=None, stroke=OUT, sw=W)
    sp.rect(-8, -56, 16, 18, rx=3, fill=PAL["metal"], stroke=OUT, sw=3)
    sp.rect(-14, -62, 28, 8, rx=3, fill=PAL["metal_dark"], stroke=OUT, sw=2.5)
    sp.path("M8,-50 L20,-50 L20,-44 L8,-44", fill=PAL["metal_dark"], stroke=OUT, sw=2)
    sp.save()
    sp = S.Sprite("bomby/unik", "gas bottle leak jet (unik): burning gas roaring out of the valve; pivot at the valve, the jet points up (+y)",
                  pivot=(0, 0), sw=W)
    sp.path("M-10,0 C-26,-40 -40,-90 -4,-170 C10,-120 40,-80 12,0 Z", fill="#ff7a1f", stroke=OUT, sw=3)
    sp.path("M-6,0 C-14,-40 -20,-70 -2,-120 C8,-80 22,-50 8,0 Z", fill=PAL["ui_yellow"], stroke=None)
    sp.path("M-3,0 C-6,-20 -6,-40 0,-60 C4,-40 8,-20 4,0 Z", fill="#ffffff", stroke=None, extra='opacity="0.9"')
    glow(sp, 0, -40, 50, "#ffb040", 0.5)
    sp.save()


def main():
    helicopter()
    bombs()
    V.dump("gen_aircraft")


if __name__ == "__main__":
    main()
