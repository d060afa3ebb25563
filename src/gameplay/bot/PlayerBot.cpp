#include "gameplay/bot/PlayerBot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "framework/economy/BalanceManager.h"
#include "gameplay/customers/CoinPile.h"
#include "gameplay/customers/Customer.h"
#include "gameplay/customers/SalesCounter.h"
#include "gameplay/helpers/HelperSpot.h"
#include "gameplay/helpers/HelperUpgradePad.h"
#include "gameplay/levels/Building.h"
#include "gameplay/levels/LevelExit.h"
#include "gameplay/levels/LevelManager.h"
#include "gameplay/levels/Tile.h"
#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/resources/PlayerHelper.h"
#include "gameplay/resources/ResourceSo.h"
#include "gameplay/stations/Giver.h"
#include "gameplay/stations/GiverWithWaitDelay.h"
#include "gameplay/stations/PurchasableItem.h"
#include "gameplay/stations/Taker.h"
#include "gameplay/stations/TreeHealth.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Colliders.h"

namespace {

constexpr int64_t IntentFrames = 60 * 25;  // an intent older than this is planned again
constexpr int64_t ArrivedFrames = 60 * 4;  // standing this long at a station without progress
constexpr int64_t StuckCheckFrames = 30;
constexpr float StuckDistance = 0.25f;
constexpr int64_t DetourFrames = 40;
constexpr int64_t LeaveFrames = 45;
constexpr float HarvestReach = 1.25f;  // from the tree's centre: inside the attack's reach
constexpr float ZoneReach = 0.3f;
// Metres a walk is worth against the time a source costs (felling a tree, filling a ring).
constexpr float HarvestCost = 6.0f;
constexpr float WaitCost = 4.0f;
constexpr int MaxDepth = 4;
// Coins on a pile worth a walk of any length; fewer are picked up when the pile is this near.
constexpr double PickupCoins = 20.0;
constexpr float PickupNear = 6.0f;
// Metres from the last pad bought at before buying there again (a new visit buys a level).
constexpr float PadLeft = 2.5f;
// Metres the bot walks out of its way to buy a helper's level.
constexpr float UpgradeNear = 8.0f;

float Flat(Engine::Vector3 a, Engine::Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

bool Active(const Engine::Component* c) { return c && c->HasOwner() && c->Owner().ActiveInHierarchy() && c->Enabled(); }

// The centre of the component's own trigger zone (its box collider), else its position.
Engine::Vector3 ZoneCentre(const Engine::Component& c) {
    const Engine::Transform& t = c.GetTransform();
    if (const auto* box = c.Owner().GetComponent<Engine::BoxCollider>()) return t.TransformPoint(box->Center());
    return t.Position();
}

}  // namespace

bool PlayerBot::View::HelperWorks(const Giver* g) const {
    return std::any_of(HelperSpots.begin(), HelperSpots.end(),
                       [&](const HelperSpot* s) { return s->IsHired() && s->Source.Get() == g; });
}

int PlayerBot::View::Have(ResourceType k) const {
    const Gameplay::Base::ResourceSo* so = Helper ? Helper->ReturnResourceSo(k) : nullptr;
    return so ? so->Level() : 0;
}

Taker* PlayerBot::View::FeedingTaker(const Giver* g) const {
    for (Taker* t : Takers) {
        if (t->Giver.Get() == g) return t;
    }
    return nullptr;
}

int PlayerBot::View::UnpaintedTiles(ResourceType k) const {
    int n = 0;
    for (Tile* t : Tiles) n += (t->GetResourceType() == k && t->IsThereFreeSpace()) ? 1 : 0;
    return n;
}

Tile* PlayerBot::View::NearestTile(ResourceType k) const {
    Tile* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Tile* t : Tiles) {
        if (t->GetResourceType() != k || !t->IsThereFreeSpace()) continue;
        const float d = Flat(Me, t->GetTransform().Position());
        if (d < bestDistance) bestDistance = d, best = t;
    }
    return best;
}

namespace {
// The active components of that type below `level`, in hierarchy order, in `out` (its storage
// reused). The level is walked again only when the world has enabled, disabled or destroyed a T
// since, or the level changed: a frame of play walks nothing.
template <class T, class Alloc>
void ActiveBelow(Engine::World& world, const Engine::SceneObject& level, std::vector<T*, Alloc>& out,
                 PlayerBot::ListStamp& stamp) {
    const uint64_t version = world.Registry().Version<T>();
    if (stamp.Level == &level && stamp.Version == version) return;
    stamp = {&level, version};
    out.clear();
    level.GetComponentsInChildren(out);
    std::erase_if(out, [](T* c) { return !Active(c); });
}
}  // namespace

Engine::Vector2 PlayerBot::Think(Engine::World& world) {
    View& view = _view;
    view.Frame = world.FrameCount();
    const LevelManager* levels = world.Registry().First<LevelManager>();
    const Engine::SceneObject* level = levels ? levels->CurrentLevelObject() : nullptr;
    // The player is looked for by tag (a walk) only until found, and again once it is gone.
    Engine::SceneObject* player = _player.Get();
    if (level && (!player || !player->ActiveInHierarchy() || player->Tag != "Player")) {
        player = world.FindWithTag("Player");
        _player = player;
    }
    _playing = player && level;
    if (!_playing) {
        _intent = {};
        return {};
    }
    view.Me = player->GetTransform().Position();
    view.Carry = player->GetComponent<PlayerCollectable>();
    view.Helper = world.Registry().First<PlayerHelper>();
    view.Cap = view.Carry ? std::max(1, view.Carry->CarryLimit() - 2) : 18;
    ActiveBelow(world, *level, view.Trees, _stamps[0]);
    ActiveBelow(world, *level, view.Givers, _stamps[1]);
    ActiveBelow(world, *level, view.Takers, _stamps[2]);
    ActiveBelow(world, *level, view.Spots, _stamps[3]);
    ActiveBelow(world, *level, view.Tiles, _stamps[4]);
    ActiveBelow(world, *level, view.Exits, _stamps[5]);
    ActiveBelow(world, *level, view.Counters, _stamps[6]);
    ActiveBelow(world, *level, view.HelperSpots, _stamps[7]);
    ActiveBelow(world, *level, view.Pads, _stamps[8]);
    ActiveBelow(world, *level, view.CoinPiles, _stamps[9]);
    view.Balance = Brindle::Scripts::Manager::BalanceManager::CurrentBalance();

    view.Exit = view.Exits.empty() ? nullptr : view.Exits.back();

    if (view.Exit) {
        if (_intent.What != Action::Exit || _intent.Station.Get() != view.Exit) {
            _intent = {Action::Exit, view.Exit, ResourceType::Type0, 0, view.Frame, -1};
        }
    } else if (!StillValid(view)) {
        if (_intent.What == Action::Upgrade) _lastPad = _intent.Station;
        _intent = Plan(view);
        _intent.Since = view.Frame;
    }
    if (_intent.What == Action::None || !_intent.Station) return {};

    float arrive = ZoneReach;
    Engine::Vector3 target = TargetPoint(view, arrive);
    if (view.Frame < _leaveUntil) {
        target = _leavePoint;
        arrive = ZoneReach;
    }
    const bool there = Flat(view.Me, target) <= arrive;
    if (there && _intent.ArrivedAt < 0) _intent.ArrivedAt = view.Frame;
    return Steer(view.Me, target, arrive, view.Frame);
}

bool PlayerBot::StillValid(const View& v) const {
    const Intent& i = _intent;
    Engine::Component* station = i.Station.Get();
    if (i.What == Action::None || !station || !Active(station)) return false;
    if (v.Frame - i.Since > IntentFrames) return false;
    const int have = v.Have(i.Kind);
    switch (i.What) {
        case Action::Harvest: {
            auto* tree = static_cast<TreeHealth*>(station);
            return !tree->IsDead() && have < i.Want;
        }
        case Action::Collect: {
            auto* giver = static_cast<Giver*>(station);
            if (have >= i.Want) return false;
            if (giver->PileCount() > 0) return true;
            const Taker* feeder = v.FeedingTaker(giver);
            return feeder && (feeder->PileCount() + feeder->UnitsInFlight() > 0 || feeder->IsConverting);
        }
        case Action::Wait: return have < std::min(i.Want, GiverWithWaitDelay::HoldLimit);
        case Action::Deliver: {
            if (have <= 0) return false;
            if (auto* taker = dynamic_cast<Taker*>(station)) {
                // A full converter, or one we have stood at long enough: plan again.
                if (taker->GetFreeResourceAmount() <= 0) return false;
                return i.ArrivedAt < 0 || v.Frame - i.ArrivedAt < ArrivedFrames;
            }
            if (auto* spot = dynamic_cast<PurchasableItem*>(station)) return !spot->IsPurchased();
            return false;
        }
        case Action::Paint: return have > 0 && v.UnpaintedTiles(i.Kind) > 0;
        case Action::Pickup: return static_cast<CoinPile*>(station)->Amount() > 0.0;
        case Action::Hire: {
            auto* spot = static_cast<HelperSpot*>(station);
            return !spot->IsHired() && v.Balance >= spot->HirePrice;
        }
        case Action::Upgrade: {
            auto* pad = static_cast<HelperUpgradePad*>(station);
            const HelperSpot* spot = pad->Spot.Get();
            if (!spot) return false;
            const int level = pad->Speed ? spot->SpeedLevel() : spot->CapacityLevel();
            const double price = pad->Speed ? spot->NextSpeedPrice() : spot->NextCapacityPrice();
            return level == i.Want && price >= 0.0 && v.Balance >= price;
        }
        case Action::Exit:
        case Action::None: return false;
    }
    return false;
}

PlayerBot::Intent PlayerBot::PlanMoney(const View& v) const {
    for (CoinPile* pile : v.CoinPiles) {
        if (pile->Amount() >= PickupCoins || (pile->Amount() > 0.0 && Flat(v.Me, ZoneCentre(*pile)) < PickupNear)) {
            return {Action::Pickup, pile, ResourceType::Type0, 0, 0, -1};
        }
    }
    for (HelperSpot* spot : v.HelperSpots) {
        if (!spot->IsHired() && v.Balance >= spot->HirePrice)
            return {Action::Hire, spot, ResourceType::Type0, 0, 0, -1};
    }
    for (HelperUpgradePad* pad : v.Pads) {
        const HelperSpot* spot = pad->Spot.Get();
        if (!spot || !spot->IsHired()) continue;
        const double price = pad->Speed ? spot->NextSpeedPrice() : spot->NextCapacityPrice();
        if (price < 0.0 || v.Balance < price) continue;
        // A level pays back over the rest of the level only for a short walk.
        const float distance = Flat(v.Me, ZoneCentre(*pad));
        if (distance > UpgradeNear || (_lastPad.Get() == pad && distance < PadLeft)) continue;
        return {
            Action::Upgrade, pad, ResourceType::Type0, pad->Speed ? spot->SpeedLevel() : spot->CapacityLevel(), 0, -1};
    }
    // The kinds the next purchase spot and the floor wait for are not given away.
    int spotKind = -1;
    for (PurchasableItem* spot : v.Spots) {
        if (!spot->IsPurchased() && spot->GetFreeResourceAmount() > 0) {
            spotKind = static_cast<int>(spot->GetResourceType());
            break;
        }
    }
    for (SalesCounter* counter : v.Counters) {
        const Customer* front = counter->Front();
        Taker* taker = counter->Counter.Get();
        if (!front || !taker || front->CurrentState == Customer::State::Buying) continue;
        const ResourceType k = front->Kind;
        const int missing =
            std::min(front->Want - taker->PileCount() - taker->UnitsIncoming(), taker->GetFreeResourceAmount());
        if (missing <= 0) continue;
        const bool spare = static_cast<int>(k) != spotKind && v.UnpaintedTiles(k) == 0;
        if (v.Have(k) >= missing && spare) return {Action::Deliver, taker, k, 0, 0, -1};
    }
    return {};
}

PlayerBot::Intent PlayerBot::Plan(const View& v) const {
    if (Intent money = PlanMoney(v); money.What != Action::None) return money;
    // Purchase spots in their order, then the floor, kind by kind.
    for (PurchasableItem* spot : v.Spots) {
        if (spot->IsPurchased()) continue;
        const ResourceType k = spot->GetResourceType();
        const int need = spot->GetFreeResourceAmount();
        if (need <= 0) continue;
        if (v.Have(k) >= std::min(need, v.Cap)) return {Action::Deliver, spot, k, 0, 0, -1};
        Intent gather = PlanFor(v, k, need, 0);
        if (gather.What != Action::None) return gather;
    }
    std::array<bool, ResourceTypeCount> seen{};
    for (Tile* tile : v.Tiles) {
        const ResourceType k = tile->GetResourceType();
        const auto index = static_cast<size_t>(k);
        if (!tile->IsThereFreeSpace() || seen[index]) continue;
        seen[index] = true;
        const int need = v.UnpaintedTiles(k);
        if (v.Have(k) >= std::min(need, v.Cap)) return {Action::Paint, tile, k, 0, 0, -1};
        Intent gather = PlanFor(v, k, need, 0);
        if (gather.What != Action::None) return gather;
    }
    // Nothing can be gathered for what is left: paint what can be painted.
    for (Tile* tile : v.Tiles) {
        if (tile->IsThereFreeSpace() && v.Have(tile->GetResourceType()) > 0) {
            return {Action::Paint, tile, tile->GetResourceType(), 0, 0, -1};
        }
    }
    return {};
}

PlayerBot::Intent PlayerBot::PlanFor(const View& v, ResourceType kind, int need, int depth) const {
    if (depth > MaxDepth) return {};
    const int want = std::min(need, v.Cap);
    const int have = v.Have(kind);

    // Sources that give the kind now: the nearest (walk plus the time it costs).
    Intent best;
    float bestCost = std::numeric_limits<float>::max();
    auto consider = [&](Action what, Engine::Component* c, float cost) {
        if (cost < bestCost) bestCost = cost, best = {what, c, kind, want, 0, -1};
    };
    for (Giver* g : v.Givers) {
        if (g->CollectableType != kind) continue;
        if (auto* wait = dynamic_cast<GiverWithWaitDelay*>(g)) {
            if (have < GiverWithWaitDelay::HoldLimit && !v.HelperWorks(g))
                consider(Action::Wait, wait, Flat(v.Me, ZoneCentre(*g)) + WaitCost);
        } else if (g->PileCount() > 0) {
            consider(Action::Collect, g, Flat(v.Me, ZoneCentre(*g)));
        }
    }
    for (TreeHealth* t : v.Trees) {
        if (t->collectableType == kind && !t->IsDead()) {
            consider(Action::Harvest, t, Flat(v.Me, t->GetTransform().Position()) + HarvestCost);
        }
    }
    if (best.What != Action::None) return best;

    // A converter that makes the kind: wait for what it is making, or feed it.
    for (Taker* t : v.Takers) {
        Giver* out = t->Giver.Get();
        if (!out || !Active(out) || out->CollectableType != kind || !t->IsTakerAndGiver) continue;
        const int pending = t->PileCount() + t->UnitsInFlight() + out->PileCount();
        const int missing = want - have;
        if (pending >= missing) return {Action::Collect, out, kind, want, 0, -1};
        const ResourceType input = t->GetResourceType();
        const int free = t->GetFreeResourceAmount();
        if (free <= 0) return {Action::Collect, out, kind, want, 0, -1};
        const int needInput = std::min(missing - pending, free);
        if (v.Have(input) >= std::min(needInput, v.Cap)) return {Action::Deliver, t, input, 0, 0, -1};
        Intent feed = PlanFor(v, input, needInput, depth + 1);
        if (feed.What != Action::None) return feed;
    }

    // Only sources that refill by themselves: wait at a grid giver, or by a tree growing back.
    for (Giver* g : v.Givers) {
        if (g->CollectableType == kind && !dynamic_cast<GiverWithWaitDelay*>(g) && !v.FeedingTaker(g) &&
            g->IsGenerationCompleted() == false) {
            return {Action::Collect, g, kind, want, 0, -1};
        }
    }
    for (TreeHealth* t : v.Trees) {
        if (t->collectableType == kind) return {Action::Harvest, t, kind, want, 0, -1};
    }
    return {};
}

Engine::Vector3 PlayerBot::TargetPoint(const View& v, float& arriveRadius) const {
    Engine::Component* station = _intent.Station.Get();
    arriveRadius = ZoneReach;
    switch (_intent.What) {
        case Action::Harvest: {
            arriveRadius = HarvestReach;
            return station->GetTransform().Position();
        }
        case Action::Paint: {
            if (Tile* tile = v.NearestTile(_intent.Kind)) return tile->GetTransform().Position();
            return station->GetTransform().Position();
        }
        default: return ZoneCentre(*station);
    }
}

Engine::Vector2 PlayerBot::Steer(Engine::Vector3 from, Engine::Vector3 to, float arriveRadius, int64_t frame) {
    const Engine::Vector2 toTarget{to.x - from.x, to.z - from.z};
    const float distance = toTarget.Magnitude();
    if (distance <= arriveRadius && _intent.What == Action::Harvest && distance > 0.01f) {
        // At a tree: lean on it, so the character faces it and the attack finds it.
        _lastCheckFrame = frame;
        _lastCheckPosition = from;
        return toTarget * (0.35f / distance);
    }
    if (distance <= arriveRadius) {
        _lastCheckFrame = frame;
        _lastCheckPosition = from;
        // Standing at a converter whose hand-over stopped: step out and come back in.
        if (_intent.What == Action::Deliver && _intent.ArrivedAt >= 0 && frame - _intent.ArrivedAt > 90 &&
            frame >= _leaveUntil + LeaveFrames) {
            _leaveUntil = frame + LeaveFrames;
            _leavePoint = {to.x, to.y, to.z - 2.5f};
            _intent.ArrivedAt = -1;
        }
        return {};
    }
    // Stuck against something: go round it to one side for a moment.
    if (frame - _lastCheckFrame >= StuckCheckFrames) {
        if (Flat(from, _lastCheckPosition) < StuckDistance && frame >= _detourUntil) {
            _detourUntil = frame + DetourFrames;
            _detourSign = -_detourSign;
        }
        _lastCheckFrame = frame;
        _lastCheckPosition = from;
    }
    Engine::Vector2 dir = toTarget * (1.0f / distance);
    if (frame < _detourUntil) dir = Engine::Vector2{dir.y * _detourSign, -dir.x * _detourSign};
    // Slow down over the last half metre so the character stops inside the zone.
    const float speed = std::clamp((distance - arriveRadius) / 0.5f + 0.35f, 0.35f, 1.0f);
    return dir * speed;
}

std::string PlayerBot::Describe() const {
    static const char* const names[] = {"None",  "Harvest", "Collect", "Wait", "Deliver",
                                        "Paint", "Exit",    "Pickup",  "Hire", "Upgrade"};
    std::string line = names[static_cast<int>(_intent.What)];
    if (_intent.What != Action::None && _intent.What != Action::Exit) {
        line += " Type" + std::to_string(static_cast<int>(_intent.Kind));
    }
    if (Engine::Component* c = _intent.Station.Get(); c && c->HasOwner()) line += " at " + c->Owner().Name;
    return line;
}
