#!/usr/bin/env python3
"""Mock-up screens of the later days at phone size (1600 x 900 pixels showing
17.8 x 10 world units, the default camera), built from the sprites and the rig
tables: sky, parallax layers, terrain, props, vehicles, bosses, people, the rex
and the HUD, all through the game's own rasteriser.

  tools/art/preview_days.py [DAY ...]     writes /tmp/dayNN.png (all when none given)"""
import math
import sys

import sdlrender as R
import assemble as A
import preview_rex as PR
import preview_people as PP
import preview_scene as PS
import vehlib as V

PPU = PS.PPU
VW, VH = PS.VW, PS.VH
X0, Y0 = -300, -VH + 180          # the camera's top-left in model units (ground at y 0, 1.8 units from the bottom)
RIGS = V.load_rigs()


def rig(key, x, y=0, s=1.0, flip=False, only=None, skip=(), swap=None, rots=None, alpha=None):
    """A rig from its table: shown pieces at their joints. only/skip filter sprites by name,
    swap replaces sprites ({old: new}), rots turns pieces ({sprite: degrees CCW about its joint})."""
    r = RIGS[key]
    items = []
    for p in r["pieces"]:
        spr = p["sprite"]
        if not spr:
            continue
        if only is not None:
            if spr not in only:
                continue
        elif not p.get("show", True) or spr in skip:
            continue
        name = (swap or {}).get(spr, spr)
        rot = -(rots or {}).get(spr, p.get("rot", 0))
        items.append((name, tuple(p["joint"]), rot, alpha))
    return ("@group", "translate(%s,%s) scale(%s,%s)" % (x, y, -s if flip else s, s), items)


def sprite(name, x, y, rot=0, s=1.0, alpha=None, flip=False):
    if flip:
        return ("@group", "translate(%s,%s) scale(-1,1)" % (x, y), [(name, (0, 0), rot, alpha, s)])
    return (name, (x, y), rot, alpha, s)


def backdrop(sky, layers):
    pl = [("@group", "translate(%s,%s) scale(%s)" % (X0, Y0, VH / 1000), [(sky, (1200, 500), 0)])]
    for name, dy, s, dx in layers:
        pl.append(("@group", "translate(%s,%s) scale(%s)" % (X0 + dx, Y0 + dy, s), [(name, (1200, 500), 0)]))
    return pl


def ground(fill, edge, y=0, x0=None, x1=None):
    x0 = X0 if x0 is None else x0
    x1 = X0 + VW + 400 if x1 is None else x1
    return PS.fill_rect(fill, x0, x1, y, y + 500) + PS.tiles(edge, x0, x1, y, 400)


def rex(x, y=0, **pose):
    return PS.rex(x, y, pose)


def person(which, i, x, y=0, walk=True, gun=0, flip=False):
    looks = dict(c=PP.CLOVEK, p=PP.POLICE, r=PP.ROBOS)[which]
    pose = (-25, 25, -30, -10, -20, 20, 10, 30) if walk else (-70 if gun else 0, 0, -20 if gun else -10, -10, 0, 0, 0, 0)
    return PS.person(looks[i % len(looks)], x, y, pose, gun, flip)


def view(x, y):
    """Model point of a spot given in screen pixels (1600 x 900)."""
    return (X0 + x * 100 / PPU, Y0 + y * 100 / PPU)


# =====================================================================================
def day01():
    pl = backdrop("world/sky_lab", [])
    pl += PS.fill_rect("world/ground_lab", X0, X0 + VW + 400, Y0 - 200, -300)
    pl += [("world/lab_tube", (X0 + 150 + i * 420, -300), 0) for i in range(5)]
    pl += ground("world/ground_lab", "world/edge_lab")
    tube = RIGS["skumavka"]
    tx = X0 + 700
    pl += [rig("skumavka", tx, 0, only=["mech/skumavka/skumavka"])]
    pl += [rex(tx - 40, -60, jaw=20)]
    straps = [p for p in tube["pieces"] if p["sprite"] and "popruh" in p["sprite"]]
    pl += [("@group", "translate(%s,%s) scale(0.5)" % (tx - 40, -60), [(p["sprite"], tuple(p["joint"]), 0) for p in straps])]
    pl += [rig("skumavka", tx, 0, only=["mech/skumavka/gradient", "mech/skumavka/bubliny", "mech/skumavka/prasklina1"])]
    pl += [rig("kusavka_lano", X0 + 1330, 0)]
    pl += [sprite("fx/helper_sipka", X0 + 1330, -230), sprite("fx/helper_bubble", X0 + 1330, -330, s=0.8)]
    pl += [person("c", 10, X0 + 1560, 0, walk=False, flip=True), sprite("world/lab_console", X0 + 1700, 0)]
    pl += [sprite("hint/wasd_sipka", X0 + 1250, -620, alpha=0.95, s=0.9)]
    return pl


def day04():
    pl = backdrop("world/armada/sky_dusk", [("world/armada/far", 160, 0.9, 0), ("world/armada/mid", 160, 0.8, -100),
                                             ("world/armada/near", 260, 0.75, -40)])
    pl += ground("world/armada/ground_asphalt", "world/armada/edge_asphalt")
    pl += [sprite("props/zavora", X0 + 250, 0), sprite("props/vrecia", X0 + 1750, 0)]
    pl += [rig("car", X0 + 300, 0, swap={"vehicles/car/farba01": "vehicles/car/farba02"}), rig("transporter", X0 + 1400, 0)]
    pl += [rex(X0 + 700, 0, weapon="minigun", jaw=30)]
    pl += [sprite("projectiles/raketa02", X0 + 1050, -320, rot=-4, flip=True), sprite("projectiles/raketa_plamen", X0 + 1120, -322, flip=True),
           sprite("fx/dym01", X0 + 1200, -310, s=0.6, alpha=0.7)]
    pl += [sprite("fx/vybuch_maly", X0 + 1090, -270)]
    pl += [PS.hud(X0, Y0)]
    return pl


def day07():
    pl = backdrop("world/armada/sky_rain", [("world/armada/far", 160, 0.9, 0), ("world/armada/mid", 160, 0.8, 0), ("world/armada/near", 260, 0.75, -200)])
    pl += ground("world/armada/ground_concrete", "world/armada/edge_asphalt")
    pl += [rig("tank", X0 + 1350, 0, rots={"vehicles/tank/delo01": -10}), rig("kanon", X0 + 1800, 0, s=0.5)]
    pl += [sprite("vehicles/turret/podstavec", X0 + 900, -620, s=1, flip=False)]
    pl += [("@group", "translate(%s,%s) scale(1,-1)" % (X0 + 900, -680), [rig("turret", 0, 0)])]
    pl += [rex(X0 + 500, 0, weapon="minigun", jaw=10)]
    pl += [sprite("projectiles/strela11", X0 + 1000, -330, rot=-2), sprite("projectiles/strela11", X0 + 1100, -345, rot=-2),
           sprite("fx/iskra02", X0 + 1250, -260), sprite("fx/ziara", X0 + 1250, -260, alpha=0.6)]
    pl += [rig("teplaren", X0 + 2200, 0, s=1), PS.hud(X0, Y0)]
    return pl


def day08():
    pl = backdrop("world/kanal/sky_tunnel", [("world/kanal/far", 100, 0.9, 0), ("world/kanal/mid", 60, 0.9, -200), ("world/kanal/near", 0, 1, -100)])
    pl += ground("world/kanal/ground_bricks", "world/kanal/edge_sewer")
    pl += [rex(X0 + 450, 0, jaw=32), rig("zralok", X0 + 1300, -40, flip=True, rots={"bosses/zralok/celust": 20})]
    pl += [sprite("fx/prach01", X0 + 1300, -10), sprite("props/mriezka", X0 + 180, -10), PS.hud(X0, Y0)]
    return pl


def day11():
    pl = backdrop("world/pristav/sky_fog", [("world/pristav/far", 120, 0.9, 0), ("world/pristav/mid", 150, 0.8, -200)])
    pl += ground("world/armada/ground_concrete", "world/pristav/edge_dock", x1=X0 + 1100)
    pl += PS.fill_rect("world/pristav/voda_fill", X0 + 1100, X0 + VW + 400, 60, 560) + PS.tiles("world/pristav/voda", X0 + 1100, X0 + VW + 400, 60, 400)
    pl += [rig("zralok", X0 + 1350, -150, flip=True), sprite("fx/splash01", X0 + 1350, 60), sprite("fx/splash02", X0 + 1480, 60, s=0.7)]
    pl += [rex(X0 + 550, 0, jaw=10), sprite("props/bojka", X0 + 1700, 60), sprite("props/lampa_pristav", X0 + 100, 0)]
    pl += [PS.hud(X0, Y0)]
    return pl


def day13():
    pl = backdrop("world/jaskyna/sky_lava", [("world/jaskyna/far", 0, 1, 0), ("world/jaskyna/mid", 100, 0.9, -100), ("world/jaskyna/near", 250, 0.75, 0)])
    pl += ground("world/jaskyna/ground_rock", "world/jaskyna/edge_rock", x1=X0 + 900)
    pl += PS.fill_rect("world/jaskyna/lava_fill", X0 + 900, X0 + VW + 400, 40, 540) + PS.tiles("world/jaskyna/lava", X0 + 900, X0 + VW + 400, 40, 400)
    pl += [rig("hydra", X0 + 1550, 40, flip=True, rots={"bosses/hydra/celust_hore": 23, "bosses/hydra/celust_dole": -8})]
    hd = RIGS["hydra"]["points"]
    for pt in hd[1:2]:
        mx, my = pt["p"]
        x, y = X0 + 1550 - mx, 40 + my
        for k in range(4):
            pl.append(sprite("projectiles/strela13", x - 60 - k * 120, y + k * 14, rot=-5, flip=True))
    pl += [rex(X0 + 350, 0, jaw=20), PS.hud(X0, Y0)]
    return pl


def day14():
    pl = backdrop("world/sky_noon", [("world/farma/far", 150, 0.9, 0), ("world/farma/mid", 230, 0.75, -100), ("world/farma/near", 380, 0.62, 0)])
    pl += ground("world/ground_dirt", "world/edge_grass")
    pl += [rig("heli", X0 + 1250, -480, swap={"aircraft/heli/vrtula01": "aircraft/heli/vrtula02"}), rig("dron", X0 + 800, -700)]
    pl += [("@group", "translate(%s,%s) scale(1,-1)" % (X0 + 800, -666), [rig("turret", 0, 0)])]
    pl += [rex(X0 + 450, 0, weapon="rocketgun", head=-14, jaw=10), sprite("props/seno", X0 + 1700, 0), sprite("props/bedna_seno", X0 + 1550, -50)]
    pl += [person("c", 3, X0 + 1000, 0), person("c", 6, X0 + 1100, 0), PS.hud(X0, Y0)]
    return pl


def day15():
    pl = backdrop("world/sky_noon", [("world/city_skyline", 200, 0.8, 0), ("world/mesto/mid", 200, 0.8, -300), ("world/mesto/near", 350, 0.65, 0)])
    pl += ground("world/armada/ground_asphalt", "world/mesto/edge_road")
    pl += [rig("police", X0 + 1450, 0), rig("atv", X0 + 900, 0)]
    pl += [person("p", 0, X0 + 890, -10, walk=False, gun=1)]
    pl += [rig("police", X0 + 1450, 0, only=["vehicles/police/majak_cervene"], alpha=0.9)]
    pl += [rex(X0 + 350, 0, weapon="minigun", jaw=20), sprite("world/sud_plechovy", X0 + 700, -52), PS.hud(X0, Y0)]
    return pl


def day16():
    pl = backdrop("world/armada/sky_dust", [("world/armada/far", 160, 0.9, 0), ("world/armada/mid", 160, 0.8, -100)])
    pl += ground("world/armada/ground_concrete", "world/armada/edge_asphalt")
    pl += [rig("megatank", X0 + 1250, 0, rots={"vehicles/megatank/delo02": 10}), rig("megatank", X0 + 1250, 0, only=["vehicles/megatank/zabrana"])]
    pl += [rex(X0 + 350, 0, weapon="rocketgun", jaw=10), sprite("bomby/bomba", X0 + 1100, -720, rot=20), sprite("bomby/dym_bomba", X0 + 1150, -790, s=0.7)]
    pl += [sprite("fx/vybuch03", X0 + 760, -80, s=0.8), PS.hud(X0, Y0)]
    return pl


def day17():
    pl = backdrop("world/pust/sky_sunset", [("world/pust/far", 160, 0.9, 0), ("world/pust/mid", 200, 0.8, -100), ("world/pust/near", 300, 0.7, 0)])
    pl += ground("world/pust/ground_sand", "world/pust/edge_sand")
    pl += [rig("bombarder", X0 + 1200, -600, swap={"aircraft/bombarder/farba01": "aircraft/bombarder/farba03"}), rig("monster", X0 + 1450, 0)]
    pl += [sprite("bomby/bomba", X0 + 1150, -430), sprite("bomby/bomba_sud", X0 + 1750, -50)]
    pl += [rex(X0 + 350, 0, weapon="lasergun", head=-10, jaw=10)]
    for k in range(3):
        pl.append(sprite("projectiles/strela12", X0 + 900 + k * 90, -370 - k * 30, rot=18))
    pl += [PS.hud(X0, Y0)]
    return pl


def day18():
    pl = backdrop("world/kanal/sky_tunnel", [("world/kanal/metro_far", 0, 1, 0)])
    pl += ground("world/kanal/ground_bricks", "world/kanal/edge_kolaj")
    pl += [rig("metro", X0 + 1300, 0), rex(X0 + 300, 0, weapon="minigun", jaw=20), PS.hud(X0, Y0)]
    return pl


def day19():
    pl = backdrop("world/stavenisko/sky_morning", [("world/stavenisko/far", 150, 0.9, 0), ("world/stavenisko/mid", 200, 0.8, -100),
                                                   ("world/stavenisko/near", 320, 0.68, 0)])
    pl += ground("world/stavenisko/ground_gravel", "world/pust/edge_gravel")
    pl += [rig("bulldozer", X0 + 1250, 0, s=0.7), rex(X0 + 400, 0, weapon="minigun", jaw=10), PS.hud(X0, Y0)]
    return pl


def day20():
    pl = backdrop("world/kancelaria/far", [])
    pl += PS.fill_rect("world/kancelaria/ground_wall", X0, X0 + VW + 400, -440, -40)
    pl += ground("world/armada/ground_concrete", "world/kancelaria/edge_floor")
    pl += PS.tiles("world/kancelaria/edge_floor", X0, X0 + 1000, -440, 400)
    pl += [sprite("mech/vytah", X0 + 1350, -200), sprite("mech/vytah_kolajnica", X0 + 1180, 0), sprite("mech/vytah_kolajnica", X0 + 1520, 0)]
    pl += [sprite("mech/vypinac_spodok", X0 + 200, -640), sprite("mech/vypinac_off", X0 + 200, -640), sprite("props/nabytok_stol", X0 + 700, -440),
           sprite("props/nabytok_stolicka", X0 + 610, -440), sprite("mech/dvere_enemy_ram", X0 + 1700, 0), sprite("mech/kridlo", X0 + 1570, 0)]
    pl += [("@group", "translate(%s,%s) scale(1,-1)" % (X0 + 1000, -880), [rig("turret", 0, 0, swap={"vehicles/turret/delo01": "vehicles/turret/delo01_laser"})])]
    pl += [rex(X0 + 350, 0, weapon="lasergun", jaw=10), person("c", 14, X0 + 450, -440), sprite("props/lampa_stropna", X0 + 1000, -760, s=0.8)]
    pl += [PS.hud(X0, Y0)]
    return pl


def day21():
    pl = backdrop("world/hory/sky_cold", [("world/hory/far", 100, 0.9, 0), ("world/hory/mid", 200, 0.8, -100)])
    pl += ground("world/hory/ground_granite", "world/hory/edge_granite", x1=X0 + 700)
    pl += ground("world/hory/ground_granite", "world/hory/edge_granite", x0=X0 + 1500)
    for k in range(7):
        pl.append(sprite("mech/doska", X0 + 760 + k * 112, 10 + 30 * math.sin(math.pi * (k + 0.5) / 7)))
    pl += [sprite("props/smrek", X0 + 1750, 0), sprite("vehicles/lanovka/stlp", X0 + 1650, 0)]
    cable_y = -822
    pl += PS.tiles("vehicles/lanovka/lano", X0 - 200, X0 + VW + 400, cable_y, 400)
    pl += [rig("lanovka", X0 + 1000, cable_y), rex(X0 + 300, 0, weapon="minigun", head=-16, jaw=10), PS.hud(X0, Y0)]
    return pl


def day22():
    pl = backdrop("world/akvarium/sky_aquarium", [("world/akvarium/far", 0, 1, 0), ("world/akvarium/mid", 0, 1, -100)])
    pl += ground("world/ground_lab", "world/edge_lab")
    pl += [rig("sklo_zralok", X0 + 1250, 0, only=["bosses/zralok/sklo"])]
    pl += [rig("zralok", X0 + 1250, -100, s=0.95, rots={"bosses/zralok/celust": 8})]
    pl += [rig("sklo_zralok", X0 + 1250, 0, only=["bosses/zralok/voda", "bosses/zralok/bubliny", "bosses/zralok/prasklina1"])]
    pl += [sprite("bosses/zralok/maso", X0 + 1700, -220), rex(X0 + 400, 0, weapon="minigun", jaw=30), PS.hud(X0, Y0)]
    return pl


def day23():
    pl = backdrop("world/pristav/sky_night", [("world/pristav/far", 120, 0.9, 0), ("world/pristav/mid", 150, 0.8, 0), ("world/pristav/near", 330, 0.66, -300)])
    pl += ground("world/pristav/ground_pier", "world/pristav/edge_dock")
    pl += [rig("zeriav", X0 + 1450, 0, s=0.55), sprite("mech/rura_rodidlo", X0 + 900, -650), sprite("bomby/bomba_sud", X0 + 900, -560)]
    pl += [rig("car", X0 + 1000, 0, swap={"vehicles/car/farba01": "vehicles/car/farba03"}), rex(X0 + 350, 0, weapon="rocketgun", jaw=10)]
    pl += [PS.hud(X0, Y0)]
    return pl


def day24():
    pl = backdrop("world/hory/sky_snow", [("world/hory/far", 100, 0.9, 0), ("world/hory/mid", 200, 0.8, -100), ("world/hory/near", 300, 0.7, 0)])
    pl += ground("world/hory/ground_snow", "world/hory/edge_snow")
    pl += PS.tiles("vehicles/lanovka/lano", X0 - 200, X0 + VW + 400, -700, 400)
    pl += [rig("lanovka", X0 + 1150, -700, swap={"vehicles/lanovka/farba01": "vehicles/lanovka/farba02"})]
    pl += [sprite("projectiles/raketa02", X0 + 900, -330, rot=200), sprite("props/znacka_zjazdovka", X0 + 1600, 0), sprite("props/smrek_snih", X0 + 1800, 0)]
    pl += [rex(X0 + 400, 0, jaw=25), person("c", 8, X0 + 1300, 0), PS.hud(X0, Y0)]
    return pl


def day25():
    pl = backdrop("world/ostrovy/sky_tropical", [("world/ostrovy/far", 100, 0.9, 0), ("world/ostrovy/mid", 100, 0.9, -100)])
    pl += [sprite("mech/ostrov/podostrov01", X0 + 500, -100), sprite("mech/ostrov/podostrov02", X0 + 1150, -400),
           sprite("mech/ostrov/podostrov03", X0 + 1650, -200), sprite("mech/ostrov/anim_rozbitie", X0 + 1650, -100)]
    for k in range(4):
        pl.append(sprite("mech/doska", X0 + 740 + k * 112, -130 - k * 70, rot=32))
    pl += [rex(X0 + 480, -100, weapon="rocketgun", jaw=10)]
    pl += [("@group", "translate(%s,%s)" % (X0 + 1150, -400), [sprite("props/jetpack", 0, -90)]), person("p", 2, X0 + 1150, -400, walk=False, gun=4)]
    pl += [PS.hud(X0, Y0)]
    return pl


def day26():
    pl = backdrop("world/pristav/sky_night", [("world/lunapark/far", 80, 0.9, 0), ("world/lunapark/mid", 200, 0.8, -100), ("world/lunapark/near", 0, 0.8, 0)])
    pl += ground("world/armada/ground_concrete", "world/lunapark/edge_boardwalk")
    pl += [rig("atv", X0 + 1200, 0, swap={"vehicles/atv/farba01": "vehicles/atv/farba02"}), person("p", 4, X0 + 1180, -10, walk=False, gun=6)]
    pl += [sprite("props/cukrova_vata_na_zozratie", X0 + 1600, -80), sprite("props/balon", X0 + 1700, -120)]
    pl += [rex(X0 + 450, 0, weapon="minigun", jaw=20), PS.hud(X0, Y0)]
    return pl


def day27():
    pl = backdrop("world/les/sky_fog_night", [("world/les/far", 0, 1, 0), ("world/les/mid", 0, 1, -300), ("world/les/near", 300, 0.7, 0)])
    pl += ground("world/ground_dirt", "world/les/edge_forest")
    pl += [person("c", 12, X0 + 1200, 0, flip=True), sprite("mech/motorovka", X0 + 1170, -90, flip=True), sprite("mech/motorovka_blur", X0 + 1170, -90, flip=True)]
    pl += [sprite("props/klada", X0 + 1550, -34), sprite("props/stan", X0 + 1750, 0), rex(X0 + 500, 0, weapon="firegun", jaw=30)]
    for k in range(3):
        pl.append(sprite("projectiles/strela13", X0 + 900 + k * 110, -300 + k * 8))
    pl += [PS.hud(X0, Y0)]
    return pl


def day29():
    pl = backdrop("world/priemysel/sky_furnace", [("world/priemysel/far", 100, 0.9, 0), ("world/priemysel/mid", 200, 0.8, 0), ("world/priemysel/near", 320, 0.68, -100)])
    pl += ground("world/priemysel/ground_steel", "world/priemysel/edge_steel")
    pl += [rig("hala", X0 + 1900, 0), rig("hala", X0 + 1900, 0, only=["vehicles/hala/prasklina1", "vehicles/hala/prasklina2"])]
    pl += [rig("bulldozer", X0 + 1150, 0, s=0.7, swap={"vehicles/bulldozer/farba01": "vehicles/bulldozer/farba02"}),
           rig("bulldozer", X0 + 1150, 0, s=0.7, only=["vehicles/bulldozer/cirkularka", "vehicles/bulldozer/kotuc"])]
    pl += [rig("bombarder", X0 + 800, -720, only=["aircraft/bombarder/farba04", "aircraft/bombarder/tank_hlava", "aircraft/bombarder/delo01"])]
    pl += [rex(X0 + 300, 0, weapon="lasergun", jaw=10), sprite("props/pramen", X0 + 100, 0), PS.hud(X0, Y0)]
    return pl


def day31():
    pl = backdrop("world/pristav/sky_night", [("world/letisko/far", 100, 0.9, 0), ("world/letisko/mid", 150, 0.85, -100), ("world/letisko/near", 330, 0.68, 0)])
    pl += ground("world/armada/ground_asphalt", "world/letisko/edge_runway")
    pl += [rig("kamion", X0 + 1450, 0), sprite("props/vozik_batozina", X0 + 900, 0)]
    pl += [rex(X0 + 350, 0, weapon="minigun", jaw=20), PS.hud(X0, Y0)]
    return pl


DAYS = {1: day01, 4: day04, 7: day07, 8: day08, 11: day11, 13: day13, 14: day14, 15: day15, 16: day16, 17: day17, 18: day18, 19: day19,
        20: day20, 21: day21, 22: day22, 23: day23, 24: day24, 25: day25, 26: day26, 27: day27, 29: day29, 31: day31}


def main():
    which = [int(a) for a in sys.argv[1:]] or sorted(DAYS)
    cam = (X0, Y0, X0 + VW, Y0 + VH)
    for d in which:
        s = A.render(DAYS[d](), cam, PPU)
        R.save_png(s, "/tmp/day%02d.png" % d)
        R.free(s)
        print("wrote /tmp/day%02d.png" % d)


if __name__ == "__main__":
    main()
