"""What every day is built from: the shared level prefabs, the rex, the
terrain kit, people, props, hints, stars, score objects, the barrier and the
finish. Each helper returns a scene object (mostly a prefab instance holding
only what differs); points are world units, y up, the ground at y = 0.

Pieces whose classes are still being built are written as marked
placeholders (same names and children, no behaviour); `have(cls)` says which
classes exist, read from the sources."""
import glob
import json
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "rex"))
import terrain as T  # noqa: E402

SCENES = os.path.join(ROOT, "assets", "scenes")
BORDER_TOP_Y = 40


def _classes():
    found = set()
    for f in glob.glob(os.path.join(ROOT, "src", "**", "*.cpp"), recursive=True):
        with open(f, encoding="utf-8") as fh:
            found.update(re.findall(r"ENGINE_COMPONENT\((\w+)", fh.read()))
    return found


CLASSES = _classes()


def have(cls):
    return cls in CLASSES


def have_prefab(name):
    return os.path.exists(os.path.join(ROOT, "assets", "prefabs", name + ".json"))


def r(v):
    return round(v + 0.0, 4)


def sprite(name, spr, x, y, layer="pozadie", order=0, scale=None, flip=False, rot=None, color=None):
    f = {"sprite": spr, "sorting_layer": layer, "order": order}
    if flip:
        f["flip_x"] = True
    if color:
        f["color"] = color
    o = {"name": name, "position": [r(x), r(y)], "components": [{"type": "SpriteRenderer", "fields": f}]}
    if scale is not None:
        o["scale"] = [scale, scale, 1] if not isinstance(scale, list) else scale
    if rot is not None:
        o["rotation"] = [0, 0, rot]
    return o


# ---- the shared scene --------------------------------------------------------------------

def shared(left, right, background, start_x, camera_y=4.0, camera_components=(), templates=()):
    """The shared level objects; `background` replaces what pozadie03 shows.
    The camera starts over the rex at `start_x`."""
    cam = {"prefab": "level/main_camera", "position": [r(start_x), camera_y, -10],
           "modify": {"pozadie_camera/pozadie03": {
               "remove": ["obloha", "slnko", "kopce", "mesto", "stromy"], "children": background}}}
    if camera_components:
        cam["components"] = list(camera_components)
    return [
        cam,
        {"prefab": "level/Canvas"},
        {"prefab": "level/Canvas_zakrytie"},
        {"prefab": "level/zdroje", "children": [{"prefab": "rex/prach_vzor"}, *templates]},
        {"prefab": "level/bordel"},
        {"prefab": "projectiles/strely"},
        {"prefab": "level/border_left", "position": [r(left), 0, 0]},
        {"prefab": "level/border_right", "position": [r(right), 0, 0]},
    ]


def burst(name, spr, count, speed, size, gravity=1.0, active=True, play_on_awake=True, shape_angle=140,
          layer="panko_vpredu", order=960):
    """A one-off burst of particles (sparks, shards)."""
    return {"name": name, "active": active, "components": [{"type": "ParticleSystem", "fields": {
        "duration": 1.0, "looping": False, "play_on_awake": play_on_awake, "start_lifetime": [0.5, 1.1],
        "start_speed": speed, "start_size": size, "start_rotation": [0, 360], "rotation_speed": [-400, 400],
        "gravity": gravity, "simulation_space": "world", "emission_rate": 0, "bursts": [[0, count, count]],
        "shape": "fan", "shape_angle": shape_angle, "shape_radius": 0.3,
        "color_over_lifetime": ["#ffffffff", "#ffffffff", "#ffffff00"], "sprite": spr,
        "sorting_layer": layer, "order": order}}]}


def sound(name, volume=1.0):
    """A sound for a "gramec" sound player: a child named after it."""
    return {"name": name, "components": [{"type": "AudioSource", "fields": {
        "clip": name, "volume": volume, "play_on_awake": False}}]}


def rex(x, y=0.02, extra=None):
    o = {"prefab": "rex/trex", "position": [r(x), r(y)]}
    if extra:
        o.update(extra)
    return [o, {"prefab": "rex/kukatko", "position": [r(x + 6), r(y + 4)]}]


def band(name, spr, y, z, count, width, scale, order, layer="vzadu", posuv=None, slnko=False):
    """A parallax band riding with the camera: tiles from one tile left of the
    view to the right, since the band slides left as the rex goes right."""
    kids = [sprite("%s_%d" % (name, i), spr, (i - 1) * width * scale, 0, layer, order, scale)
            for i in range(count)]
    o = {"name": name, "position": [0, r(y), z], "children": kids}
    if posuv is not None and have("posuvanie_pozadia"):
        f = {"posuv": posuv, "rotacia_slnka": 0}
        if slnko:
            f.update({"rotacia_slnka": 0.5, "slnko": "@../slnko"})
        o["components"] = [{"type": "posuvanie_pozadia", "fields": f}]
    return o


def sky(spr, y=0.5, scale=1.45):
    o = sprite("obloha", spr, 0, y, "vzadu", 0, scale)
    o["position"].append(12)
    if have("nastav_sprite_do_kamery"):
        o["components"].append({"type": "nastav_sprite_do_kamery"})
    return o


def sun(y, x=3, rot_speed=0.5):
    o = sprite("slnko", "world/slnko", x, y, "vzadu", 1, 0.75)
    o["position"].append(11)
    return o


# ---- objects of the day ------------------------------------------------------------------

def objekty(people, things=()):
    """The root "objekty": the top border and the people under "pankovia"."""
    return {"name": "objekty", "children": [
        {"name": "border_top", "position": [0, BORDER_TOP_Y]},
        {"name": "pankovia", "children": people},
        *things]}


def first_clip(clip):
    """A person's first animation, once the people's clips exist."""
    exists = os.path.exists(os.path.join(ROOT, "assets", "anims", clip + ".json"))
    return {"prva_animacia": clip} if exists else {}


def panko(name, x, y=0.0, automatika="clovek", flip=False, typ_zbran=0, fields=None, prefab="people/panko",
          children=None):
    f = {"automatika": automatika, "typ_zbran": typ_zbran}
    if fields:
        f.update(fields)
    o = {"prefab": prefab, "name": name, "position": [r(x), r(y + 0.88)],
         "components": [{"type": "nastav_panka_skript", "fields": f}]}
    if flip:
        o["rotation"] = [0, 180, 0]
    if children:
        o["children"] = children
    return o


def textik(text, size=0.5, y=0.0):
    return {"name": "textik", "position": [0, r(y)], "components": [
        {"type": "WorldText", "fields": {"text": text, "font_size": size, "sorting_layer": "panko_vpredu",
                                         "order": 900, "color": [0.17, 0.11, 0.08, 1]}}]}


def hint(name, x, y, text, min_vzd=5, arrow_down=True):
    """A hint near a place: a text in a bubble and an arrow under it, fading
    once the rex is near."""
    if have_prefab("level/helper"):
        # The prefab's arrow points down at the spot, its text above.
        return {"prefab": "level/helper", "name": name, "position": [r(x), r(y - 2.0)],
                "components": [{"type": "helper_skript", "fields": {"min_vzd": min_vzd}}],
                "modify": {"textik": {"components": [{"type": "WorldText", "fields": {"text": text}}]}}}
    lines = text.split("\n")
    sx = max(0.8, 0.115 * max(len(t) for t in lines))
    sy = 0.8 if len(lines) == 1 else 1.25
    kids = [
        sprite("bublina", "fx/helper_bubble", 0, 0.15, "panko_vpredu", 890, [r(sx), sy, 1]),
        textik(text, 0.42, 0.08),
        sprite("sipka", "fx/helper_sipka", 0, -1.1 if arrow_down else 1.1, "panko_vpredu", 891,
               rot=None if arrow_down else 180),
    ]
    o = {"name": name, "position": [r(x), r(y)], "children": kids}
    if have("helper_skript"):
        o["components"] = [{"type": "helper_skript", "fields": {"min_vzd": min_vzd}}]
    else:
        o["_placeholder"] = "helper_skript goes here once it exists"
    return o


def star(name, x, y):
    """A hidden star where its carrier stands: it takes the first body that
    touches it and rides on it, invisible, until the carrier is gone."""
    if have_prefab("level/hviezda"):
        return {"prefab": "level/hviezda", "name": name, "position": [r(x), r(y)]}
    o = {"name": name, "layer": "objekt", "position": [r(x), r(y)], "components": [
        {"type": "Rigidbody2D", "fields": {"body_type": "kinematic", "mass": 0.01}},
        {"type": "CircleCollider2D", "fields": {"is_trigger": True, "radius": 0.4}},
        {"type": "FixedJoint2D"},
        # Hidden until its carrier is gone.
        {"type": "SpriteRenderer", "enabled": False, "fields": {"sprite": "world/hviezda",
                                                                "sorting_layer": "panko_vpredu", "order": 950}}],
        "children": [{"name": "particles"}]}
    if have("hviezda_skript"):
        o["components"].append({"type": "hviezda_skript"})
    else:
        o["_placeholder"] = "hviezda_skript goes here once it exists"
    return o


def score(name, x, y, hodnota=250, active=True):
    if have_prefab("level/skore"):
        return {"prefab": "level/skore", "name": name, "position": [r(x), r(y)], "active": active,
                "components": [{"type": "vytvor_score", "fields": {"hodnota": hodnota}}]}
    o = {"name": name, "position": [r(x), r(y)], "active": active}
    if have("vytvor_score"):
        o["components"] = [{"type": "vytvor_score", "fields": {"hodnota": hodnota}}]
    else:
        o["_placeholder"] = "vytvor_score (hodnota %d) goes here once it exists" % hodnota
    return o


def kusatko(name, x, y, spr="world/kusatko", layer="poda"):
    """A small thing the rex picks up (a bin); a star can ride on it."""
    return {"name": name, "layer": "objekt", "position": [r(x), r(y)], "components": [
        {"type": "Rigidbody2D", "fields": {"mass": 0.4}},
        {"type": "BoxCollider2D", "fields": {"size": [0.8, 1.0]}},
        {"type": "SpriteRenderer", "fields": {"sprite": spr, "sorting_layer": layer, "order": 20}}]}


def barrier(name, x, height, spr="mech/dvere_sklo", width=0.8):
    """The goal barrier: solid until every counted person is eaten."""
    if have_prefab("level/zastavovacka"):
        return {"prefab": "level/zastavovacka", "name": name, "position": [r(x), 0]}
    o = {"name": name, "tag": "stena", "layer": "poda", "position": [r(x), 0], "components": [
        {"type": "BoxCollider2D", "fields": {"size": [width, height], "offset": [0, r(height / 2)]}},
        {"type": "SpriteRenderer", "fields": {"sprite": spr, "sorting_layer": "teren", "order": 6,
                                              "draw_mode": "sliced", "size": [width + 0.2, height]}}]}
    if have("menic_zastavovacka"):
        o["components"].append({"type": "menic_zastavovacka"})
    else:
        o["_placeholder"] = "menic_zastavovacka goes here once it exists"
    return o


def finish(x, y=0.0):
    """The finish arch: a trigger the rex walks into."""
    if have_prefab("level/ciel"):
        return {"prefab": "level/ciel", "name": "ciel", "position": [r(x), r(y)]}
    o = {"name": "ciel", "layer": "trigger", "position": [r(x), r(y)], "components": [
        {"type": "BoxCollider2D", "fields": {"is_trigger": True, "size": [3, 5], "offset": [0, 2.5]}},
        {"type": "SpriteRenderer", "fields": {"sprite": "world/ciel", "sorting_layer": "pozadie", "order": 40}}],
        "children": [{"name": "particles_ciel", "position": [0, 5.2]}]}
    if have("ciel_skript"):
        o["components"].append({"type": "ciel_skript"})
    else:
        o["_placeholder"] = "ciel_skript goes here once it exists"
    return o


def ledge(name, x0, x1, y, one_way=True):
    """A walkable line drawn by the art behind it (a balcony, a roof)."""
    comps = [{"type": "EdgeCollider2D", "fields": {"points": [[r(x0), r(y)], [r(x1), r(y)]],
                                                     "used_by_effector": one_way, "friction": 0.5}}]
    if one_way:
        comps.append({"type": "PlatformEffector2D", "fields": {"surface_arc": 140}})
    return {"name": name, "tag": "poda", "layer": "poda", "components": comps}


def zoom_zone(name, x0, x1, y0, y1, extra_zoom, extra_offset=(0, 0)):
    """Opens the view while the rex is inside."""
    o = {"name": name, "layer": "trigger", "position": [r((x0 + x1) / 2), r((y0 + y1) / 2)], "components": [
        {"type": "BoxCollider2D", "fields": {"is_trigger": True, "size": [r(x1 - x0), r(y1 - y0)]}}]}
    if have("menic_zoom"):
        o["components"].append({"type": "menic_zoom", "fields": {
            "extra_zoom": extra_zoom, "extra_offset": [extra_offset[0], extra_offset[1]]}})
    return o


def closing_wall(name, x0, x1, style, top=18, bottom=-8):
    return T.wall(name, x0, bottom, x1, top, style)


def write(name, about, objects):
    scene = {"format": "rexdays-scene", "version": 1, "name": name,
             "_about": about + " Generated by tools/levels/gen_levels.py: edit the generator.",
             "objects": objects}
    os.makedirs(SCENES, exist_ok=True)
    path = os.path.join(SCENES, name + ".json")
    with open(path, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))


def slope_y(x0, y0, angle, x):
    return y0 + (x - x0) * math.tan(math.radians(angle))
