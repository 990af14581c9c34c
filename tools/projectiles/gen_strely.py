"""Writes the projectile prefabs: assets/prefabs/projectiles/strely.json (the
spawner "strely" with the bullet template "strela", its six variants and
effects, and the rocket templates "raketa01" / "raketa02") and
assets/prefabs/projectiles/vybuch_moj.json (the explosion the rockets, wrecks
and bottles show). Standard-library Python; edit this, not its output.

Speeds stay under the physics step cap of 120 units/s. Every effect runs in
world space, so sparks left behind stay where they were made."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "assets", "prefabs", "projectiles")


def comp(t, **f):
    return {"type": t, "fields": f} if f else {"type": t}


def obj(name, pos=None, comps=(), children=(), active=None, layer=None, rot=None, tag=None, **extra):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if layer:
        o["layer"] = layer
    if tag:
        o["tag"] = tag
    if pos is not None:
        o["position"] = list(pos)
    if rot is not None:
        o["rotation"] = list(rot)
    o.update(extra)
    if comps:
        o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def particles(sprite, life, speed, size, colour, count=None, rate=0, looping=False, shape="circle", angle=25,
              radius=0.05, gravity=0.0, drag=0.0, fade=("#ffffffff", "#ffffff00"), grow=None, layer="panko_vpredu",
              order=0, seed=0, duration=0.5, play=False, rotation=(0, 360)):
    f = dict(duration=duration, looping=looping, play_on_awake=play, start_lifetime=list(life),
             start_speed=list(speed), start_size=list(size), start_rotation=list(rotation), start_color=colour,
             gravity=gravity, drag=drag, simulation_space="world", emission_rate=rate, shape=shape,
             shape_angle=angle, shape_radius=radius, color_over_lifetime=list(fade), sprite=sprite,
             sorting_layer=layer, order=order, seed=seed)
    if count:
        f["bursts"] = [[0, count[0], count[1]]]
    if grow:
        f["size_over_lifetime"] = list(grow)
    return comp("ParticleSystem", **f)


def trail(colour, width, time, layer="panko_vpredu", order=0):
    return obj("stopa", comps=[comp("TrailRenderer", time=time, start_width=width, end_width=0, start_color=colour,
                                    end_color=colour[:7] + "00", min_vertex_distance=0.15, teleport_distance=3,
                                    sprite="projectiles/stopa", sorting_layer=layer, order=order)])


# (name, type, speed, strength, scale, trail colour, trail width, trail time): what each shot looks like.
VARIANTS = [
    ("strela01", 1, 38, 20, 1.0, "#ffe7a0cc", 0.07, 0.06),
    ("strela02", 2, 42, 20, 1.0, "#ffd27acc", 0.09, 0.07),
    ("strela03", 3, 34, 20, 1.0, "#fff0c0aa", 0.05, 0.04),
    ("strela11", 11, 60, 20, 1.0, "#ffd84acc", 0.12, 0.08),
    ("strela12", 12, 66, 20, 1.0, "#7ff6ffdd", 0.16, 0.10),
    ("strela13", 13, 13, 20, 1.0, "#ff9a2a99", 0.45, 0.18),
]


def variant(name, typ, speed, sila, scale, colour, width, time):
    kids = [trail(colour, width, time)]
    if typ == 13:
        # The flame puff's own fire: drawn behind the rex's head until it licks a person.
        kids.append(obj("Fire", comps=[particles(
            "fx/ohen01", (0.12, 0.25), (0.4, 1.2), (0.3, 0.6), "#ffb347ff", rate=14, looping=True, shape="circle",
            radius=0.15, gravity=-0.15, fade=("#ffffffff", "#ffd080c0", "#ff602000"), grow=(0.6, 1.2, 0.7),
            layer="rex", order=-100, seed=13, duration=1, play=True)]))
    return obj(name, active=False, comps=[
        comp("SpriteRenderer", sprite="projectiles/" + name, sorting_layer="panko_vpredu"),
        comp("vlastnosti_strely_skript", typ_strely=typ, rychlost_strely=speed, sila_strely=sila)], children=kids,
        scale=[scale, scale, 1])


def sound(name, volume=0.8, loop=False, play=False):
    f = {"clip": name, "volume": volume}
    if loop:
        f["loop"] = True
    if play:
        f["play_on_awake"] = True
    return obj(name, comps=[comp("AudioSource", **f)])


def bullet():
    effects = [
        obj("iskra", comps=[particles("fx/iskra01", (0.12, 0.3), (3, 8), (0.25, 0.45), "#fff1a8ff", count=(8, 12),
                                       gravity=0.6, drag=1.5, seed=21, duration=0.3)],
            children=[obj("ziara", comps=[particles("fx/ziara", (0.12, 0.18), (0, 0), (0.9, 1.2), "#ffe28acc",
                                                      count=(1, 1), radius=0, fade=("#ffffffff", "#ffffff00"),
                                                      grow=(0.7, 1.3), seed=22, duration=0.2)])]),
        obj("prach_sud", comps=[particles("fx/prach01", (0.35, 0.6), (0.6, 1.6), (0.35, 0.7), "#d9c7a3e0",
                                           count=(5, 7), shape="fan", angle=140, drag=2.5, gravity=-0.03,
                                           fade=("#ffffffff", "#ffffff80", "#ffffff00"), grow=(0.6, 1.2, 1.5),
                                           seed=23, duration=0.4)]),
        obj("blood", comps=[particles("fx/krv_kvapka", (0.35, 0.6), (1.5, 4), (0.12, 0.22), "#b3121cff",
                                       count=(10, 14), gravity=1.0, drag=0.5, seed=24, duration=0.3,
                                       rotation=(0, 0))]),
    ]
    gramec = obj("gramec", comps=[comp("PlaySound")],
                 children=[sound("metal01", 0.6), sound("metal02", 0.6), sound("metal03", 0.6), sound("hit_zem", 0.5)])
    return obj("strela", layer="strela", active=False, comps=[
        comp("Rigidbody2D", gravity_scale=0, can_sleep=False, freeze_rotation=True, mass=0.01),
        comp("CircleCollider2D", radius=0.08, is_trigger=True),
        # The bullet's own sprite is never drawn: only the variant shows.
        comp("SpriteRenderer", color="#ffffff00", sorting_layer="panko_vpredu"),
        comp("strela_skript")],
        children=[variant(*v) for v in VARIANTS] + effects + [gramec])


def rocket(name, typ, speed, sila, colour):
    about = ("vlastnosti_strely_skript gives the launch speed only; its sila_strely is unused: "
             "the rocket's strength is raketa_skript.sila_strely")
    chvost = obj("chvost", (-0.62, 0), comps=[particles(
        "fx/dym01", (0.6, 1.1), (0.2, 0.7), (0.3, 0.55), colour, rate=45, looping=True, shape="circle", radius=0.06,
        gravity=-0.05, drag=1.0, fade=("#ffffffc0", "#ffffff70", "#ffffff00"), grow=(0.6, 1.4, 2.2),
        layer="panko_vpredu", order=-6, seed=30 + typ, duration=1, play=True)],
        children=[obj("plamen", (0.02, 0), comps=[comp("SpriteRenderer", sprite="projectiles/raketa_plamen",
                                                        sorting_layer="panko_vpredu", order=-4)])])
    return obj(name, layer="strela", active=False, _about=about, comps=[
        comp("Rigidbody2D", gravity_scale=0, can_sleep=False, mass=0.2, angular_drag=0),
        comp("CapsuleCollider2D", size=[1.2, 0.36], is_trigger=True),
        comp("SpriteRenderer", sprite="projectiles/" + name, sorting_layer="panko_vpredu"),
        comp("SortingGroup", sorting_layer="panko_vpredu"),
        comp("vlastnosti_strely_skript", typ_strely=typ, rychlost_strely=speed, sila_strely=0),
        comp("raketa_skript", sila_strely=sila)],
        children=[chvost, sound("nitro_snd", 0.5, loop=True, play=True),
                  {"prefab": "projectiles/vybuch_moj", "active": False},
                  obj("detektor_raketa", layer="strela", comps=[
                      comp("BoxCollider2D", size=[7, 4], offset=[4, 0], is_trigger=True),
                      comp("detektor_raketa")])])


def strely():
    return {"format": "rexdays-prefab", "version": 1, "root": obj(
        "strely", _about="The projectile spawner: generated by tools/projectiles/gen_strely.py; edit the generator.",
        comps=[comp("vytvor_strely_skript")],
        children=[bullet(), rocket("raketa01", 1, 6, 20, "#e8e8e8"), rocket("raketa02", 2, 5, 15, "#b8b2a6")])}


def vybuch():
    kids = [
        obj("zablesk", comps=[particles("fx/ziara", (0.12, 0.16), (0, 0), (4.5, 5), "#fff6d0ff", count=(1, 1),
                                         radius=0, grow=(0.5, 1.2), seed=41, duration=0.2, play=True,
                                         layer="panko_vpredu", order=60)]),
        obj("ohen", comps=[particles("fx/vybuch_ohen", (0.35, 0.6), (0.5, 2.5), (1.2, 2.4), "#ffffffff",
                                      count=(6, 8), radius=0.3, drag=2.5, grow=(0.4, 1.0, 1.2),
                                      fade=("#ffffffff", "#ffffffd0", "#ffffff00"), seed=42, duration=0.3, play=True,
                                      layer="panko_vpredu", order=55)]),
        obj("iskry", comps=[particles("fx/iskra01", (0.3, 0.6), (5, 11), (0.3, 0.5), "#ffe08aff", count=(14, 18),
                                       gravity=0.8, drag=1.0, seed=43, duration=0.3, play=True,
                                       layer="panko_vpredu", order=58)]),
        obj("dym", comps=[particles("fx/vybuch_dym", (1.2, 2.0), (0.4, 1.4), (1.4, 2.4), "#ffffffd0",
                                     count=(5, 6), radius=0.4, gravity=-0.06, drag=1.2, grow=(0.6, 1.1, 1.5),
                                     fade=("#ffffff00", "#ffffffc0", "#ffffff00"), seed=44, duration=0.5, play=True,
                                     layer="panko_vpredu", order=50)]),
        sound("vybuch_moj", 1.0, play=True),
    ]
    return {"format": "rexdays-prefab", "version": 1, "root": obj(
        "vybuch_moj", _about="An explosion: flash, fireball, sparks, smoke and its sound; gone 3 s after it is shown. "
                             "Generated by tools/projectiles/gen_strely.py.",
        comps=[comp("vybuch_skript", trvanie=3)], children=kids)}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, data in (("strely", strely()), ("vybuch_moj", vybuch())):
        with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(data, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
