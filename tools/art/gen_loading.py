#!/usr/bin/env python3
"""Art of the loading scene: the long bar (frame and fill), the rex that runs
along it in two poses, and the night horizon behind. Drawn like the rest of
the UI at 1 SVG unit = 1 pixel of the 1600 x 900 reference canvas."""
import math
import svglib as S
from svglib import OUT, PAL, smooth_path, capsule, lighten

UW = 6.0
BAR_W, BAR_H = 1040, 84      # frame as drawn (sliced)
FILL_W, FILL_H = 1008, 52    # the fill inside it, inset 16


def bar():
    sp = S.Sprite("ui/loading_bar_ram", "loading bar frame (sliced; 1040 x 84 as drawn, fill area inset 16)",
                  border=[42, 42, 42, 42], box=(0, 0, BAR_W, BAR_H), sw=UW)
    sp.rect(3, 3, BAR_W - 6, BAR_H - 6, rx=38, fill=PAL["ui_panel_dark"], stroke=OUT)
    sp.rect(14, 14, BAR_W - 28, BAR_H - 28, rx=28, fill="#141a2c", stroke=None)
    sp.rect(30, 9, BAR_W - 60, 6, rx=3, fill="#ffffff", stroke=None, extra='opacity="0.16"')
    sp.save()

    # The fill is cut at its fill amount, not stretched: the stripes stay put
    # and more of them show as the load goes on.
    sp = S.Sprite("ui/loading_bar_vrch", "loading bar fill, orange with claw stripes (a filled image, cut from the left)",
                  box=(0, 0, FILL_W, FILL_H), sw=3)
    r = FILL_H / 2
    body = "M%s,0 L%s,0 A%s,%s 0 0 1 %s,%s L%s,%s A%s,%s 0 0 1 %s,0 Z" % (
        r, FILL_W - r, r, r, FILL_W - r, FILL_H, r, FILL_H, r, r, r)
    sp.path(body, fill=PAL["ui_orange"], stroke=None)
    # darker diagonal bands, clipped by hand to the rounded bar's straight part
    for i in range(0, FILL_W // 56 + 1):
        x = 20 + i * 56
        pts = [(x, FILL_H), (x + 26, 0), (x + 50, 0), (x + 24, FILL_H)]
        pts = [(min(max(px, r * 0.6), FILL_W - r * 0.6), py) for px, py in pts]
        sp.poly(pts, fill=PAL["ui_orange_dark"], stroke=None, extra='opacity="0.55"')
    sp.rect(r * 0.5, FILL_H - 14, FILL_W - r, 10, rx=5, fill=lighten(PAL["ui_orange_dark"], -0.2), stroke=None,
            extra='opacity="0.5"')
    sp.rect(r * 0.6, 7, FILL_W - r * 1.2, 9, rx=4.5, fill=PAL["ui_yellow"], stroke=None, extra='opacity="0.8"')
    sp.save()


def rex_pose(name, desc, phase):
    """A running rex seen from the side, facing right, feet on y = 0 (y down).
    `phase` 0 or 1 swaps the legs and lifts the body a little."""
    sp = S.Sprite(name, desc, pivot=(0, 0), box=(-162, -176, 172, 10), sw=UW)
    lift = -6 if phase else 0
    col, dark, far = PAL["rex"], PAL["rex_dark"], PAL["rex_far"]

    def leg(hip, knee, ankle, toe, fill):
        sp.path(capsule(hip[0], hip[1] + lift, knee[0], knee[1] + lift, 30, 16), fill=fill, stroke=OUT)
        sp.path(capsule(knee[0], knee[1] + lift, ankle[0], ankle[1], 15, 10), fill=fill, stroke=OUT)
        sp.path(capsule(ankle[0], ankle[1], toe[0], toe[1], 9, 7), fill=fill, stroke=OUT)

    legs = [((-4, -86), (18, -52), (-6, -14), (24, -4)),      # planted, pushing back
            ((-4, -86), (34, -66), (22, -36), (48, -40))]     # swinging forward, lifted
    far_leg, near_leg = (legs[1], legs[0]) if phase else (legs[0], legs[1])
    leg(*far_leg, fill=far)
    # tail, body, neck and head in one outline
    body = [(-150, -78 + lift * 0.5), (-96, -100), (-40, -116), (14, -122), (44, -132), (62, -154), (104, -160),
            (144, -150), (160, -134), (150, -124), (116, -122), (132, -112), (126, -102), (98, -100), (70, -104),
            (54, -86), (30, -66), (-10, -62), (-46, -74), (-100, -80)]
    body = [(x, y + lift) for x, y in body]
    sp.path(smooth_path(body, k=0.16), fill=col, stroke=OUT)
    # belly and a couple of stripes
    sp.path(smooth_path([(52, -92 + lift), (36, -72 + lift), (6, -66 + lift), (-8, -74 + lift), (24, -84 + lift)], k=0.2),
            fill=PAL["rex_belly"], stroke=None)
    for x in (-70, -40, -10):
        sp.path("M%s,%s L%s,%s" % (x, -106 + lift, x + 10, -92 + lift), fill=None, stroke=PAL["rex_stripe"], sw=7)
    # mouth line, teeth, eye
    sp.path("M%s,%s L%s,%s" % (150, -126 + lift, 106, -118 + lift), fill=None, stroke=OUT, sw=5)
    for x in (118, 130, 142):
        sp.poly([(x, -121 + lift), (x + 6, -121 + lift), (x + 3, -114 + lift)], fill=PAL["tooth"], stroke=None)
    sp.circle(108, -142 + lift, 8, fill=PAL["eye"], stroke=OUT, sw=4)
    sp.circle(110, -142 + lift, 3, fill=OUT, stroke=None)
    # the little arm
    sp.path(capsule(58, -92 + lift, 74, -72 + lift, 7, 5), fill=dark, stroke=OUT, sw=4)
    leg(*near_leg, fill=col)
    sp.save()


def horizon():
    """A band of night hills and palms for the bottom of the screen (stretched sideways)."""
    sp = S.Sprite("ui/loading_horizont", "loading scene: night hills and palm silhouettes along the bottom (stretch it)",
                  box=(0, -260, 1600, 0), sw=UW)
    far = "#263152"
    near = "#19213a"
    hills = [(0, 0), (0, -150)]
    for i in range(17):
        x = i * 100
        hills.append((x + 50, -150 - 40 * math.sin(i * 1.3) - 30))
    hills += [(1600, -140), (1600, 0)]
    sp.path(smooth_path(hills, k=0.12), fill=far, stroke=None)
    for px, h, lean in ((180, 210, -8), (260, 170, 10), (1320, 230, 6), (1420, 180, -12)):
        sp.path("M%s,0 Q%s,%s %s,%s" % (px, px + lean, -h / 2, px + lean * 2, -h), fill=None, stroke=near, sw=16)
        top = (px + lean * 2, -h)
        for a in (-160, -120, -60, -20, 200):
            ra = math.radians(a)
            tip = (top[0] + math.cos(ra) * 90, top[1] + math.sin(ra) * 40 + 30)
            mid = (top[0] + math.cos(ra) * 50, top[1] + math.sin(ra) * 40 - 10)
            sp.path("M%s,%s Q%s,%s %s,%s" % (S.f(top[0]), S.f(top[1]), S.f(mid[0]), S.f(mid[1]), S.f(tip[0]), S.f(tip[1])),
                    fill=None, stroke=near, sw=18)
    ground = [(0, 0), (0, -70)] + [(x, -70 - 14 * math.sin(x / 130.0)) for x in range(100, 1600, 150)] + [(1600, -64), (1600, 0)]
    sp.path(smooth_path(ground, k=0.12), fill=near, stroke=None)
    sp.save()


def sky():
    """The moon with a few stars about it (top right), and stars alone (top left)."""
    rnd = [(0.13, 0.22), (0.31, 0.71), (0.47, 0.12), (0.62, 0.55), (0.78, 0.3), (0.9, 0.8), (0.05, 0.62), (0.55, 0.9),
           (0.23, 0.45), (0.7, 0.08)]

    def star(sp, x, y, r):
        pts = []
        for i in range(8):
            a = math.radians(-90 + i * 45)
            rr = r if i % 2 == 0 else r * 0.38
            pts.append((x + math.cos(a) * rr, y + math.sin(a) * rr))
        sp.poly(pts, fill=PAL["ui_cream"], stroke=None, extra='opacity="0.85"')

    sp = S.Sprite("ui/loading_mesiac", "loading scene: the moon and a few stars (top right of the sky)", sw=UW)
    sp.circle(300, 130, 96, fill="#fff1d2", stroke=None, extra='opacity="0.08"')
    sp.circle(300, 130, 74, fill="#f3e6c4", stroke=OUT)
    sp.circle(274, 108, 16, fill="#e0cf9f", stroke=None)
    sp.circle(326, 150, 22, fill="#e0cf9f", stroke=None)
    sp.circle(318, 98, 9, fill="#e0cf9f", stroke=None)
    sp.circle(270, 160, 8, fill="#e0cf9f", stroke=None)
    for i, (u, v) in enumerate(rnd):
        x, y = u * 520 - 40, v * 280
        if math.hypot(x - 300, y - 130) > 120:
            star(sp, x, y, 9 if i % 3 else 14)
    sp.save()
    sp = S.Sprite("ui/loading_hviezdy", "loading scene: stars alone (top left of the sky)", sw=UW)
    for i, (u, v) in enumerate(rnd):
        star(sp, (1 - u) * 560, v * 260 + (i % 2) * 30, 8 if i % 3 else 13)
    sp.save()


def main():
    bar()
    rex_pose("ui/loading_rex01", "the rex running along the loading bar, first stride; pivot between its feet", 0)
    rex_pose("ui/loading_rex02", "the rex running along the loading bar, second stride; pivot between its feet", 1)
    horizon()
    sky()


if __name__ == "__main__":
    main()
