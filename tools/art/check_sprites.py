#!/usr/bin/env python3
"""Checks every sprite against the art convention: the viewBox starts at 0 0,
only elements the game's rasteriser draws, user-space gradients, a comment
saying what it is, a sidecar pivot inside the sprite and a well-formed border.
Prints one line per fault; exit status 1 when there is any."""
import glob
import json
import os
import re
import sys
import xml.etree.ElementTree as ET

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites"))
# the renderer's own demo sprites (drawn by hand for its showcase scene) are not game art
SKIP = ("showcase",)
ALLOWED = {"svg", "g", "defs", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon",
           "linearGradient", "radialGradient", "stop"}


def check(path):
    bad = []
    txt = open(path).read()
    if "<!--" not in txt:
        bad.append("no comment saying what it is")
    try:
        root = ET.fromstring(txt)
    except ET.ParseError as e:
        return ["not well-formed XML: %s" % e]
    vb = root.get("viewBox", "").split()
    if len(vb) != 4 or float(vb[0]) != 0 or float(vb[1]) != 0:
        bad.append("viewBox must start at 0 0")
    for el in root.iter():
        tag = el.tag.split("}")[-1]
        if tag not in ALLOWED:
            bad.append("element <%s> is not drawn by the game" % tag)
        if tag in ("linearGradient", "radialGradient") and el.get("gradientUnits") != "userSpaceOnUse":
            bad.append("gradient %s is not in user space" % el.get("id"))
        for a in ("style", "filter", "clip-path", "mask", "class"):
            if el.get(a) is not None:
                bad.append("attribute %s on <%s>" % (a, tag))
    side = path[:-4] + ".json"
    if os.path.exists(side):
        try:
            j = json.load(open(side))
        except ValueError as e:
            return bad + ["sidecar is not JSON: %s" % e]
        p = j.get("pivot")
        if p is not None and not (len(p) == 2 and 0 <= p[0] <= 1 and 0 <= p[1] <= 1):
            bad.append("pivot %s lies outside the sprite" % (p,))
        b = j.get("border")
        if b is not None and not (len(b) == 4 and all(v >= 0 for v in b)):
            bad.append("border %s must be four non-negative numbers" % (b,))
        extra = set(j) - {"pivot", "border"}
        if extra:
            bad.append("unknown sidecar keys %s" % sorted(extra))
    return bad


def main():
    faults = 0
    files = [p for p in sorted(glob.glob(os.path.join(ROOT, "**", "*.svg"), recursive=True))
             if os.path.relpath(p, ROOT).split(os.sep)[0] not in SKIP]
    for p in files:
        for b in check(p):
            faults += 1
            print("%s: %s" % (os.path.relpath(p, ROOT), b))
    for j in sorted(glob.glob(os.path.join(ROOT, "**", "*.json"), recursive=True)):
        if os.path.relpath(j, ROOT).split(os.sep)[0] in SKIP:
            continue
        if not os.path.exists(j[:-5] + ".svg"):
            faults += 1
            print("%s: sidecar without a sprite" % os.path.relpath(j, ROOT))
    print("%d sprites, %d faults" % (len(files), faults))
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
