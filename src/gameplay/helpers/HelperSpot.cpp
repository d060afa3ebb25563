/*
 * Sells a helper and its upgrades, and keeps the worker in step with what was bought. The state is
 * _hired plus two level indexes; Apply is the one place that pushes it to the worker, the sale
 * look, the price label and the objects shown after hiring. Each purchase pays first, then changes
 * the state, saves, applies and raises its event. Progress has to be bound before Start, since
 * Start is where Restore reads it.
 */
#include "gameplay/helpers/HelperSpot.h"

#include <algorithm>
#include <string>

#include "framework/economy/BalanceManager.h"
#include "framework/economy/MoneyFormat.h"
#include "gameplay/helpers/HelperWorker.h"
#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/stations/Giver.h"
#include "gameplay/stations/ITaker.h"
#include "gameplay/stations/ObjectTrigger.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/persist/SaveStore.h"
#include "platform/ui/Text.h"

using Brindle::Scripts::Manager::BalanceManager;

namespace {
// Save, Restore and ForgetProgress share these key names; changing one leaves values already
// stored under the old name unread.
constexpr const char* HiredField = "Hired";
constexpr const char* CapacityField = "CapacityLevel";
constexpr const char* SpeedField = "SpeedLevel";

// Price of level `level + 1` from a list of prices of the levels after the first; negative when
// the levels (or the prices) end there.
double NextPrice(int level, size_t levels, const std::vector<double>& prices) {
    // With four levels and prices 25, 50, 90, level 0 gives 25 and level 2 gives 90, while level 3
    // gives -1 because 3 + 1 reaches the level count. A price list that is too short ends the
    // upgrades early in the same way.
    if (level < 0 || static_cast<size_t>(level) + 1 >= levels || static_cast<size_t>(level) >= prices.size()) {
        return -1.0;
    }
    return std::max(0.0, prices[static_cast<size_t>(level)]);
}
}  // namespace

void HelperSpot::Awake() {
    _zone = Owner().GetComponent<ObjectTrigger>();
    if (!_zone) _zone = &Owner().AddComponent<ObjectTrigger>();
    // Home is taken from where the worker is placed in the scene, before it starts walking. Apply
    // then hides the worker while the spot is not hired.
    if (HelperWorker* worker = Worker.Get()) worker->Home = worker->GetTransform().Position();
    Apply();
}

void HelperSpot::Listen(bool on) {
    ObjectTrigger* zone = _zone.Get();
    // The _subscribed check makes repeated calls harmless: one enable adds one handler, and a
    // disable removes only what was added.
    if (!zone || on == _subscribed) return;
    _subscribed = on;
    if (on) {
        zone->OnPlayerEnter.Subscribe(this, &HelperSpot::TriggerEnter);
    } else {
        zone->OnPlayerEnter.Unsubscribe(this, &HelperSpot::TriggerEnter);
    }
}

void HelperSpot::OnEnable() { Listen(true); }
void HelperSpot::OnDisable() { Listen(false); }

// Awake applied the default state, so the restored hire and levels need a second Apply to reach
// the worker.
void HelperSpot::Start() {
    Restore();
    Apply();
}

void HelperSpot::TriggerEnter() {
    const ObjectTrigger* zone = _zone.Get();
    const PlayerCollectable* visitor = zone ? zone->Player.Get() : nullptr;
    if (!visitor || !visitor->IsPlayer() || _hired) return;  // only the player hires
    Hire();
}

double HelperSpot::NextCapacityPrice() const { return NextPrice(_capacityLevel, Capacities.size(), CapacityPrices); }
double HelperSpot::NextSpeedPrice() const { return NextPrice(_speedLevel, Speeds.size(), SpeedPrices); }

// A negative price means there is nothing to sell, which is how the buy methods stop at the last
// level. A price of zero succeeds without touching the balance.
bool HelperSpot::Pay(double price) {
    if (price < 0.0 || !BalanceManager::CanBuy(price)) return false;
    if (price > 0.0) BalanceManager::AddToBalance(-price);
    return true;
}

bool HelperSpot::Hire() {
    // Pay comes last in the condition so that no coins go when the spot is already hired or has no
    // worker. The max turns a negative HirePrice into a free hire, which Pay would otherwise
    // refuse.
    if (_hired || !Worker || !Pay(std::max(0.0, HirePrice))) return false;
    _hired = true;
    Save();
    Apply();
    OnHired.Invoke();
    return true;
}

bool HelperSpot::BuyCapacity() {
    // The price is read before the level goes up, since it depends on the current level.
    if (!_hired || !Pay(NextCapacityPrice())) return false;
    ++_capacityLevel;
    Save();
    Apply();
    OnUpgraded.Invoke();
    return true;
}

bool HelperSpot::BuySpeed() {
    if (!_hired || !Pay(NextSpeedPrice())) return false;
    ++_speedLevel;
    Save();
    Apply();
    OnUpgraded.Invoke();
    return true;
}

// Can be repeated at will: objects are switched only when their active state differs from the
// wanted one. An empty level list leaves the worker's own value in place.
void HelperSpot::Apply() {
    if (HelperWorker* worker = Worker.Get()) {
        worker->Source = Source;
        const Engine::SceneObject* destination = Destination.Get();
        worker->Destination = destination ? Stations::FindTaker(*destination) : nullptr;
        if (!Capacities.empty()) {
            worker->Capacity = std::max(
                1, Capacities[std::clamp<size_t>(static_cast<size_t>(_capacityLevel), 0, Capacities.size() - 1)]);
        }
        if (!Speeds.empty()) {
            worker->SpeedFactor = Speeds[std::clamp<size_t>(static_cast<size_t>(_speedLevel), 0, Speeds.size() - 1)];
        }
        if (worker->Owner().ActiveSelf() != _hired) worker->Owner().SetActive(_hired);
    }
    if (Engine::SceneObject* look = SaleLook.Get(); look && look->ActiveSelf() == _hired) look->SetActive(!_hired);
    for (auto& shown : ShownWhenHired) {
        if (Engine::SceneObject* o = shown.Get(); o && o->ActiveSelf() != _hired) o->SetActive(_hired);
    }
    if (Engine::Text* text = PriceText.Get())
        text->SetText(_hired ? std::string() : MoneyFormat::DefaultWithoutIcon(HirePrice));
}

void HelperSpot::Save() {
    if (!_progress.Bound()) return;
    _progress.Store->SaveBool(_progress.Key(HiredField), _hired);
    _progress.Store->SaveInt(_progress.Key(CapacityField), _capacityLevel);
    _progress.Store->SaveInt(_progress.Key(SpeedField), _speedLevel);
}

void HelperSpot::Restore() {
    if (!_progress.Bound()) return;
    // The OR keeps a hire made before Start, even if the store holds none.
    _hired = _hired || _progress.Store->LoadBool(_progress.Key(HiredField), false);
    auto level = [&](const char* field, size_t levels) {
        const int stored = _progress.Store->LoadInt(_progress.Key(field), 0);
        // With four levels, last is 3, so a stored 7 is logged and played as 3. An empty list
        // gives last 0. The store keeps the 7 until the next Save.
        const int last = std::max(0, static_cast<int>(levels) - 1);
        if (stored < 0 || stored > last) {
            Engine::Log::Warning("The stored " + std::string(field) + " " + std::to_string(stored) + " of " +
                                     _progress.Prefix + " is out of 0.." + std::to_string(last) + "; playing " +
                                     std::to_string(std::clamp(stored, 0, last)),
                                 &Owner());
        }
        return std::clamp(stored, 0, last);
    };
    _capacityLevel = level(CapacityField, Capacities.size());
    _speedLevel = level(SpeedField, Speeds.size());
}

void HelperSpot::ForgetProgress() {
    if (!_progress.Bound()) return;
    for (const char* field : {HiredField, CapacityField, SpeedField}) _progress.Store->DeleteKey(_progress.Key(field));
    // Unbinding after the delete makes later Save calls do nothing, so the keys are not written
    // again. The hire and levels in memory stay as they are.
    _progress = {};
}
