#!/usr/bin/env python3
"""Writes the shipped game's level templates (assets/templates/levels/GameLevel{1,2,3}.template.json)
and the customer template they use (assets/templates/Customer.template.json).

Every level has: wood trees and stone rocks to harvest, a wood pile that fills while the player
waits on it (with its ring), a sawmill (wood -> planks, given on set positions), purchase spots
that unlock a quarry (a grid giver of stone), a kiln (stone -> bricks) and a smelter (bricks ->
gold), a warehouse building with its patch, the market door, floor tiles to paint and the house
that leads to the next level once the floor is done. Beside the market door a sales counter
sells planks to customers who walk in from the map's edge and pay coins into a pile; each level
also offers a helper, hired with coins, who brings wood from the wood pile to the sawmill, with pads
for its capacity and speed. Levels grow in size and price. A Sounds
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


def tag_frame(ids, target_id, offset, size, title, title_height, font_size):
    """What every label over a pad shares: its size and place over the pad (kept apart from the
    other tags, faded over the player and over the upgrade cards), the dark panel and the title.
    Returns the tag's components, the panel and the title line."""
    components = [
        rect([0, 0], [0, 0], size, [0, 0]),
        {"type": "WorldPointFollower", "fields": {"Target": target_id, "Offset": [0, offset, 0], "KeepApart": True,
                                                  "AvoidTag": "Player", "BottomMargin": 330}},
        {"type": "CanvasGroup", "fields": {"BlocksRaycasts": False}}]
    panel = {"id": ids(), "name": "Panel", "components": [
        rect([0, 0], [1, 1], [0, 0], [0, 0]),
        {"type": "Image", "fields": {"Color": DARK, "Sprite": "sprites/ui/Rounded.asset.json", "Type": "Sliced",
                                     "RaycastTarget": False}}]}
    title_line = {"id": ids(), "name": "Title", "components": [
        rect([0, 1], [1, 1], [0, title_height], [0, -6], (0.5, 1)),
        {"type": "Text", "fields": {"Text": title.upper(), "FontSize": font_size, "Alignment": "Center",
                                    "Color": [1, 0.87, 0.45, 1], "RaycastTarget": False}}]}
    return components, panel, title_line


def price_tag(ids, spot_id, title):
    """The label over a purchase spot: what it builds, and what is still to pay with the kind's
    icon. Its own screen layer under the heads-up display, kept over the pad by the main camera."""
    canvas_id, tag_id, icon_id, count_id = ids(), ids(), ids(), ids()
    components, panel, title_line = tag_frame(ids, spot_id, 1.9, [224, 132], title, 40, 28)
    tag = {"id": tag_id, "name": "Tag", "components": components,
        "children": [
            panel,
            title_line,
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
    # Customers buy planks beside the market door; a helper for hire brings wood from the wood
    # pile to the sawmill.
    arrival, want, unit_price, patience, helper_price = CUSTOMERS[index]
    counter = sales_counter(ids, [half - 3.5, 0, 0.5 * s], "Type2", arrival, want, unit_price, patience)
    children.append(counter)
    if helper_price is not None:
        hspot, worker = helper_spot(ids, [-8.8 * s, 0, -5 * s], pile["id"], sawmill["id"], helper_price)
        children += [hspot, worker]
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


def coin_tag(ids, target_id, title, offset=1.9):
    """A label over a pad sold for coins: what it sells and its price (set by the pad)."""
    canvas_id, count_id = ids(), ids()
    tag_id = ids()
    components, panel, title_line = tag_frame(ids, target_id, offset, [200, 112], title, 38, 26)
    tag = {"id": tag_id, "name": "Tag", "components": components,
        "children": [
            panel,
            title_line,
            {"id": count_id, "name": "Price", "components": [
                rect([0, 0], [1, 0], [0, 60], [0, 6], (0.5, 0)),
                {"type": "Text", "fields": {"Text": "", "FontSize": 46, "Alignment": "Center",
                                            "Color": [0.95, 0.76, 0.19, 1], "RaycastTarget": False}}]}]}
    canvas = {"id": canvas_id, "name": "CoinTag", "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "fields": {"ReferenceResolution": [1080, 1920], "MatchWidthOrHeight": 0.5, "SortOrder": -1}}],
        "children": [tag]}
    return canvas, count_id


def trigger_box(size, center=(0, 1, 0)):
    return {"type": "BoxCollider", "fields": {"IsTrigger": True, "Size": list(size), "Center": list(center)}}


def character(ids, name, pos, material, extra, scale, model_y=0.0, anchor_pos=(0, 0.4, -0.6)):
    """A walking character like the player (the same model and pose, whose origin is the body's
    middle: `model_y` above the object's) tinted by `material`, with a carried pile anchored on
    its back."""
    root_id, anchor_id = ids(), ids()
    body = {"id": ids(), "name": "Model", "transform": {"position": [0, model_y, 0], "scale": [scale] * 3},
            "components": [{"type": "ModelRenderer", "fields": {"Model": "models/Character.asset.json",
                                                                "Materials": ["materials/%s.asset.json" % material]}},
                           {"type": "Animator"}, {"type": "CharacterPose"}]}
    anchor = {"id": anchor_id, "name": "StackAnchor", "transform": {"position": list(anchor_pos)}}
    return {"id": root_id, "name": name, "transform": {"position": pos}, "components": extra(root_id, anchor_id),
            "children": [body, anchor]}, root_id


def helper_spot(ids, pos, source_id, destination_id, price):
    """A helper for hire at `pos`: its body waits hidden at the spot until the player walks onto
    the spot with the price in coins; then it carries units from the giver `source_id` to the
    station on `destination_id`. Two pads beside it sell its capacity and speed."""
    spot_id, look_id = ids(), ids()

    def body_parts(root_id, anchor_id):
        return [{"type": "Rigidbody", "fields": {"Mass": 1, "Drag": 8, "UseGravity": True, "Constraints": 112}},
                {"type": "CapsuleCollider", "fields": {"Radius": 0.4, "Height": 1.8}},
                {"type": "PlayerMotor", "fields": {"TurnSpeed": 10, "MoveSpeed": 200}},
                {"type": "PlayerCollectable", "fields": {"OwnCounts": True, "StackParent": anchor_id, "PileColumns": 2,
                                                         "PileRows": 1, "PileSpacing": [0.42, 0.42]}},
                {"type": "HelperWorker", "fields": {"BaseMoveSpeed": 200}}]
    worker, worker_id = character(ids, "Helper", [pos[0], 1.0, pos[2] - 1.6], "Helper", body_parts, 0.9)
    worker["active"] = False
    tag, price_id = coin_tag(ids, spot_id, "Helper")
    look = {"id": look_id, "name": "Look", "children": [zone_pad(ids, "Pad", [0, 0, 0], [2, 2], "PurchasePad"),
                                                       model(ids, "Figure", [0, 0.12, 0], "Character", [0.5, 0.5, 0.5],
                                                             material="Helper")]}
    pads = []
    pad_ids = []
    for i, (what, speed) in enumerate((("Capacity", False), ("Speed", True))):
        pad_id = ids()
        pad_tag, pad_price = coin_tag(ids, pad_id, "+" + what, 1.4)
        pads.append({"id": pad_id, "name": what + "Pad", "active": False,
                     "transform": {"position": [-1.5 + 3.0 * i, 0, 2.2]},
                     "children": [zone_pad(ids, "Pad", [0, 0, 0], [1.4, 1.4], "Zone"), pad_tag],
                     "components": [trigger_box([1.4, 2, 1.4]), {"type": "ObjectTrigger"},
                                    {"type": "HelperUpgradePad", "fields": {"Spot": spot_id, "Speed": speed,
                                                                            "PriceText": pad_price}}]})
        pad_ids.append(pad_id)
    spot_o = {"id": spot_id, "name": "HelperSpot", "transform": {"position": pos},
              "components": [trigger_box([2, 2, 2]), {"type": "ObjectTrigger"},
                             {"type": "HelperSpot", "fields": {
                                 "Worker": worker_id, "Source": source_id, "Destination": destination_id,
                                 "HirePrice": price, "PriceText": price_id, "SaleLook": look_id, "SaveId": "HelperSpot",
                                 "ShownWhenHired": pad_ids}}],
              "children": [look, tag] + pads}
    return spot_o, worker


def sales_counter(ids, pos, kind, arrival, want, price, patience):
    """A counter customers buy `kind` at: the player or a helper brings units to its zone on the
    west side; customers come in from the east edge, queue on the east side and leave north-east;
    their coins lie on a pile south-west of the counter."""
    counter_id, coins_id = ids(), ids()
    slots = [{"id": ids(), "name": "Slot%d" % i,
              "transform": {"position": [-0.45 + 0.3 * (i % 4), 0.95, -0.45 + 0.3 * (i // 4) * 3]}} for i in range(8)]
    stall = model(ids, "Stall", [0.2, 0, 0], "MarketStall", rot=[0, 90, 0])
    table = cube(ids, "Table", [0, 0.45, 0], [1.2, 0.9, 1.8], "Crate")
    points = [{"id": ids(), "name": n, "transform": {"position": p}} for n, p in
              (("Entry", [3.5, 0, -6.5]), ("Exit", [3.5, 0, 6.5]), ("QueueFront", [1.3, 0, 0]))]
    coin_objs = [cube(ids, "Coin%d" % i, [-0.2 + 0.4 * (i % 2), 0.06 + 0.1 * (i // 2), -0.1 + 0.2 * (i % 3)],
                      [0.35, 0.08, 0.35], "Coin", primitive="Cylinder") for i in range(8)]
    for c in coin_objs:
        c["active"] = False
    coin_pile = {"id": coins_id, "name": "CoinPile", "transform": {"position": [-1.7, 0, -2.3]},
                 "children": [zone_pad(ids, "Pad", [0, 0, 0], [1.3, 1.3], "Zone")] + coin_objs,
                 "components": [trigger_box([1.3, 2, 1.3]), {"type": "ObjectTrigger"},
                                {"type": "CoinPile", "fields": {"Coins": [c["id"] for c in coin_objs],
                                                                "CoinValue": price * 2, "SaveId": "CoinPile"}}]}
    counter = {"id": counter_id, "name": "SalesCounter", "transform": {"position": pos},
               "children": [stall, table, zone_pad(ids, "Pad", [-1.7, 0, 0], [1.6, 2.4], "Zone")] + slots + points +
                           [coin_pile],
               "components": [
                   trigger_box([1.6, 2, 2.4], (-1.7, 1, 0)), {"type": "ObjectTrigger"}, {"type": "StackHolder"},
                   {"type": "Taker", "fields": {"TakerType": kind, "TakerParent": counter_id, "SaveId": "SalesCounter",
                                                "TakerPositions": [sl["id"] for sl in slots]}},
                   {"type": "SalesCounter", "fields": {
                       "Coins": coins_id, "CustomerTemplate": "templates/Customer.template.json",
                       "EntryPoint": points[0]["id"], "ExitPoint": points[1]["id"], "QueueFront": points[2]["id"],
                       "QueueStep": [0, 0, -1.1], "MaxQueue": 4, "FirstArrivalSeconds": 6, "ArrivalSeconds": arrival,
                       "MinWant": want[0], "MaxWant": want[1], "PricePerUnit": price,
                       "PatienceSeconds": patience}}]}
    return counter


def customer_template():
    """A customer: the player's model tinted, a carried pile, and the bubble with what it wants."""
    ids = Ids()
    bubble_id, text_id, icon_id = ids(), ids(), ids()

    def parts(root_id, anchor_id):
        return [{"type": "PlayerCollectable", "fields": {"OwnCounts": True, "StackParent": anchor_id,
                                                         "PileColumns": 2, "PileSpacing": [0.42, 0.42]}},
                {"type": "Customer", "fields": {"WalkSpeed": 2.4, "Bubble": bubble_id, "WantText": text_id,
                                                "WantIcon": icon_id}}]
    root, root_id = character(ids, "Customer", [0, 0, 0], "Customer", parts, 0.85, 0.85, anchor_pos=(0, 1.4, -0.5))
    bubble = {"id": bubble_id, "name": "Bubble", "components": [
        rect([0, 0], [0, 0], [150, 84], [0, 0]),
        {"type": "WorldPointFollower", "fields": {"Target": root_id, "Offset": [0, 2.3, 0]}},
        {"type": "CanvasGroup", "fields": {"BlocksRaycasts": False}}],
        "children": [
            {"id": ids(), "name": "Panel", "components": [
                rect([0, 0], [1, 1], [0, 0], [0, 0]),
                {"type": "Image", "fields": {"Color": [1, 1, 1, 0.92], "Sprite": "sprites/ui/Rounded.asset.json",
                                             "Type": "Sliced", "RaycastTarget": False}}]},
            {"id": text_id, "name": "Want", "components": [
                rect([0, 0], [0.5, 1], [0, 0], [0, 0]),
                {"type": "Text", "fields": {"Text": "", "FontSize": 48, "Alignment": "Center",
                                            "Color": [0.12, 0.13, 0.18, 1], "RaycastTarget": False}}]},
            {"id": icon_id, "name": "Icon", "components": [
                rect([0.5, 0.5], [0.5, 0.5], [60, 60], [32, 0]),
                {"type": "Image", "fields": {"PreserveAspect": True, "RaycastTarget": False}}]}]}
    canvas = {"id": ids(), "name": "BubbleLayer", "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "fields": {"ReferenceResolution": [1080, 1920], "MatchWidthOrHeight": 0.5, "SortOrder": -1}}],
        "children": [bubble]}
    root["children"].append(canvas)
    return {"root": root}


# Per level: seconds between customers, units wanted (least, most), coins per unit, seconds a
# customer waits, and the helper's hire price (None: no helper).
CUSTOMERS = {1: (9, (2, 4), 4, 50, 30), 2: (8, (2, 5), 5, 50, 45), 3: (7, (3, 6), 6, 50, 60)}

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
    path = os.path.join("assets", "templates", "Customer.template.json")
    with open(path, "w") as f:
        json.dump(customer_template(), f, indent=1)
        f.write("\n")
    print(path)
