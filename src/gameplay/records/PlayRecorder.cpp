/*
 * Builds one LevelRecord per level out of the play events. The constructor connects the handlers;
 * a level start opens a record through Begin, and Finish settles and closes it, after which
 * station events are ignored until the next start. Handlers turn a component into an index with
 * StationOf, and that index addresses both the record's Stations and the parallel _zones, which
 * holds the running state of visits and waits. Times are taken relative to _startTime, and writes
 * go to the last entry of _levels.
 */
#include "gameplay/records/PlayRecorder.h"

#include <string>

#include "framework/economy/BalanceManager.h"
#include "framework/economy/UpgradableSo.h"
#include "framework/economy/UpgradeableButton.h"
#include "gameplay/customers/Customer.h"
#include "gameplay/levels/LevelManager.h"
#include "gameplay/levels/Tile.h"
#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/records/PlayEvents.h"
#include "gameplay/resources/PlayerHelper.h"
#include "gameplay/resources/ResourceSo.h"
#include "gameplay/stations/Giver.h"
#include "gameplay/stations/ITaker.h"
#include "gameplay/stations/PurchasableItem.h"
#include "gameplay/stations/Taker.h"
#include "gameplay/stations/TreeHealth.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace {

using Brindle::Scripts::Manager::BalanceManager;
using Brindle_Upgradables::Scripts::UpgradableSo;
using Brindle_Upgradables::Scripts::UpgradeableButton;

// Tiles and harvestables are counted with their parent (one floor, one grove).
bool Grouped(const Engine::Component& c) {
    return dynamic_cast<const Tile*>(&c) || dynamic_cast<const TreeHealth*>(&c);
}

// Judges by the component's own class, so a zone's trigger yields "zone" even on a giver's object;
// StationOf replaces that role once the station itself turns up.
const char* RoleOf(const Engine::Component& c) {
    if (const auto* taker = dynamic_cast<const Taker*>(&c)) return taker->IsTakerAndGiver ? "converter" : "taker";
    if (dynamic_cast<const Giver*>(&c)) return "giver";
    if (dynamic_cast<const PurchasableItem*>(&c)) return "spot";
    if (dynamic_cast<const TreeHealth*>(&c)) return "harvest";
    if (dynamic_cast<const Tile*>(&c)) return "floor";
    return "zone";
}

// Names from below `level` down to `o` ("Sawmill/Output"); from the scene root outside a level.
std::string PathBelow(const Engine::SceneObject* o, const Engine::SceneObject* level) {
    std::string path;
    // Walks upward and prepends: "Output" first, then "Sawmill/Output". The level object itself
    // gives an empty path.
    for (; o && o != level; o = o->Parent()) path = path.empty() ? o->Name : o->Name + "/" + path;
    return path;
}

}  // namespace

PlayRecorder::PlayRecorder(Engine::World& world) : _world(world) {
    // The handlers capture this, so the recorder has to stay at one address while the connections
    // live.
    _connections.push_back(PlayEvents::LevelStarted().Connect([this](const LevelManager& levels) { Begin(levels); }));
    _connections.push_back(PlayEvents::LevelCompleted().Connect([this](const LevelManager&) { Finish(true); }));
    _connections.push_back(PlayEvents::UnitMade().Connect([this](const Engine::Component& c, ResourceType kind) {
        if (!_open) return;
        const size_t s = StationOf(c, static_cast<int>(kind));
        ++_levels.back().Stations[s].Made;
        // A new unit may end a wait at this station's empty pile.
        UpdateWait(s, Now());
        // A felled harvestable: the time since its first hit was spent felling it.
        if (const auto hit = _firstHit.find(&c); hit != _firstHit.end()) {
            // First hit at 12.0 and first reward unit at 15.5 add 3.5 seconds to both times.
            // Erasing the entry afterwards keeps the further units of the same reward from adding
            // it again.
            StationRecord& station = _levels.back().Stations[s];
            station.VisitSeconds += Now() - hit->second;
            station.WaitSeconds += Now() - hit->second;
            ++station.Visits;
            _firstHit.erase(hit);
        }
    }));
    _connections.push_back(PlayEvents::UnitHandedOut().Connect(
        [this](const Engine::Component& c, const Engine::Component& carrier, ResourceType kind) {
            if (!_open) return;
            const size_t s = StationOf(c, static_cast<int>(kind));
            ++_levels.back().Stations[s].HandedOut;
            ++CarrierOf(carrier).PickedUp;
            // Handing out the last unit may start a wait for a carrier still inside.
            UpdateWait(s, Now());
        }));
    _connections.push_back(PlayEvents::UnitTaken().Connect([this](const Engine::Component& c, ResourceType kind) {
        if (!_open) return;
        const size_t s = StationOf(c, static_cast<int>(kind));
        ++_levels.back().Stations[s].Taken;
    }));
    _connections.push_back(PlayEvents::UnitUsed().Connect([this](const Engine::Component& c, ResourceType kind) {
        // The index is computed before the element is fetched, so it does not matter that
        // StationOf may grow the vector.
        if (_open) ++_levels.back().Stations[StationOf(c, static_cast<int>(kind))].Used;
    }));
    _connections.push_back(PlayEvents::HarvestHit().Connect([this](const Engine::Component& c) {
        // emplace leaves an existing entry alone, so later hits keep the time of the first.
        if (_open) _firstHit.emplace(&c, Now());
    }));
    _connections.push_back(
        PlayEvents::ZoneVisit().Connect([this](const Engine::Component& zone, const Engine::Component*, bool inside) {
            // Only zones of stations that give or take units (not a coin pile, a helper's spot).
            if (!_open || (!zone.Owner().GetComponent<Giver>() && !Stations::FindTaker(zone.Owner()))) return;
            // A zone does not know its kind; -1 leaves it open for a later unit event to fill in.
            const size_t s = StationOf(zone, -1);
            ZoneState& z = _zones[s];
            StationRecord& station = _levels.back().Stations[s];
            const double now = Now();
            if (inside) {
                // Overlapping stays merge into one visit: carriers entering at 2 and 3 and leaving
                // at 5 and 8 count as one visit of 6 seconds. A leave without a counted entry is
                // ignored.
                if (z.Inside++ == 0) {
                    z.EnteredAt = now;
                    ++station.Visits;
                }
            } else if (z.Inside > 0 && --z.Inside == 0) {
                station.VisitSeconds += now - z.EnteredAt;
            }
            // Runs after Inside has changed, since the wait is judged by it.
            UpdateWait(s, now);
        }));
    _connections.push_back(PurchasableItem::AnyPurchasedNow().Connect([this](PurchasableItem& spot) {
        if (!_open) return;
        const size_t s = StationOf(spot, static_cast<int>(spot.PurchasableType));
        _levels.back().Purchases.push_back({Now(), _levels.back().Stations[s].Name, "spot",
                                            static_cast<double>(spot.Price), static_cast<int>(spot.PurchasableType),
                                            0});
    }));
    _connections.push_back(BalanceManager::OnBalanceChange.Connect([this](bool) {
        if (_open) Sample(_levels.back().Money, BalanceManager::CurrentBalance());
    }));
}

// The physics clock: events come from physics steps and from frames, and within a frame the
// frame's game time runs ahead of the steps' time; the step clock is the same for both.
double PlayRecorder::Now() const { return _world.GetTime().FixedTime() - _startTime; }

void PlayRecorder::Begin(const LevelManager& levels) {
    // Must come before the fields below change: Finish still needs the old start time and level
    // object.
    if (_open) Finish(false);
    _open = true;
    _startTime = _world.GetTime().FixedTime();
    _levelObject = levels.CurrentLevelObject();
    // These maps are keyed by the old level's components or hold indices into its Stations, so
    // they may not carry over into the new record.
    _stationOf.clear();
    _zones.clear();
    _firstHit.clear();
    LevelRecord record;
    record.Level = levels.CurrentLevel();
    record.StartMoney = BalanceManager::CurrentBalance();
    record.Money.push_back({0.0, record.StartMoney});
    _levels.push_back(std::move(record));
    // Works on _levels.back(), so the new record has to be in place first.
    WatchCounts();
}

void PlayRecorder::WatchCounts() {
    LevelRecord& record = _levels.back();
    _countConnections.clear();
    if (const PlayerHelper* helper = _world.FindFirst<PlayerHelper>(true)) {
        // The position in Resources is taken as the kind's number, bounded by both the list and
        // the record's arrays.
        for (int k = 0; k < ResourceTypeCount && k < static_cast<int>(helper->Resources.size()); ++k) {
            Gameplay::Base::ResourceSo* so = helper->Resources[static_cast<size_t>(k)].Get();
            if (!so) continue;
            record.KindNames[static_cast<size_t>(k)] = so->Name;
            record.StartCarried[static_cast<size_t>(k)] = so->Level();
            record.Carried[static_cast<size_t>(k)].push_back({0.0, static_cast<double>(so->Level())});
            _countConnections.push_back(so->OnLevelChanged.Connect([this, so, k] {
                if (_open) Sample(_levels.back().Carried[static_cast<size_t>(k)], so->Level());
            }));
        }
    }
    // Upgrades bought: an upgrade whose level rose, with what that level cost.
    for (UpgradeableButton* button : _world.FindAll<UpgradeableButton>(true)) {
        UpgradableSo* upgrade = button->UpgradeData.Get();
        // An upgrade is watched once for the recorder's whole life, however many buttons or levels
        // show it. Its connection therefore goes into _connections, not into the list cleared per
        // level.
        if (!upgrade || _upgradeLevels.count(upgrade)) continue;
        _upgradeLevels[upgrade] = upgrade->Level();
        _connections.push_back(upgrade->OnLevelChanged.Connect([this, upgrade] {
            int& known = _upgradeLevels[upgrade];
            const int now = upgrade->Level();
            if (_open && now > known) {
                // The price is that of the step from the level below: reaching level 3 looks up
                // the cost at 2.
                _levels.back().Purchases.push_back(
                    {Now(), upgrade->Name, "upgrade", upgrade->CostDetails.GetValueOnLevel(now - 1), -1, now});
            }
            // Updated even with no record open, so a level gained between two levels is not booked
            // as a purchase in the next one.
            known = now;
        }));
    }
}

void PlayRecorder::Close() {
    if (_open) Finish(false);
}

void PlayRecorder::Finish(bool completed) {
    if (!_open) return;
    // Stops the event handlers from adding to the record; StationOf, UpdateWait and Sample do not
    // check the flag and still work on it below.
    _open = false;
    LevelRecord& record = _levels.back();
    const double now = Now();
    record.Finished = completed;
    record.Seconds = now;
    // Carriers still inside at the close never send a leave for this record, so their visit is
    // ended here.
    for (size_t s = 0; s < _zones.size(); ++s) {
        if (_zones[s].Inside == 0) continue;
        record.Stations[s].VisitSeconds += now - _zones[s].EnteredAt;
        // Zeroed before UpdateWait, which then books a running wait and does not begin another.
        _zones[s].Inside = 0;
        UpdateWait(s, now);
    }
    record.EndMoney = BalanceManager::CurrentBalance();
    Sample(record.Money, record.EndMoney);
    if (const PlayerHelper* helper = _world.FindFirst<PlayerHelper>(true)) {
        for (int k = 0; k < ResourceTypeCount && k < static_cast<int>(helper->Resources.size()); ++k) {
            if (const auto* so = helper->Resources[static_cast<size_t>(k)].Get()) {
                // Assigns the player's count; the helpers' loads are added on top further down, so
                // this has to run first.
                record.EndCarried[static_cast<size_t>(k)] = so->Level();
                Sample(record.Carried[static_cast<size_t>(k)], so->Level());
            }
        }
    }
    for (const PlayerCollectable* carrier : _world.FindAll<PlayerCollectable>()) {
        // Counted before the skip below, so units sent by the player and by customers are
        // included.
        record.EndInFlight += carrier->UnitsInFlight();
        // A helper's load is carried; a customer's is sold (used at the counter).
        if (carrier->IsPlayer() || carrier->Owner().GetComponent<Customer>()) continue;
        // The player is skipped because its counts were already taken from the resources above.
        for (int k = 0; k < ResourceTypeCount; ++k) {
            record.EndCarried[static_cast<size_t>(k)] += carrier->Count(static_cast<ResourceType>(k));
        }
    }
    // What the level's stations still hold on their piles (units announced to a taker are still
    // the carrier's, in flight).
    if (const Engine::SceneObject* level = _levelObject) {
        for (Giver* giver : level->GetComponentsInChildren<Giver>(true)) {
            if (giver->PileCount() == 0) continue;
            // StationOf adds a record if no event ever named this giver, so a station can first
            // appear at the close.
            record.Stations[StationOf(*giver, static_cast<int>(giver->CollectableType))].Left += giver->PileCount();
        }
        for (Taker* taker : level->GetComponentsInChildren<Taker>(true)) {
            if (taker->PileCount() == 0) continue;
            // A giver and a taker on the same object share one record, so both piles add up in its
            // Left.
            record.Stations[StationOf(*taker, static_cast<int>(taker->TakerType))].Left += taker->PileCount();
        }
    }
    _countConnections.clear();
}

// Carriers are told apart by object name alone, so those with equal names share one record. The
// reference holds until another carrier is appended.
CarrierRecord& PlayRecorder::CarrierOf(const Engine::Component& carrier) {
    std::vector<CarrierRecord>& carriers = _levels.back().Carriers;
    const std::string& name = carrier.Owner().Name;
    for (CarrierRecord& c : carriers) {
        if (c.Name == name) return c;
    }
    carriers.push_back({name, 0});
    return carriers.back();
}

// Finds or creates the record for a component and remembers the answer per component. Returns an
// index because references into Stations break when the vector grows.
size_t PlayRecorder::StationOf(const Engine::Component& c, int kind) {
    if (const auto known = _stationOf.find(&c); known != _stationOf.end()) {
        StationRecord& station = _levels.back().Stations[known->second];
        if (station.Kind < 0) station.Kind = kind;
        return known->second;
    }
    const bool grouped = Grouped(c);
    const Engine::SceneObject* object = &c.Owner();
    // Tiles under "Floor" are all recorded as "Floor". One placed directly under the level keeps
    // its own object, since the level would give an empty name.
    if (grouped && object->Parent() && object->Parent() != _levelObject) object = object->Parent();
    const std::string name = PathBelow(object, _levelObject);
    const char* role = RoleOf(c);
    std::vector<StationRecord>& stations = _levels.back().Stations;
    // A station and its zone share their object; harvestables and tiles share theirs per kind.
    size_t s = 0;
    for (; s < stations.size(); ++s) {
        if (stations[s].Name != name) continue;
        // Other components match by name alone, but here trees of kinds 0 and 2 under one parent
        // give two records.
        if (grouped && (stations[s].Role != role || stations[s].Kind != kind)) continue;
        break;
    }
    if (s == stations.size()) {
        StationRecord station;
        station.Name = name;
        station.Kind = kind;
        stations.push_back(std::move(station));
        // Grows together with Stations, so one index fits both.
        _zones.emplace_back();
    }
    StationRecord& station = stations[s];
    // The first real station seen at the object sets the role; later ones do not change it.
    if (station.Role == "zone") station.Role = role;
    // Looked up on the owner, so a zone entered before its giver has made anything can already be
    // checked for an empty pile.
    if (!grouped && !_zones[s].Giver) _zones[s].Giver = c.Owner().GetComponent<Giver>();
    if (station.Kind < 0) station.Kind = kind;
    _stationOf[&c] = s;
    return s;
}

// Books the time since the last call if the station was being waited for, then judges the state
// anew. Entering an empty giver's zone at 4 starts a wait; a call at 7 adds 3 seconds. It has to
// run after a change to Inside or the pile, or the time is booked under the old state.
void PlayRecorder::UpdateWait(size_t station, double now) {
    ZoneState& z = _zones[station];
    const auto* giver = static_cast<const Giver*>(z.Giver);
    const bool waiting = z.Inside > 0 && giver && giver->PileCount() == 0;
    if (z.Waiting) _levels.back().Stations[station].WaitSeconds += now - z.WaitingSince;
    z.Waiting = waiting;
    z.WaitingSince = now;
}

// Overwriting keeps the point's time and replaces its value. With a window of 1 second, say,
// values at 10.0, 10.4 and 11.2 leave points at 10.0 (holding the second value) and 11.2. The size
// check protects the first point, so the starting value survives an early change.
void PlayRecorder::Sample(std::vector<TimedValue>& series, double value) {
    const double now = Now();
    if (!series.empty() && now - series.back().Time < SampleSeconds && series.size() > 1) {
        series.back().Value = value;
        return;
    }
    series.push_back({now, value});
}
