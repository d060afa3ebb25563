#pragma once
// Where a helper is hired and upgraded. The spot names the helper's route (a giver to take from,
// a station to bring to): a designer places the spot beside the stations it serves. The player
// hires by walking onto the spot with the price in coins; the helper (Worker, hidden until then)
// starts at once. Capacity and speed are bought a level at a time, in coins, on the spot's
// upgrade pads (HelperUpgradePad), shown once the helper is hired.
//
// Inside a level the hire and both levels are kept in the save store (see LevelProgress) and put
// back at start: a hired helper is at work from the first frame (what it carried is its carrier's
// own save). A stored level beyond the lists is played as the last level (logged).
#include <string>
#include <vector>

#include "gameplay/levels/LevelProgress.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/ResponseList.h"

namespace Engine {
class SceneObject;
class Text;
}  // namespace Engine
class Giver;
class HelperWorker;
class ObjectTrigger;

class HelperSpot : public Engine::Component {
public:
    Engine::Ref<HelperWorker> Worker;
    // The route: units of the destination's kind from Source to the station on Destination (its
    // object: a converter, a purchase spot, a sales counter).
    Engine::Ref<::Giver> Source;
    Engine::Ref<Engine::SceneObject> Destination;
    double HirePrice = 40.0;  // coins
    // Units carried at once at each capacity level (level 0 first) and the price of each level
    // after the first (one fewer entry); the same for the speed factor.
    std::vector<int> Capacities{4, 6, 8, 10};
    std::vector<double> CapacityPrices{25, 50, 90};
    std::vector<float> Speeds{1.0f, 1.2f, 1.4f, 1.6f};
    std::vector<double> SpeedPrices{25, 50, 90};
    // Shown while the helper is for hire: the price label and the pad's look.
    Engine::Ref<Engine::Text> PriceText;
    Engine::Ref<Engine::SceneObject> SaleLook;
    // Shown once the helper is hired (the upgrade pads).
    std::vector<Engine::Ref<Engine::SceneObject>> ShownWhenHired;
    Engine::ResponseList OnHired;
    Engine::ResponseList OnUpgraded;
    // Stable id in the level for saving; empty: the object's path in the level.
    std::string SaveId;

    bool IsHired() const { return _hired; }
    int CapacityLevel() const { return _capacityLevel; }
    int SpeedLevel() const { return _speedLevel; }
    // Price of the next level; negative at the last one.
    double NextCapacityPrice() const;
    double NextSpeedPrice() const;

    // Pays and hires when the balance holds the price; false otherwise (nothing changes).
    bool Hire();
    // Pays and raises the level when there is one more and the balance holds its price.
    bool BuyCapacity();
    bool BuySpeed();
    // The player walked onto the spot.
    void TriggerEnter();

    void BindProgress(LevelProgress progress) { _progress = std::move(progress); }
    void ForgetProgress();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Listen(bool on);
    void Apply();
    void Save();
    void Restore();
    bool Pay(double price);

    Engine::Ref<ObjectTrigger> _zone;
    bool _subscribed = false;
    bool _hired = false;
    int _capacityLevel = 0;
    int _speedLevel = 0;
    LevelProgress _progress;
};
