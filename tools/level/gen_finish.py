#!/usr/bin/env python3
"""Writes the level pieces that lead the player to the end and the
level-complete panel:

  assets/prefabs/level/ciel.json            the finish arch, its trigger and confetti
  assets/prefabs/level/zastavovacka.json    the barrier across the way
  assets/prefabs/level/hviezda.json         a hidden star (put it on its carrier)
  assets/prefabs/level/skore.json           a placed score
  assets/prefabs/level/helper.json          a hint bubble with an arrow (fades near the rex)
  assets/prefabs/level/helper_destroy.json  the same on a vehicle (fades once it is hurt)
  assets/anims/level/helper_sipka.json      the arrow's bob
  the child "well_done" of assets/prefabs/level/Canvas.json (replaced in place)

Standard-library Python; run from anywhere. Edit this, not its output."""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
PREFABS = os.path.join(ROOT, "assets", "prefabs", "level")

CREAM = [1.0, 0.945, 0.824, 1.0]
ORANGE = [1.0, 0.651, 0.169, 1.0]
NAVY = [0.176, 0.227, 0.361, 1.0]
SHADOW = [0.122, 0.157, 0.259, 1.0]


def write(path, doc):
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))


def prefab(about, root):
    return {"format": "rexdays-prefab", "version": 1, "_about": about, "root": root}


def comp(kind, **fields):
    return {"type": kind, "fields": fields}


def rect(pos, size, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return comp("RectTransform", anchor_min=list(anchor), anchor_max=list(anchor), pivot=list(pivot),
                anchored_position=list(pos), size_delta=list(size))


def ui(name, pos, size, *components, children=None, active=True, **kw):
    o = {"name": name, "components": [rect(pos, size, **kw)] + list(components)}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


# ---- the finish ---------------------------------------------------------------------
def confetti(name, sprite, color, color2, x, seed):
    return {"name": name, "position": [x, 5.1, 0], "components": [comp(
        "ParticleSystem", duration=2.0, looping=True, play_on_awake=True, start_lifetime=[2.2, 3.2],
        start_speed=[1.2, 2.6], start_size=[0.16, 0.26], start_rotation=[0, 360], rotation_speed=[-400, 400],
        start_color=color, random_color=True, start_color2=color2, gravity=0.06, drag=0.9,
        simulation_space="world", emission_rate=7, shape="fan", shape_angle=120, shape_radius=0.3,
        color_over_lifetime=["#ffffffff", "#ffffffff", "#ffffffc0", "#ffffff00"], sprite=sprite,
        sorting_layer="poda", order=20, seed=seed)]}


def ciel():
    root = {
        "name": "ciel", "layer": "trigger",
        "components": [
            comp("SpriteRenderer", sprite="world/ciel", sorting_layer="poda", order=10),
            comp("BoxCollider2D", is_trigger=True, size=[1.0, 5.0], offset=[0, 2.5]),
            comp("ciel_skript"),
        ],
        "children": [{
            "name": "particles_ciel",
            "components": [comp("particles_ciel_skript")],
            "children": [
                confetti("konfety_vlavo", "fx/konfeta01", "#ffd43bff", "#ffffffff", -1.75, 11),
                confetti("konfety_vpravo", "fx/konfeta01", "#e8493bff", "#3a9fe3ff", 1.75, 12),
                {"name": "iskry", "position": [0, 4.3, 0], "components": [comp(
                    "ParticleSystem", duration=1.5, looping=True, play_on_awake=True, start_lifetime=[0.5, 0.9],
                    start_speed=[0.2, 0.6], start_size=[0.25, 0.45], start_rotation=[0, 360], rotation_speed=[-90, 90],
                    start_color="#fff2a8ff", simulation_space="world", emission_rate=5, shape="circle",
                    shape_radius=2.0, size_over_lifetime=[0.3, 1.0, 0.2],
                    color_over_lifetime=["#ffffff00", "#ffffffff", "#ffffff00"], sprite="fx/iskra02",
                    sorting_layer="poda", order=21, seed=13)]},
            ]}],
    }
    write(os.path.join(PREFABS, "ciel.json"), prefab(
        "The finish: a chequered arch the player reads from afar, a trigger under it (ciel_skript) and its confetti "
        "and sparkles, which follow the arch from 'bordel' (particles_ciel_skript).", root))


def zastavovacka():
    root = {
        "name": "zastavovacka", "layer": "objekt",
        "components": [
            comp("SpriteRenderer", sprite="world/zastavovacka", sorting_layer="poda", order=12),
            comp("BoxCollider2D", size=[1.2, 7.4], offset=[0, 3.7], friction=0),
            comp("menic_zastavovacka"),
        ]}
    write(os.path.join(PREFABS, "zastavovacka.json"), prefab(
        "A barrier across the way that holds the rex back until the goal is met (menic_zastavovacka): a solid "
        "box as tall as the rex can jump, with no friction so nothing clings to it.", root))


def hviezda():
    root = {
        "name": "hviezda", "layer": "objekt_dotyk",
        "components": [
            comp("SpriteRenderer", sprite="world/hviezda", sorting_layer="panko_vpredu", order=900),
            comp("Rigidbody2D", mass=0.01, gravity_scale=0, angular_drag=2),
            comp("CircleCollider2D", is_trigger=True, radius=0.4, bounciness=0.45),
            {"type": "FixedJoint2D", "enabled": False, "fields": {}},
            comp("hviezda_skript"),
        ],
        "children": [{"name": "particles", "components": [comp(
            "ParticleSystem", duration=0.6, looping=False, play_on_awake=False, start_lifetime=[0.45, 0.9],
            start_speed=[2.5, 6.0], start_size=[0.25, 0.5], start_rotation=[0, 360], rotation_speed=[-300, 300],
            start_color="#fff2a8ff", random_color=True, start_color2="#ffd43bff", gravity=0.2, drag=2.0,
            simulation_space="world", emission_rate=0, bursts=[[0, 18, 22]], shape="circle", shape_radius=0.2,
            size_over_lifetime=[1.0, 0.8, 0.2], color_over_lifetime=["#ffffffff", "#ffffffd0", "#ffffff00"],
            sprite="fx/iskra02", sorting_layer="panko_vpredu", order=901, seed=21)]}],
    }
    write(os.path.join(PREFABS, "hviezda.json"), prefab(
        "A hidden star (hviezda_skript). Place it over its carrier (a person, a bin, a car): it hangs on the first "
        "solid body that touches it and pops out with a sparkle when that body is gone.", root))


def skore():
    write(os.path.join(PREFABS, "skore.json"), prefab(
        "A placed score (vytvor_score): pays 'hodnota' with the pop-up a moment after it becomes active. Keep it "
        "inactive in a template and activate it (or copy it) where the points are earned.",
        {"name": "skore", "components": [comp("vytvor_score", hodnota=250)]}))


def hint(name, script, text, about):
    return prefab(about, {
        "name": name,
        # The bubble fits the text, and the hint keeps clear of the HUD and the screen's edges.
        "components": [comp(script), comp("drz_v_ploche")],
        "children": [
            {"name": "textik", "position": [0, 2.2, 0],
             "components": [comp("WorldText", text=text, font_size=0.42, color=NAVY, sorting_layer="Default", order=41)],
             "children": [{"name": "bublina", "components": [comp(
                 "SpriteRenderer", sprite="fx/helper_bubble", draw_mode="sliced", size=[4.2, 1.5],
                 sorting_layer="Default", order=40)]}]},
            {"name": "sipka", "position": [0, 0.35, 0],
             "components": [comp("SpriteRenderer", sprite="fx/helper_sipka", sorting_layer="Default", order=40),
                            comp("Animation", clip="level/helper_sipka", play_automatically=True)]},
        ]})


def helpers():
    write(os.path.join(PREFABS, "helper.json"), hint(
        "helper", "helper_skript", "bite them!",
        "A hint near a place (helper_skript): its text on a bubble and an arrow pointing down at the spot; it "
        "fades once the rex is within 'min_vzd' of it. Set the text of 'textik'."))
    write(os.path.join(PREFABS, "helper_destroy.json"), hint(
        "helper_destroy", "helper_destroy_skript", "bite it!",
        "A hint on a vehicle (helper_destroy_skript): point 'target_destroy' at a part of the vehicle (a child of "
        "the object with its auto_skript); it fades once the vehicle is hurt or the part is gone."))
    clip = {"format": "rexdays-clip", "version": 1, "name": "helper_sipka", "length": 0.8, "loop": True,
            "interp": "smooth",
            "curves": [{"path": "", "property": "position.y", "keys": [[0, 0.35], [0.4, 0.6], [0.8, 0.35]]}]}
    d = os.path.join(ROOT, "assets", "anims", "level")
    os.makedirs(d, exist_ok=True)
    write(os.path.join(d, "helper_sipka.json"), clip)


# ---- the level-complete panel -------------------------------------------------------
def well_done():
    stars, slots = [], []
    for i, x in enumerate((-190, 0, 190)):
        size = 150 if i != 1 else 180
        y = 40 if i != 1 else 62
        slots.append(ui("slot%02d" % (i + 1), (x, y), (size, size),
                        comp("Image", sprite="ui/hviezda_prazdna", raycast_target=False, preserve_aspect=True)))
        stars.append(ui("hviezda%02d" % (i + 1), (x, y), (size, size),
                        comp("Image", sprite="ui/hviezda", raycast_target=False, preserve_aspect=True)))
    coins = {"name": "particles_peniaze", "position": [0, 0, 0], "components": [comp(
        "ParticleSystem", duration=1.0, looping=False, play_on_awake=False, start_lifetime=[1.6, 2.2],
        start_speed=[350, 800], start_size=[48, 70], start_rotation=[0, 360], rotation_speed=[-360, 360],
        start_color="#ffffffff", gravity=0, drag=1.4, simulation_space="local", emission_rate=0,
        bursts=[[0, 18, 22], [0.25, 8, 10]], shape="circle", shape_radius=80,
        size_over_lifetime=[0.5, 1.0, 1.0, 1.0, 0.7],
        color_over_lifetime=["#ffffffff", "#ffffffff", "#ffffffff", "#ffffffc0", "#ffffff00"],
        sprite="fx/minca", sorting_layer="canvas", order=5, seed=31)]}

    def button(name, sprite, x, method):
        return ui(name, (x, 0), (94, 99), comp("Image", sprite=sprite, raycast_target=True),
                  comp("Button", on_click=[{"ref": "/Main Camera", "component": "_game", "method": method}],
                       highlighted_color=[1, 0.9, 0.75, 1]))

    # The world behind the panel is dimmed like behind the pause menu: the dim
    # rides on the panel, first of its children so it is drawn under the panel,
    # and is large enough to cover any screen wherever the panel slides. It
    # takes no hits: the pause button stays usable on this screen.
    dim = ui("well_done_pozadie", (0, 0), (9000, 9000),
             comp("Image", sprite="ui/dim", color=[1, 1, 1, 0.5], raycast_target=False))
    frame = ui("ram", (0, 0), (0, 0), comp("Image", sprite="ui/panel_well_done", raycast_target=True),
               anchor=(0, 0), pivot=(0.5, 0.5))
    frame["components"][0]["fields"]["anchor_max"] = [1, 1]
    panel = ui(
        "well_done", (-1600, 0), (940, 730),
        comp("well_done_skript"),
        children=[
            dim, frame,
            # the title fits the ribbon however long ("MISSION COMPLETED")
            ui("napis_txt1", (4, -48), (680, 100),
               comp("Text", text="WELL DONE!", font_size=56, color=SHADOW, alignment="middle_center", wrap=False),
               anchor=(0.5, 1), pivot=(0.5, 1),
               children=[ui("napis_txt2", (-4, 4), (680, 100),
                            comp("Text", text="WELL DONE!", font_size=56, color=CREAM, alignment="middle_center",
                                 wrap=False))]),
            ui("hviezdy", (0, 78), (600, 220), children=slots + stars),
            ui("score_txt", (0, -100), (760, 170),
               comp("Text", text="score: 0", font_size=58, color=CREAM, alignment="upper_center", wrap=False,
                    line_spacing=0.8)),
            ui("time_txt", (0, -190), (760, 80),
               comp("Text", text="time bonus: 0", font_size=50, color=ORANGE, alignment="middle_center",
                    wrap=False)),
            coins,
            ui("buttons", (0, -262), (300, 130), children=[
                button("restart_btn", "ui/btn_restart", -62, "restart_btn_click"),
                button("continue_btn", "ui/btn_continue", 62, "continue_btn_click")]),
        ])
    path = os.path.join(PREFABS, "Canvas.json")
    with open(path) as f:
        canvas = json.load(f)
    kids = canvas["root"]["children"]
    kids[:] = [k for k in kids if k["name"] != "well_done"]
    # Over the HUD and the failure panel, under the pause menu (which hides its buttons).
    at = next(i for i, k in enumerate(kids) if k["name"] == "options_menu")
    kids.insert(at, panel)
    write(path, canvas)


def main():
    ciel()
    zastavovacka()
    hviezda()
    skore()
    helpers()
    well_done()


if __name__ == "__main__":
    main()
