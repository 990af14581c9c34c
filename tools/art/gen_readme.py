#!/usr/bin/env python3
"""Writes assets/sprites/README.md: conventions, palette, rig tables and a
catalogue of every sprite (read back from the files themselves)."""
import glob
import json
import math
import os
import re
from collections import OrderedDict

import svglib as S
import gen_rex as GR
import gen_people as GP
import vehlib as V

ROOT = S.ROOT


def wu(p):
    """model SVG point (y down) -> world units, y up"""
    return (p[0] / 100, -p[1] / 100)


def fmt(p):
    return "(%s, %s)" % (S.f(p[0]), S.f(p[1]))


def sprites():
    out = OrderedDict()
    for path in sorted(glob.glob(os.path.join(ROOT, "**", "*.svg"), recursive=True)):
        name = os.path.relpath(path, ROOT)[:-4]
        if name.split("/")[0] == "showcase":
            continue   # the renderer's demo sprites, not game art
        txt = open(path).read(3000)
        m = re.search(r"<!-- [^:]+: (.*?) -->", txt, re.S)
        desc = m.group(1).strip() if m else ""
        w, h = re.search(r'viewBox="0 0 ([\d.]+) ([\d.]+)"', txt).groups()
        side = {}
        j = path[:-4] + ".json"
        if os.path.exists(j):
            side = json.load(open(j))
        folder = os.path.dirname(name)
        out.setdefault(folder, []).append((name, desc, float(w) / 100, float(h) / 100, side))
    return out


PAL_GROUPS = [
    ("Outline", ["OUT"]),
    ("Rex", ["rex", "rex_dark", "rex_light", "rex_far", "rex_far_dark", "rex_belly", "rex_belly_dark", "rex_stripe", "tooth",
             "claw", "mouth", "tongue", "eye"]),
    ("Skin", ["skin1", "skin2", "skin3", "skin4", "skin5"]),
    ("Hair", ["hair_black", "hair_brown", "hair_blond", "hair_red", "hair_grey", "hair_auburn"]),
    ("Cloth", ["red", "blue", "green", "yellow", "purple", "orange", "teal", "white", "grey", "dark", "pink", "denim", "khaki",
               "brown", "navy", "sky", "lime", "maroon", "cream", "black", "police", "police_light", "gold"]),
    ("Metal", ["metal", "metal_dark", "metal_light"]),
    ("UI", ["ui_panel", "ui_panel_dark", "ui_cream", "ui_orange", "ui_orange_dark", "ui_red", "ui_green", "ui_blue", "ui_yellow",
            "ui_purple"]),
    ("World", ["grass", "grass_dark", "grass_light", "dirt", "dirt_dark", "dirt_light", "stone", "wood", "wood_dark", "wood_light"]),
]
MACHINE_TONES = [("glass", V.GLASS), ("tyre", V.TYRE), ("bumper", V.BUMPER), ("burnt", V.BURNT), ("burnt_dark", V.BURNT_DARK),
                 ("rust", V.RUST), ("headlight", V.HEADLIGHT), ("taillight", V.TAILLIGHT)]


DAY_MOODS = [
    (4, "armada/sky_dusk", "armada/far, mid, near", "armada/edge_asphalt on ground_asphalt", "props/zavora, vrecia; vehicles/car, transporter"),
    (5, "pristav/sky_overcast", "pristav/far, mid, near", "pristav/edge_dock on armada/ground_concrete", "props/regal, nabytok_*, kontajner_*, "
        "paleta; vehicles/kamion (the lorry)"),
    (6, "pristav/sky_night or priemysel/sky_gas", "priemysel/far, mid, near", "priemysel/edge_steel, kal", "bomby/plynova_bomba, bomba_sud; "
        "mech/zabrana_rury"),
    (7, "armada/sky_rain", "armada/far, mid, near", "armada/edge_asphalt on ground_concrete", "vehicles/tank, turret, kanon, teplaren, jeep"),
    (8, "kanal/sky_tunnel", "kanal/far, mid, near", "kanal/edge_sewer on ground_bricks, voda_kanal", "bosses/zralok; props/mriezka"),
    (9, "pristav/sky_night", "world/city_skyline, mesto/near", "mesto/edge_road", "props/lampiony, lampion, gril, klobasa_na_zozratie"),
    (10, "priemysel/sky_furnace", "priemysel/far, mid, near", "priemysel/edge_steel on ground_steel", "props/jetpack, ammobox_lasergun, regal"),
    (11, "pristav/sky_fog", "pristav/far, mid", "pristav/edge_dock, voda over voda_fill", "bosses/zralok; props/bojka; fx/splash*"),
    (12, "pust/sky_desert", "pust/far, mid, near", "pust/edge_gravel, edge_sand on ground_sand", "vehicles/monster; props/vozik_banicky"),
    (13, "jaskyna/sky_lava", "jaskyna/far, mid, near", "jaskyna/edge_rock on ground_rock, lava over lava_fill", "bosses/hydra; props/urna, "
        "stlp_chram"),
    (14, "world/sky_noon", "farma/far, mid, near", "world/edge_grass", "aircraft/heli, dron; props/seno, bedna_seno"),
    (15, "world/sky_noon", "world/city_skyline, mesto/mid, near", "mesto/edge_road on armada/ground_asphalt", "vehicles/police, car, prives, atv"),
    (16, "armada/sky_dust", "armada/far, mid, near", "armada/edge_asphalt on ground_concrete", "vehicles/megatank, kanon, turret, jeep; bomby/bomba"),
    (17, "pust/sky_sunset", "pust/far, mid, near", "pust/edge_sand", "aircraft/bombarder; vehicles/tank, monster, bunker"),
    (18, "kanal/sky_tunnel", "kanal/metro_far", "kanal/edge_kolaj", "vehicles/metro, kamion, forklift"),
    (19, "stavenisko/sky_morning", "stavenisko/far, mid, near", "pust/edge_gravel on stavenisko/ground_gravel", "vehicles/bulldozer, miesacka"),
    (20, "(none: kancelaria/far fills it)", "kancelaria/far", "kancelaria/edge_floor, ground_wall", "mech/vytah, vypinac_*, drziak_plosiny, "
        "dvere_*, kridlo; vehicles/turret (delo01_laser); props/nabytok_*"),
    (21, "hory/sky_cold", "hory/far, mid", "hory/edge_granite on ground_granite", "vehicles/lanovka (+ lano, stlp); mech/doska, lano, kusavka_iskra, "
        "dvere_padacie"),
    (22, "akvarium/sky_aquarium", "akvarium/far, mid", "world/edge_lab", "bosses/zralok with sklo, voda, bubliny, prasklina*; bosses/zralok/maso"),
    (23, "pristav/sky_night", "pristav/far, mid, near", "pristav/edge_dock on ground_pier", "mech/zeriav, rura_rodidlo, zlab, demolacna_gula; "
        "props/rura"),
    (24, "hory/sky_snow", "hory/far, mid, near", "hory/edge_snow on ground_snow", "vehicles/lanovka (farba02), skuter; props/smrek_snih"),
    (25, "ostrovy/sky_tropical", "ostrovy/far, mid, near", "ostrovy/edge_beach, more", "mech/ostrov/*, doska, lano; props/jetpack, palma"),
    (26, "pristav/sky_night", "lunapark/far, mid, near", "lunapark/edge_boardwalk", "vehicles/atv (farba02), autodrom; props/cukrova_vata_na_zozratie, "
        "balon"),
    (27, "les/sky_fog_night", "les/far, mid, near", "les/edge_forest", "mech/motorovka; props/klada, stan, nabytok_stol_drevo"),
    (28, "world/sky_lab", "akvarium/near (the reactor)", "world/edge_lab, akvarium/radiacia", "bosses/zralok_mutant; vehicles/turret; mech/rura_rodidlo"),
    (29, "priemysel/sky_furnace", "priemysel/far, mid, near", "priemysel/edge_steel", "vehicles/bulldozer (farba02, cirkularka, kotuc), hala, tank; "
        "aircraft/bombarder (farba04); props/pramen"),
    (30, "pristav/sky_night", "world/city_skyline, mesto/near", "mesto/edge_road", "props/barikada with fx/ohen_velky; vehicles/police; aircraft/heli "
        "(farba02)"),
    (31, "pristav/sky_night", "letisko/far, mid, near", "letisko/edge_runway", "vehicles/kamion, metro (vlak02), atv; props/vozik_batozina, "
        "svetlo_drahy"),
    (32, "armada/sky_red_dawn", "armada/far, mid, near", "armada/edge_asphalt", "vehicles/megatank, tank, monster, kanon, bunker; aircraft/*"),
]


def day_section(A):
    A("## The later days' moods\n")
    A("What each day puts in \"pozadie_camera/pozadie03\" and round it (sprites under `world/` unless another folder is named). "
      "Layers go slowest first; days 1-3 use the sets above (world/sky_lab, sky_dawn, sky_noon ...).\n")
    A("| day | sky | parallax layers | terrain | things |")
    A("|---|---|---|---|---|")
    for d, sky, layers, terr, things in DAY_MOODS:
        A("| %d | %s | %s | %s | %s |" % (d, sky, layers, terr, things))
    A("")


def rig_section(A):
    """Rig tables of every machine and boss, read from tools/art/rigs/*.json."""
    loaded = V.load_rigs()
    order = ("gen_vehicles", "gen_aircraft", "gen_bosses", "gen_mech")
    import json
    rigs = OrderedDict()
    for mod in order:
        p = os.path.join(os.path.dirname(os.path.abspath(__file__)), "rigs", mod + ".json")
        for r in json.load(open(p)):
            rigs[r["key"]] = loaded[r["key"]]
    A("## Assembling machines and bosses\n")
    A("Vehicles, aircraft, bosses and mechanisms are cut-out rigs like the rex: every piece is drawn where it sits in the "
      "assembled machine, so putting each piece's pivot at its joint below, unrotated, rebuilds it. Coordinates are world "
      "units in the machine's own space, y up, ground (or, for the cable car, the cable) on y = 0 and x = 0 under the middle "
      "of the body; the offset is the joint relative to the parent's joint, which is the local position to give the child "
      "object when its parent sits at its own joint. Each machine faces the way it drives at a positive scale (said under its "
      "name); mirror the root (or `farba01`, as the tank family's code does) to turn it. Pieces marked *alt* are "
      "alternatives left out of the assembled look: other paints, the wreck, flashes, the dead boss's extras.\n")
    A("Paint variants are the children `farba01`, `farba02`... of \"karoseria\" (exactly one is active); each is a whole "
      "body sprite with the same pivot, so they swap in place. The wreck `vrak` has the body's pivot too: it replaces the "
      "vehicle where it stood. Wheels turn about their hubs; a `koleso` sprite serves every wheel of its vehicle.\n")
    for key, r in rigs.items():
        A("### %s\n" % r["title"])
        A("Sprites under `%s/`; faces %s.\n" % (r["folder"], r["facing"]))
        joints = {}
        for p in r["pieces"]:
            joints.setdefault(str(p["obj"]), p)
        for p in r["pieces"]:
            for o in str(p["obj"]).split(","):
                last = o.strip().split("/")[-1].split(" ")[0]
                joints.setdefault(last, p)
        A("| piece | scene object | parent | joint | offset | about |")
        A("|---|---|---|---|---|---|")
        for p in r["pieces"]:
            j = wu(p["joint"])
            par = p.get("parent")
            off = ""
            if par and par in joints:
                pp = joints[par]
                pj = wu(pp["joint"])
                dx, dy = j[0] - pj[0], j[1] - pj[1]
                a = math.radians(-pp.get("rot", 0))     # into the turned parent's own frame
                off = fmt((dx * math.cos(a) - dy * math.sin(a), dx * math.sin(a) + dy * math.cos(a)))
            spr = ("`%s`" % p["sprite"].split("/", 2)[-1] if p["sprite"].startswith(r["folder"]) else "`%s`" % p["sprite"]) if p["sprite"] else "—"
            if p["sprite"] and p["sprite"].startswith(r["folder"] + "/"):
                spr = "`%s`" % p["sprite"][len(r["folder"]) + 1:]
            alt = "" if p.get("show", True) or not p["sprite"] else " *alt*"
            A("| %s%s | %s | %s | %s | %s | %s |" % (spr, alt, p["obj"], par or "—", fmt(j), off, p["about"]))
        A("")
        if r["points"]:
            A("Points:\n")
            for pt in r["points"]:
                A("- `%s` %s: %s" % (pt["name"], fmt(wu(pt["p"])), pt["about"]))
            A("")
        for n in r["notes"]:
            A("- " + n)
        if r["notes"]:
            A("")


REX_PARENT = OrderedDict([
    ("hips", None), ("tail1", "hips"), ("tail2", "tail1"), ("tail3", "tail2"), ("spine", "hips"), ("neck", "spine"),
    ("head", "neck"), ("hjaw", "head"), ("huba", "head"), ("oko", "hjaw"), ("arm_upper", "spine"), ("arm_lower", "arm_upper"),
    ("thigh", "hips"), ("shin", "thigh"), ("foot", "shin"), ("toes", "foot"),
])
REX_ORDER = ["thigh_l", "shin_l", "foot_l", "toes_l", "arm_upper_l", "arm_lower_l", "tail3", "tail2", "tail1", "neck", "spine",
             "hips", "huba", "hjaw", "head", "oko", "weapons/opasok", "weapons/<gun>", "weapons/<gun>_hlaven", "thigh_r", "shin_r",
             "foot_r", "toes_r", "arm_upper_r", "arm_lower_r"]


def main():
    L = []
    A = L.append
    A("# Sprites\n")
    A("Every sprite of the game: SVG files we draw ourselves in flat cartoon style with dark outlines. "
      "A sprite's name is its path here without `.svg` (`rex/head`, `people/torso03`).\n")
    A("## Convention\n")
    A("- 100 SVG units = 1 world unit; the viewBox (always starting at 0 0) gives the size.")
    A("- An optional sidecar `<name>.json` holds `{\"pivot\": [x, y]}` (normalised, (0, 0) at the bottom left, default the "
      "centre) and, for sliced sprites, `\"border\": [left, bottom, right, top]` in SVG units. Every pivot lies inside its sprite.")
    A("- Only what SDL2_image's rasteriser draws: paths, basic shapes, strokes with round joins, transforms, opacity, "
      "radial gradients and linear gradients with `gradientUnits=\"userSpaceOnUse\"` (every gradient here uses it). "
      "No text, filters, clip paths, CSS, `<style>` or `<use>`. The comment at the top of each file says what it is.")
    A("- HUD and menu sprites (`ui/`) are drawn at 1 SVG unit = 1 pixel of a 1600 x 900 reference canvas, which is also "
      "1/100 world unit at the default camera; a touch-stick ring of radius 150 matches the stick radius `polomer` 1.5.")
    A("- The rex is drawn at rex-local size: standing it is about 7.9 units tall and its head joint sits at the look-origin "
      "height 6.55 that its controller restores, so the scene gives \"trex\" a scale of about 0.5 (then it stands about 4 world units tall). "
      "People are drawn at world size, about 1.8 tall.")
    A("- Machines, bosses, props and mechanisms are drawn at world size too, with three exceptions that follow the code's scales: "
      "the bulldozer is drawn 1/0.7 larger for its body's scale of 0.7, the cannon twice as large for `farba01`'s scale of 0.5, "
      "and the tied-up rex's straps at rex-local size like the rex.")
    A("- Pieces that tile (`world/ground_*`, `world/edge_*`, parallax layers, fences) repeat seamlessly sideways; the "
      "ground fills tile both ways.")
    A("- `showcase/` holds the renderer's own demo sprites for its showcase scene; it is not game art and is left out of this catalogue.\n")
    A("The art is generated by the scripts in `tools/art/` (standard-library Python that writes the SVG and fits each "
      "box by rasterising through SDL2_image): `gen_rex.py`, `gen_people.py`, `gen_ui.py`, `gen_loading.py`, `gen_world.py`, `gen_vehicles.py`, "
      "`gen_aircraft.py`, `gen_bosses.py`, `gen_effects.py`, `gen_mech.py`, `gen_moods.py`, `gen_props.py`, then "
      "`gen_readme.py` for this file. The machine generators also write their rig tables to `tools/art/rigs/*.json`. "
      "`sheet.py OUT.png 'rex/*'` draws a contact sheet with pivots; `preview_rex.py`, `preview_people.py`, `preview_rigs.py` "
      "and `preview_scene.py` / `preview_days.py` assemble rigs and mock-up screens, all through the game's own rasteriser; "
      "`check_sprites.py` checks every file against this convention.\n")
    A("## Palette\n")
    A("One outline colour for everything, a few tones per material.\n")
    A("| group | colours |")
    A("|---|---|")
    for g, keys in PAL_GROUPS:
        cols = []
        for k in keys:
            c = S.OUT if k == "OUT" else S.PAL[k]
            cols.append("`%s` %s" % (c, k if k != "OUT" else "outline"))
        A("| %s | %s |" % (g, ", ".join(cols)))
    A("")
    A("Machines take their paints from a short list (%s) and share a few tones: %s. Every paint is shaded the same way: "
      "a light band on top, the base, a shade band below (hard-stop user-space gradients, so the bands follow any shape)."
      % (", ".join("`%s` %s" % (c, k) for k, c in V.PAINT.items()), ", ".join("`%s` %s" % (c, k) for k, c in MACHINE_TONES)))
    A("")
    A("Outline widths: 6 on the rex (3 after its 0.5 scale) and on HUD art, 3 on people, 4 on props, machines and bosses.\n")

    A("## Assembling the rex\n")
    A("Every rex piece is drawn where it sits in the standing bind pose, facing +x. Put each piece's pivot at its joint "
      "below, unrotated, and the rex is whole. Coordinates are rex-local units, y up, feet on y = 0, x = 0 under the hips. "
      "`_r` pieces are the near side, `_l` the far side (a shade darker); the far-side joints are the near ones moved by "
      "%s.\n" % fmt(wu(GR.FAR)))
    A("| piece (sprite `rex/...`) | parent bone | joint (pivot) | offset from parent joint | turns about |")
    A("|---|---|---|---|---|")
    about = dict(hips="pelvis; root of the skeleton", tail1="tail root", tail2="tail middle", tail3="tail tip",
                 spine="small of the back", neck="base of the neck", head="top of the neck (back of the skull)",
                 hjaw="jaw hinge", huba="jaw hinge", oko="centre of the eye", arm_upper="shoulder", arm_lower="elbow",
                 thigh="hip joint", shin="knee", foot="ankle", toes="ball of the foot")
    for k, par in REX_PARENT.items():
        j = wu(GR.JOINTS[k])
        off = "" if par is None else fmt((j[0] - wu(GR.JOINTS[par])[0], j[1] - wu(GR.JOINTS[par])[1]))
        name = k + ("_r / _l" if k in ("arm_upper", "arm_lower", "thigh", "shin", "foot", "toes") else "")
        A("| %s | %s | %s | %s | %s |" % (name, par or "—", fmt(j), off, about[k]))
    A("")
    A("Draw order, back to front: " + ", ".join("`%s`" % n for n in REX_ORDER) + ".\n")
    A("- `rex/oko` lies exactly over the live eye painted on `rex/head`; the rig path puts it under `hjaw`, so show it only at "
      "death (when the jaw is frozen) or parent its sprite to the head.")
    A("- `rex/huba`, the mouth interior, is drawn for a jaw opened 30 degrees: keep it behind `head` and `hjaw` and scale its "
      "y about its pivot with the opening (tan(angle) / tan(30°), 0 when shut), or show it only while the mouth is open.")
    mount = wu((40, -560))
    piv = wu((30, -605))
    A("- Weapons sit on the back under `hips`: the mount sprites `rex/weapons/minigun`, `lasergun`, `rocketgun`, `firegun` "
      "and the strap `opasok` all have their pivot at %s; each barrel `*_hlaven` turns about %s (offset %s from the mount), "
      "pointing +x at rest." % (fmt(mount), fmt(piv), fmt((piv[0] - mount[0], piv[1] - mount[1]))))
    A("- Barrel mouths relative to the barrel pivot: minigun `ustie1..3` (2.09, 0.27), (2.09, 0), (2.09, -0.27); laser gun "
      "(2.55, 0.3), (2.55, 0), (2.55, -0.3); rocket gun `ustie1` (2.44, -0.02), and its loaded rocket `raketa_anim` at "
      "(2.2, -0.02). Muzzle flashes (`muzzle`, `muzzle_laser`, `muzzle_rocket`) have their pivot at their base: put it on the mouth.")
    A("- The flame breath leaves the mouth at about (7.35, 6.12) in the bind pose (the tip of the jaws), which is where the "
      "flame emitter goes (child of the head).")
    A("- The dust point `prachotvorca` suits the toe tips, about (2.4, 0); the heel detector `detektor_pata` the back of "
      "the foot, about (0.2, 0.5).")
    A("- Ragdoll capsules under \"trex_coll\" that fit the art (centre, radius): `hips_kk` (0.1, 4.2) r 1.2; spine (2.25, 4.8) "
      "r 1.5; neck (3.8, 6.1) r 0.8; `head_kk` (5.75, 6.95) r 0.9, long along x; `hjaw_kk` (5.8, 5.75) r 0.45 along the jaw; "
      "tail (-2.4, 4.5) r 0.85, (-5.3, 4.3) r 0.55, (-7.6, 3.9) r 0.3; thigh (0.5, 3.6) r 1.0; shin (0.8, 1.5) r 0.45; "
      "foot (0.8, 0.6) r 0.35 (name it with \"foot\"); toes (1.8, 0.25) r 0.25 (name it with \"fingers\").\n")

    A("## Assembling a person\n")
    A("People use one set of joints for every body type; pieces are drawn in the standing pose facing +x, world units, "
      "y up, feet on y = 0. Near and far limbs (`arm` / `arm2` ...) use the same sprite. A clothing piece, hair, a cap or an "
      "accessory has the same pivot as the body piece it covers, so it goes at (0, 0) of that part's `_pref` object.\n")
    A("| piece | joint (pivot) | covered by | turns about |")
    A("|---|---|---|---|")
    cover = dict(hip="`gahipNN` (trousers)", torso="`kotorsoNN` (shirt), `doplnok_taska01`, `doplnok_odznak01`",
                 head="`vlasyNN` (hair), `ciheadNN` (cap), `doplnok_okuliare01/02`, `doplnok_fuzy01`",
                 arm="`koarmNN` (sleeve)", lowerarm="`kolowerarmNN` (long sleeve)", hand="`kohandNN` (glove), `doplnok_taska02`",
                 leg="`galegNN`", lowerleg="`galowerlegNN`", foot="`tofootNN` (shoes)")
    about = dict(hip="pelvis (root)", torso="waist", head="neck", arm="shoulder", lowerarm="elbow", hand="wrist", leg="hip joint",
                 lowerleg="knee", foot="ankle")
    for k in ("hip", "torso", "head", "arm", "lowerarm", "hand", "leg", "lowerleg", "foot"):
        A("| %sNN | %s | %s | %s |" % (k, fmt(wu(GP.JOINTS[k])), cover[k], about[k]))
    A("")
    A("Body types `NN`: " + "; ".join("%02d %s" % (n, b["desc"]) for n, b in GP.BODIES.items()) + ". Types 01-04 are men "
      "and 05-07 women, as the person assembly expects (above 4 is a woman); 08 is a robot body that fits every human clothing piece.\n")
    A("Robots dressed from the robot look table (body types 1-4) have their own set under `people/robot/`, with the same "
      "part names, joints and numbering: bodies 01-04 (grey worker, yellow factory, blue guard, red heavy robot), hair 01 "
      "(antennas), shirts 10, 25, 30, 34, trousers 05, 25, 28, 29 and shoes 01; the robot helmets are the caps `people/cihead07` "
      "and `people/cihead08`.\n")
    A("Clothing names are two letters, the body part, two digits: `ko` shirts (torso, arm, lowerarm, hand), `ga` trousers (hip, "
      "leg, lowerleg), `to` shoes (foot), `ci` caps (head); hair is `vlasyNN`. Every variant number in the three look tables "
      "exists. A short sleeve, shorts or a skirt simply has no piece for the part it leaves bare (the bare skin shows). "
      "Guns `puskaNN` follow the weapon types: 01 pistol, 02 revolver, 03 submachine gun, 04 assault rifle, 05 shotgun, 06 machine "
      "gun, 07 rocket launcher, 08 press camera; the pivot is the grip, the barrel points +x.\n")
    A("Clothing variants:\n")
    A("| NN | shirt (`ko...NN`) | trousers (`ga...NN`) |")
    A("|---|---|---|")
    for n in range(1, 35):
        A("| %02d | %s | %s |" % (n, GP.SHIRTS.get(n, ("", "", "", "—"))[3], GP.TROUSERS.get(n, ("", "", "—"))[2]))
    A("")
    A("Hair: " + "; ".join("%02d %s %s" % (n, s, c.replace("hair_", "")) for n, (s, c) in GP.HAIR.items()) + ".  ")
    A("Shoes: " + "; ".join("%02d %s" % (n, d) for n, (_, _, d) in GP.SHOES.items()) + ".  ")
    A("Caps: " + "; ".join("%02d %s" % (n, d) for n, (_, _, d) in GP.CAPS.items()) + ".\n")

    rig_section(A)
    day_section(A)

    A("## Catalogue\n")
    A("Size is width x height in world units (SVG units / 100); pivot is the normalised sidecar value (centre when none). "
      "`border` marks a sliced sprite.\n")
    groups = sprites()
    titles = {"rex": "rex/ — the rex rig", "rex/weapons": "rex/weapons/ — back-mounted weapons and their flashes",
              "people": "people/ — person rig pieces", "people/robot": "people/robot/ — the robot set of person pieces", "ui": "ui/ — HUD and menus",
              "world": "world/ — backgrounds, terrain and props", "fx": "fx/ — effects, explosions, smoke, fire, sparks and debris",
              "projectiles": "projectiles/ — bullets, pellets, laser, flame, rockets and trails",
              "bomby": "bomby/ — bombs, barrel bomb and gas bottle", "hint": "hint/ — tutorial arrow, key caps and mouse",
              "props": "props/ — furniture, shelves, ammunition boxes, jetpack, signs, lamps, fences, trees and the later days' props",
              "mech": "mech/ — mechanisms and hazards", "mech/ostrov": "mech/ostrov/ — the crumbling floating island",
              "mech/skumavka": "mech/skumavka/ — the first day's test tube and the rex's straps",
              "mech/kusavka_lano": "mech/kusavka_lano/ — the rope cutter", "mech/zeriav": "mech/zeriav/ — the tower crane",
              "bosses/zralok": "bosses/zralok/ — the shark, its glass tube and the meat", "bosses/zralok_mutant": "bosses/zralok_mutant/ — the mutant shark",
              "bosses/hydra": "bosses/hydra/ — the hydra"}
    moods = {"armada": "army (days 4, 7, 16, 32)", "pristav": "harbour and night skies (days 5, 6, 11, 23)", "priemysel": "industry (days 6, 10, 29)",
             "kanal": "storm drain and subway (days 8, 18)", "pust": "desert (days 12, 17)", "jaskyna": "lava cave (day 13)", "farma": "farm (day 14)",
             "mesto": "city (days 9, 15, 30)", "stavenisko": "building site (day 19)", "kancelaria": "office tower (day 20)",
             "hory": "mountains and snow (days 21, 24)", "akvarium": "aquarium lab and lab core (days 22, 28)", "ostrovy": "sky islands (day 25)",
             "lunapark": "carnival (day 26)", "les": "foggy woods (day 27)", "letisko": "airport (day 31)"}
    for k, v in moods.items():
        titles["world/" + k] = "world/%s/ — %s: sky, parallax layers far, mid and near, terrain" % (k, v)
    vehicles = {"car": "the generic car", "police": "the police car", "jeep": "the army jeep", "kamion": "the truck and its trailer",
                "prives": "the car trailer", "forklift": "the forklift", "atv": "the quad bike", "tank": "the tank", "megatank": "the boss tank",
                "transporter": "the transporter", "turret": "the turret", "kanon": "the cannon", "bulldozer": "the bulldozer and its saw",
                "monster": "the monster truck", "lanovka": "the cable car, its cable and pylon", "metro": "the train, its cars and coupling",
                "teplaren": "the boiler house", "bunker": "the bunker", "hala": "the steel hall", "miesacka": "the cement mixer",
                "skuter": "the snowmobile", "autodrom": "the bumper car"}
    for k, v in vehicles.items():
        titles["vehicles/" + k] = "vehicles/%s/ — %s" % (k, v)
    for k, v in {"heli": "the helicopter", "dron": "the drone", "bombarder": "the bombers and the rocket plane"}.items():
        titles["aircraft/" + k] = "aircraft/%s/ — %s" % (k, v)
    for folder, items in groups.items():
        A("### %s\n" % titles.get(folder, folder + "/"))
        A("| sprite | what | size | pivot |")
        A("|---|---|---|---|")
        for name, desc, w, h, side in items:
            piv = side.get("pivot")
            p = "(%s, %s)" % (S.f(piv[0]), S.f(piv[1])) if piv else "centre"
            if "border" in side:
                p += ", border %s" % side["border"]
            A("| `%s` | %s | %s x %s | %s |" % (name, desc.replace("|", "/"), S.f(w), S.f(h), p))
        A("")
    open(os.path.join(ROOT, "README.md"), "w").write("\n".join(L) + "\n")
    print("README: %d sprites" % sum(len(v) for v in groups.values()))


if __name__ == "__main__":
    main()
