"""Writes tests/scenes/projectiles_sandbox.json: the projectile sandbox.
Polygon ground at y 0 over x -38..58, a wall at x 36..38, a one-way
platform (an edge) at y 2.6 over x 4..10, the rex at x -4 facing right, three
people and a loose ragdoll part, stand-ins for a car body, a wreck, a tin
barrel, a crate, a gas bottle, a bite-off piece and the shark's body, and
test shooters on both sides (x 2 facing right, x 34 facing left) facing both ways (off until a test turns them
on), and tests/scenes/projectiles_showcase.json: the same stage with
shooters firing at once, for screenshots. Standard-library Python; edit
this, not its output."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
from gen_strely import comp, obj  # noqa: E402

OUT = os.path.join(ROOT, "tests", "scenes", "projectiles_sandbox.json")


def poly(prefab, name, pts):
    return {"prefab": prefab, "name": name,
            "components": [{"type": "PolygonCollider2D", "fields": {"points": pts}},
                           {"type": "PolygonRenderer", "fields": {"points": pts}}]}


def box(name, x, y, w, h, sprite=None, body=True, tag=None, layer="objekt", extra=(), children=(), scale=None):
    comps = []
    if sprite:
        comps.append(comp("SpriteRenderer", sprite=sprite, sorting_layer="panko_vzadu", order=10))
    if body:
        comps.append(comp("Rigidbody2D", mass=2))
    comps.append(comp("BoxCollider2D", size=[w, h]))
    comps += list(extra)
    o = obj(name, (x, y), comps, children, layer=layer, tag=tag)
    if scale:
        o["scale"] = scale
    return o


def panko(name, x, flip=False):
    o = {"prefab": "people/panko", "name": name, "position": [x, 0.88],
         "components": [{"type": "nastav_panka_skript", "fields": {
             "automatika": "clovek", "typ_zbran": 0, "prva_animacia": "people/panko_idle"}}]}
    if flip:
        o["rotation"] = [0, 180, 0]
    return o


def strelec(name, x, y, vlavo, typ, moja, raketa=False, on=False, uhol=0, interval=0.1, pocet=0, oneskorenie=0):
    rot = [0, 180 if vlavo else 0, uhol] if (vlavo or uhol) else None
    f = {"typ_strely": typ, "moja_strela": moja, "raketa": raketa}
    if on:
        f.update(interval=interval, pocet=pocet, oneskorenie=oneskorenie)
    return obj(name, (x, y), [comp("SpriteRenderer", sprite="world/sud_plechovy", sorting_layer="panko_vpredu",
                                   order=20),
                              {"type": "test_strelec", "enabled": on, "fields": f}],
               [obj("ustie", (0.6, 0.2))], rot=rot, scale=[0.5, 0.5, 1])


def scene(showcase=False):
    objs = [
        {"prefab": "level/main_camera", "position": [8, 4, -10],
         "components": [{"type": "Awesome2DCamera", "fields": {"extra_zoom": 6, "extra_offset": [5, 3]}}]},
        {"prefab": "level/Canvas"},
        {"prefab": "level/Canvas_zakrytie"},
        {"prefab": "level/zdroje", "children": [
            {"prefab": "rex/prach_vzor"},
            obj("crepiny_auto", active=False, comps=[comp("SpriteRenderer", sprite="vehicles/car/dvere01",
                                                           sorting_layer="panko_vzadu")])]},
        {"prefab": "level/bordel"},
        {"prefab": "level/border_left", "position": [-30, 0, 0]},
        {"prefab": "level/border_right", "position": [50, 0, 0]},
        {"prefab": "projectiles/strely"},
        {"prefab": "rex/kukatko", "position": [2, 3]},
        {"prefab": "rex/trex", "position": [-4, 0.02]},
        poly("terrain/ground_paving", "zem", [[-38, 0], [58, 0], [58, -8], [-38, -8]]),
        poly("terrain/wall_lab", "stena", [[36, 0], [38, 0], [38, 14], [36, 14]]),
        {"prefab": "terrain/platform_wood", "name": "plosina01", "position": [7, 2.6],
         "components": [{"type": "EdgeCollider2D", "fields": {"points": [[-3, 0], [3, 0]]}},
                        {"type": "SpriteRenderer", "fields": {"size": [6, 0.86]}}]},
        panko("panko01", 12),
        panko("panko02", 13.5, flip=True),
        panko("panko03", 15),
        box("hip_ragdoll", 16.5, 0.3, 0.5, 0.4, layer="ragdoll",
            extra=[comp("target_skript", target="@panko03")]),
        obj("auto01", (19, 0), [comp("auto_skript", koef_vydrz=2)], [
            box("karoseria", 0, 0.8, 2.6, 1.2, sprite="vehicles/car/farba01", layer="auto")]),
        box("vrak", 21.8, 0.5, 2, 1, sprite="vehicles/car/vrak", layer="objekt"),
        box("sud_plechovy01", 23.6, 0.45, 0.7, 0.9, sprite="world/sud_plechovy", body=False),
        box("bedna_drevena01", 25, 0.5, 1, 1, sprite="world/bedna_drevena", body=False, tag="drevo",
            extra=[comp("rozbitie")]),
        box("plynova_bomba01", 26.4, 0.6, 0.5, 1.2, sprite="bomby/plynova_bomba", extra=[comp("plynova_bomba")]),
        box("kusavka01", 27.8, 0.4, 0.8, 0.8, sprite="world/kusatko", body=False),
        obj("zralok", (31, 0), [comp("zralok_skript")], [
            box("zralok_telo", 0, 1, 3, 1.4, sprite="bosses/zralok/telo", body=False, tag="drevo")]),
    ]
    if not showcase:
        objs += [strelec("strelec_vpravo", 2, 1.4, False, 11, True),
                 strelec("strelec_vlavo", 34, 1.4, True, 1, False),
                 strelec("raketomet_vpravo", 2, 4.5, False, 1, True, raketa=True),
                 strelec("raketomet_vlavo", 34, 4.5, True, 2, False, raketa=True)]
    else:
        # Everything firing at once, for the screenshots: tracers on the car, shots into the
        # ground, laser bolts over the crowd, a flame stream on a person, a homing rocket.
        objs += [strelec("minigun", 17.1, 0.9, False, 11, True, on=True, interval=0.08),
                 strelec("pistol", 22.4, 2.6, False, 1, True, on=True, uhol=-55, interval=0.15),
                 strelec("laser", 34, 6.5, True, 12, False, on=True, interval=0.2),
                 strelec("plamenomet", 10.4, 1.3, False, 13, True, on=True, interval=0.07, pocet=20, oneskorenie=1.4),
                 strelec("raketomet", 4, 3.6, False, 1, True, raketa=True, on=True, pocet=1, oneskorenie=1.5)]
    name = "projectiles_showcase" if showcase else "projectiles_sandbox"
    return {"format": "rexdays-scene", "version": 1, "name": name, "objects": objs}


def main():
    for path, showcase in ((OUT, False), (OUT.replace("sandbox", "showcase"), True)):
        with open(path, "w", encoding="utf-8") as f:
            json.dump(scene(showcase), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
