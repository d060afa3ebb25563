#pragma once
// One level as a play went through it, kept by PlayRecorder from the game's events. Times are
// seconds of game time since the level started.
#include <array>
#include <string>
#include <vector>

#include "gameplay/resources/ResourceType.h"

// A station of the level. Tiles are kept together per parent object and kind ("Floor"), and so are
// harvestables ("Harvest"): one figure for the floor, one for the trees of a kind.
struct StationRecord {
    std::string Name;  // object path inside the level ("Sawmill/Output")
    // "giver", "converter" (a taker that feeds a giver), "taker", "spot", "harvest", "floor", or
    // "zone" for a zone no unit went through.
    std::string Role = "zone";
    int Kind = -1;              // the kind it makes or takes (-1: none seen)
    int Made = 0;               // units it made
    int HandedOut = 0;          // units that left it for a carrier
    int Taken = 0;              // units that arrived at it
    int Used = 0;               // units used up there (converted, paid, painted)
    int Left = 0;               // units on its pile when the record was closed
    int Visits = 0;             // times a carrier came into its zone (an empty zone)
    double VisitSeconds = 0.0;  // time with a carrier in its zone; harvest: felling time
    // Time a carrier spent there waiting for the station: at a giver, in its zone while its pile
    // was empty; at a harvestable, from its first hit to its felling. (Paying at a spot and
    // handing units to a taker are the carrier's own pace, not waiting.)
    double WaitSeconds = 0.0;
};

// A body that carries units (the player; helpers and customers are carriers of the same kind).
struct CarrierRecord {
    std::string Name;  // its object's name
    int PickedUp = 0;  // units stations handed to it
};

struct PurchaseRecord {
    double Time = 0.0;
    std::string What;      // the spot's object path, or the upgrade's name
    std::string Type;      // "spot" or "upgrade"
    double Price = 0.0;    // units of Kind for a spot, money for an upgrade
    int Kind = -1;         // the kind a spot was paid in (-1 for upgrades)
    int UpgradeLevel = 0;  // the level an upgrade reached
};

struct TimedValue {
    double Time = 0.0;
    double Value = 0.0;
};

struct LevelRecord {
    int Level = 0;  // index in the level list (0: the first level)
    bool Finished = false;
    // Until the player walked into the building, or until the record was closed.
    double Seconds = 0.0;
    double StartMoney = 0.0, EndMoney = 0.0;
    std::array<std::string, ResourceTypeCount> KindNames;  // each kind's display name
    // The player's counts at the start; at the close the player's and the helpers' loads.
    std::array<int, ResourceTypeCount> StartCarried{}, EndCarried{};
    int EndInFlight = 0;  // units on their way from carriers to stations at the close
    // Values as they changed (at most one point per SampleSeconds: the last value in it).
    std::vector<TimedValue> Money;
    std::array<std::vector<TimedValue>, ResourceTypeCount> Carried;
    std::vector<StationRecord> Stations;    // in the order they were first seen
    std::vector<CarrierRecord> Carriers;    // in the order they first picked a unit up
    std::vector<PurchaseRecord> Purchases;  // in time order
};
