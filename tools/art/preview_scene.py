#!/usr/bin/env python3
"""Mock-up screens of the first days, built from the sprites, at phone size:
1600 x 900 pixels showing 17.8 x 10 world units (the default camera)."""
import sys
import sdlrender as R
import assemble as A
import preview_rex as PR
import preview_people as PP

PPU = 90
VW, VH = 1600 * 100 / PPU, 900 * 100 / PPU  # view in SVG units
GROUND = 0


def tiles(name, x0, x1, y, step):
    out = []
    x = x0
    while x < x1:
        out.append((name, (x, y), 0))
        x += step
    return out


def fill_rect(name, x0, x1, y0, y1, T=400):
    out = []
    y = y0
    while y < y1:
        out += [(name, (x + T / 2, y + T / 2), 0) for x in range(int(x0), int(x1), T)]
        y += T
    return out


def hud(day_x0, day_y0):
    """HUD in view coordinates (1 canvas px = 100/PPU svg units); built in canvas px then scaled."""
    k = 100 / PPU
    items = [("ui/kruh01", (230, 680), 0), ("ui/stred01", (270, 660), 0), ("ui/kruh02", (1370, 680), 0), ("ui/stred02", (1330, 640), 0),
             ("ui/btn_pause", (1530, 70), 0),
             ("ui/ikona_life", (60, 60), 0), ("ui/bar_ram", (250, 60), 0), ("ui/bar_vrch_life", (120, 60), 0, None, (0.8, 1)),
             ("ui/ikona_fire", (60, 130), 0), ("ui/bar_ram", (250, 130), 0), ("ui/bar_vrch_fire", (120, 130), 0, None, (0.55, 1)),
             ("ui/hviezda_slot", (700, 60), 0), ("ui/hviezda", (700, 60), 0, None, 0.6),
             ("ui/hviezda_slot", (800, 60), 0), ("ui/hviezda_prazdna", (800, 60), 0, None, 0.6),
             ("ui/hviezda_slot", (900, 60), 0), ("ui/hviezda_prazdna", (900, 60), 0, None, 0.6),
             ("ui/textbox", (1190, 250), 0, None, 0.7), ("ui/sipka", (1370, 250), 0, None, 0.6)]
    return ("@group", "translate(%s,%s) scale(%s)" % (day_x0, day_y0, k), items)


def rex(x, y, pose_args=None, s=0.5):
    return ("@group", "translate(%s,%s) scale(%s)" % (x, y, s), PR.pose(**(pose_args or {})))


def person(look, x, y, pose=(0, 0, -10, -10, 0, 0, 0, 0), gun=0, flip=False):
    sx = -1 if flip else 1
    return ("@group", "translate(%s,%s) scale(%s,1)" % (x, y, sx), PP.person(look, 0, pose, gun))


def day2():
    x0, y0 = -300, -VH + 180
    cam = (x0, y0, x0 + VW, y0 + VH)
    pl = [("@group", "translate(%s,%s) scale(%s)" % (x0, y0, VH / 1000), [("world/sky_dawn", (1200, 500), 0)]),
          ("world/slnko", (x0 + 1300, y0 + 260), 0),
          ("@group", "translate(%s,%s) scale(0.9)" % (x0, y0 + 120), [("world/hills_far", (1200, 500), 0)]),
          ("@group", "translate(%s,%s) scale(0.7)" % (x0, y0 + 100), [("world/houses_near", (1200, 500), 0)]),
          ("world/tree", (x0 + 300, 0), 0), ("world/tree", (x0 + 1500, 0), 0, None, 0.8),
          ("world/hedge", (x0 + 1150, 0), 0)]
    pl += tiles("world/fence_wood", x0, x0 + VW, 0, 300)
    pl += fill_rect("world/ground_dirt", x0, x0 + VW + 400, 0, 500)
    pl += [(n, (x, 0), 0) for n, (x, _), _r in [(p[0], p[1], 0) for p in tiles("world/edge_grass", x0, x0 + VW + 400, 0, 400)]]
    pl += [("world/bench", (x0 + 1250, 0), 0), ("world/sign_arrow", (x0 + 1650, 0), 0), ("world/street_lamp", (x0 + 950, 0), 0),
           ("world/smetiak", (x0 + 780, -54), 0), ("world/sud_dreveny", (x0 + 1400, -52), 0)]
    pl += [rex(x0 + 520, 0, dict(jaw=28, legrot=(-25, 20, 10, -5), farrot=(25, -10, -10, 0)))]
    walk = (-25, 25, -30, -10, -20, 20, 10, 30)
    pl += [person(PP.CLOVEK[4], x0 + 1050, 0, walk), person(PP.CLOVEK[2], x0 + 1180, 0, walk),
           person(PP.CLOVEK[8], x0 + 1500, 0, (0, 0, -10, -10, 0, 0, 0, 0), flip=True)]
    pl += [("fx/prach01", (x0 + 600, -20), 0), ("fx/krvavnicka01", (x0 + 900, -4), 0, 0.9, 0.6)]
    pl += [hud(x0, y0)]
    return pl, cam


def day1():
    x0, y0 = -300, -VH + 180
    cam = (x0, y0, x0 + VW, y0 + VH)
    pl = [("@group", "translate(%s,%s) scale(%s)" % (x0, y0, VH / 1000), [("world/sky_lab", (1200, 500), 0)])]
    pl += fill_rect("world/ground_lab", x0, x0 + VW + 400, y0 - 200, -300)
    pl += [("world/lab_tube", (x0 + 200 + i * 360, -300), 0) for i in range(5)]
    pl += tiles("world/platform_catwalk", x0 + 1100, x0 + 1700, -420, 400)
    pl += fill_rect("world/ground_lab", x0, x0 + VW + 400, 0, 500)
    pl += tiles("world/edge_lab", x0 + 200, x0 + VW + 400, 0, 400)
    pl += [("world/lab_console", (x0 + 1000, 0), 0), ("world/kusatko", (x0 + 1260, -476), 0), ("world/sign_warning", (x0 + 1450, 0), 0),
           ("world/bedna_drevena", (x0 + 1600, -50), 0)]
    pl += [rex(x0 + 520, 0, dict(weapon="firegun", jaw=30))]
    pl += [person(PP.CLOVEK[10], x0 + 1180, 0, (-25, 25, -30, -10, -20, 20, 10, 30)), person(PP.CLOVEK[11], x0 + 1350, -420)]
    pl += [hud(x0, y0)]
    return pl, cam


def day3():
    x0, y0 = -300, -VH + 180
    cam = (x0, y0, x0 + VW, y0 + VH)
    pl = [("@group", "translate(%s,%s) scale(%s)" % (x0, y0, VH / 1000), [("world/sky_noon", (1200, 500), 0)]),
          ("@group", "translate(%s,%s) scale(0.8)" % (x0, y0 + 230), [("world/city_skyline", (1200, 500), 0)]),
          ("@group", "translate(%s,%s) scale(0.5)" % (x0, y0 + 650), [("world/trees_near", (1200, 500), 0)]),
          ("world/police_station", (x0 + 1350, 0), 0), ("world/market_stall", (x0 + 850, 0), 0), ("world/street_lamp", (x0 + 1000, 0), 0)]
    pl += fill_rect("world/ground_paving", x0, x0 + VW + 400, 0, 500)
    pl += tiles("world/edge_pavement", x0, x0 + VW + 400, 0, 400)
    pl += [("world/car_wreck", (x0 + 250, 0), 0), ("world/sud_plechovy", (x0 + 1700, -52), 0)]
    pl += [rex(x0 + 520, 0, dict(weapon="minigun", jaw=10))]
    pl += [person(PP.POLICE[0], x0 + 1150, 0, (-70, 25, -20, -10, 0, 0, 0, 0), gun=1, flip=False),
           person(PP.POLICE[8], x0 + 1300, -318, (-70, 0, -20, -10, 0, 0, 0, 0), gun=5),
           person(PP.CLOVEK[5], x0 + 1500, 0, (-25, 25, -30, -10, -20, 20, 10, 30))]
    pl += [("world/hviezda", (x0 + 700, -300), 0), ("fx/cross_obr", (x0 + 1300, -400), 0, 0.8)]
    pl += [hud(x0, y0)]
    return pl, cam


if __name__ == "__main__":
    which = sys.argv[1] if len(sys.argv) > 1 else "day2"
    pl, cam = dict(day1=day1, day2=day2, day3=day3)[which]()
    s = A.render(pl, cam, PPU)
    R.save_png(s, "/tmp/%s.png" % which)
    print("wrote /tmp/%s.png" % which)


def menu():
    cam = (0, 0, 1600, 900)
    pl = [("@group", "scale(0.9)", [("world/sky_dawn", (1200, 500), 0)]),
          ("@group", "translate(0,250) scale(0.7)", [("world/hills_far", (1200, 500), 0)]),
          ("ui/title_rexdays", (800, 200), 0, None, 0.9), ("ui/panel", (800, 600), 0, None, (3.2, 1.3))]
    for i in range(8):
        x = 380 + (i % 4) * 280 * 0.95
        y = 520 + (i // 4) * 160
        locked = i >= 5
        pl.append(("ui/level_tile_locked" if locked else "ui/level_tile", (x, y), 0, None, 0.7))
        if not locked:
            for k in range(3):
                pl.append(("ui/hviezda_mala" if k < (3 - i % 3) else "ui/hviezda_mala_prazdna", (x - 36 + k * 36, y + 44), 0, None, 0.8))
    pl += [("ui/page_dot_active", (760, 860), 0), ("ui/page_dot", (800, 860), 0), ("ui/page_dot", (840, 860), 0),
           ("ui/btn_page_left", (140, 600), 0), ("ui/btn_page_right", (1460, 600), 0), ("ui/btn_options", (1500, 90), 0, None, 0.8),
           ("ui/ruka", (1000, 560), 0)]
    return pl, cam


def well_done():
    pl, cam = day2()
    pl += [("ui/dim", (800 * 100 / PPU - 300, 450 * 100 / PPU - VH + 180), 0, 0.5, (120, 70))]
    k = 100 / PPU
    x0, y0 = -300, -VH + 180
    items = [("ui/panel_well_done", (800, 470), 0), ("ui/hviezda", (640, 420), 0), ("ui/hviezda", (800, 400), 0, None, 1.2),
             ("ui/hviezda_prazdna", (960, 420), 0), ("ui/btn_restart", (660, 760), 0), ("ui/btn_continue", (940, 760), 0)]
    pl.append(("@group", "translate(%s,%s) scale(%s)" % (x0, y0, k), items))
    return pl, cam


def failed():
    pl, cam = day3()
    k = 100 / PPU
    x0, y0 = -300, -VH + 180
    items = [("ui/panel_failed", (800, 470), 0), ("ui/btn_restart", (660, 760), 0), ("ui/btn_menu", (940, 760), 0),
             ("ui/panel_pause", (800, 470), 0, None, 0.0001)]
    pl.append(("@group", "translate(%s,%s) scale(%s)" % (x0, y0, k), items))
    return pl, cam


if __name__ == "__main__" and len(sys.argv) > 1 and sys.argv[1] in ("menu", "well_done", "failed"):
    pass
