#!/usr/bin/env python3
"""Writes the menu scene assets/scenes/_menu.json: the menu's camera with its
controller and settings, the background with the roaring rex, the title and
its three buttons, the level select as a calendar of 32 days, the options,
how-to-play and developer panels, the sound player and the cover.

The UI is an overlay canvas of 1600 x 900 reference units (the art's own
units). Pieces that fly in wait where the menu's code sends them away: the
title's buttons at x = 260 from the right edge, the title 66 above the top,
the panels to the left, the level select 1200 above the centre."""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "scenes", "_menu.json")
CAM = "/Main Camera"

CREAM = [1.0, 0.945, 0.824, 1]
DARK = [0.176, 0.227, 0.361, 1]
YELLOW = [1.0, 0.83, 0.23, 1]


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5), anchor_max=None):
    return {"type": "RectTransform", "fields": {"anchor_min": list(anchor), "anchor_max": list(anchor_max or anchor),
                                               "pivot": list(pivot), "anchored_position": list(pos),
                                               "size_delta": list(size)}}


def stretch(margin=0):
    return rect((0, 0), (0, 0), (-2 * margin, -2 * margin), anchor_max=(1, 1))


def image(sprite=None, color=None, hits=False, **kw):
    f = {"raycast_target": hits}
    if sprite:
        f["sprite"] = sprite
    if color:
        f["color"] = color
    f.update(kw)
    return {"type": "Image", "fields": f}


def text(t, size, color=CREAM, align="middle_center", **kw):
    f = {"text": t, "font_size": size, "color": color, "alignment": align}
    f.update(kw)
    return {"type": "Text", "fields": f}


def call(method, target=CAM, component="_menu", argument=None):
    c = {"ref": target, "method": method}
    if component:
        c["component"] = component
    if argument is not None:
        c["argument"] = argument
    return c


def button(calls, transition="color_tint"):
    return {"type": "Button", "fields": {"transition": transition, "on_click": calls}}


def hover(scale=1.1, over=True, click=True):
    return [{"type": "moj_btn_skript"},
            {"type": "moj_btn_vlastnosti", "fields": {"zmen_scale": scale != 1, "zmenena_scale": scale,
                                                      "zvuk_over": over, "zvuk_click": click}}]


def obj(name, comps=None, children=None, **kw):
    o = {"name": name}
    o.update(kw)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


# ---- the world behind the UI ---------------------------------------------------------
def sprite(name, spr, pos, layer, order, scale=None, **kw):
    o = obj(name, [{"type": "SpriteRenderer", "fields": {"sprite": spr, "sorting_layer": layer, "order": order}}],
            position=list(pos), **kw)
    if scale is not None:
        o["scale"] = [scale, scale, 1]
    return o


def rex_menu():
    """The rex as a cut-out from its own pieces, roaring towards the title:
    the head thrown up, the jaw wide open, one arm raised."""
    L = "rex"

    def part(name, pos, order, rot=0, children=None, spr=None, scale=None):
        o = sprite(name, "rex/" + (spr or name), pos, L, order)
        if rot:
            o["rotation"] = [0, 0, rot]
        if scale:
            o["scale"] = scale
        if children:
            o["children"] = children
        return o

    leg = lambda s, o0, hip, rot: part("thigh_" + s, hip, o0, rot, [
        part("shin_" + s, (0.9, -1.8), o0 + 1, -rot * 0.6, [
            part("foot_" + s, (-0.85, -1.43), o0 + 2, 0, [part("toes_" + s, (0.85, -0.48), o0 + 3)])])])
    arm = lambda s, o0, pos, rot: part("arm_upper_" + s, pos, o0, rot, [part("arm_lower_" + s, (0.42, -0.62), o0 + 1, 35)])
    hips = part("hips", (0, 4), 11, 8, [
        part("tail1", (-1.4, 0.55), 8, -6, [part("tail2", (-2.6, -0.05), 7, 10, [part("tail3", (-2.4, -0.4), 6, 12)])]),
        part("spine", (1.3, 0.45), 10, 6, [
            part("neck", (2.0, 1.3), 9, 10, [
                part("head", (0.95, 0.8), 14, 14, [
                    part("papula", (0.3, -0.43), 12, spr="huba", scale=[0.84, 0.9, 1]),
                    part("hjaw", (0.3, -0.43), 13, -30)])]),
            arm("r", 23, (2.0, 0.25), 40), arm("l", 4, (1.72, 0.39), 20)]),
        leg("r", 19, (0.35, 0.05), -18), leg("l", 0, (0.07, 0.19), 14)])
    return obj("rex_menu", None, [hips], position=[-4.5, -5.5, -0.5], scale=[0.8, 0.8, 1])


def background():
    """The sky fills the camera's view (nastav_sprite_do_kamery) and carries
    everything else, so the whole picture shakes when the title lands."""
    bands = [sprite("slnko", "world/slnko", (1.4, 1.7, -0.1), "vzadu", 1, 0.85)]
    for i, x in enumerate((-12, 12)):
        bands.append(sprite("kopce_%d" % i, "world/hills_far", (x, -0.4, -0.2), "vzadu", 2))
    for i, x in enumerate((-9.6, 9.6)):
        bands.append(sprite("mesto_%d" % i, "world/city_skyline", (x, 0.4, -0.3), "vzadu", 3, 0.8))
    for i, x in enumerate((-10.8, 10.8)):
        bands.append(sprite("stromy_%d" % i, "world/trees_near", (x, -2.4, -0.4), "pozadie", 0, 0.9))
    rex = rex_menu()
    # its own shake is its parent's: it is neither stretched over the view nor pinned to a corner
    rex["components"] = [{"type": "nastav_sprite_do_kamery", "fields": {"nastav_na_celu_kameru": False}}]
    pozadie = sprite("pozadie", "world/sky_dawn", (0, 0, 5), "vzadu", 0)
    pozadie["components"].append({"type": "nastav_sprite_do_kamery"})
    pozadie["children"] = bands + [rex]
    return obj("pozadie_menu", None, [pozadie], position=[0, 0, 0])


# ---- the title and its buttons -------------------------------------------------------
def title_button(name, spr, label, y, size, method):
    return obj(name, [rect((1, 0.5), (260, y), (size, size)), image(spr, hits=True, preserve_aspect=True),
                      button([call(method)])] + hover(1.1), [
        obj("stitok", [rect((0.5, 0), (0, 24), (250, 58), pivot=(0.5, 1)), image("ui/stitok", type="sliced")], [
            # one line inside the pill, however long the label
            obj("text", [stretch(), text(label, 30 if len(label) > 8 else 38, wrap=False)])])])


def title():
    # The buttons stand in a strip 40 units inside the right edge, so a pill
    # grown on hover still ends short of the screen's edge.
    return [
        obj("titulok", [rect((0.40, 1), (0, 66), (900, 160), pivot=(0.5, 0)), image("ui/title_menu", preserve_aspect=True)]),
        obj("tlacidla", [rect((1, 0), (-40, 0), (0, 0), pivot=(1, 0.5), anchor_max=(1, 1))], [
            title_button("play_btn", "ui/btn_play", "PLAY", 190, 200, "play_btn_click"),
            title_button("options_btn", "ui/btn_options", "OPTIONS", -40, 140, "options_menu_prid"),
            title_button("how_btn", "ui/btn_howto", "HOW TO PLAY", -270, 140, "how_menu_prid")]),
    ]


# ---- the level select ------------------------------------------------------------------
def day(n):
    x = -405 + (n - 1) * 270
    stars = [obj("hviezda%02d" % k, [rect((0.5, 0.5), ((k - 2) * 52, 0), (46, 46)), image("ui/hviezda_mala")])
             for k in (1, 2, 3)]
    return obj("lev%03d" % n, [rect((0.5, 0.5), (x, -10), (212, 252)), image("ui/kalendar_den", hits=True),
                               # no tint: a locked day has its own sheet, not a faded one
                               button([call("lev_btn_click", argument="@.")], transition="none"), {"type": "zmen_kurzor"}]
           + hover(1.06), [
        obj("vzhlad_odomknuty", [image("ui/kalendar_den")], active=False),
        obj("vzhlad_zamknuty", [image("ui/kalendar_den_zamknuty")], active=False),
        obj("cislo", [rect((0.5, 0.5), (0, 0), (200, 120)), text(str(n), 100, DARK)]),
        obj("hviezdy", [rect((0.5, 0), (0, 50), (170, 48)), image("ui/hviezdy_prazdne")], stars),
        obj("zamok", [rect((0.5, 0.5), (0, -10), (96, 96)), image("ui/lock", preserve_aspect=True)]),
        # a day the game does not have yet
        obj("coskoro", [rect((0.5, 0), (0, 50), (200, 44)), text("SOON", 32, DARK)], active=False),
    ])


def level_select():
    icons = ["ui/ikona_life", "ui/ikona_fire", "ui/ikona_ammo", "ui/ikona_laser", "ui/ikona_rocket", "ui/ikona_boss",
             "ui/hviezda_mala", "ui/hviezda"]
    dots = [obj("bodka%d" % i, [rect((0.5, 0.5), ((i - 3.5) * 44, 0), (30, 30)), image("ui/page_dot")]) for i in range(8)]
    # Scaled down as a whole, so the calendar with its arrows fits a 4:3 screen too.
    return obj("levelky", [rect((0, 0), (0, 1200), (0, 0), anchor_max=(1, 1))], [
        obj("stmavenie", [stretch(-400), image("ui/dim", color=[0.05, 0.06, 0.12, 0.55])]),
        obj("nadpis", [rect((0.5, 1), (0, -28), (900, 90), pivot=(0.5, 1)),
                       text("CHOOSE A DAY", 72, CREAM)]),
        obj("kalendar", [rect((0.5, 0.5), (0, -2), (1280, 644)), image("ui/kalendar")]),
        obj("mesiac", [rect((0.5, 0.5), (0, 188), (800, 60)), text("DAYS 1 - 4", 44, CREAM)]),
        obj("levs", [rect((0.5, 0.5), (0, -62), (1090, 420)), image(color=[0, 0, 0, 0], hits=True), {"type": "RectMask"},
                     {"type": "ScrollView", "fields": {"content": "@./lev_btns", "items_per_page": 4, "page_width": 1080,
                                                       "previous_button": "@../prev", "next_button": "@../next"}}], [
            obj("lev_btns", [rect((0.5, 0.5), (0, 0), (1090, 420))], [day(n) for n in range(1, 33)])]),
        obj("prev", [rect((0.5, 0.5), (-630, -62), (104, 104)), image("ui/btn_page_left", hits=True, preserve_aspect=True),
                     button([call("previous_page", target="/Canvas/levelky/levs", component="ScrollView")])] + hover(1.1)),
        obj("next", [rect((0.5, 0.5), (630, -62), (104, 104)), image("ui/btn_page_right", hits=True, preserve_aspect=True),
                     button([call("next_page", target="/Canvas/levelky/levs", component="ScrollView")])] + hover(1.1)),
        obj("bodky", [rect((0.5, 0.5), (0, -336), (400, 40))], dots),
        # The star tag is 28 units: the text is drawn at 28 and scaled up, so
        # the star stands as tall as the number beside it.
        obj("total_stars", [rect((0, 0), (40, 28), (260, 60), pivot=(0, 0)),
                            text("<size=28><sprite=7></size>0", 30, YELLOW, "lower_left", sprites=icons)],
            scale=[1.6, 1.6, 1]),
        obj("total_score", [rect((1, 0), (-40, 28), (420, 110), pivot=(1, 0)),
                            text("TOTAL SCORE\n0", 44, CREAM, "lower_right", line_spacing=1.05)]),
        obj("back_btn", [rect((0, 1), (90, -90), (120, 120)), image("ui/btn_back", hits=True, preserve_aspect=True),
                         button([call("back_btn_click")])] + hover(1.1)),
    ], scale=[0.86, 0.86, 1])


# ---- panels ----------------------------------------------------------------------------
def backdrop(name):
    return obj(name, [stretch(-40), image("ui/dim", color=[0, 0, 0, 0.5], hits=True)], active=False)


def toggle(name, x, y, label, comp):
    return obj(name, [rect((0.5, 0.5), (x, y), (124, 124)), image(comp.pop("_sprite"), hits=True, preserve_aspect=True),
                      button([call("prepni", target="/Canvas/options_menu/" + name, component=comp["type"])]), comp] + hover(1.1), [
        obj("popis", [rect((0.5, 0), (0, -10), (250, 50), pivot=(0.5, 1)), text(label, 30)])])


def volume_slider(name, y, label, music):
    """A volume row: its label, the slider (0..100 % of loudness; the track is the
    HUD bar frame, the fill a bar fill, the handle a stick knob) and the
    percentage the game writes."""
    return obj(name + "_row", [rect((0.5, 0.5), (0, y), (900, 60))], [
        obj("popis", [rect((0, 0.5), (0, 0), (220, 60), pivot=(0, 0.5)), text(label, 34, align="middle_left")]),
        obj(name, [rect((0, 0.5), (230, 0), (500, 44), pivot=(0, 0.5)), image("ui/bar_ram", type="sliced", hits=True),
                   {"type": "Slider", "fields": {"transition": "none", "min_value": 0, "max_value": 100, "value": 100,
                                                 "whole_numbers": True, "fill_rect": "@./oblast/vypln",
                                                 "handle_rect": "@./rukovat_oblast/rukovat",
                                                 "on_value_changed": [call("posun", target="/Canvas/options_menu/%s_row/%s" % (name, name), component="hlasitost_slider")]}},
                   {"type": "hlasitost_slider", "fields": {"hudba": music, "popis": {"ref": "../hodnota", "component": "Text"}}},
                   ] + hover(1.0, click=False), [
            obj("oblast", [stretch(10)], [
                obj("vypln", [rect((0, 0), (0, 0), (0, 0), pivot=(0, 0.5), anchor_max=(1, 1)),
                              image("ui/bar_vrch_ammo", type="sliced")])]),
            obj("rukovat_oblast", [stretch(10)], [
                obj("rukovat", [rect((1, 0.5), (0, 0), (62, 62)), image("ui/stred01", preserve_aspect=True)])]),
        ]),
        obj("hodnota", [rect((1, 0.5), (0, 0), (120, 60), pivot=(1, 0.5)), text("100 %", 34, align="middle_right")]),
    ])


# The controls panel's rows: (slot id as in src/menus/klavesy.cpp, label); the game writes the keys.
CONTROL_ROWS = [
    [("left", "MOVE LEFT"), ("left2", "MOVE LEFT"), ("right", "MOVE RIGHT"), ("right2", "MOVE RIGHT"),
     ("up", "JUMP"), ("up2", "JUMP"), ("down", "CROUCH"), ("down2", "CROUCH")],
    [("pause", "PAUSE"), ("pause2", "PAUSE"), ("go_on", "CONTINUE"), ("restart", "RESTART"),
     ("full_screen", "FULL SCREEN"), ("pad_pause", "PAD: PAUSE"), ("pad_go_on", "PAD: CONTINUE"),
     ("pad_restart", "PAD: RESTART")],
]


def stepper(name, x, key, title, labels, default):
    """A wide button stepping one setting through its choices (the game writes its text)."""
    me = "/Canvas/options_menu/controls_menu/" + name
    return obj(name, [rect((0.5, 0), (x, 28), (310, 64), pivot=(0.5, 0)), image("ui/btn_wide", type="sliced", hits=True),
                      {"type": "prepni_stupen", "fields": {"kluc": key, "nadpis": title, "popisy": labels,
                                                           "predvolena": default, "popis": {"ref": "./popis", "component": "Text"}}},
                      button([call("dalsi", target=me, component="prepni_stupen")])] + hover(1.05), [
        obj("popis", [stretch(), text("", 24, color=DARK)])])


def controls_panel():
    """Inside the options panel, shown over it by its controls button: a row per
    key slot; a click on a row's key box waits for the new key."""
    me = "/Canvas/options_menu/controls_menu"
    rows = []
    for col, slots in enumerate(CONTROL_ROWS):
        for i, (sid, label) in enumerate(slots):
            x, y = (-265 if col == 0 else 265), 182 - i * 62
            rows.append(obj(sid, [rect((0.5, 0.5), (x, y), (500, 60))], [
                obj("popis", [rect((0, 0.5), (0, 0), (280, 60), pivot=(0, 0.5)), text(label, 28, align="middle_left")]),
                obj("klavesa", [rect((1, 0.5), (0, 0), (210, 52), pivot=(1, 0.5)), image("ui/btn_wide", type="sliced", hits=True),
                                text("", 26, color=DARK),
                                button([call("vyber", target=me, component="ovladanie_panel", argument="@..")])]
                    + hover(1.05)),
            ]))
    return obj("controls_menu", [stretch(), image("ui/panel_options", hits=True),
                                 {"type": "ovladanie_panel", "fields": {"skry": "@../controls_btn"}}], [
        obj("nadpis", [rect((0.5, 1), (0, -40), (700, 110), pivot=(0.5, 1)), text("CONTROLS", 66)]),
        obj("riadky", [stretch()], rows),
        stepper("stick_size_btn", -345, "touch_stick_size", "STICKS: ", ["SMALL", "MEDIUM", "LARGE"], 1),
        stepper("stick_look_btn", 345, "touch_stick_look", "STICKS: ", ["SOLID", "LIGHT", "FAINT"], 0),
        obj("reset_btn", [rect((0.5, 0), (0, 28), (310, 64), pivot=(0.5, 0)), image("ui/btn_wide", type="sliced", hits=True),
                          button([call("obnov", target=me, component="ovladanie_panel")])] + hover(1.05), [
            obj("popis", [stretch(), text("RESET TO DEFAULTS", 24, color=DARK)])]),
        obj("close_btn", [rect((1, 1), (-60, -95), (110, 110)), image("ui/btn_back", hits=True, preserve_aspect=True),
                          button([call("zavri", target=me, component="ovladanie_panel")])] + hover(1.1)),
    ], active=False)


def options_panel():
    mus = {"type": "prepni_button", "_sprite": "ui/btn_music_on",
           "fields": {"myFirstImage": "ui/btn_music_on", "mySecondImage": "ui/btn_music_off", "pp": {"ref": CAM, "component": "player_prefs"}}}
    snd = {"type": "prepni_button", "_sprite": "ui/btn_sound_on",
           "fields": {"myFirstImage": "ui/btn_sound_on", "mySecondImage": "ui/btn_sound_off", "pp": {"ref": CAM, "component": "player_prefs"}}}
    bld = {"type": "bleeding_button", "_sprite": "ui/btn_blood_off",
           "fields": {"image_on": "ui/btn_blood_on", "image_off": "ui/btn_blood_off"}}

    def nast(kluc, art):
        return {"type": "prepni_nastavenie", "_sprite": "ui/btn_%s_on" % art,
                "fields": {"kluc": kluc, "obrazok_zap": "ui/btn_%s_on" % art, "obrazok_vyp": "ui/btn_%s_off" % art}}

    row1, row2 = -5, -215
    return obj("options_menu", [rect((0.5, 0.5), (-1600, 10), (1120, 750)), image("ui/panel_options", hits=True)], [
        obj("nadpis", [rect((0.5, 1), (0, -40), (700, 110), pivot=(0.5, 1)), text("OPTIONS", 66)]),
        volume_slider("music_slider", 172, "MUSIC", True),
        volume_slider("sound_fx_slider", 110, "SOUNDS", False),
        toggle("music_toggle", -360, row1, "MUSIC", mus),
        toggle("sound_fx_toggle", -120, row1, "SOUNDS", snd),
        toggle("bleeding_btn", 120, row1, "BLOOD", bld),
        toggle("shake_toggle", 360, row1, "SCREEN SHAKE", nast("screen_shake", "shake")),
        toggle("flash_toggle", -360, row2, "FLASHES", nast("flashes", "flash")),
        toggle("touch_toggle", -120, row2, "TOUCH STICKS", nast("touch_controls", "touch")),
        toggle("focus_toggle", 120, row2, "PAUSE UNFOCUSED", nast("pause_unfocused", "focus")),
        obj("quit_btn", [rect((0.5, 0.5), (360, row2), (124, 124)), image("ui/btn_quit", hits=True, preserve_aspect=True),
                         button([call("exituj")])] + hover(1.1), [
            obj("popis", [rect((0.5, 0), (0, -10), (250, 50), pivot=(0.5, 1)), text("QUIT GAME", 30)])]),
        obj("close_btn", [rect((1, 1), (-60, -95), (110, 110)), image("ui/btn_back", hits=True, preserve_aspect=True),
                          button([call("options_menu_odid")])] + hover(1.1)),
        obj("controls_btn", [rect((0, 1), (60, -95), (110, 110)), image("ui/btn_options", hits=True, preserve_aspect=True),
                             button([call("otvor", target="/Canvas/options_menu/controls_menu",
                                          component="ovladanie_panel")])] + hover(1.1)),
        controls_panel(),
    ])


def how_panel():
    def col(x, pics, title, body):
        kids = [obj("obrazok%d" % i, [rect((0.5, 0.5), (px, 110), (sz, sz)), image(s, preserve_aspect=True)])
                for i, (s, px, sz) in enumerate(pics)]
        kids += [obj("nadpis", [rect((0.5, 0.5), (0, -5), (340, 60)), text(title, 40, YELLOW)]),
                 obj("text", [rect((0.5, 1), (0, -247), (364, 250), pivot=(0.5, 1)), text(body, 25, CREAM, "upper_center", line_spacing=1.05)])]
        return obj("stlpec_%d" % x, [rect((0.5, 0.5), (x, 0), (360, 440))], kids)

    return obj("how_menu", [rect((0.5, 0.5), (-3200, 10), (1160, 750)), image("ui/panel_how", hits=True)], [
        obj("nadpis", [rect((0.5, 1), (0, -40), (700, 110), pivot=(0.5, 1)), text("HOW TO PLAY", 62)]),
        obj("stlpce", [rect((0.5, 0.5), (0, -60), (1080, 440))], [
            col(-360, [("ui/kruh01", -70, 130), ("hint/klaves_a", 50, 64), ("hint/klaves_d", 118, 64)], "MOVE",
                "Left stick or A / D.\nW jumps, S crouches and drops through platforms."),
            col(0, [("ui/kruh02", -60, 130), ("hint/mys_lave", 70, 110)], "BITE AND AIM",
                "Aim with the mouse or the right stick.\nHOLD to open the jaws,\nLET GO to bite,\n"
                "CLICK AGAIN to swallow.\nTouch: hold the right stick, let go, tap again."),
            col(360, [("ui/hviezda", -50, 110), ("world/ciel", 70, 120)], "EAT THEM ALL",
                "Eat the people or wreck the machines, then run to the FINISH. Find the hidden stars!"),
        ]),
        obj("close_btn", [rect((1, 1), (-60, -95), (110, 110)), image("ui/btn_back", hits=True, preserve_aspect=True),
                          button([call("how_menu_odid")])] + hover(1.1)),
    ])


def cheat_panel():
    field = obj("unlock_input", [rect((0, 0.5), (40, 20), (250, 90), pivot=(0, 0.5)), image(color=[1, 0.95, 0.82, 1], hits=True),
                                 {"type": "InputField", "fields": {"text_component": "@./Text", "placeholder": "@./Placeholder",
                                                                   "content_type": "integer", "character_limit": 2,
                                                                   "on_end_edit": [call("unlock_all_levels")]}}], [
        obj("Text", [stretch(15), text("", 52, [0.1, 0.1, 0.1, 1], "middle_left")]),
        obj("Placeholder", [stretch(15), text("day...", 48, [0.5, 0.5, 0.5, 1], "middle_left")])])

    def small(name, x, spr, method, label):
        return obj(name, [rect((0, 0.5), (x, 20), (96, 96)), image(spr, hits=True, preserve_aspect=True),
                          button([call(method)])] + hover(1.1), [
            obj("popis", [rect((0.5, 0), (0, -6), (140, 40), pivot=(0.5, 1)), text(label, 22, wrap=False)])])

    # 150 units between the buttons: each label keeps clear of its neighbours'.
    return obj("cheat_menu", [rect((0.5, 0.5), (-1600, 0), (780, 300)), image("ui/panel", type="sliced", hits=True)], [
        obj("nadpis", [rect((0.5, 1), (0, -18), (700, 50), pivot=(0.5, 1)), text("DEVELOPER: UNLOCK UP TO DAY", 30, YELLOW)]),
        field,
        small("ok_btn", 390, "ui/btn_continue", "unlock_all_levels", "UNLOCK"),
        small("delete_btn", 540, "ui/btn_restart", "delete_playerprefs", "ERASE ALL"),
        small("zavri_btn", 690, "ui/btn_quit", "cheat_menu_odid", "CLOSE"),
    ])


def gramec():
    def snd(name, music=False, loop=False, volume=1.0):
        return obj(name, [{"type": "AudioSource", "fields": {"clip": name, "loop": loop, "volume": volume,
                                                             "output": "music" if music else "effects",
                                                             "play_on_awake": False}}])
    return obj("gramec", [{"type": "PlaySound"}], [
        snd("xmelodia1", music=True, loop=True, volume=0.8), snd("button_over", volume=0.6), snd("button_click"),
        snd("svih3", volume=0.8), snd("vybuch_big")])


# ---- the notice that progress is not being saved ---------------------------------------
def save_notice():
    # Shown by the menu's code only while the store cannot save (its text says why).
    return obj("oznam_ukladania", [rect((0.5, 0), (0, 14), (980, 46), pivot=(0.5, 0)),
                                   image("ui/dim", color=[0.05, 0.06, 0.12, 0.7])], [
        obj("text", [stretch(), text("progress can't be saved", 26, CREAM)])], active=False)


def canvas():
    cheat_spot = obj("cheat_spot", [rect((1, 1), (0, 0), (140, 140), pivot=(1, 1)), image(color=[0, 0, 0, 0], hits=True),
                                    button([call("cheat_click")], transition="none")])
    return obj("Canvas", [{"type": "Canvas", "fields": {"render_mode": "overlay", "reference_resolution": [1600, 900],
                                                        "match_width_or_height": 1}}],
               title() + [level_select(), cheat_spot, backdrop("options_pozadie"), options_panel(),
                          backdrop("how_pozadie"), how_panel(), cheat_panel(), gramec()]
               + [save_notice()])


def main():
    camera = obj("Main Camera", [
        {"type": "Camera", "fields": {"orthographic_size": 5, "background": [0.98, 0.72, 0.47, 1]}},
        {"type": "_menu"}, {"type": "player_prefs"},
        {"type": "set_cursor", "fields": {"cursorTexture": "ui/ruka", "hotSpot": [25, 4]}},
        {"type": "Awesome2DCamera"}], tag="MainCamera", position=[0, 0, -10])
    scene = {"format": "rexdays-scene", "version": 1, "name": "_menu",
             "_about": "The main menu. Written by tools/menus/gen_menu.py: edit the generator, not this file.",
             "objects": [camera, background(), canvas(), {"prefab": "level/Canvas_zakrytie"}]}
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w") as fh:
        json.dump(scene, fh, indent=1)
        fh.write("\n")
    print("wrote", OUT)


if __name__ == "__main__":
    main()
