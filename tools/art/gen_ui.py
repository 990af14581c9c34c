#!/usr/bin/env python3
"""HUD and menu art. Drawn at 1 SVG unit = 1 pixel of a 1600 x 900 reference
canvas (so 100 units = 1 world unit at the default camera, too): a touch-stick
ring of radius 150 matches the stick radius of 1.5."""
import math
import svglib as S
from svglib import OUT, PAL, smooth_path, capsule, lighten

UW = 6.0


def star_pts(cx, cy, r1, r2, n=5, rot=-90):
    p = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180 / n)
        r = r1 if i % 2 == 0 else r2
        p.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return p


def rounded_star(cx, cy, r1, r2):
    return smooth_path(star_pts(cx, cy, r1, r2), k=0.06)


def button(name, desc, col, icon, r=70, ring=None):
    sp = S.Sprite("ui/" + name, desc, sw=UW)
    dark = lighten(col, -0.3)
    sp.circle(0, 8, r, fill=dark, stroke=OUT, sw=UW)
    sp.circle(0, 0, r, fill=col, stroke=OUT, sw=UW)
    sp.ellipse(0, -r * 0.45, r * 0.7, r * 0.38, fill=lighten(col, 0.35), stroke=None, extra='opacity="0.55"')
    icon(sp, r)
    if ring == "off":
        sp.line([(-r * 0.62, r * 0.62), (r * 0.62, -r * 0.62)], stroke=OUT, sw=r * 0.26)
        sp.line([(-r * 0.62, r * 0.62), (r * 0.62, -r * 0.62)], stroke=PAL["ui_red"], sw=r * 0.14)
    sp.save()


def glyph(sp, d, w=None):
    """White icon with the dark outline (drawn twice: thick dark, then white)."""
    sp.path(d, fill=PAL["ui_cream"], stroke=OUT, sw=w or 7)


def ic_play(sp, r):
    glyph(sp, "M%s,%s L%s,0 L%s,%s Z" % (-r * 0.28, -r * 0.42, r * 0.45, -r * 0.28, r * 0.42))


def ic_next(sp, r):
    glyph(sp, "M%s,%s L%s,0 L%s,%s Z" % (-r * 0.42, -r * 0.4, r * 0.12, -r * 0.42, r * 0.4))
    sp.rect(r * 0.16, -r * 0.4, r * 0.2, r * 0.8, rx=4, fill=PAL["ui_cream"], stroke=OUT, sw=7)


def ic_restart(sp, r):
    R = r * 0.42
    a0, a1 = math.radians(-60), math.radians(220)
    p0 = (math.cos(a0) * R, math.sin(a0) * R)
    p1 = (math.cos(a1) * R, math.sin(a1) * R)
    arc = "M%s,%s A%s,%s 0 1 1 %s,%s" % (S.f(p0[0]), S.f(p0[1]), S.f(R), S.f(R), S.f(p1[0]), S.f(p1[1]))
    sp.path(arc, fill=None, stroke=OUT, sw=r * 0.3)
    sp.path(arc, fill=None, stroke=PAL["ui_cream"], sw=r * 0.16)
    tip = [(p0[0] + r * 0.26, p0[1] - r * 0.12), (p0[0] - r * 0.06, p0[1] - r * 0.36), (p0[0] - r * 0.12, p0[1] + r * 0.12)]
    sp.poly(tip, fill=PAL["ui_cream"], stroke=OUT, sw=6)


def ic_x(sp, r):
    for a, b in (((-1, -1), (1, 1)), ((1, -1), (-1, 1))):
        pts = [(a[0] * r * 0.36, a[1] * r * 0.36), (b[0] * r * 0.36, b[1] * r * 0.36)]
        sp.line(pts, stroke=OUT, sw=r * 0.34)
    for a, b in (((-1, -1), (1, 1)), ((1, -1), (-1, 1))):
        pts = [(a[0] * r * 0.36, a[1] * r * 0.36), (b[0] * r * 0.36, b[1] * r * 0.36)]
        sp.line(pts, stroke=PAL["ui_cream"], sw=r * 0.18)


def ic_pause(sp, r):
    for x in (-r * 0.22, r * 0.22):
        sp.rect(x - r * 0.12, -r * 0.38, r * 0.24, r * 0.76, rx=5, fill=PAL["ui_cream"], stroke=OUT, sw=6)


def ic_music(sp, r):
    s = r / 70
    glyph(sp, "M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z" % (-10 * s, -32 * s, 26 * s, -40 * s, 26 * s, 18 * s, 18 * s, 18 * s,
                                                   18 * s, -26 * s) + " M%s,%s L%s,%s" % (-10 * s, -32 * s, -10 * s, 22 * s), 6)
    sp.ellipse(-18 * s, 24 * s, 13 * s, 10 * s, fill=PAL["ui_cream"], stroke=OUT, sw=6)
    sp.ellipse(14 * s, 20 * s, 13 * s, 10 * s, fill=PAL["ui_cream"], stroke=OUT, sw=6)
    sp.rect(-10 * s - 4, -30 * s, 8, 52 * s, fill=PAL["ui_cream"], stroke=None)


def ic_sound(sp, r):
    s = r / 70
    glyph(sp, "M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z" % (-34 * s, -12 * s, -18 * s, -12 * s, 2 * s, -30 * s, 2 * s, 30 * s,
                                                          -18 * s, 12 * s, -34 * s, 12 * s), 6)
    for k in (1, 2):
        rr = (14 + 12 * k) * s
        d = "M%s,%s A%s,%s 0 0 1 %s,%s" % (S.f(4 * s + rr * 0.55), S.f(-rr * 0.8), S.f(rr), S.f(rr), S.f(4 * s + rr * 0.55), S.f(rr * 0.8))
        sp.path(d, fill=None, stroke=OUT, sw=12 * s)
        sp.path(d, fill=None, stroke=PAL["ui_cream"], sw=5 * s)


def drop_d(cx, cy, s):
    return "M%s,%s C%s,%s %s,%s %s,%s A%s,%s 0 1 1 %s,%s C%s,%s %s,%s %s,%s Z" % (
        S.f(cx), S.f(cy - 38 * s), S.f(cx + 6 * s), S.f(cy - 24 * s), S.f(cx + 24 * s), S.f(cy - 6 * s), S.f(cx + 24 * s), S.f(cy + 10 * s),
        S.f(24 * s), S.f(24 * s), S.f(cx - 24 * s), S.f(cy + 10 * s), S.f(cx - 24 * s), S.f(cy - 6 * s), S.f(cx - 6 * s), S.f(cy - 24 * s),
        S.f(cx), S.f(cy - 38 * s))


def ic_blood(sp, r):
    s = r / 70
    sp.path(drop_d(0, 4 * s, s), fill="#d3243a", stroke=OUT, sw=6)
    sp.ellipse(-9 * s, 8 * s, 5 * s, 8 * s, fill="#ff8a8a", stroke=None)


def ic_gear(sp, r):
    s = r / 70
    pts = []
    for i in range(32):
        a = math.radians(i * 11.25)
        rr = 38 * s if (i // 2) % 2 == 0 else 27 * s
        pts.append((math.cos(a + 0.1) * rr, math.sin(a + 0.1) * rr))
    sp.poly(pts, fill=PAL["ui_cream"], stroke=OUT, sw=6)
    sp.circle(0, 0, 11 * s, fill=PAL["ui_blue"], stroke=OUT, sw=5)


def ic_question(sp, r):
    s = r / 70
    d = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s L%s,%s" % (-16 * s, -14 * s, -14 * s, -38 * s, 6 * s, -36 * s, 26 * s, -30 * s, 2 * s, -2 * s,
                                                   2 * s, 10 * s)
    sp.path(d, fill=None, stroke=OUT, sw=24 * s)
    sp.path(d, fill=None, stroke=PAL["ui_cream"], sw=12 * s)
    sp.circle(2 * s, 28 * s, 9 * s, fill=PAL["ui_cream"], stroke=OUT, sw=5)


def ic_arrow(sp, r, left=True):
    s = r / 70 * (1 if not left else -1)
    glyph(sp, "M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z" % (
        -30 * s, -12 * r / 70, 2 * s, -12 * r / 70, 2 * s, -32 * r / 70, 34 * s, 0, 2 * s, 32 * r / 70, 2 * s, 12 * r / 70, -30 * s, 12 * r / 70))


def ic_home(sp, r):
    s = r / 70
    glyph(sp, "M%s,%s L0,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z" % (-36 * s, -2 * s, -36 * s, 36 * s, -2 * s, 26 * s, -2 * s,
                                                               26 * s, 30 * s, -26 * s, 30 * s, -26 * s, -2 * s))
    sp.rect(-8 * s, 8 * s, 16 * s, 22 * s, fill=PAL["ui_orange_dark"], stroke=OUT, sw=4)


def buttons():
    G, O, R, B, Y = PAL["ui_green"], PAL["ui_orange"], PAL["ui_red"], PAL["ui_blue"], PAL["ui_yellow"]
    button("btn_continue", "continue button (level complete: back to the menu)", G, ic_next)
    button("btn_restart", "restart button (failure panel and pause menu)", O, ic_restart)
    button("btn_resume", "resume button (pause menu)", G, ic_play)
    button("btn_quit", "quit button", R, ic_x)
    button("btn_play", "big play button (main menu)", G, ic_play, r=100)
    button("btn_options", "options button (main menu)", B, ic_gear)
    button("btn_howto", "how-to-play button (main menu)", PAL["ui_purple"], ic_question)
    button("btn_back", "back button", B, lambda sp, r: ic_arrow(sp, r, True))
    button("btn_page_left", "level select: previous page", O, lambda sp, r: ic_arrow(sp, r, True), r=50)
    button("btn_page_right", "level select: next page", O, lambda sp, r: ic_arrow(sp, r, False), r=50)
    button("btn_menu", "back to the menu (home)", B, ic_home)
    button("btn_pause", "pause button on the HUD", PAL["ui_panel"], ic_pause, r=46)
    for on in (True, False):
        st = "on" if on else "off"
        col = B if on else PAL["grey"]
        button("btn_music_" + st, "music toggle, %s" % st, col, ic_music, ring=None if on else "off")
        button("btn_sound_" + st, "sound effects toggle, %s" % st, col, ic_sound, ring=None if on else "off")
        button("btn_blood_" + st, "blood toggle, %s" % st, PAL["ui_cream"] if on else PAL["grey"], ic_blood, ring=None if on else "off")
    # a wide sliced button for text labels
    sp = S.Sprite("ui/btn_wide", "wide button for a text label (sliced)", border=[40, 40, 40, 40], box=(-3, -3, 323, 111), sw=UW)
    sp.rect(0, 8, 320, 100, rx=36, fill=lighten(O, -0.3), stroke=OUT)
    sp.rect(0, 0, 320, 100, rx=36, fill=O, stroke=OUT)
    sp.rect(24, 10, 272, 30, rx=15, fill=lighten(O, 0.35), stroke=None, extra='opacity="0.55"')
    sp.save()


# ---- sticks --------------------------------------------------------------------
def sticks():
    for n, mark in ((1, "move"), (2, "aim")):
        sp = S.Sprite("ui/kruh%02d" % n, "touch-stick ring %d (%s); its rim (radius 150) is drawn at the stick radius" % (n, "move the rex" if n == 1 else "aim the head, hold to bite or fire"), sw=UW)
        sp.circle(0, 0, 150, fill="#ffffff", stroke=OUT, sw=UW, extra='fill-opacity="0.16"')
        sp.circle(0, 0, 150, fill=None, stroke="#ffffff", sw=10, extra='opacity="0.55"')
        sp.circle(0, 0, 118, fill=None, stroke="#ffffff", sw=3, extra='opacity="0.35"')
        if n == 1:
            for a in (0, 90, 180, 270):
                r = math.radians(a)
                c, s_ = math.cos(r), math.sin(r)
                tip = (c * 138, s_ * 138)
                b1 = (c * 112 - s_ * 16, s_ * 112 + c * 16)
                b2 = (c * 112 + s_ * 16, s_ * 112 - c * 16)
                sp.poly([tip, b1, b2], fill="#ffffff", stroke=OUT, sw=3, extra='opacity="0.8"')
        else:
            # teeth round the ring: this stick bites
            for i in range(12):
                a = math.radians(i * 30 + 15)
                c, s_ = math.cos(a), math.sin(a)
                tip = (c * 116, s_ * 116)
                b1 = (c * 140 - s_ * 12, s_ * 140 + c * 12)
                b2 = (c * 140 + s_ * 12, s_ * 140 - c * 12)
                sp.poly([tip, b1, b2], fill=PAL["tooth"], stroke=OUT, sw=3, extra='opacity="0.85"')
        sp.save()
        col = PAL["ui_blue"] if n == 1 else PAL["ui_red"]
        sp = S.Sprite("ui/stred%02d" % n, "touch-stick knob %d" % n, sw=UW)
        sp.circle(0, 6, 58, fill=lighten(col, -0.35), stroke=OUT)
        sp.circle(0, 0, 58, fill=col, stroke=OUT)
        sp.circle(0, 0, 38, fill=lighten(col, -0.12), stroke=None)
        sp.ellipse(-12, -22, 26, 14, fill="#ffffff", stroke=None, extra='opacity="0.45"')
        if n == 2:
            for x in (-16, 0, 16):
                sp.poly([(x - 7, -8), (x + 7, -8), (x, 10)], fill=PAL["tooth"], stroke=OUT, sw=3)
        sp.save()


def stick_glow():
    # A soft halo round a held stick's ring, in the knob's colour: it tells the
    # thumb which stick it holds without covering the game.
    for n in (1, 2):
        col = PAL["ui_blue"] if n == 1 else PAL["ui_red"]
        sp = S.Sprite("ui/kruh_svit%02d" % n, "glow round touch-stick ring %d while it is held (same centre and scale as the ring)" % n,
                      box=(-190, -190, 190, 190), sw=UW)
        g = sp.rad(0, 0, 188, [(0.0, col, 0.0), (0.62, col, 0.0), (0.78, lighten(col, 0.35), 0.85), (0.86, col, 0.5), (1.0, col, 0.0)])
        sp.circle(0, 0, 188, fill=g, stroke=None)
        sp.save()


# ---- bars ----------------------------------------------------------------------
BARS = {"life": ("#5cc24a", "#9be36e"), "fire": ("#ff7a22", "#ffc061"), "ammo": ("#ffd43b", "#fff0a0"),
        "laser": ("#38c8ff", "#b5f0ff"), "rocket": ("#e8493b", "#ff9c8a"), "boss": ("#b03ad6", "#e19bff")}


def icon(sp, kind, cx, cy, s=1.0):
    if kind == "life":
        d = "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
            cx, cy + 20 * s, cx - 34 * s, cy - 2 * s, cx - 20 * s, cy - 30 * s, cx, cy - 14 * s,
            cx + 20 * s, cy - 30 * s, cx + 34 * s, cy - 2 * s, cx, cy + 20 * s)
        sp.path(d, fill=PAL["ui_red"], stroke=OUT, sw=5)
        sp.ellipse(cx - 10 * s, cy - 10 * s, 6 * s, 4 * s, fill="#ffb0a8", stroke=None)
    elif kind == "fire":
        d = smooth_path([(cx, cy - 30 * s), (cx + 10 * s, cy - 12 * s), (cx + 22 * s, cy - 4 * s), (cx + 18 * s, cy + 16 * s),
                         (cx, cy + 24 * s), (cx - 18 * s, cy + 16 * s), (cx - 20 * s, cy - 4 * s), (cx - 8 * s, cy - 6 * s)], k=0.16)
        sp.path(d, fill="#ff7a22", stroke=OUT, sw=5)
        sp.path(smooth_path([(cx, cy - 6 * s), (cx + 10 * s, cy + 6 * s), (cx + 6 * s, cy + 18 * s), (cx - 6 * s, cy + 18 * s),
                             (cx - 10 * s, cy + 8 * s)], k=0.2), fill=PAL["ui_yellow"], stroke=None)
    elif kind == "ammo":
        for dx in (-14, 0, 14):
            x = cx + dx * s
            sp.path("M%s,%s L%s,%s Q%s,%s %s,%s Q%s,%s %s,%s L%s,%s Z" % (
                x - 5 * s, cy + 20 * s, x - 5 * s, cy - 8 * s, x - 5 * s, cy - 22 * s, x, cy - 26 * s, x + 5 * s, cy - 22 * s,
                x + 5 * s, cy - 8 * s, x + 5 * s, cy + 20 * s), fill="#e6b13a", stroke=OUT, sw=4)
            sp.rect(x - 5 * s, cy + 4 * s, 10 * s, 16 * s, fill="#c98a2a", stroke=OUT, sw=3)
    elif kind == "laser":
        sp.poly([(cx + 6 * s, cy - 28 * s), (cx - 14 * s, cy + 4 * s), (cx, cy + 4 * s), (cx - 6 * s, cy + 28 * s),
                 (cx + 16 * s, cy - 6 * s), (cx + 2 * s, cy - 6 * s)], fill="#38c8ff", stroke=OUT, sw=5)
    elif kind == "rocket":
        rocket(sp, cx, cy, s)
    elif kind == "boss":
        sp.path(smooth_path([(cx - 24 * s, cy - 6 * s), (cx - 18 * s, cy - 24 * s), (cx, cy - 30 * s), (cx + 18 * s, cy - 24 * s),
                             (cx + 24 * s, cy - 6 * s), (cx + 14 * s, cy + 10 * s), (cx + 10 * s, cy + 24 * s), (cx - 10 * s, cy + 24 * s),
                             (cx - 14 * s, cy + 10 * s)], k=0.15), fill=PAL["ui_cream"], stroke=OUT, sw=5)
        for dx in (-10, 10):
            sp.circle(cx + dx * s, cy - 4 * s, 7 * s, fill=OUT, stroke=None)


def rocket(sp, cx, cy, s, ang=-45):
    sp.group("translate(%s,%s) rotate(%s)" % (S.f(cx), S.f(cy), ang))
    sp.poly([(-16 * s, -8 * s), (-26 * s, -16 * s), (-24 * s, 0), (-26 * s, 16 * s), (-16 * s, 8 * s)], fill=PAL["ui_red"], stroke=OUT, sw=4)
    sp.path("M%s,%s L%s,%s Q%s,0 %s,%s L%s,%s Z" % (-20 * s, -9 * s, 14 * s, -9 * s, 32 * s, 14 * s, 9 * s, -20 * s, 9 * s),
            fill=PAL["white"], stroke=OUT, sw=4)
    sp.path("M%s,%s Q%s,0 %s,%s Z" % (14 * s, -9 * s, 32 * s, 14 * s, 9 * s), fill=PAL["ui_red"], stroke=OUT, sw=3)
    sp.end()


def bars():
    # frame: sliced, width and height are free; the fill "vrch" sits inside with 10 units of margin
    sp = S.Sprite("ui/bar_ram", "HUD bar frame (sliced; 300 x 44 as drawn, fill area inset 10)", border=[22, 22, 22, 22],
                  box=(0, 0, 300, 44), sw=UW)
    sp.rect(3, 3, 294, 38, rx=19, fill=PAL["ui_panel_dark"], stroke=OUT)
    sp.rect(10, 10, 280, 24, rx=12, fill="#141a2c", stroke=None)
    sp.rect(14, 8, 272, 5, rx=2.5, fill="#ffffff", stroke=None, extra='opacity="0.18"')
    sp.save()
    for k, (c, hi) in BARS.items():
        sp = S.Sprite("ui/bar_vrch_" + k, "HUD bar fill for the %s bar (the child vrch; sliced, pivot at its left end)" % k,
                      pivot=(0, 12), border=[12, 12, 12, 12], box=(0, 0, 280, 24), sw=3)
        sp.rect(0, 0, 280, 24, rx=12, fill=c, stroke=None)
        sp.rect(0, 14, 280, 10, rx=5, fill=lighten(c, -0.22), stroke=None)
        sp.rect(8, 4, 264, 6, rx=3, fill=hi, stroke=None)
        sp.save()
        sp = S.Sprite("ui/ikona_" + k, "HUD bar icon: %s" % k, sw=UW)
        sp.circle(0, 0, 32, fill=PAL["ui_panel"], stroke=OUT)
        icon(sp, k, 0, 0, 0.8)
        sp.save()
    sp = S.Sprite("ui/rocket_polozka", "rocket counter item (one rocket left, child polozka)", sw=UW)
    rocket(sp, 0, 0, 1.0)
    sp.save()
    sp = S.Sprite("ui/rocket_podklad", "rocket counter slot (child podklad)", sw=UW)
    sp.circle(0, 0, 28, fill=PAL["ui_panel_dark"], stroke=OUT, extra='fill-opacity="0.8"')
    sp.save()
    # flame-bar hint bubble pointing up at the bar
    sp = S.Sprite("ui/firebar_info", "hint bubble under the flame bar (the game writes its text)", border=[30, 30, 30, 44],
                  box=(-3, -3, 263, 123), sw=UW)
    sp.path("M24,16 L40,16 L56,0 L66,16 L236,16 Q257,16 257,38 L257,96 Q257,117 236,117 L24,117 Q3,117 3,96 L3,38 Q3,16 24,16 Z",
            fill=PAL["ui_cream"], stroke=OUT)
    sp.save()


# ---- stars, prompts, panels ---------------------------------------------------
def stars():
    sp = S.Sprite("ui/hviezda", "star, full (HUD counter, level-complete panel)", sw=UW)
    sp.path(rounded_star(0, 6, 62, 27), fill=PAL["ui_orange_dark"], stroke=OUT)
    sp.path(rounded_star(0, 0, 62, 27), fill=PAL["ui_yellow"], stroke=OUT)
    sp.path(rounded_star(-2, -4, 40, 16), fill="#fff2a0", stroke=None, extra='opacity="0.6"')
    sp.circle(-20, -12, 6, fill="#ffffff", stroke=None)
    sp.save()
    sp = S.Sprite("ui/hviezda_prazdna", "star, empty (not collected)", sw=UW)
    sp.path(rounded_star(0, 0, 62, 27), fill="#1b2136", stroke=OUT, extra='fill-opacity="0.7"')
    sp.path(rounded_star(0, 0, 48, 20), fill=None, stroke="#4a5578", sw=4)
    sp.save()
    sp = S.Sprite("ui/hviezda_slot", "round holder behind a star slot on the HUD", sw=UW)
    sp.circle(0, 0, 46, fill=PAL["ui_panel_dark"], stroke=OUT, extra='fill-opacity="0.85"')
    sp.path(rounded_star(0, 0, 32, 14), fill="#39425f", stroke=None)
    sp.save()
    for name, col, desc in (("hviezda_mala", PAL["ui_yellow"], "small star on a level tile, earned"),
                            ("hviezda_mala_prazdna", "#39425f", "small star on a level tile, not earned")):
        sp = S.Sprite("ui/" + name, desc, sw=4)
        sp.path(rounded_star(0, 0, 24, 11), fill=col, stroke=OUT, sw=4)
        sp.save()


def prompts():
    sp = S.Sprite("ui/textbox", "prompt box for the game's messages (sliced; text drawn by the game)",
                  border=[40, 40, 40, 40], box=(-4, -4, 484, 184), sw=UW)
    sp.rect(6, 12, 474, 168, rx=34, fill="#000000", stroke=None, extra='opacity="0.25"')
    sp.rect(0, 0, 470, 170, rx=34, fill=PAL["ui_cream"], stroke=OUT)
    sp.rect(12, 12, 446, 146, rx=26, fill=None, stroke=PAL["ui_orange"], sw=5)
    sp.save()
    sp = S.Sprite("ui/sipka", "prompt arrow beside a prompt box, pointing right (mirror it for left); pivot at its tail",
                  pivot=(0, 0), sw=UW)
    sp.poly([(0, -26), (70, -26), (70, -56), (140, 0), (70, 56), (70, 26), (0, 26)], fill=PAL["ui_orange"], stroke=OUT)
    sp.poly([(8, -18), (78, -18), (78, -40), (124, -4), (8, -4)], fill=lighten(PAL["ui_orange"], 0.35), stroke=None)
    sp.save()


def panel(name, desc, col, header, w=900, h=620, emblem=None):
    sp = S.Sprite("ui/" + name, desc, sw=UW, box=(-20, -90, w + 20, h + 20))
    sp.rect(8, 16, w, h, rx=48, fill="#000000", stroke=None, extra='opacity="0.3"')
    sp.rect(0, 0, w, h, rx=48, fill=col, stroke=OUT, sw=8)
    sp.rect(18, 18, w - 36, h - 36, rx=34, fill=lighten(col, -0.18), stroke=None)
    sp.rect(18, 18, w - 36, 60, rx=30, fill=lighten(col, 0.15), stroke=None, extra='opacity="0.5"')
    # ribbon header for the title
    hw = w * 0.78
    x0 = (w - hw) / 2
    sp.poly([(x0 - 60, -20), (x0 + 10, -20), (x0 + 10, 70), (x0 - 60, 70), (x0 - 30, 25)], fill=lighten(header, -0.3), stroke=OUT)
    sp.poly([(x0 + hw + 60, -20), (x0 + hw - 10, -20), (x0 + hw - 10, 70), (x0 + hw + 60, 70), (x0 + hw + 30, 25)],
            fill=lighten(header, -0.3), stroke=OUT)
    sp.rect(x0, -50, hw, 110, rx=18, fill=header, stroke=OUT, sw=7)
    sp.rect(x0 + 16, -40, hw - 32, 26, rx=12, fill=lighten(header, 0.3), stroke=None, extra='opacity="0.6"')
    if emblem == "claws":
        for i in range(3):
            x = w - 190 + i * 40
            sp.path("M%s,%s Q%s,%s %s,%s" % (x, 130, x + 30, 220, x + 10, 320), fill=None, stroke=OUT, sw=26)
            sp.path("M%s,%s Q%s,%s %s,%s" % (x, 130, x + 30, 220, x + 10, 320), fill=None, stroke=lighten(col, -0.35), sw=14)
    sp.save()


def panels():
    panel("panel_well_done", "level-complete panel with the title ribbon (texts, stars and buttons placed on it by the scene)",
          PAL["ui_panel"], PAL["ui_green"])
    panel("panel_failed", "failure panel with the title ribbon and claw marks", "#5a2a36", PAL["ui_red"], emblem="claws")
    panel("panel_pause", "pause menu panel", PAL["ui_panel"], PAL["ui_blue"], w=760, h=560)
    sp = S.Sprite("ui/panel", "generic panel (sliced) for options, how to play and the level select",
                  border=[60, 60, 60, 60], box=(-4, -4, 404, 404), sw=UW)
    sp.rect(0, 0, 400, 400, rx=48, fill=PAL["ui_panel"], stroke=OUT, sw=8)
    sp.rect(18, 18, 364, 364, rx=34, fill=lighten(PAL["ui_panel"], -0.18), stroke=None)
    sp.save()
    sp = S.Sprite("ui/dim", "full-screen dim behind the pause menu (stretch it; alpha set by the game)", box=(0, 0, 16, 16))
    sp.rect(0, 0, 16, 16, fill="#000000", stroke=None)
    sp.save()


def levels():
    for locked in (False, True):
        name = "level_tile_locked" if locked else "level_tile"
        col = PAL["grey"] if locked else PAL["ui_orange"]
        sp = S.Sprite("ui/" + name, "level-select tile, %s%s" % ("locked (padlock)" if locked else "unlocked",
                      "" if locked else "; the game writes the day number in the middle, small stars go below"), sw=UW,
                      box=(-6, -6, 186, 198))
        sp.rect(0, 10, 180, 180, rx=34, fill=lighten(col, -0.35), stroke=OUT)
        sp.rect(0, 0, 180, 180, rx=34, fill=col, stroke=OUT)
        sp.rect(16, 14, 148, 40, rx=20, fill=lighten(col, 0.35), stroke=None, extra='opacity="0.5"')
        if locked:
            sp.path("M66,88 L66,66 A24,24 0 0 1 114,66 L114,88", fill=None, stroke=OUT, sw=22)
            sp.path("M66,88 L66,66 A24,24 0 0 1 114,66 L114,88", fill=None, stroke=PAL["metal_light"], sw=10)
            sp.rect(50, 82, 80, 64, rx=12, fill=PAL["ui_yellow"], stroke=OUT)
            sp.circle(90, 108, 9, fill=OUT, stroke=None)
            sp.rect(86, 108, 8, 22, rx=3, fill=OUT, stroke=None)
        else:
            sp.rect(30, 40, 120, 96, rx=24, fill=lighten(col, -0.12), stroke=None)
        sp.save()
    sp = S.Sprite("ui/lock", "padlock icon", sw=UW)
    sp.path("M-24,0 L-24,-22 A24,24 0 0 1 24,-22 L24,0", fill=None, stroke=OUT, sw=22)
    sp.path("M-24,0 L-24,-22 A24,24 0 0 1 24,-22 L24,0", fill=None, stroke=PAL["metal_light"], sw=10)
    sp.rect(-40, -6, 80, 64, rx=12, fill=PAL["ui_yellow"], stroke=OUT)
    sp.circle(0, 20, 9, fill=OUT, stroke=None)
    sp.rect(-4, 20, 8, 22, rx=3, fill=OUT, stroke=None)
    sp.save()
    for act in (False, True):
        sp = S.Sprite("ui/page_dot" + ("_active" if act else ""), "level-select page dot%s" % (", current page" if act else ""), sw=4)
        sp.circle(0, 0, 16 if act else 12, fill=PAL["ui_yellow"] if act else "#39425f", stroke=OUT, sw=4)
        sp.save()


# ---- title: REX DAYS as shapes -------------------------------------------------
def title():
    """Chunky hand-drawn capitals, each a polygon on a 100-unit grid, leaning a little."""
    L = {
        "R": [[(0, 0), (62, 0), (92, 14), (100, 40), (86, 64), (64, 72), (100, 140), (60, 140), (34, 80), (34, 140), (0, 140)],
              [(34, 26), (58, 26), (68, 38), (60, 52), (34, 54)]],
        "E": [[(0, 0), (92, 0), (88, 30), (36, 30), (36, 56), (80, 56), (78, 84), (36, 84), (36, 110), (94, 110), (90, 140), (0, 140)]],
        "X": [[(0, 0), (40, 0), (58, 44), (78, 0), (116, 0), (78, 70), (118, 140), (78, 140), (58, 96), (36, 140), (-2, 140), (38, 70)]],
        "D": [[(0, 0), (58, 0), (92, 16), (108, 50), (108, 90), (92, 124), (58, 140), (0, 140)],
              [(36, 32), (52, 32), (68, 46), (72, 70), (68, 94), (52, 108), (36, 108)]],
        "A": [[(36, 0), (80, 0), (118, 140), (80, 140), (74, 114), (42, 114), (36, 140), (-2, 140)],
              [(48, 86), (68, 86), (58, 44)]],
        "Y": [[(0, 0), (40, 0), (58, 48), (76, 0), (116, 0), (76, 84), (76, 140), (40, 140), (40, 84)]],
        "S": [[(96, 8), (90, 36), (54, 28), (40, 34), (44, 46), (80, 58), (100, 78), (102, 106), (84, 132), (50, 142), (4, 132),
               (10, 102), (48, 112), (64, 106), (60, 94), (22, 82), (4, 62), (2, 34), (22, 8), (56, 0)]],
    }
    widths = {"R": 100, "E": 94, "X": 118, "D": 108, "A": 118, "Y": 116, "S": 102}
    sp = S.Sprite("ui/title_rexdays", "menu title REX DAYS drawn as shapes, with claw scratches", sw=UW)
    def place(word, x, y, scale, cols, tilt):
        for i, ch in enumerate(word):
            polys = L[ch]
            ang = tilt[i % len(tilt)]
            cx = x + widths[ch] * scale / 2
            tf = "translate(%s,%s) rotate(%s) scale(%s) translate(%s,-70)" % (S.f(cx), S.f(y), ang, S.f(scale), S.f(-widths[ch] / 2))
            # back shadow, then face with outline; holes drawn in the shadow colour
            sp.group(tf + " translate(6,10)")
            sp.path(_poly_d(polys, smooth=ch == "S"), fill=OUT, stroke=OUT, sw=UW * 2 / scale, extra='fill-rule="evenodd"')
            sp.end()
            sp.group(tf)
            sp.path(_poly_d(polys, smooth=ch == "S"), fill=cols[0], stroke=OUT, sw=UW * 1.6 / scale, extra='fill-rule="evenodd"')
            sp.end()
            x += (widths[ch] + 10) * scale
        return x
    place("REX", 0, 0, 1.5, (PAL["rex"], PAL["rex_light"]), (-6, 3, -4))
    place("DAYS", 40, 220, 1.25, (PAL["ui_orange"], PAL["ui_yellow"]), (4, -5, 3, -3))
    # claw scratches across REX
    for i in range(3):
        x = 330 + i * 34
        sp.path("M%s,%s L%s,%s" % (x, -90, x + 70, 60), fill=None, stroke=OUT, sw=20)
        sp.path("M%s,%s L%s,%s" % (x, -90, x + 70, 60), fill=None, stroke="#c0303c", sw=9)
    sp.save()


def _poly_d(polys, smooth=False):
    d = ""
    for p in polys:
        d += smooth_path(p, k=0.14) + " " if smooth else "M" + " L".join(S.f(x) + "," + S.f(y) for x, y in p) + " Z "
    return d.strip()


def cursor():
    sp = S.Sprite("ui/ruka", "hand cursor (over a control); pivot at the fingertip", pivot=(22, 0), sw=4)
    d = ("M16,46 L16,8 Q16,0 24,0 Q32,0 32,8 L32,36 L34,30 Q40,24 46,30 L48,40 Q54,34 60,40 L62,48 Q68,44 72,50 L74,70 "
         "Q74,92 60,104 L30,104 Q16,92 10,76 L2,58 Q0,50 8,48 Q14,48 16,56 Z")
    sp.path(d, fill=PAL["ui_cream"], stroke=OUT, sw=5)
    for x in (46, 60):
        sp.path("M%s,%s L%s,%s" % (x + 1, 42, x + 1, 56), fill=None, stroke=OUT, sw=3)
    sp.path("M32,36 L32,54", fill=None, stroke=OUT, sw=3)
    sp.save()
    sp = S.Sprite("ui/kurzor", "arrow cursor; pivot at the tip", pivot=(0, 0), sw=4)
    sp.poly([(0, 0), (0, 72), (18, 56), (30, 84), (44, 78), (32, 52), (56, 52)], fill=PAL["ui_cream"], stroke=OUT, sw=5)
    sp.save()


# ---- the main menu -------------------------------------------------------------
def ic_shake(sp, r):
    s = r / 70
    sp.rect(-20 * s, -30 * s, 40 * s, 60 * s, rx=8 * s, fill=PAL["ui_cream"], stroke=OUT, sw=6)
    for side in (-1, 1):
        for k in (0, 1):
            x = side * (30 + 12 * k) * s
            d = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s" % (S.f(x), S.f(-22 * s), S.f(x + side * 8 * s), S.f(-8 * s), S.f(x), S.f(0),
                                                  S.f(x - side * 8 * s), S.f(8 * s), S.f(x), S.f(22 * s))
            sp.path(d, fill=None, stroke=OUT, sw=9 * s)
            sp.path(d, fill=None, stroke=PAL["ui_cream"], sw=4 * s)


def ic_flash(sp, r):
    s = r / 70
    glyph(sp, "M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z" % (8 * s, -38 * s, -20 * s, 6 * s, -2 * s, 6 * s, -10 * s, 38 * s,
                                                          22 * s, -8 * s, 4 * s, -8 * s), 6)


def ic_touch(sp, r):
    s = r / 70
    sp.circle(0, 0, 34 * s, fill=None, stroke=OUT, sw=12 * s)
    sp.circle(0, 0, 34 * s, fill=None, stroke=PAL["ui_cream"], sw=5 * s)
    sp.circle(8 * s, -6 * s, 16 * s, fill=PAL["ui_cream"], stroke=OUT, sw=5)


def ic_focus(sp, r):
    s = r / 70
    sp.rect(-36 * s, -28 * s, 72 * s, 54 * s, rx=8 * s, fill=PAL["ui_cream"], stroke=OUT, sw=6)
    sp.rect(-36 * s, -28 * s, 72 * s, 12 * s, rx=5 * s, fill=PAL["ui_orange_dark"], stroke=OUT, sw=4)
    for x in (-9 * s, 5 * s):
        sp.rect(x, -6 * s, 8 * s, 24 * s, rx=2, fill=PAL["ui_panel"], stroke=None)


def toggles():
    for on in (True, False):
        st = "on" if on else "off"
        for name, desc, col, ic in (("shake", "screen shake", PAL["ui_orange"], ic_shake),
                                    ("flash", "flashes", PAL["ui_yellow"], ic_flash),
                                    ("touch", "touch controls", PAL["ui_green"], ic_touch),
                                    ("focus", "pause when the window loses focus", PAL["ui_purple"], ic_focus)):
            button("btn_%s_%s" % (name, st), "options toggle: %s, %s" % (desc, st), col if on else PAL["grey"], ic,
                   r=56, ring=None if on else "off")


def calendar():
    """The level select reads like a wall calendar: a board with binder rings
    and one tear-off sheet per day."""
    w, h = 1240, 560
    sp = S.Sprite("ui/kalendar", "level select: the calendar board with binder rings (day sheets go on it)",
                  box=(-20, -60, w + 20, h + 24), sw=UW)
    sp.rect(10, 18, w, h, rx=40, fill="#000000", stroke=None, extra='opacity="0.3"')
    sp.rect(0, 0, w, h, rx=40, fill=PAL["ui_panel"], stroke=OUT, sw=8)
    sp.rect(18, 18, w - 36, h - 36, rx=28, fill=lighten(PAL["ui_panel"], -0.2), stroke=None)
    # The red band is tall enough for the binder holes along its top and the
    # page's heading ("DAYS 1 - 4", the scene's text) below them.
    sp.rect(0, 0, w, 112, rx=40, fill=PAL["ui_red"], stroke=OUT, sw=8)
    sp.rect(4, 86, w - 8, 26, fill=PAL["ui_red"], stroke=None)
    sp.line([(4, 112), (w - 4, 112)], stroke=OUT, sw=8)
    sp.rect(30, 10, w - 60, 20, rx=10, fill=lighten(PAL["ui_red"], 0.35), stroke=None, extra='opacity="0.6"')
    for i in range(10):
        x = 90 + i * (w - 180) / 9
        sp.rect(x - 9, -46, 18, 66, rx=9, fill=PAL["metal_light"], stroke=OUT, sw=5)
        sp.circle(x, 24, 11, fill=PAL["ui_panel_dark"], stroke=OUT, sw=4)
    sp.save()
    for locked in (False, True):
        name = "kalendar_den_zamknuty" if locked else "kalendar_den"
        paper = "#c9c5bd" if locked else PAL["ui_cream"]
        band = PAL["grey"] if locked else PAL["ui_orange"]
        sp = S.Sprite("ui/" + name, "a day's calendar sheet in the level select, %s; the game writes the day's number on it"
                      % ("locked (the padlock is the scene's)" if locked else "unlocked, stars go at the bottom"),
                      sw=UW, box=(-8, -8, 218, 258))
        sp.rect(8, 14, 200, 236, rx=22, fill="#000000", stroke=None, extra='opacity="0.28"')
        sp.poly([(6, 236), (204, 236), (200, 244), (10, 244)], fill=lighten(paper, -0.18), stroke=OUT, sw=4)
        sp.rect(0, 0, 200, 236, rx=22, fill=paper, stroke=OUT)
        sp.rect(0, 0, 200, 58, rx=22, fill=band, stroke=OUT)
        sp.rect(3, 36, 194, 22, fill=band, stroke=None)
        sp.line([(3, 58), (197, 58)], stroke=OUT, sw=6)
        sp.rect(16, 9, 168, 14, rx=7, fill=lighten(band, 0.4), stroke=None, extra='opacity="0.6"')
        for x in (50, 150):
            sp.circle(x, 30, 9, fill=lighten(band, -0.4), stroke=OUT, sw=4)
        # "DAY" drawn as strokes in the band, so the sheet says what it is
        sp.group("translate(100,44)")
        for d in ("M-36,-10 L-36,6 L-30,6 Q-24,6 -24,-2 Q-24,-10 -30,-10 Z",
                  "M-14,6 L-8,-10 L-2,6 M-12,1 L-4,1",
                  "M8,-10 L14,-2 L20,-10 M14,-2 L14,6"):
            sp.path(d, fill=None, stroke=OUT, sw=8)
            sp.path(d, fill=None, stroke=PAL["ui_cream"] if not locked else "#e4e1db", sw=3.5)
        sp.end()
        for y in (190, 206):
            sp.line([(24, y), (176, y)], stroke=lighten(paper, -0.12), sw=2)
        sp.save()
    sp = S.Sprite("ui/hviezdy_prazdne", "three empty star slots under a day's sheet (earned stars go over them)", sw=4)
    for x in (-52, 0, 52):
        sp.path(rounded_star(x, 0, 24, 11), fill="#b8b2a6", stroke=OUT, sw=4, extra='fill-opacity="0.9"')
    sp.save()


def menu_title():
    """REX DAYS on one line for the menu, on a torn banner, with claw marks."""
    sp = S.Sprite("ui/title_menu", "the menu's title REX DAYS on one line with claw scratches", sw=UW)
    L = {
        "R": [[(0, 0), (62, 0), (92, 14), (100, 40), (86, 64), (64, 72), (100, 140), (60, 140), (34, 80), (34, 140), (0, 140)],
              [(34, 26), (58, 26), (68, 38), (60, 52), (34, 54)]],
        "E": [[(0, 0), (92, 0), (88, 30), (36, 30), (36, 56), (80, 56), (78, 84), (36, 84), (36, 110), (94, 110), (90, 140), (0, 140)]],
        "X": [[(0, 0), (40, 0), (58, 44), (78, 0), (116, 0), (78, 70), (118, 140), (78, 140), (58, 96), (36, 140), (-2, 140), (38, 70)]],
        "D": [[(0, 0), (58, 0), (92, 16), (108, 50), (108, 90), (92, 124), (58, 140), (0, 140)],
              [(36, 32), (52, 32), (68, 46), (72, 70), (68, 94), (52, 108), (36, 108)]],
        "A": [[(36, 0), (80, 0), (118, 140), (80, 140), (74, 114), (42, 114), (36, 140), (-2, 140)],
              [(48, 86), (68, 86), (58, 44)]],
        "Y": [[(0, 0), (40, 0), (58, 48), (76, 0), (116, 0), (76, 84), (76, 140), (40, 140), (40, 84)]],
        "S": [[(96, 8), (90, 36), (54, 28), (40, 34), (44, 46), (80, 58), (100, 78), (102, 106), (84, 132), (50, 142), (4, 132),
               (10, 102), (48, 112), (64, 106), (60, 94), (22, 82), (4, 62), (2, 34), (22, 8), (56, 0)]],
    }
    widths = {"R": 100, "E": 94, "X": 118, "D": 108, "A": 118, "Y": 116, "S": 102}
    x = 0.0
    tilt = (-6, 3, -4, 0, 4, -5, 3, -3)
    for i, ch in enumerate("REX DAYS"):
        if ch == " ":
            x += 50
            continue
        polys = L[ch]
        col = PAL["rex_light"] if i < 3 else PAL["ui_orange"]
        sc = 1.0 if i < 3 else 0.92
        cx = x + widths[ch] * sc / 2
        tf = "translate(%s,%s) rotate(%s) scale(%s) translate(%s,-70)" % (S.f(cx), 0, tilt[i], S.f(sc), S.f(-widths[ch] / 2))
        sp.group(tf + " translate(6,10)")
        sp.path(_poly_d(polys, smooth=ch == "S"), fill=OUT, stroke=OUT, sw=UW * 2 / sc, extra='fill-rule="evenodd"')
        sp.end()
        sp.group(tf)
        sp.path(_poly_d(polys, smooth=ch == "S"), fill=col, stroke=OUT, sw=UW * 1.6 / sc, extra='fill-rule="evenodd"')
        sp.path(_poly_d([polys[0][:3]]), fill="#ffffff", stroke=None, extra='opacity="0.18"')
        sp.end()
        x += (widths[ch] * sc + 10)
    for i in range(3):
        x0 = 250 + i * 30
        sp.path("M%s,%s L%s,%s" % (x0, -80, x0 + 60, 60), fill=None, stroke=OUT, sw=18)
        sp.path("M%s,%s L%s,%s" % (x0, -80, x0 + 60, 60), fill=None, stroke="#c0303c", sw=8)
    sp.save()


def menu_panels():
    panel("panel_options", "options panel with the title ribbon (toggles and labels placed on it by the scene)",
          PAL["ui_panel"], PAL["ui_blue"], w=1080, h=640)
    panel("panel_how", "how-to-play panel with the title ribbon", PAL["ui_panel"], PAL["ui_purple"], w=1120, h=640)
    sp = S.Sprite("ui/stitok", "label plate under a menu button (sliced)", border=[30, 26, 30, 26], box=(-3, -3, 263, 67), sw=UW)
    sp.rect(4, 8, 256, 58, rx=28, fill="#000000", stroke=None, extra='opacity="0.3"')
    sp.rect(0, 0, 256, 58, rx=28, fill=PAL["ui_panel_dark"], stroke=OUT)
    sp.rect(14, 6, 228, 12, rx=6, fill="#ffffff", stroke=None, extra='opacity="0.12"')
    sp.save()


def main():
    buttons()
    sticks()
    stick_glow()
    bars()
    stars()
    prompts()
    panels()
    levels()
    title()
    cursor()
    toggles()
    calendar()
    menu_title()
    menu_panels()


if __name__ == "__main__":
    main()
