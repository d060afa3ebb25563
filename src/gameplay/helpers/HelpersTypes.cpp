// Serialised fields and argument-free methods of the helpers area.
#include "gameplay/helpers/HelpersTypes.h"

#include "gameplay/helpers/HelperSpot.h"
#include "gameplay/helpers/HelperUpgradePad.h"
#include "gameplay/helpers/HelperWorker.h"
#include "gameplay/stations/Giver.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/ui/Text.h"

// Each Range call limits the Field just before it, so the two must stay together when entries are
// moved.
void RegisterHelpersTypes(Engine::TypeRegistry& r) {
    // Source, Destination, Capacity, SpeedFactor and Home are left out here: HelperSpot sets them
    // on the worker in Awake and Apply, so the route and levels belong to the spot.
    r.Component<HelperWorker>("HelperWorker")
        .Field("BaseMoveSpeed", &HelperWorker::BaseMoveSpeed)
        .Range(0, 10000)
        .Field("ArriveRadius", &HelperWorker::ArriveRadius)
        .Range(0.05, 10)
        .Field("AvoidRadius", &HelperWorker::AvoidRadius)
        .Range(0, 10);
    // The hire state and levels are not listed, as they come from the save store through Restore.
    // The three methods return bool and take no arguments.
    r.Component<HelperSpot>("HelperSpot")
        .Field("Worker", &HelperSpot::Worker)
        .Field("Source", &HelperSpot::Source)
        .Field("Destination", &HelperSpot::Destination)
        .Field("HirePrice", &HelperSpot::HirePrice)
        .Range(0, 1e12)
        .Field("Capacities", &HelperSpot::Capacities)
        .Field("CapacityPrices", &HelperSpot::CapacityPrices)
        .Field("Speeds", &HelperSpot::Speeds)
        .Field("SpeedPrices", &HelperSpot::SpeedPrices)
        .Field("PriceText", &HelperSpot::PriceText)
        .Field("SaleLook", &HelperSpot::SaleLook)
        .Field("ShownWhenHired", &HelperSpot::ShownWhenHired)
        .Field("OnHired", &HelperSpot::OnHired)
        .Field("OnUpgraded", &HelperSpot::OnUpgraded)
        .Field("SaveId", &HelperSpot::SaveId)
        .Method("Hire", &HelperSpot::Hire)
        .Method("BuyCapacity", &HelperSpot::BuyCapacity)
        .Method("BuySpeed", &HelperSpot::BuySpeed);
    // Spot and Speed together tell a pad what it sells. TriggerEnter is not listed, since the pad
    // subscribes it in code when enabled.
    r.Component<HelperUpgradePad>("HelperUpgradePad")
        .Field("Spot", &HelperUpgradePad::Spot)
        .Field("Speed", &HelperUpgradePad::Speed)
        .Field("PriceText", &HelperUpgradePad::PriceText)
        .Method("UpdateText", &HelperUpgradePad::UpdateText);
}
