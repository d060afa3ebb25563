#!/usr/bin/env python3
"""Writes the shipped game's level templates (assets/templates/levels/GameLevel{1,2,3}.template.json).

Every level has: wood trees and stone rocks to harvest, a wood pile that fills while the player
waits on it (with its ring), a sawmill (wood -> planks, given on set positions), purchase spots
that unlock a quarry (a grid giver of stone), a kiln (stone -> bricks) and a smelter (bricks ->
gold), a warehouse building with its patch, the market door, floor tiles to paint and the house
that leads to the next level once the floor is done. Levels grow in size and price. A Sounds
object holds the level's sound sources (tree and rock hits and falls, converters, purchases); the
trees, converters and purchase spots play them, and the patch has its contact sound.

Usage: python3 scripts/make_levels.py [--help]
Writes the files relative to the repository root, wherever it is started from; --help (or -h)
prints this text and writes nothing.
"""
import json
import os
import sys


class Ids:
    def __init__(self):
        self.n = 0

    def __call__(self):
        self.n += 1
        return self.n


def cube(ids, name, pos, scale, material, primitive="Cube", extra=None):
    o = {"id": ids(), "name": name, "transform": {"position": pos, "scale": scale},
         "components": [{"type": "MeshFilter", "fields": {"Primitive": primitive}},
                        {"type": "MeshRenderer", "fields": {"Materials": ["materials/%s.asset.json" % material]}}]}
    if extra:
        o["components"] += extra
    return o


def model(ids, name, pos, asset, scale=None, rot=None, material=None):
    """An object drawn with one of the game's glTF models (assets/models/, see arcade-tool models),
    tinted by `material` when given."""
    t = {"position": pos}
    if scale:
        t["scale"] = scale
    if rot:
        t["rotation"] = rot
    fields = {"Model": "models/%s.asset.json" % asset}
    if material:
        fields["Materials"] = ["materials/%s.asset.json" % material]
    return {"id": ids(), "name": name, "transform": t, "components": [{"type": "ModelRenderer", "fields": fields}]}


def zone_pad(ids, name, pos, size, material):
    """The pad marking a station's zone on the ground, `size` (x, z) metres."""
    return model(ids, name, [pos[0], 0, pos[2]], "ZonePad", [size[0], 1, size[1]], material=material)


def harvestable(ids, name, pos, kind, rock=False, variant=0):
    mesh_id, root_id = ids(), ids()
    if rock:
        parts = [model(ids, "Boulder", [0, 0.55, 0], "Rock" if variant % 2 == 0 else "RockTall", [1.2, 1.2, 1.2],
                       [0, 37 * variant, 0])]
        collider = {"Radius": 0.55, "Height": 1.2, "Center": [0, 0.6, 0]}
    else:
        parts = [model(ids, "Tree", [0, 0, 0], "TreeRound" if variant % 2 == 0 else "TreePine", [1.2, 1.2, 1.2],
                       [0, 53 * variant, 0])]
        collider = {"Radius": 0.45, "Height": 2.4, "Center": [0, 1.2, 0]}
    t = "data/trees/"
    mesh = {"id": mesh_id, "name": "Mesh", "layer": 8, "children": parts, "components": [
        {"type": "CapsuleCollider", "fields": collider},
        {"type": "OnResourceHit", "fields": {"duration": t + "TreeShakeDuration.asset.json",
                                             "strength": t + "TreeShakeStrength.asset.json",
                                             "vibration": t + "TreeShakeVibrato.asset.json",
                                             "randomness": t + "TreeShakeRandomness.asset.json",
                                             "fadeOut": t + "TreeShakeFadeOut.asset.json"}},
        {"type": "OnRegenerate", "fields": {"tweenTime": t + "TreeGrowTime.asset.json", "_easeType": "OutBack"}}]}
    return {"id": root_id, "name": name, "transform": {"position": pos}, "children": [mesh], "components": [
        {"type": "TreeHealth", "fields": {
            "collectableType": kind, "maxHealth": t + "TreeMaxHealth.asset.json",
            "resourceAmount": t + "TreeResourceAmount.asset.json", "_mesh": mesh_id,
            "regenerateTime": t + "TreeRegenerateTime.asset.json",
            "OnDamage": [{"object": mesh_id, "component": "OnResourceHit", "method": "StartFX"}],
            "OnDeath": [{"object": root_id, "component": "TreeHealth", "method": "StartRegeneration"}],
            "RegenerateSuccessful": [{"object": root_id, "component": "TreeHealth", "method": "Respawn"},
                                     {"object": mesh_id, "component": "OnRegenerate", "method": "Tween"}]}}]}


def converter(ids, name, pos, take_kind, give_kind, machine_material, speed):
    """A taker that converts into its own giver (units laid on set positions)."""
    root_id, giver_id, machine_id = ids(), ids(), ids()
    slots = []
    for i in range(4):
        slots.append(cube(ids, "Slot%d" % i, [-0.9 + 0.6 * i, 0.25, -1.2], [0.5, 0.05, 0.5], "Slot"))
    markers = [{"id": ids(), "name": "Marker%d" % i, "transform": {"position": [-0.6 + 0.4 * i, 0.25, 0]}}
               for i in range(4)]
    giver = {"id": giver_id, "name": "Output", "transform": {"position": [0, 0, 2.6]},
             "children": [zone_pad(ids, "Pad", [0, 0, 0], [2.4, 1.6], "PurchasePad")] + markers,
             "components": [
                 {"type": "BoxCollider", "fields": {"IsTrigger": True, "Size": [2.4, 2, 1.6], "Center": [0, 1, 0]}},
                 {"type": "ObjectTrigger"}, {"type": "StackHolder"}, {"type": "GiverHelper"},
                 {"type": "GiverWithSpesificPositions", "fields": {
                     "CollectableType": give_kind, "ResourceParent": giver_id,
                     "SpesificPositionsList": [m["id"] for m in markers], "isGeneratingWithResource": True}}]}
    machine = {"id": machine_id, "name": "Machine", "transform": {"position": [0, 0.34, 0]},
               "components": [{"type": "ModelRenderer", "fields": {
                   "Model": "models/ConverterStation.asset.json",
                   "Materials": ["materials/%s.asset.json" % machine_material]}}]}
    return {"id": root_id, "name": name, "transform": {"position": pos},
            "children": [machine] + slots + [giver],
            "components": [
                {"type": "BoxCollider", "fields": {"IsTrigger": True, "Size": [3, 2, 1.4], "Center": [0, 1, -1.4]}},
                {"type": "ObjectTrigger"}, {"type": "StackHolder"},
                {"type": "Taker", "fields": {
                    "TakerType": take_kind, "IsTakerAndGiver": True, "ConvertingSpeed": speed, "Giver": giver_id,
                    "TakerParent": root_id, "TakerPositions": [s["id"] for s in slots], "ConverterObj": machine_id,
                    "OnConverted": [{"object": giver_id, "component": "GiverWithSpesificPositions",
                                     "method": "ResourceGenerate"}]}}]}


def quarry(ids, pos, speed):
    root_id = ids()
    return {"id": root_id, "name": "Quarry", "transform": {"position": pos},
            "children": [model(ids, "Station", [0, 0, -1.6], "GeneratorStation"),
                         zone_pad(ids, "Pad", [0, 0, 0.6], [3, 2], "Zone")],
            "components": [
                {"type": "BoxCollider", "fields": {"IsTrigger": True, "Size": [3, 2, 2], "Center": [0, 1, 0.6]}},
                {"type": "ObjectTrigger"}, {"type": "StackHolder"}, {"type": "GiverHelper"},
                {"type": "GiverWithGrid", "fields": {
                    "CollectableType": "Type1", "GenerationSpeed": speed, "ResourceParent": root_id,
                    "Offset": [0.5, 0.35, 0.5], "xCount": 3, "yCount": 1, "zCount": 3}}]}


def level_canvas(ids, children):
    """The level's own screen layer: the wood pile's ring. Under the heads-up display's layer, so
    its panels cover it and the pause panel dims it."""
    return {"id": ids(), "name": "LevelHud", "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "fields": {"ReferenceResolution": [1080, 1920], "MatchWidthOrHeight": 0.5,
                                      "SortOrder": -1}}],
        "children": children}


def log_stack(ids, pos):
    """Six logs stacked three, two, one, lying front to back: the wood pile's look."""
    r, logs = 0.224, []
    for row, count in enumerate((3, 2, 1)):
        for i in range(count):
            x = (i - (count - 1) / 2.0) * 2 * r
            logs.append(model(ids, "Log%d" % len(logs), [x, row * r * 3 ** 0.5, 0], "Log", [1.6, 1.6, 1.6], [0, 90, 0]))
    return {"id": ids(), "name": "Logs", "transform": {"position": pos}, "children": logs}


def wood_pile(ids, pos):
    """A wait-delay giver: the ring fills while the player stands on it, then one log appears."""
    root_id, marker_id, canvas_id, ring_id, text_id = ids(), ids(), ids(), ids(), ids()
    ring = {"id": canvas_id, "name": "PileWait", "components": [
            {"type": "RectTransform", "fields": {"AnchorMin": [0.5, 0], "AnchorMax": [0.5, 0], "Pivot": [0.5, 0],
                                                 "SizeDelta": [220, 220], "AnchoredPosition": [0, 300]}}],
            "children": [
                # A ring that fills clockwise from the top over a dim track, the log icon inside.
                {"id": ids(), "name": "Track", "components": [
                    {"type": "RectTransform", "fields": {"AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]}},
                    {"type": "Image", "fields": {"Sprite": "sprites/ui/Ring.asset.json", "Color": [0.19, 0.2, 0.245, 0.75],
                                                 "RaycastTarget": False}}]},
                {"id": ring_id, "name": "Ring", "components": [
                    {"type": "RectTransform", "fields": {"AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]}},
                    {"type": "Image", "fields": {"Sprite": "sprites/ui/Ring.asset.json", "Color": "#8FD14FFF",
                                                 "Type": "Filled", "FillMethod": "Radial360", "FillOrigin": 2,
                                                 "FillClockwise": True, "FillAmount": 0, "RaycastTarget": False}}]},
                {"id": ids(), "name": "Icon", "components": [
                    {"type": "RectTransform", "fields": {"AnchorMin": [0.5, 0.5], "AnchorMax": [0.5, 0.5],
                                                         "SizeDelta": [84, 84], "AnchoredPosition": [0, 22]}},
                    {"type": "Image", "fields": {"Sprite": "sprites/Wood.asset.json", "PreserveAspect": True,
                                                 "RaycastTarget": False}}]},
                {"id": text_id, "name": "Count", "components": [
                    {"type": "RectTransform", "fields": {"AnchorMin": [0.5, 0.5], "AnchorMax": [0.5, 0.5],
                                                         "SizeDelta": [160, 60], "AnchoredPosition": [0, -40]}},
                    {"type": "Text", "fields": {"Text": "0/5", "FontSize": 44, "Alignment": "Center",
                                                "RaycastTarget": False}}]}]}
    pile = {"id": root_id, "name": "WoodPile", "transform": {"position": pos},
            "children": [{"id": marker_id, "name": "Marker", "transform": {"position": [0, 0.3, 0]}},
                         log_stack(ids, [0, 0, 1.1]),
                         zone_pad(ids, "Pad", [0, 0, 0], [3, 3], "Zone")],
            "components": [
                {"type": "BoxCollider", "fields": {"IsTrigger": True, "Center": [0, 1, 0], "Size": [3, 2, 3]}},
                {"type": "ObjectTrigger"}, {"type": "StackHolder"},
                {"type": "GiverHelper", "fields": {"Canvas": canvas_id}},
                {"type": "GiverWithWaitDelay", "fields": {
                    "CollectableType": "Type0", "GenerationSpeed": 0.6, "GiverHelper": root_id,
                    "_stackHolder": root_id, "ResourceSo": "resources/Wood.asset.json",
                    "SpesificPositionsList": [marker_id], "CountText": text_id, "CircularBar": ring_id}}]}
    return pile, ring


UNITS = ["Wood", "Stone", "Plank", "Brick", "Gold"]


def unit_look(kind):
    """The model of a kind's carried unit, from its unit template."""
    name = UNITS[int(kind[-1])]
    with open(os.path.join("assets", "templates", "units", name + "Unit.template.json")) as f:
        root = json.load(f)["root"]
    for child in root.get("children", []):
        for c in child.get("components", []):
            if c["type"] == "ModelRenderer":
                return {"model": c["fields"]["Model"]}
    raise SystemExit("unit template %s has no model" % name)


DARK = [0.09, 0.11, 0.16, 0.72]


def rect(anchor_min, anchor_max, size, pos, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"AnchorMin": anchor_min, "AnchorMax": anchor_max, "Pivot": list(pivot),
                                                "SizeDelta": size, "AnchoredPosition": pos}}


def price_tag(ids, spot_id, title):
    """The label over a purchase spot: what it builds, and what is still to pay with the kind's
    icon. Its own screen layer under the heads-up display, kept over the pad by the main camera."""
    canvas_id, tag_id, icon_id, count_id = ids(), ids(), ids(), ids()
    tag = {"id": tag_id, "name": "Tag", "components": [
        rect([0, 0], [0, 0], [224, 132], [0, 0]),
        # Kept apart from the other tags, faded over the player and over the upgrade cards.
        {"type": "WorldPointFollower", "fields": {"Target": spot_id, "Offset": [0, 1.9, 0], "KeepApart": True,
                                                  "AvoidTag": "Player", "BottomMargin": 330}},
        {"type": "CanvasGroup", "fields": {"BlocksRaycasts": False}}],
        "children": [
            {"id": ids(), "name": "Panel", "components": [
                rect([0, 0], [1, 1], [0, 0], [0, 0]),
                {"type": "Image", "fields": {"Color": DARK, "Sprite": "sprites/ui/Rounded.asset.json", "Type": "Sliced",
                                             "RaycastTarget": False}}]},
            {"id": ids(), "name": "Title", "components": [
                rect([0, 1], [1, 1], [0, 40], [0, -6], (0.5, 1)),
                {"type": "Text", "fields": {"Text": title.upper(), "FontSize": 28, "Alignment": "Center",
                                            "Color": [1, 0.87, 0.45, 1], "RaycastTarget": False}}]},
            {"id": icon_id, "name": "Icon", "components": [
                rect([0.5, 0], [0.5, 0], [58, 58], [-6, 12], (1, 0)),
                {"type": "Image", "fields": {"PreserveAspect": True, "RaycastTarget": False}}]},
            {"id": count_id, "name": "Count", "components": [
                rect([0.5, 0], [0.5, 0], [120, 72], [0, 5], (0, 0)),
                {"type": "Text", "fields": {"Text": "", "FontSize": 56, "Alignment": "Left", "RaycastTarget": False}}]}]}
    canvas = {"id": canvas_id, "name": "PriceTag", "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "fields": {"ReferenceResolution": [1080, 1920], "MatchWidthOrHeight": 0.5, "SortOrder": -1}}],
        "children": [tag]}
    return canvas, icon_id, count_id


def spot(ids, name, pos, kind, price, unlocks, save_id, title, bind=None):
    """A purchase spot: the pad with the kind to bring standing on it, and its price tag. Once
    bought, the pad shrinks away and the tag goes."""
    look = unit_look(kind)
    spot_id, look_id = ids(), ids()
    pad = model(ids, "Pad", [0, 0, 0], "PurchasePad")
    icon = model(ids, "Icon", [0, 0.115, 0], look["model"][len("models/"):-len(".asset.json")], [1.5, 1.5, 1.5], [0, 30, 0])
    tag, icon_id, count_id = price_tag(ids, spot_id, title)
    fields = {"PurchasableType": kind, "Price": price, "ShowMeshOnStart": False, "Mesh": unlocks,
              "SaveId": save_id, "Text": count_id, "ResourceImage": icon_id, "SaleLook": look_id, "PriceTag": tag["id"]}
    if bind:
        fields["OnPurchasedEvent"] = bind
    return {"id": spot_id, "name": name, "transform": {"position": pos},
            "components": [
                {"type": "BoxCollider", "fields": {"IsTrigger": True, "Size": [2.4, 2, 2.4], "Center": [0, 1, 0]}},
                {"type": "ObjectTrigger"}, {"type": "PurchasableItem", "fields": fields}],
            "children": [{"id": look_id, "name": "Look", "children": [pad, icon]}, tag]}


def patch(ids, pos):
    """The patch in front of the warehouse: a zone pad the player stands against."""
    o = zone_pad(ids, "Patch", pos, [3.2, 1.0], "PurchasePadBought")
    o["components"] += [{"type": "BoxCollider", "fields": {"Size": [1, 0.1, 1], "Center": [0, 0.05, 0]}},
                        {"type": "PatchUnlocker", "fields": {"useTag": True, "targetTag": "Player"}}]
    return o


def warehouse(ids, pos):
    """A building bought with gold; its plinth is the patch the player stands against."""
    return {"id": ids(), "name": "Warehouse", "transform": {"position": pos}, "children": [
        model(ids, "Building", [0, 0, 0], "Building", [0.72, 0.85, 0.7]),
        patch(ids, [0, 0, -1.9])]}


def market_door(ids, pos):
    return {"id": ids(), "name": "MarketDoor", "transform": {"position": pos}, "children": [
        model(ids, "Stall", [0, 0, 0.9], "MarketStall", rot=[0, 180, 0]),
        zone_pad(ids, "Mat", [0, 0, 0], [2, 1.4], "Zone")],
        "components": [
            {"type": "BoxCollider", "fields": {"IsTrigger": True, "Size": [2, 2, 1.4], "Center": [0, 1, 0]}},
            {"type": "DoorTrigger", "fields": {"useTag": True, "targetTag": "Player"}}]}


TILE_WAITING = ["TileWood", "TileStone", "TilePlank", "TileBrick", "TileGold"]


def floor(ids, origin, cols, rows, kinds):
    """Floor tiles to paint; an unpainted tile shows, faintly, the colour of the kind it takes."""
    tiles = []
    for r in range(rows):
        for c in range(cols):
            kind = kinds[(r * cols + c) % len(kinds)]
            tid = ids()
            waiting = "materials/%s.asset.json" % TILE_WAITING[int(kind[-1])]
            tiles.append({"id": tid, "name": "Tile%d" % (r * cols + c),
                          "transform": {"position": [origin[0] + 1.6 * c, 0, origin[1] + 1.6 * r]},
                          "components": [
                              {"type": "ModelRenderer", "fields": {"Model": "models/FloorTile.asset.json",
                                                                   "Materials": [waiting]}},
                              {"type": "BoxCollider", "fields": {"IsTrigger": True, "Size": [1.5, 0.6, 1.5], "Center": [0, 0.3, 0]}},
                              {"type": "Tile", "fields": {"ResourceType": kind, "SaveId": "Tile%d" % (r * cols + c),
                                                          "OnEffectMaterial": "materials/TilePainted.asset.json"}}]})
    return {"id": ids(), "name": "Floor", "children": tiles}


def house(ids, pos):
    return {"id": ids(), "name": "House", "transform": {"position": pos},
            "components": [{"type": "Building"}, {"type": "LevelExit"},
                           {"type": "BoxCollider", "fields": {"IsTrigger": True, "Size": [5, 3, 1.5], "Center": [0, 1.5, -2.2]}}],
            "children": [model(ids, "Building", [0, 0, 0], "Building", [0.9, 1.05, 0.8])]}


def level(index, half, prices, tile_grid, tile_kinds, grass):
    ids = Ids()
    s = half / 12.0  # layout scale against a 24 m square
    name = "GameLevel%d" % index
    children = [
        cube(ids, "Ground", [0, -0.5, 0], [2 * half + 2, 1, 2 * half + 2], grass, extra=[{"type": "BoxCollider"}]),
        {"id": ids(), "name": "Bounds", "components": [
            {"type": "LevelBounds", "fields": {"Size": [2 * half, 0, 2 * half], "KillHeight": -10}}]},
    ]
    trees = []
    for i, (x, z) in enumerate([(-7, 1), (-9, 3), (-7, 5), (-9.5, -0.5), (-10, 6.5)][:3 + index]):
        trees.append(harvestable(ids, "Tree%d" % i, [x * s, 0, z * s], "Type0", variant=i))
    for i, (x, z) in enumerate([(8, -3), (10, -5), (8.5, -7), (10.5, -1.5)][:2 + index]):
        trees.append(harvestable(ids, "Rock%d" % i, [x * s, 0, z * s], "Type1", rock=True, variant=i))
    children.append({"id": ids(), "name": "Harvest", "children": trees})
    pile, ring = wood_pile(ids, [-4 * s, 0, -6 * s])
    children.append(pile)
    children.append(level_canvas(ids, [ring]))
    sawmill = converter(ids, "Sawmill", [5.5 * s, 0, 2 * s], "Type0", "Type2", "StationSawmill", 0.8)
    children.append(sawmill)

    q = quarry(ids, [0, 0, -9.5 * s], 0.4)
    kiln = converter(ids, "Kiln", [-5 * s, 0, -1.5 * s], "Type1", "Type3", "StationKiln", 0.9)
    smelter = converter(ids, "Smelter", [4.5 * s, 0, -5.5 * s], "Type3", "Type4", "StationSmelter", 1.0)
    store = warehouse(ids, [-8.5 * s, 0, -9 * s])
    for unlocked in (q, kiln, smelter, store):
        children.append(unlocked)
    children.append(spot(ids, "QuarrySpot", [0, 0, -5.5 * s], "Type2", prices[0], q["id"], "QuarrySpot", "Quarry",
                         [{"object": q["id"], "component": "GiverWithGrid", "method": "ResourceGenerate"}]))
    children.append(spot(ids, "KilnSpot", [-2 * s, 0, -2.5 * s], "Type1", prices[1], kiln["id"], "KilnSpot", "Kiln"))
    children.append(spot(ids, "SmelterSpot", [2 * s, 0, -3 * s], "Type3", prices[2], smelter["id"], "SmelterSpot", "Smelter"))
    children.append(spot(ids, "WarehouseSpot", [-5 * s, 0, -8.5 * s], "Type4", prices[3], store["id"],
                         "WarehouseSpot", "Warehouse"))
    children.append(market_door(ids, [9.5 * s, 0, 4 * s]))
    cols, rows = tile_grid
    start = 2.5 * s
    children.append(floor(ids, [-(cols - 1) * 0.8, start], cols, rows, tile_kinds))
    children.append(house(ids, [0, 0, start + 1.6 * (rows - 1) + 3.4]))
    return {"root": add_sounds({"id": ids(), "name": name, "children": children})}


def source(oid, name, clip, volume, **extra):
    fields = {"Clip": "sounds/%s.asset.json" % clip, "Volume": volume, "PlayOnAwake": False}
    fields.update(extra)
    return {"id": oid, "name": name, "components": [{"type": "AudioSource", "fields": fields}]}


def walk(o):
    yield o
    for c in o.get("children", []):
        yield from walk(c)


def component(o, kind):
    return next((c for c in o.get("components", []) if c["type"] == kind), None)


def add_sounds(root):
    """The level's sound sources, numbered from 901 so that adding them moves no other id, and
    the bindings that play them."""
    n = max(max(o["id"] for o in walk(root)), 900) + 1
    group = {"id": n, "name": "Sounds", "children": []}
    ids = {}
    for name, clip, volume, extra in [("TreeHitSound", "TreeHit", 0.7, {}), ("TreeFellSound", "TreeFell", 0.8, {}),
                                      ("RockHitSound", "TreeHit", 0.7, {"Pitch": 0.75}),
                                      ("RockBreakSound", "TreeFell", 0.8, {"Pitch": 0.8}),
                                      ("ConvertSound", "Convert", 0.5, {}), ("PurchaseSound", "Purchase", 0.8, {})]:
        n += 1
        ids[name] = n
        group["children"].append(source(n, name, clip, volume, **extra))
    root["children"].append(group)

    def play(c, event, sound):
        c.setdefault("fields", {}).setdefault(event, []).append(
            {"object": ids[sound], "component": "AudioSource", "method": "Play"})

    for o in walk(root):
        rock = o.get("name", "").startswith("Rock")
        if component(o, "TreeHealth"):
            play(component(o, "TreeHealth"), "OnDamage", "RockHitSound" if rock else "TreeHitSound")
            play(component(o, "TreeHealth"), "OnDeath", "RockBreakSound" if rock else "TreeFellSound")
        if component(o, "Taker"):
            play(component(o, "Taker"), "OnConverted", "ConvertSound")
        if component(o, "PurchasableItem"):
            play(component(o, "PurchasableItem"), "OnPurchasedEvent", "PurchaseSound")
        if component(o, "PatchUnlocker"):
            component(o, "PatchUnlocker")["fields"]["sounds"] = {"clip": "sounds/Money.asset.json", "volume": 0.5}
    return root


LEVELS = [
    # half size, prices (planks, stone, bricks, gold), floor (cols, rows), tile kinds, ground
    (1, 13, (24, 30, 20, 12), (5, 5), ["Type1"], "LevelGrass"),
    (2, 16, (26, 32, 20, 14), (6, 4), ["Type1", "Type2"], "LevelGrassDry"),
    (3, 19, (34, 40, 26, 18), (6, 5), ["Type2", "Type3", "Type4"], "LevelGrass"),
]

if __name__ == "__main__":
    if len(sys.argv) > 1:
        if sys.argv[1] in ("-h", "--help"):
            print(__doc__.strip())
            sys.exit(0)
        sys.exit("make_levels.py takes no arguments but --help, not '%s'" % sys.argv[1])
    os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    out = os.path.join("assets", "templates", "levels")
    for index, half, prices, grid, kinds, grass in LEVELS:
        path = os.path.join(out, "GameLevel%d.template.json" % index)
        with open(path, "w") as f:
            json.dump(level(index, half, prices, grid, kinds, grass), f, indent=1)
            f.write("\n")
        print(path)
