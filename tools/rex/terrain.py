#!/usr/bin/env python3
"""The terrain kit: prefabs under assets/prefabs/terrain/ and the helpers that
write scene objects from them. Run it to write the prefabs:
    python3 tools/rex/terrain.py

- ground (tag "poda"): a filled polygon with its collider and an edge strip
  along the walkable top;
- wall (tag "stena", no friction, so nothing clings to it in the air) with a
  walkable top "vrch" (tag "poda");
- one-way platform: an edge line tagged "poda" under a one-way effector;
- slope "walker...": a trigger band along a slope of the ground, turned to the
  slope's angle, with its speed factor (walker_vlastnosti); the ground
  polygon itself carries the slope's surface.

Points are world units, y up. Each helper returns a scene object (a prefab
instance) to put into a scene's "objects" list."""
import json
import math
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PREFABS = os.path.join(ROOT, "assets", "prefabs", "terrain")

GROUND_FRICTION = 0.5

# fill sprite, edge sprite, edge width, where the walking line lies across the edge (from its lower side)
STYLES = {
    "grass": ("world/ground_dirt", "world/edge_grass", 1.3, 0.46),
    "lab": ("world/ground_lab", "world/edge_lab", 1.3, 0.46),
    "paving": ("world/ground_paving", "world/edge_pavement", 1.3, 0.46),
}


def r(v):
    return round(v + 0.0, 4)


def pts(points):
    return [[r(x), r(y)] for x, y in points]


def edge_strip(style, order=2):
    _, edge, width, line = STYLES[style]
    return {"type": "SplineStrip", "fields": {
        "points": [[0, 0], [1, 0]], "smooth": False, "width": width, "pivot": line, "sprite": edge,
        "tile_length": 4, "sorting_layer": "teren", "order": order}}


def fill(style, order=0):
    return {"type": "PolygonRenderer", "fields": {
        "points": [[0, 0], [1, 0], [1, -1], [0, -1]], "sprite": STYLES[style][0], "texture_scale": 4,
        "sorting_layer": "teren", "order": order}}


def ground_prefab(style):
    return {"format": "rexdays-prefab", "version": 1, "root": {
        "name": "zem", "tag": "poda", "layer": "poda",
        "_about": "Ground: give the outline to the collider and the fill, and the walkable top to okraj's strip.",
        "components": [
            {"type": "PolygonCollider2D", "fields": {"friction": GROUND_FRICTION}},
            fill(style)],
        "children": [{"name": "okraj", "components": [edge_strip(style)]}]}}


def wall_prefab(style):
    return {"format": "rexdays-prefab", "version": 1, "root": {
        "name": "stena", "tag": "stena", "layer": "poda",
        "_about": "A wall: its sides have no friction; its top 'vrch' is ground.",
        "components": [
            {"type": "PolygonCollider2D", "fields": {"friction": 0}},
            fill(style, 1)],
        "children": [{"name": "vrch", "tag": "poda", "layer": "poda", "components": [
            {"type": "EdgeCollider2D", "fields": {"friction": GROUND_FRICTION}},
            edge_strip(style, 3)]}]}}


def platform_prefab(sprite, height):
    return {"format": "rexdays-prefab", "version": 1, "root": {
        "name": "plosina", "tag": "poda", "layer": "poda",
        "_about": "A one-way platform 4 wide, its walking line at the object; set the edge and the sprite's size "
                  "for another width.",
        "components": [
            {"type": "EdgeCollider2D", "fields": {"points": [[-2, 0], [2, 0]], "used_by_effector": True,
                                                  "friction": GROUND_FRICTION}},
            # Solid only from above: something that meets its end from the side passes.
            {"type": "PlatformEffector2D", "fields": {"surface_arc": 140}},
            {"type": "SpriteRenderer", "fields": {"sprite": sprite, "draw_mode": "sliced", "size": [4, height],
                                                  "sorting_layer": "teren", "order": 4}}]}}


def walker_prefab():
    return {"format": "rexdays-prefab", "version": 1, "root": {
        "name": "walker", "layer": "trigger",
        "_about": "A slope: a trigger band along the ground's slope, turned to its angle (rotation z), from the "
                  "foot of the slope along its local x.",
        "components": [
            {"type": "BoxCollider2D", "fields": {"is_trigger": True, "size": [4, 1.4], "offset": [2, 0]}},
            {"type": "walker_vlastnosti"}]}}


PLATFORMS = {"platform_wood": ("world/platform_wood", 0.86), "platform_catwalk": ("world/platform_catwalk", 0.96)}


def write_prefabs():
    os.makedirs(PREFABS, exist_ok=True)
    out = {}
    for style in STYLES:
        out["ground_" + style] = ground_prefab(style)
        out["wall_" + style] = wall_prefab(style)
    for name, (sprite, h) in PLATFORMS.items():
        out[name] = platform_prefab(sprite, h)
    out["walker"] = walker_prefab()
    for name, data in out.items():
        with open(os.path.join(PREFABS, name + ".json"), "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")
    return sorted(out)


# ---- scene objects -------------------------------------------------------------------

def ground(name, outline, tops, style="grass"):
    """outline: the closed outline; tops: the walkable lines, each left to
    right (a cliff between two of them gets no edge)."""
    o = {"prefab": "terrain/ground_" + style, "name": name,
         "components": [{"type": "PolygonCollider2D", "fields": {"points": pts(outline)}},
                        {"type": "PolygonRenderer", "fields": {"points": pts(outline)}}],
         "modify": {"okraj": {"components": [{"type": "SplineStrip", "fields": {"points": pts(tops[0])}}]}}}
    extra = []
    for i, top in enumerate(tops[1:]):
        strip = edge_strip(style)
        strip["fields"]["points"] = pts(top)
        extra.append({"name": "okraj%d" % (i + 2), "components": [strip]})
    if extra:
        o["children"] = extra
    return o


def wall(name, x0, y0, x1, y1, style="lab"):
    box = [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
    return {"prefab": "terrain/wall_" + style, "name": name,
            "components": [{"type": "PolygonCollider2D", "fields": {"points": pts(box)}},
                           {"type": "PolygonRenderer", "fields": {"points": pts(box)}}],
            "modify": {"vrch": {"components": [
                {"type": "EdgeCollider2D", "fields": {"points": pts([(x0, y1), (x1, y1)])}},
                {"type": "SplineStrip", "fields": {"points": pts([(x0, y1), (x1, y1)])}}]}}}


def platform(name, x, y, width=4, kind="platform_wood"):
    h = PLATFORMS[kind][1]
    return {"prefab": "terrain/" + kind, "name": name, "position": [r(x), r(y)],
            "components": [
                {"type": "EdgeCollider2D", "fields": {"points": pts([(-width / 2, 0), (width / 2, 0)])}},
                {"type": "SpriteRenderer", "fields": {"size": [r(width), h]}}]}


def walker(name, x, y, angle, length, koef=None):
    """A slope band from (x, y) at `angle` degrees (0..360) for `length` units."""
    o = {"prefab": "terrain/walker", "name": name, "position": [r(x), r(y)], "rotation": [0, 0, r(angle % 360)],
         "components": [{"type": "BoxCollider2D", "fields": {"size": [r(length), 1.4], "offset": [r(length / 2), 0]}}]}
    if koef is not None:
        o["components"].append({"type": "walker_vlastnosti", "fields": {"koef_spomalenia_vystup": koef}})
    return o


def slope_end(x, y, angle, length):
    a = math.radians(angle)
    return (x + length * math.cos(a), y + length * math.sin(a))


if __name__ == "__main__":
    print("wrote terrain prefabs:", ", ".join(write_prefabs()))
