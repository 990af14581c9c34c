#!/usr/bin/env python3
"""Writes the first three days, assets/scenes/level001..003.json, from the
shared level prefabs, the rex, the terrain kit, people and props.
    python3 tools/levels/gen_levels.py"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as C  # noqa: E402
from common import T, r  # noqa: E402


# =====================================================================================
# Day 1: the secret lab. The rex wakes tied up in a glass tube and bites the
# rope cutter beside it; six lab workers are on the floor, in the storeroom
# behind the start and up on a catwalk; a glass door holds the exit.

TUBE_S = 1.3     # the tube is drawn for a smaller rex
CUTTER = (7.6, 0.67)  # the rope cutter beside the tube
# The straps of the tied-up rex: the bone each rides on, its sprite, its order among the rex's sprites.
STRAPS = [("trex_anim/hips", "popruh_boky", 12), ("trex_anim/hips/spine", "popruh_telo", 12),
          ("trex_anim/hips/thigh_r", "popruh_nohy", 25), ("trex_anim/hips/tail1/tail2", "popruh_chvost", 9)]


def lab_background():
    return [
        C.sky("world/sky_lab"),
        C.band("tunely", "world/akvarium/mid", -0.4, 9, 5, 24, 0.85, 2, posuv=0.08),
    ]


def skumavka(x):
    """The tube with the tied-up rex; its parts are shown and hidden bite by bite."""
    s = TUBE_S

    def part(name, spr, active=True, order=0):
        o = C.sprite(name, "mech/skumavka/" + spr, 0, 0, "rex", order)
        o["active"] = active
        return o

    crepiny = part("crepiny_sklo", "crepiny_sklo", False, 30)
    crepiny["children"] = [C.score("skore_skumavka", 0, 1, 250)]
    # The hint stands on the rope cutter: its arrow's tip (the hint's origin) just
    # above the machine, the bubble above the arrow, sized to its text.
    tip_x, tip_y = CUTTER[0], CUTTER[1] + 1.18
    textik = C.textik("BITE!", 0.55, 1.6)
    textik["children"] = [{"name": "bublina", "components": [{"type": "SpriteRenderer", "fields": {
        "sprite": "fx/helper_bubble", "draw_mode": "sliced", "size": [2.4, 1.0], "sorting_layer": "panko_vpredu",
        "order": 890}}]}]
    bite = {"name": "bite", "position": [r((tip_x - x) / s), r((tip_y - 3 * s) / s)], "scale": [1 / s, 1 / s, 1],
            "components": [{"type": "drz_v_ploche"}],
            "children": [textik, C.sprite("sipka_lifebar", "fx/helper_sipka", 0, 0, "panko_vpredu", 891)]}
    return {"name": "skumavka", "layer": "objekt", "position": [r(x), r(3 * s)], "scale": [s, s, 1],
            "components": [
                {"type": "Rigidbody2D", "fields": {"body_type": "kinematic"}},
                {"type": "FixedJoint2D", "fields": {"connected_body": {"ref": "/trex"}}},
                {"type": "SpriteRenderer", "fields": {"sprite": "mech/skumavka/skumavka", "sorting_layer": "rex",
                                                      "order": -10}}],
            "children": [
                part("gradient", "gradient", True, 10),
                part("bubliny", "bubliny", True, 11),
                part("prasklina1", "prasklina1", False, 20),
                part("prasklina2", "prasklina2", False, 21),
                part("skumavka_rozbita", "skumavka_rozbita", False, -9),
                crepiny, bite]}


def kusavka(x, y):
    """The rope cutter holding the tube's rope: bitten three times it cuts it."""
    return {"name": "kusavka_lano", "layer": "objekt", "position": [r(x), r(y)], "components": [
        {"type": "Rigidbody2D", "fields": {"mass": 2, "freeze_x": True, "freeze_y": True, "freeze_rotation": True}},
        # The rope up to the rex's jaws is what gets bitten.
        {"type": "BoxCollider2D", "fields": {"size": [2.4, 6.0], "offset": [-0.9, 2.4]}},
        {"type": "SortingGroup", "fields": {"sorting_layer": "poda", "order": 30}},
        {"type": "SpriteRenderer", "fields": {"sprite": "mech/kusavka_lano/kusavka_lano", "sorting_layer": "poda",
                                              "order": 1}}],
        "children": [
            C.sprite("prepinac", "mech/kusavka_lano/prepinac", 0.4, 0.26, "poda", 2),
            dict(C.sprite("iskra_elektrika", "fx/iskra_elektrika", 0, 1, "poda", 3), active=False),
            dict(C.burst("iskra_silna", "fx/iskra01", 14, [3, 7], [0.2, 0.45], 0.6, play_on_awake=False),
                 position=[0, 1])]}


def day1():
    L, R = -30, 120
    ground_pts = [(L - 6, 0), (R + 6, 0), (R + 6, -8), (L - 6, -8)]
    people = [
        C.panko("panko_pocitac", 13, 0, fields={"typ": 1, "typ_vlasy": 14, "typ_kosela": 15, "typ_gate": 2,
                                                 "typ_topanky": 1, "automatika": "", "vzd_aktivny": 0,
                                                 "vzd_aktivny_zozadu": 0}),
        C.panko("panko_sklad", -21, 0, flip=True),
        C.panko("panko_lavka", 38, 4.0),
        C.panko("panko_labak01", 28, 0),
        C.panko("panko_labak02", 56, 0, flip=True),
        C.panko("panko_labak03", 80, 0),
    ]
    things = [
        C.kusatko("kusatko_kos", 43, 4.6),
        C.star("hviezda01", 13, 1.2),       # on the scientist
        C.star("hviezda02", 43, 4.6),       # on the lab bin up on the catwalk
        C.star("hviezda03", -21, 1.2),      # on the storeroom worker
    ]
    props = [
        *[C.sprite("rura_lab%02d" % i, "world/lab_tube", x, 0, "pozadie", 2, 1.1) for i, x in
          enumerate((-26, -16, 20, 50, 66, 88, 104))],
        C.sprite("konzola01", "world/lab_console", 15, 0, "pozadie", 10),
        C.sprite("konzola02", "world/lab_console", 60, 0, "pozadie", 10, flip=True),
        C.sprite("regal01", "props/regal_prazdny", -24, 0, "pozadie", 5),
        C.sprite("regal02", "props/regal", -17, 0, "pozadie", 5),
        C.sprite("bedna01", "world/bedna_drevena", -12.5, 0.54, "pozadie", 6),
        C.sprite("bedna02", "world/bedna_drevena", -11.4, 0.54, "pozadie", 6),
        C.sprite("bedna03", "world/bedna_drevena", -12, 1.6, "pozadie", 7),
        C.sprite("znacka01", "props/znacka_radiacia", 72, 0, "pozadie", 4),
        C.sprite("znacka02", "props/znacka_napatie", 23, 0, "pozadie", 4),
        C.sprite("konzola03", "world/lab_console", 84, 0, "pozadie", 10),
        C.sprite("konzola04", "world/lab_console", 86, 0, "pozadie", 10),
        C.sprite("lampa01", "props/lampa_stropna", 0, 11.2, "pozadie", 3),
        C.sprite("lampa02", "props/lampa_stropna", 38, 11.2, "pozadie", 3),
        C.sprite("lampa03", "props/lampa_stropna", 76, 11.2, "pozadie", 3),
        C.sprite("sud01", "world/sud_plechovy_cerveny", 96, 0.6, "pozadie", 6),
        C.sprite("sud02", "world/sud_plechovy", 97, 0.6, "pozadie", 6),
    ]
    hints = [
        C.hint("helper_jump", 32, 7.2, "JUMP UP", 4),
        C.hint("helper_drop", 46, 9.0, "HOLD DOWN\nTO DROP", 3),
        C.hint("helper_crouch", 62, 6.2, "CROUCH", 4),
        C.hint("helper_eat", 26, 3.6, "CLICK TO EAT", 3),
    ]
    wasd = {"name": "wasd", "position": [9, 9.2], "children": [
        C.sprite("sipka", "hint/wasd_sipka", 0, 0, "panko_vpredu", 880, 0.9)]}
    objects = [
        *C.shared(L, R, lab_background(), 4, templates=[
            C.burst("crepiny_auto_maly_pocet", "fx/crepina_kov02", 6, [2, 6], [0.5, 0.9], 1.5, active=False)]),
        T.ground("zem", ground_pts, [[(L - 6, 0), (R + 6, 0)]], "lab"),
        C.closing_wall("stena_vlavo", L - 8, L, "lab"),
        C.closing_wall("stena_vpravo", R, R + 8, "lab"),
        # The ceiling of the lab and the storeroom's low lintel.
        T.wall("strop", L, 11.5, R, 14, "lab"),
        T.wall("preklad_sklad", -9.5, 7.0, -6.5, 11.5, "lab"),
        # The catwalk (JUMP UP) with a drop back down, and a duct to crouch under.
        T.platform("lavka01", 40, 3.6, 10, "platform_catwalk"),
        T.platform("lavka02", 47.5, 6.8, 5, "platform_catwalk"),
        T.wall("potrubie", 60, 4.4, 68, 11.5, "lab"),
        skumavka(0),
        kusavka(*CUTTER),
        *props,
        C.barrier("menic_zastavovacka", 100, 11.5),
        C.finish(110),
        C.objekty(people, things),
        *hints,
        wasd,
        # The cutter clanks through the rex's own sound player; the straps
        # ride on the bones until the rope is cut.
        *C.rex(-0.6, 0.95 * TUBE_S, {"modify": {
            "gramec": {"children": [C.sound("metal_break"), C.sound("metal02")]},
            **{bone: {"children": [C.sprite(strap, "mech/skumavka/" + strap, 0, 0, "rex", order)]}
               for bone, strap, order in STRAPS}}}),
    ]
    C.write("level001", "Day 1, the secret lab: the rex wakes tied up in the tube \"skumavka\" and bites the rope "
            "cutter \"kusavka_lano\" three times to break free; six lab workers (one at the computer, one in the "
            "storeroom behind the start, one on the catwalk); a glass door holds the exit until all are eaten.",
            objects)


# =====================================================================================
# Day 2: a suburb at dawn. Gardens and fences, a garage roof with a jogger, a
# grassy hill with slopes both ways, roof ledges, and a fence closing the
# cul-de-sac at the end.

def dawn_background():
    return [
        C.sky("world/sky_dawn"),
        C.sun(2.6, 3.5),
        C.band("kopce", "world/hills_far", 0.4, 10, 4, 24, 1.0, 2, posuv=0.03, slnko=True),
        C.band("domy", "world/houses_near", 1.2, 8, 5, 24, 0.8, 3, posuv=0.08),
    ]


def day2():
    L, R = -20, 210
    up0, up1, down0, down1 = 70, 86, 100, 118
    H = (up1 - up0) * math.tan(math.radians(20))
    outline = [(L - 8, 0), (up0, 0), (up1, H), (down0, H), (down1, 0), (R + 8, 0), (R + 8, -8), (L - 8, -8)]
    tops = [outline[:6]]
    up_len = (up1 - up0) / math.cos(math.radians(20))
    down_ang = math.degrees(math.atan2(H, down1 - down0))
    down_len = math.hypot(down1 - down0, H)
    people = [
        C.panko("panko_bezec", 35, 4.2, fields={"vzd_aktivny": 9}),          # jogger on the garage roof
        C.panko("panko_zahradnik", 18, 0, fields={"statik": True}),          # gardener
        C.panko("panko_tanecnik", 58, 0, fields=C.first_clip("people/panko_samba")),  # dancer in the back garden
        C.panko("panko_chodec01", 8, 0),
        C.panko("panko_chodec02", 48, 0, flip=True),
        C.panko("panko_chodec03", 93, H),
        C.panko("panko_chodec04", 128, 0),
        C.panko("panko_chodec05", 146, 3.6, flip=True),                      # on the roof ledge
        C.panko("panko_chodec06", 165, 0),
        C.panko("panko_chodec07", 188, 0, flip=True),
    ]
    things = [
        C.kusatko("kusatko_kos", 138, 0.55, "world/smetiak", "panko_vzadu"),
        C.star("hviezda01", 35, 5.3),    # on the roof jogger
        C.star("hviezda02", 138, 0.55),  # on the garden bin behind the hedge
        C.star("hviezda03", 58, 1.2),    # on the dancer
    ]
    props = [
        *[C.sprite("plot%02d" % i, "world/fence_wood", x, 0, "pozadie", 4) for i, x in
          enumerate((-14, -11, -8, 22, 25, 28, 150, 153, 156))],
        C.sprite("zivy_plot01", "world/hedge", 12, 0, "poda", 30),
        C.sprite("zivy_plot02", "world/hedge", 138, 0, "poda", 30),
        C.sprite("zivy_plot03", "world/hedge", 141, 0, "poda", 30),
        C.sprite("strom01", "world/tree", 2, 0, "pozadie", 3, 1.2),
        C.sprite("strom02", "world/tree", 52, 0, "pozadie", 3),
        C.sprite("strom03", "world/tree", 92, H, "pozadie", 3, 1.3),
        C.sprite("strom04", "world/tree", 172, 0, "pozadie", 3, 1.1),
        C.sprite("lavicka01", "world/bench", 62, 0, "pozadie", 6),
        C.sprite("lampa01", "world/street_lamp", 124, 0, "pozadie", 5),
        C.sprite("lampa02", "world/street_lamp", 180, 0, "pozadie", 5),
        C.sprite("znacka01", "world/sign_dino", 4, 0, "pozadie", 5),
        C.sprite("znacka02", "world/sign_arrow", 106, 0, "pozadie", 5),
        C.sprite("balon01", "props/balon", 96, H + 3.5, "pozadie", 5),
        # The fence that closes the cul-de-sac.
        *[C.sprite("plot_koniec%02d" % i, "world/fence_wood", x, 0, "poda", 8) for i, x in enumerate((201, 204, 207))],
    ]
    hints = [
        C.hint("helper_jump", 30, 7.4, "JUMP", 5),
        C.hint("helper_utek", 10, 4.2, "DON'T LET ANYONE\nGET AWAY", 4),
    ]
    objects = [
        *C.shared(L, R, dawn_background(), -4),
        T.ground("zem", outline, tops, "grass"),
        T.walker("walker_hore", up0, 0, 20, up_len),
        T.walker("walker_dole", down0, H, 360 - down_ang, down_len),
        C.closing_wall("stena_vlavo", L - 10, L, "grass"),
        C.closing_wall("stena_vpravo", R, R + 10, "grass"),
        # The garage with its flat roof and a roof ledge further on.
        T.wall("garaz", 32, 0, 40, 3.4, "paving"),
        T.platform("rimsa01", 146, 3.4, 8, "platform_wood"),
        # The view opens over the suburb from the hilltop.
        C.zoom_zone("zoom_kopec", up1 - 2, down0 + 2, H, H + 8, 2.0, (2, 1)),
        *props,
        C.finish(200),
        C.objekty(people, things),
        *hints,
        *C.rex(-8),
    ]
    C.write("level002", "Day 2, a suburb at dawn: gardens, a garage roof with a jogger, a grassy hill with slopes "
            "both ways, a roof ledge, a fence closing the cul-de-sac; ten civilians.", objects)


# =====================================================================================
# Day 3: the town square at noon. Market stalls, a police station with a
# balcony and a flat roof, an alley; eight civilians and four policemen.

def noon_background():
    return [
        C.sky("world/sky_noon"),
        C.sun(3.6, 2.4),
        C.band("kopce", "world/hills_far", 0.6, 10, 4, 24, 1.0, 2, posuv=0.03, slnko=True),
        C.band("mesto", "world/city_skyline", 1.4, 9, 4, 24, 0.8, 3, posuv=0.06),
        C.band("domy", "world/mesto/near", 1.0, 8, 5, 24, 0.8, 4, posuv=0.1),
    ]


def day3():
    L, R = -20, 200
    people = [
        C.panko("panko_policajt01", 30, 0, "policajt", flip=True),           # the first policeman, alone
        C.panko("panko_trh01", 52, 0),
        C.panko("panko_trh02", 58, 0, flip=True),
        C.panko("panko_trh03", 66, 0),
        C.panko("panko_trh04", 74, 0, flip=True),
        C.panko("panko_policajt02", 106, 3.47, "policajt", flip=True),        # on the balcony
        C.panko("panko_policajt03", 96, 0, "policajt"),
        C.panko("panko_policajt04", 112, 0, "policajt", flip=True),
        C.panko("panko_ulica01", 132, 0),
        C.panko("panko_ulica02", 148, 0, flip=True),
        C.panko("panko_ulica03", 160, 0),
        C.panko("panko_ulica04", 176, 0, flip=True),
    ]
    things = [
        C.kusatko("ammobox_minigun", 108, 6.75, "props/ammobox_minigun"),
        C.kusatko("kusatko_smetiak", 152, 0.66, "world/smetiak", "panko_vzadu"),
        C.star("hviezda01", 108, 6.75),   # on the ammunition box on the station roof
        C.star("hviezda02", 106, 4.6),    # on the policeman on the balcony
        C.star("hviezda03", 152, 0.66),   # on the dustbin in the alley
    ]
    props = [
        C.sprite("stanok01", "world/market_stall", 50, 0, "pozadie", 5),
        C.sprite("stanok02", "world/market_stall", 62, 0, "pozadie", 5),
        C.sprite("stanok03", "world/market_stall", 76, 0, "pozadie", 5),
        C.sprite("stanica", "world/police_station", 106, 0, "pozadie", 3, 1.2),
        C.sprite("lampa01", "world/street_lamp", 14, 0, "pozadie", 6),
        C.sprite("lampa02", "world/street_lamp", 88, 0, "pozadie", 6),
        C.sprite("lampa03", "world/street_lamp", 140, 0, "pozadie", 6),
        C.sprite("lavicka01", "world/bench", 22, 0, "pozadie", 6),
        C.sprite("lavicka02", "world/bench", 126, 0, "pozadie", 6),
        C.sprite("smetiak01", "world/smetiak", 36, 0.66, "pozadie", 6),
        C.sprite("strom01", "world/tree", 4, 0, "pozadie", 4),
        C.sprite("strom02", "world/tree", 186, 0, "pozadie", 4),
        C.sprite("znacka01", "world/sign_warning", 168, 0, "pozadie", 5),
    ]
    hints = [
        C.hint("helper_ammo", 108, 10.2, "EAT AMMO", 3),
        C.hint("helper_balkon", 98, 7.6, "JUMP UP", 4),
        C.hint("helper_cupni", 150, 4.6, "CROUCH", 4),
    ]
    objects = [
        *C.shared(L, R, noon_background(), -4),
        T.ground("zem", [(L - 8, 0), (R + 8, 0), (R + 8, -8), (L - 8, -8)], [[(L - 8, 0), (R + 8, 0)]], "paving"),
        C.closing_wall("stena_vlavo", L - 10, L, "paving"),
        C.closing_wall("stena_vpravo", R, R + 10, "paving"),
        # The station's balcony and its flat roof, both reached by jumping up through them.
        C.ledge("balkon", 104.3, 107.7, 3.47),
        C.ledge("strecha_stanice", 101.2, 110.8, 6.2),
        C.zoom_zone("zoom_stanica", 98, 114, 0, 12, 1.5, (0, 1.5)),
        # A low arch over the alley to crouch under.
        T.wall("obluk", 144, 4.5, 156, 7, "paving"),
        *props,
        C.finish(192),
        C.objekty(people, things),
        *hints,
        *C.rex(-8),
    ]
    C.write("level003", "Day 3, the town square at noon: market stalls, a police station with a balcony and a "
            "flat roof, an alley under an arch; eight civilians and four policemen.", objects)


if __name__ == "__main__":
    day1()
    day2()
    day3()
