/*
 * Keeps a carrier's unit counts, the pile of objects that shows them and the hand-over of units to
 * stations. Counts live in _own when OwnCounts is set, otherwise in the ResourceSo levels reached
 * through PlayerHelper. Collecting raises the count before it makes an object; giving lowers the
 * count, announces the unit to the station and then lands it, at once or after a flight.
 * _changingCounts marks changes made here, so the count listener leaves the pile to the code that
 * made them. _slotOf ties each pile object to its numbered place.
 */
#include "gameplay/player/PlayerCollectable.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "gameplay/player/PlayerUpgrades.h"
#include "gameplay/resources/ArcadeManager.h"
#include "gameplay/resources/PlayerHelper.h"
#include "gameplay/resources/ResourceSo.h"
#include "gameplay/stations/ITaker.h"
#include "gameplay/stations/Resource.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/ScratchVector.h"
#include "platform/core/World.h"
#include "platform/persist/SaveStore.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

using Gameplay::Base::ResourceSo;

namespace {

// These apply when the matching variable reference is empty; a variable that is set wins, even
// with the value 0.
constexpr float DefaultMoveDuration = 0.3f;
constexpr float DefaultItemsOffset = 0.3f;
constexpr int DefaultCarryLimit = 20;
// A start closer than this (squared) to the origin means "no position given".
constexpr float ZeroStartSqr = 9.9999994e-11f;

// A negative index would turn into a huge size_t, so the size checks in Count and
// CarriedObjectCount cover both ends of the range.
size_t KindIndex(ResourceType type) { return static_cast<size_t>(ResourceIndexOf(type)); }

// The root counts as below itself, so a station on the root object is included.
bool IsBelow(const Engine::SceneObject& object, const Engine::SceneObject& root) {
    for (const Engine::SceneObject* o = &object; o; o = o->Parent()) {
        if (o == &root) return true;
    }
    return false;
}

}  // namespace

// ---- set-up ----

PlayerCollectable::PlayerCollectable(const PlayerCollectable& other)
    : Engine::Component(other),
      StackParent(other.StackParent),
      CollectMoveDuration(other.CollectMoveDuration),
      CollectedItemZPosition(other.CollectedItemZPosition),
      CollectedItemsOffset(other.CollectedItemsOffset),
      MaxCollectableCount(other.MaxCollectableCount),
      PileColumns(other.PileColumns),
      PileRows(other.PileRows),
      PileSpacing(other.PileSpacing),
      CarryUpgrade(other.CarryUpgrade),
      OnCollect(other.OnCollect),
      OnResourcePlaced(other.OnResourcePlaced),
      OwnCounts(other.OwnCounts),
      CarryCaps(other.CarryCaps) {}

// Only ever grows the list, so kinds that already hold objects are not disturbed.
void PlayerCollectable::EnsureKinds() {
    if (CollectedList.size() < static_cast<size_t>(ResourceTypeCount)) CollectedList.resize(ResourceTypeCount);
}

void PlayerCollectable::Awake() {
    Gameplay::LoadUpgrade(CarryUpgrade);
    EnsureKinds();
    _playerHelper = GetWorld().FindFirst<PlayerHelper>(true);
    _arcadeManager = GetWorld().FindFirst<ArcadeManager>(true);
    // Room for a pile's lists at the largest pooled size, so a growing pile does not reach for
    // the heap mid-game.
    _slotOf.reserve(Engine::SmallBlocks::Largest / sizeof(_slotOf[0]));
    for (auto& kind : CollectedList) kind.Objects.reserve(Engine::SmallBlocks::Largest / sizeof(kind.Objects[0]));
}

void PlayerCollectable::OnEnable() {
    SubscribeCounts(true);
    // Counts may have changed while the pile was not listening.
    if (IsStarted()) SyncPileWithCounts(false);
}

void PlayerCollectable::Start() {
    // The counts were loaded from the save store: no more on the back than the player can carry
    // (a damaged or edited save may ask for thousands), then their objects on the back.
    if (OwnCounts) {
        RestoreOwnCounts();
    } else {
        BoundCountsByCarryLimit();
    }
    SyncPileWithCounts(false);
}

namespace {
// The position is the kind's index and the text is part of the save key, such as
// "Level2/Shop/Carried1" for kind 1. Renaming or reordering entries would detach saved counts from
// their kinds.
constexpr const char* CarriedFields[ResourceTypeCount] = {"Carried0", "Carried1", "Carried2", "Carried3", "Carried4"};
}

void PlayerCollectable::RestoreOwnCounts() {
    if (!_progress.Bound()) return;
    for (int k = 0; k < ResourceTypeCount; ++k) {
        // Key leaves its text in _keyText, and the warning below prints it, so no other key may be
        // built there in between.
        const int stored = _progress.Store->LoadInt(_progress.Key(CarriedFields[k], _keyText), 0);
        // A damaged save asks for no more than any carrier may carry.
        if (stored < 0 || stored > MaxCarryLimit) {
            Engine::Log::Warning("The stored count " + std::to_string(stored) + " of " + _keyText + " is out of 0.." +
                                     std::to_string(MaxCarryLimit) + "; playing " +
                                     std::to_string(std::clamp(stored, 0, MaxCarryLimit)),
                                 &Owner());
        }
        // A stored -3 plays as 0, and anything above MaxCarryLimit plays as MaxCarryLimit.
        _own[static_cast<size_t>(k)] = std::clamp(stored, 0, MaxCarryLimit);
    }
}

void PlayerCollectable::SaveOwnCount(ResourceType type) {
    if (!_progress.Bound()) return;
    _progress.Store->SaveInt(_progress.Key(CarriedFields[KindIndex(type)], _keyText), _own[KindIndex(type)]);
}

void PlayerCollectable::ForgetProgress() {
    if (!_progress.Bound()) return;
    for (const char* field : CarriedFields) _progress.Store->DeleteKey(_progress.Key(field));
    // Unbinding makes later SaveOwnCount calls return early, so the deleted keys are not written
    // again. The counts in _own stay as they are.
    _progress = {};
}

PlayerCollectable* PlayerCollectable::FindPlayer(const Engine::World& world) {
    if (auto* p = world.Registry().Find<PlayerCollectable>([](const PlayerCollectable& c) { return c.IsPlayer(); })) {
        return p;
    }
    // Before the scene's components are listed (set-up), a walk finds it.
    for (PlayerCollectable* carrier : world.FindAll<PlayerCollectable>(true)) {
        if (carrier->IsPlayer()) return carrier;
    }
    return nullptr;
}

int PlayerCollectable::Count(ResourceType type) const {
    const size_t k = KindIndex(type);
    if (k >= _own.size()) return 0;
    if (OwnCounts) return _own[k];
    // Reads only the helper found so far, as a const method does not search for one; without it a
    // shared count reads as 0.
    const PlayerHelper* helper = _playerHelper.Get();
    const ResourceSo* so = helper ? helper->ReturnResourceSo(type) : nullptr;
    return so ? so->Level() : 0;
}

int PlayerCollectable::TotalCount() const {
    int n = 0;
    for (int k = 0; k < ResourceTypeCount; ++k) n += Count(static_cast<ResourceType>(k));
    return n;
}

void PlayerCollectable::BoundCountsByCarryLimit() {
    if (OwnCounts || !Helper()) return;
    // With a carry upgrade the limit is only known once the upgrade has read its level, which may
    // come after this start: bound the save by the most any upgrade may give, so a player's
    // upgraded pile is never cut back on a restart.
    const PlayerUpgrades* upgrades = GetWorld().FindFirst<PlayerUpgrades>(true);
    const bool upgradable = CarryUpgrade.Get() || (upgrades && upgrades->CarryUpgrade.Get());  // wired later
    const int limit = upgradable ? MaxCarryLimit : std::max(0, CarryLimit());
    for (int k = 0; k < ResourceTypeCount; ++k) {
        const auto type = static_cast<ResourceType>(k);
        ResourceSo* so = ResourceOf(type);
        // Kinds that put no objects on the pile keep their stored count. For the others, with no
        // upgrade and the default limit, a stored 5000 becomes 20.
        if (!so || !HasUnitObjects(type) || so->Level() <= limit) continue;
        Engine::Log::Warning("The stored count " + std::to_string(so->Level()) + " of " + so->SaveKey() +
                                 " is more than the player can carry (" + std::to_string(limit) + "); playing " +
                                 std::to_string(limit),
                             &Owner());
        // Holds off the count listener while the level changes; Start syncs the pile once after
        // all kinds are bounded.
        ++_changingCounts;
        so->SetLevel(limit);
        so->CheckIfMaxedOut();
        --_changingCounts;
    }
}

// Bursts and zone contacts end here, but _flights is left alone: a unit already on its way has
// left the count and is still settled by EndFlight or OnDestroy.
void PlayerCollectable::OnDisable() {
    SubscribeCounts(false);
    StopGivingResource();
    _stations.clear();
    _iTaker.Reset();
}

void PlayerCollectable::OnDestroy() {
    SubscribeCounts(false);
    // Units still flying belong to their stations already (saved there): they land now, unless
    // the station's scene is going too (a scene change, the game's end), where nothing may be made.
    const auto flights = std::move(_flights);
    _flights.clear();
    for (const Flight& f : flights) {
        Engine::Component* station = f.Station.Get();
        const Engine::Scene* scene = station ? station->Owner().GetScene() : nullptr;
        // Skips stations that are gone, being destroyed or in a scene that is no longer loaded;
        // the others get their unit now.
        if (!scene || !scene->IsLoaded() || station->Owner().IsDestroyRequested()) continue;
        if (ITaker* t = Stations::AsTaker(station)) t->OnTakedResource();
    }
}

PlayerHelper* PlayerCollectable::Helper() {
    // Repeats the search when Awake found no helper, for instance because a method runs before
    // set-up.
    if (!_playerHelper && HasOwner()) _playerHelper = GetWorld().FindFirst<PlayerHelper>(true);
    return _playerHelper.Get();
}

ArcadeManager* PlayerCollectable::Manager() {
    if (!_arcadeManager) _arcadeManager = ArcadeManager::Instance();
    return _arcadeManager.Get();
}

ResourceSo* PlayerCollectable::ResourceOf(ResourceType type) {
    PlayerHelper* helper = Helper();
    if (!helper) {
        Engine::Log::Error("PlayerCollectable finds no PlayerHelper in the scene", &Owner());
        return nullptr;
    }
    return helper->ReturnResourceSo(type);
}

bool PlayerCollectable::HasUnitObjects(ResourceType type) {
    ResourceSo* so = ResourceOf(type);
    // Both conditions are needed: a kind with a template but without IsRealWorldResource is only
    // counted, and its copies fly past without joining the pile.
    return so && so->IsRealWorldResource && so->ResourcePrefab.Get();
}

Engine::Transform& PlayerCollectable::Anchor() const {
    if (Engine::Transform* t = StackParent.Get()) return *t;
    return GetTransform();
}

float PlayerCollectable::MoveDuration() const {
    const FloatVariable* v = CollectMoveDuration.Get();
    // A negative duration becomes 0, which the pile and hand-over code take as placing or landing
    // at once.
    return v ? std::max(0.0f, v->Value()) : DefaultMoveDuration;
}

int PlayerCollectable::CarryLimit() const {
    const double upgraded = Gameplay::UpgradeValueOr(CarryUpgrade, 0.0);
    // An upgrade value of 1 or more replaces the variable and is rounded, so 24.6 gives 25. Below
    // 1 the upgrade counts as absent and the variable or the default of 20 applies. MaxCarryLimit
    // tops every case.
    if (upgraded >= 1.0) return static_cast<int>(std::lround(std::min(upgraded, static_cast<double>(MaxCarryLimit))));
    const IntVariable* v = MaxCollectableCount.Get();
    return v ? std::min(v->Value(), MaxCarryLimit) : DefaultCarryLimit;
}

// Slots count from 1 and fill a row across, then the rows behind it, then the next layer. With 2
// columns, 2 rows, a spacing x of 0.4 and the default offset, slot 6 has i = 5, layer 1, cell 1,
// column 1, row 0: it lies 0.2 to the side and 0.6 up.
Engine::Vector3 PlayerCollectable::SlotPosition(int k) const {
    const FloatVariable* offset = CollectedItemsOffset.Get();
    const FloatVariable* z = CollectedItemZPosition.Get();
    const int columns = std::clamp(PileColumns, 1, 16), rows = std::clamp(PileRows, 1, 16);
    const int i = std::max(k, 1) - 1;
    const int layer = i / (columns * rows), cell = i % (columns * rows);
    const int column = cell % columns, row = cell / columns;
    const float across = (static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f) * PileSpacing.x;
    const float back = static_cast<float>(row) * PileSpacing.y;
    return {across, (offset ? offset->Value() : DefaultItemsOffset) * static_cast<float>(layer + 1),
            (z ? z->Value() : 0.0f) - back};
}

float PlayerCollectable::ReturnYPosition() const {
    const FloatVariable* offset = CollectedItemsOffset.Get();
    const int perLayer = std::clamp(PileColumns, 1, 16) * std::clamp(PileRows, 1, 16);
    // Rounds up to whole layers: 5 units at 4 per layer give (5 + 3) / 4 = 2 layers, so 0.6 with
    // the default offset. An empty pile gives 0.
    const int layers = (_totalCollectedCount + perLayer - 1) / perLayer;
    return (offset ? offset->Value() : DefaultItemsOffset) * static_cast<float>(layers);
}

bool PlayerCollectable::IsFull() {
    if (!Helper()) return false;
    // The same margin of two as in Collect: with a limit of 20 a kind is full at 18.
    const int limit = CarryLimit() - 2;
    for (int k = 0; k < ResourceTypeCount; ++k) {
        const int n = Count(static_cast<ResourceType>(k));
        // The test for n > 0 matters for limits of 2 or less, where an empty kind would otherwise
        // count as full.
        if (n > 0 && n >= limit) return true;
    }
    return false;
}

int PlayerCollectable::CarriedObjectCount(ResourceType type) const {
    const size_t k = KindIndex(type);
    if (k >= CollectedList.size()) return 0;
    const auto& objects = CollectedList[k].Objects;
    // Counts live objects only, so it can differ from Count while the pile is out of step or for
    // kinds that are only counted.
    return static_cast<int>(std::count_if(objects.begin(), objects.end(), [](const auto& r) { return r.Get(); }));
}

ITaker* PlayerCollectable::CurrentTaker() const { return Stations::AsTaker(_iTaker.Get()); }

void PlayerCollectable::SetStraight(Engine::SceneObject& object) {
    object.GetTransform().SetLocalRotation(Engine::Quaternion::Identity());
}

// ---- counts ----

bool PlayerCollectable::ChangeCount(ResourceType type, bool up) {
    ResourceSo* so = ResourceOf(type);
    if (!so) return false;
    if (OwnCounts) {
        int& n = _own[KindIndex(type)];
        // Own counts stay within 0 and MaxCarryLimit; a refused step changes and saves nothing.
        if (up ? n >= MaxCarryLimit : n <= 0) return false;
        n += up ? 1 : -1;
        SaveOwnCount(type);
        return true;
    }
    if (!up && so->Level() <= 0) return false;
    const int before = so->Level();
    // A counter rather than a flag, so a change started from within another keeps the listener off
    // until the outer one is done.
    ++_changingCounts;
    ArcadeManager* manager = Manager();
    if (up) {
        manager ? manager->IncreaseResource(1, type) : so->Upgrade();
    } else {
        manager ? manager->DecreaseResource(1, type) : so->Decrease();
    }
    --_changingCounts;
    // Success is read from the level itself, because the call may leave it unchanged at its
    // maximum. A level that was 20 and is still 20 gives false, and the caller then makes no
    // object.
    return up ? so->Level() > before : so->Level() < before;
}

bool PlayerCollectable::RaiseCount(ResourceType type) { return ChangeCount(type, true); }

bool PlayerCollectable::LowerCount(ResourceType type) { return ChangeCount(type, false); }

void PlayerCollectable::SubscribeCounts(bool subscribe) {
    // Old subscriptions go first in either case, so enabling twice does not leave two handlers on
    // one kind.
    for (auto& so : _subscribed) {
        if (ResourceSo* s = so.Get()) s->OnLevelChanged.Unsubscribe(this, &PlayerCollectable::OnCountsChanged);
    }
    _subscribed.clear();
    // Only the player's pile shows counts that others change.
    if (!subscribe || OwnCounts) return;
    PlayerHelper* helper = Helper();
    if (!helper) return;
    for (auto& so : helper->Resources) {
        ResourceSo* s = so.Get();
        // A kind listed twice in the helper is subscribed once; otherwise each change would call
        // the handler twice.
        if (!s || std::any_of(_subscribed.begin(), _subscribed.end(), [&](const auto& r) { return r.Get() == s; })) {
            continue;
        }
        s->OnLevelChanged.Subscribe(this, &PlayerCollectable::OnCountsChanged);
        _subscribed.emplace_back(s);
    }
}

void PlayerCollectable::OnCountsChanged() {
    // Changes made here keep the pile in step themselves; others (a tree, the market sale) are
    // mirrored on the pile. Before Start the pile is built from the counts anyway.
    if (_changingCounts > 0 || !IsStarted()) return;
    SyncPileWithCounts(true);
}

void PlayerCollectable::PruneObjects() {
    // Methods may run before set-up (the content tool runs them on a loaded scene) or after a file
    // gave fewer kinds than there are: every kind has its list before any is indexed.
    EnsureKinds();
    int total = 0;
    bool pruned = false;
    for (auto& kind : CollectedList) {
        pruned |= std::erase_if(kind.Objects, [](const Engine::Ref<Resource>& r) { return !r.Get(); }) > 0;
        total += static_cast<int>(kind.Objects.size());
    }
    // Recounted from the lists, which corrects the total after objects were destroyed elsewhere.
    _totalCollectedCount = total;
    // With nothing pruned and as many slots as objects, the slot list needs no clean-up, so the
    // usual call ends without sorting.
    if (!pruned && _slotOf.size() == static_cast<size_t>(total)) return;
    // Objects destroyed elsewhere leave their slots: the list holds the pile's objects only.
    Engine::ScratchVector<uint64_t> live;
    for (const auto& kind : CollectedList)
        for (const auto& r : kind.Objects) live->push_back(r->InstanceId());
    std::sort(live->begin(), live->end());
    // Drops the slots whose id belongs to no live pile object, which frees those places for new
    // units.
    std::erase_if(_slotOf,
                  [&](const auto& entry) { return !std::binary_search(live->begin(), live->end(), entry.first); });
}

// Brings the number of pile objects of each kind to its count. It reads the counts and never
// changes them; fly chooses whether new objects travel to their slots or appear there.
void PlayerCollectable::SyncPileWithCounts(bool fly) {
    if (!Helper()) return;  // no resource kinds in this scene: nothing to mirror
    EnsureKinds();
    PruneObjects();
    // Removals first, then additions: the free slots are found once for all the additions, so a
    // pile of n objects is built in time proportional to n (a slot search per object made a save of
    // thousands of units take minutes).
    bool removed = false;
    for (int k = 0; k < ResourceTypeCount; ++k) {
        const auto type = static_cast<ResourceType>(k);
        ResourceSo* so = ResourceOf(type);
        if (!so || !HasUnitObjects(type)) continue;
        const int wanted = std::max(0, Count(type));
        while (static_cast<int>(CollectedList[static_cast<size_t>(k)].Objects.size()) > wanted) {
            RemovePileObject(type);
            removed = true;
        }
    }
    // Closes the gaps left by removals before free slots are looked up, so new units continue a
    // pile without holes.
    if (removed) SetPositionsRight();
    Engine::ScratchVector<int> used;
    for (const auto& [id, slot] : _slotOf) used->push_back(slot);
    std::sort(used->begin(), used->end());
    size_t u = 0;
    int next = 1;
    // Walks the sorted used slots and the candidate number side by side, keeping its place between
    // calls. With 1, 2 and 5 in use, successive calls return 3, 4 and 6.
    auto freeSlot = [&] {
        for (;;) {
            while (u < used->size() && (*used)[u] < next) ++u;
            if (u < used->size() && (*used)[u] == next) {
                ++next;
                continue;
            }
            return next++;
        }
    };
    for (int k = 0; k < ResourceTypeCount; ++k) {
        const auto type = static_cast<ResourceType>(k);
        ResourceSo* so = ResourceOf(type);
        if (!so || !HasUnitObjects(type)) continue;
        const int wanted = std::max(0, Count(type));
        while (static_cast<int>(CollectedList[static_cast<size_t>(k)].Objects.size()) < wanted) {
            // A failed spawn leaves the list as short as before, so without the break this loop
            // would not end.
            if (!SpawnPileObject(type, Anchor().Position(), fly, freeSlot())) break;
        }
    }
}

// ---- the pile ----

int* PlayerCollectable::SlotOf(uint64_t instanceId) {
    // The returned pointer is good only until an entry is added to or erased from _slotOf.
    for (auto& [id, slot] : _slotOf) {
        if (id == instanceId) return &slot;
    }
    return nullptr;
}

void PlayerCollectable::SetSlot(uint64_t instanceId, int slot) {
    if (int* known = SlotOf(instanceId)) {
        *known = slot;
    } else {
        _slotOf.emplace_back(instanceId, slot);
    }
}

namespace {

// The smallest slot from 1 that none of `used` holds (`used` is sorted here).
int FirstFreeSlot(std::vector<int>& used) {
    std::sort(used.begin(), used.end());
    int k = 1;
    // For 1, 2, 4 the walk stops at 4 and returns 3. Duplicates are passed over, and an empty list
    // gives 1.
    for (int slot : used) {
        if (slot > k) break;
        if (slot == k) ++k;
    }
    return k;
}

}  // namespace

int PlayerCollectable::LowestFreeSlot() const {
    // The slots of the live pile objects: ids sorted once, each entry looked up (n log n, not n^2).
    Engine::ScratchVector<uint64_t> live;
    for (const auto& kind : CollectedList) {
        for (const auto& r : kind.Objects) {
            if (r.Get()) live->push_back(r->InstanceId());
        }
    }
    std::sort(live->begin(), live->end());
    Engine::ScratchVector<int> used;
    for (const auto& [known, slot] : _slotOf) {
        // Entries left behind by destroyed objects are ignored, so their slots count as free even
        // before PruneObjects has run.
        if (std::binary_search(live->begin(), live->end(), known)) used->push_back(slot);
    }
    return FirstFreeSlot(*used);
}

void PlayerCollectable::ForgetObject(const Resource& resource) {
    std::erase_if(_slotOf, [id = resource.InstanceId()](const auto& entry) { return entry.first == id; });
}

// Adds one object to the pile without touching the count, which the caller has already settled.
// Returns null when the kind has no template or the template's copy carries no Resource.
Resource* PlayerCollectable::SpawnPileObject(ResourceType type, Engine::Vector3 worldStart, bool fly, int slotGiven) {
    ResourceSo* so = ResourceOf(type);
    Resource* prefab = so ? so->ResourcePrefab.Get() : nullptr;
    if (!prefab) return nullptr;
    Engine::SceneObject& copy =
        GetWorld().Instantiate(prefab->Owner(), worldStart, Engine::Quaternion::Identity(), &Anchor());
    Resource* unit = copy.GetComponent<Resource>();
    if (!unit) {
        Engine::Log::Error("The unit template of " + so->Name + " carries no Resource", &Owner());
        GetWorld().Destroy(copy);
        return nullptr;
    }
    // A positive slotGiven comes from the single walk in SyncPileWithCounts; any other value makes
    // this search for the lowest free slot.
    const int slot = slotGiven > 0 ? slotGiven : LowestFreeSlot();
    EnsureKinds();
    CollectedList[KindIndex(type)].Objects.emplace_back(unit);
    _slotOf.emplace_back(unit->InstanceId(), slot);  // a new object: it has no entry yet
    ++_totalCollectedCount;
    Engine::Transform& t = copy.GetTransform();
    if (fly && MoveDuration() > 0.0f) {
        Engine::Ref<Engine::SceneObject> object(&copy);
        // The target is local to the anchor, so the unit reaches its slot even while the carrier
        // walks. List entry and slot are taken before the flight, so a second unit collected
        // meanwhile gets another place.
        Engine::Tweens::LocalMove(t, SlotPosition(slot), MoveDuration())
            .OnComplete([this, object] {
                if (Engine::SceneObject* o = object.Get()) SetStraight(*o);
            })
            .SetOwner(*this);
    } else {
        t.SetLocalPosition(SlotPosition(slot));
        SetStraight(copy);
    }
    return unit;
}

void PlayerCollectable::RemovePileObject(ResourceType type) {
    EnsureKinds();
    auto& objects = CollectedList[KindIndex(type)].Objects;
    if (objects.empty()) return;
    // The unit added last goes first. Its slot is left empty, and closing the gap is up to the
    // caller, so several removals cost one re-laying.
    Resource* last = objects.back().Get();
    objects.pop_back();
    if (last) {
        ForgetObject(*last);
        --_totalCollectedCount;
        last->Owner().Destroy();
    }
}

void PlayerCollectable::SetPositionsRight() {
    // Removes dead references first, as the loops below use each reference without testing it.
    PruneObjects();
    // Sorted by id, the slots are found by binary search: re-laying n objects costs n log n.
    std::sort(_slotOf.begin(), _slotOf.end());
    auto slotOf = [&](uint64_t id) -> int* {
        // INT32_MIN sorts before every real slot, so the search lands on the first entry with this
        // id, if there is one.
        auto it = std::lower_bound(_slotOf.begin(), _slotOf.end(), std::pair<uint64_t, int>{id, INT32_MIN});
        return it != _slotOf.end() && it->first == id ? &it->second : nullptr;
    };
    // Kind 0 keeps its slots; the other kinds fill the remaining slots from 1, kind by kind.
    Engine::ScratchVector<int> kept;
    for (const auto& r : CollectedList[0].Objects) {
        if (const int* slot = slotOf(r->InstanceId())) kept->push_back(*slot);
    }
    std::sort(kept->begin(), kept->end());
    int j = 0;
    for (int k = 1; k < ResourceTypeCount; ++k) {
        for (const auto& r : CollectedList[static_cast<size_t>(k)].Objects) {
            // Steps to the next number that kind 0 does not hold. With kind 0 on slots 1 and 3,
            // three units of other kinds get 2, 4 and 5.
            do {
                ++j;
            } while (std::binary_search(kept->begin(), kept->end(), j));
            Engine::SceneObject& o = r->Owner();
            // A unit still flying to its old slot stops there.
            Engine::Tweens::Kill(o.GetTransform());
            o.GetTransform().SetLocalPosition(SlotPosition(j));
            SetStraight(o);
            if (int* known = slotOf(r->InstanceId())) {
                *known = j;
            } else {
                SetSlot(r->InstanceId(), j);  // appended: the list stays sorted for the lookups above
                std::sort(_slotOf.begin(), _slotOf.end());
            }
        }
    }
}

// ---- collecting ----

bool PlayerCollectable::Collect(ResourceType resourceType, Engine::Vector3 resourcePosition, int amount) {
    ResourceSo* so = ResourceOf(resourceType);
    if (!so) return false;
    // An amount of zero or less is taken as one unit.
    if (amount <= 0) amount = 1;
    const int have = Count(resourceType);
    // Tested once, before the batch: with a limit of 20, 17 carried units let it start and 18
    // refuse it.
    if (have >= CarryLimit() - 2) return false;
    // A negative cap means none. With a cap of 5 and 3 carried, a request for 4 is cut to 2, and
    // with 5 carried it is refused.
    if (const int cap = CarryCaps[KindIndex(resourceType)]; cap >= 0) {
        if (have >= cap) return false;
        amount = std::min(amount, cap - have);
    }
    bool took = false;
    for (int i = 0; i < amount; ++i) {
        // Stops at the first refused unit; the result is true once at least one was taken.
        if (!CollectResource(resourceType, resourcePosition)) break;
        took = true;
    }
    return took;
}

bool PlayerCollectable::CollectResource(ResourceType resourceType, Engine::Vector3 position) {
    ResourceSo* so = ResourceOf(resourceType);
    // The count goes up before any event or object, so listeners already see the new number. Carry
    // limit and caps are tested in Collect, not here, so a unit a painted tile sends back is not
    // refused by them.
    if (!so || !RaiseCount(resourceType)) return false;
    OnCollect.Invoke();
    Collected.Invoke(resourceType, position);
    Resource* prefab = so->ResourcePrefab.Get();
    if (!prefab) return true;  // counted only
    Engine::Vector3 start = position;
    // A position at the origin is replaced by a point one unit along x from the carrier, so the
    // unit does not fly in from the world's centre.
    if (start.SqrMagnitude() < ZeroStartSqr) start = GetTransform().Position() + Engine::Vector3{1, 0, 0};
    if (so->IsRealWorldResource) {
        SpawnPileObject(resourceType, start, true);
        return true;
    }
    // Counted only: a copy flies to the anchor and goes.
    Engine::SceneObject& copy = GetWorld().Instantiate(prefab->Owner(), start, Engine::Quaternion::Identity());
    Engine::Ref<Engine::SceneObject> object(&copy);
    Engine::Tweens::Move(copy.GetTransform(), Anchor().Position(), MoveDuration()).OnComplete([object] {
        if (Engine::SceneObject* o = object.Get()) o->Destroy();
    });
    return true;
}

// ---- handing over ----

void PlayerCollectable::Give(ResourceType resourceType, Engine::Vector3 resourcePosition, int amount) {
    Engine::Component* station = _iTaker.Get();
    if (!Stations::AsTaker(station)) return;  // no station to hand to
    GiveTo(*station, resourceType, resourcePosition, amount);
}

void PlayerCollectable::GiveTo(Engine::Component& station, ResourceType resourceType, Engine::Vector3 resourcePosition,
                               int amount) {
    if (!Stations::AsTaker(&station)) return;
    // Remembered even when the amount is below 1, so later Give and GiveResource calls go to this
    // station.
    _iTaker = &station;
    if (amount < 1) return;
    // A single unit leaves within this call; larger amounts become a burst that Update pays out
    // one unit per frame.
    if (amount == 1) {
        GiveOne(Engine::Ref<Engine::Component>(&station), resourceType, resourcePosition);
        return;
    }
    ResourceSo* so = ResourceOf(resourceType);
    // Asking for 10 with 3 carried starts a burst of 3.
    const int n = so ? std::min(amount, Count(resourceType)) : 0;
    if (n <= 0) return;
    Burst b;
    b.Id = _nextBurstId++;
    b.Station = &station;
    b.Type = resourceType;
    b.Point = resourcePosition;
    b.Remaining = n;
    // Marks the current frame as served, so the first unit leaves in a later one: a burst of 3
    // started in frame 100 gives in frames 101, 102 and 103.
    b.LastFrame = GetWorld().FrameCount();
    _bursts.push_back(b);
}

bool PlayerCollectable::GiveResource(ResourceType resourceType, Engine::Vector3 resourcePosition, bool /*animate*/) {
    // Hands one unit to the current station at once; the last argument has no effect.
    return GiveOne(_iTaker, resourceType, resourcePosition);
}

void PlayerCollectable::Update() {
    if (_bursts.empty()) return;
    const int64_t frame = GetWorld().FrameCount();
    // Handlers may start or stop bursts: walk the ids as they were.
    Engine::ScratchVector<uint64_t> ids;
    for (const auto& b : _bursts) ids->push_back(b.Id);
    for (uint64_t id : *ids) {
        auto it = std::find_if(_bursts.begin(), _bursts.end(), [&](const Burst& b) { return b.Id == id; });
        // Skips a burst that a handler stopped during this walk, or one that was already served
        // this frame.
        if (it == _bursts.end() || it->LastFrame >= frame) continue;
        it->LastFrame = frame;
        // Works on a copy, since the station's handlers may add or erase bursts during GiveOne and
        // so invalidate the iterator. That is also why the burst is looked up again by id
        // afterwards.
        const Burst b = *it;
        const bool given = GiveOne(b.Station, b.Type, b.Point);
        it = std::find_if(_bursts.begin(), _bursts.end(), [&](const Burst& x) { return x.Id == id; });
        if (it == _bursts.end()) continue;
        // A unit that could not be given ends the whole burst, for example when the station is
        // gone or the count has run out.
        if (!given || --it->Remaining <= 0) _bursts.erase(it);
    }
}

void PlayerCollectable::StopGivingResource() { _bursts.clear(); }

void PlayerCollectable::StopGivingTo(const Engine::Component& station) {
    // Bursts whose station no longer exists are cleared out along the way.
    std::erase_if(_bursts, [&](const Burst& b) { return !b.Station.Get() || b.Station.Get() == &station; });
}

bool PlayerCollectable::GiveOne(const Engine::Ref<Engine::Component>& station, ResourceType type,
                                Engine::Vector3 point) {
    ITaker* taker = Stations::AsTaker(station.Get());
    if (!taker) return false;
    ResourceSo* so = ResourceOf(type);
    // Station, kind and count are all checked before anything changes, so a refusal leaves count,
    // pile and station as they were.
    if (!so || Count(type) <= 0) return false;
    // Clears dead references, so the last entry of the kind's list is a live object when it is
    // taken below.
    PruneObjects();
    auto& objects = CollectedList[KindIndex(type)].Objects;
    if (!LowerCount(type)) return false;
    // The station's from now on: counted as room taken and saved as arrived.
    taker->OnUnitIncoming();
    if (so->IsRealWorldResource) {
        if (!objects.empty()) {
            Resource* unit = objects.back().Get();
            objects.pop_back();
            ForgetObject(*unit);
            --_totalCollectedCount;
            unit->Owner().Destroy();
            OnResourcePlaced.Invoke();
            Land(station, type);
            SetPositionsRight();
        } else {
            Land(station, type);  // no object to take: the station hears at once
        }
        return true;
    }
    Resource* prefab = so->ResourcePrefab.Get();
    // With no template to show or no time to fly, the station gets the unit within this call.
    if (!prefab || MoveDuration() <= 0.0f) {
        Land(station, type);
        return true;
    }
    // Counted only: a copy flies from the anchor to the station's point, and lands there.
    Engine::SceneObject& copy =
        GetWorld().Instantiate(prefab->Owner(), Anchor().Position(), Engine::Quaternion::Identity());
    // The flight is recorded apart from its tween, so OnDestroy and ReturnFlightsInto can settle
    // the unit before the copy arrives.
    const uint64_t id = StartFlight(station, type);
    Engine::Ref<Engine::SceneObject> object(&copy);
    Engine::Ref<PlayerCollectable> self(this);
    Engine::Tweens::Move(copy.GetTransform(), point, MoveDuration()).OnComplete([object, self, id] {
        // If the carrier is gone, its OnDestroy has already dealt with the flight, and only the
        // copy remains to be removed.
        if (PlayerCollectable* p = self.Get()) p->EndFlight(id);
        if (Engine::SceneObject* o = object.Get()) o->Destroy();
    });
    return true;
}

uint64_t PlayerCollectable::StartFlight(const Engine::Ref<Engine::Component>& station, ResourceType type) {
    // An id names the flight because positions in _flights shift when another one ends.
    const uint64_t id = _nextFlightId++;
    _flights.push_back({id, station, type});
    return id;
}

void PlayerCollectable::EndFlight(uint64_t id) {
    const auto it = std::find_if(_flights.begin(), _flights.end(), [id](const Flight& f) { return f.Id == id; });
    if (it == _flights.end()) return;  // settled already (its level was left)
    // Copied and erased before landing, so a station handler that calls back in cannot settle the
    // same unit again.
    const Flight f = *it;
    _flights.erase(it);
    Land(f.Station, f.Type);
}

int PlayerCollectable::UnitsFlyingTo(const Engine::Component& station) const {
    return static_cast<int>(
        std::count_if(_flights.begin(), _flights.end(), [&](const Flight& f) { return f.Station.Get() == &station; }));
}

// Takes back the units on their way to stations at or below root and returns how many there were.
// Their tweens may still finish, but EndFlight then finds no entry and does nothing.
int PlayerCollectable::ReturnFlightsInto(const Engine::SceneObject& root) {
    int returned = 0;
    for (size_t i = 0; i < _flights.size();) {
        const Engine::Component* station = _flights[i].Station.Get();
        // Only a flight to a live station outside root is kept; one whose station is already gone
        // is returned as well.
        if (station && !IsBelow(station->Owner(), root)) {
            ++i;
            continue;
        }
        const ResourceType type = _flights[i].Type;
        // Erasing moves the next flight to index i, so i is not advanced here. The entry goes
        // before ReturnUnit, whose count events may run other code.
        _flights.erase(_flights.begin() + static_cast<std::ptrdiff_t>(i));
        ReturnUnit(type);
        ++returned;
    }
    return returned;
}

void PlayerCollectable::Land(const Engine::Ref<Engine::Component>& station, ResourceType type) {
    // Each unit ends in one of two ways: the station takes it, or it comes back to the carrier
    // when the station no longer exists.
    if (ITaker* t = Stations::AsTaker(station.Get())) {
        t->OnTakedResource();
        return;
    }
    ReturnUnit(type);
}

void PlayerCollectable::ReturnUnit(ResourceType type) {
    if (OwnCounts) {
        // A unit that exists comes back whatever the count.
        ++_own[KindIndex(type)];
        SaveOwnCount(type);
    } else if (!RaiseCount(type)) {
        // At the maximum: the unit exists, so the count goes past the maximum rather than lose it.
        ResourceSo* so = ResourceOf(type);
        if (!so) {
            Engine::Log::Error("A unit whose station is gone has no kind to come back to", &Owner());
            return;
        }
        // Keeps the listener from adding an object for this change, as the last line of the method
        // spawns one itself.
        ++_changingCounts;
        so->TakeBack();
        if (ArcadeManager* manager = Manager()) manager->OnUpdateResource();
        --_changingCounts;
    }
    if (HasUnitObjects(type)) SpawnPileObject(type, Anchor().Position(), true);
}

void PlayerCollectable::DropResource(Resource& resource, Engine::Vector3 position, Engine::Transform* parent,
                                     int soIndex, bool animate) {
    if (soIndex < 0 || soIndex >= static_cast<int>(CollectedList.size())) return;
    auto& objects = CollectedList[static_cast<size_t>(soIndex)].Objects;
    // Nothing happens when the resource is not in the list of the given kind, so soIndex must
    // match the unit's kind.
    auto it = std::find_if(objects.begin(), objects.end(), [&](const auto& r) { return r.Get() == &resource; });
    if (it == objects.end()) return;
    objects.erase(it);
    ForgetObject(resource);
    --_totalCollectedCount;
    // A copy, because handlers called below may change _iTaker while this unit still belongs to
    // the station it was dropped for.
    const Engine::Ref<Engine::Component> station = _iTaker;
    const auto type = static_cast<ResourceType>(soIndex);
    if (ITaker* taker = Stations::AsTaker(station.Get())) taker->OnUnitIncoming();
    if (!animate || MoveDuration() <= 0.0f) {
        resource.Owner().Destroy();
        OnResourcePlaced.Invoke();
        Land(station, type);
        SetPositionsRight();
        return;
    }
    Engine::SceneObject& o = resource.Owner();
    // Ends a move to the unit's pile slot that may still be running and would pull against the
    // flight started below.
    Engine::Tweens::Kill(o.GetTransform());
    o.GetTransform().SetParent(parent, true);
    SetStraight(o);
    const uint64_t id = StartFlight(station, type);
    Engine::Ref<Engine::SceneObject> object(&o);
    Engine::Ref<PlayerCollectable> self(this);
    Engine::Tweens::Move(o.GetTransform(), position, MoveDuration()).OnComplete([object, self, id] {
        if (PlayerCollectable* p = self.Get()) {
            p->OnResourcePlaced.Invoke();
            p->EndFlight(id);
        }
        if (Engine::SceneObject* obj = object.Get()) obj->Destroy();
    });
    // The unit has already left the lists, so the remaining pile closes up while it is still in
    // the air.
    SetPositionsRight();
}

// ---- station zones ----

void PlayerCollectable::OnOverlapBegin(Engine::Collider& other) {
    Engine::Component* station = Stations::FindTaker(other.Owner());
    if (!station) return;
    // A carrier tied to one station ignores the zones of all others, and an empty reference allows
    // any station.
    if (HandsOverOnlyTo && HandsOverOnlyTo.Get() != station) return;
    for (auto& s : _stations) {
        if (s.Station.Get() == station) {
            // With two colliders on one station the count goes to 2, and only the second
            // OnOverlapEnd brings it to 0 and ends the contact. Returning here also keeps the
            // second collider from starting another hand-over.
            ++s.Contacts;  // another collider of a zone the player is already in
            return;
        }
    }
    std::erase_if(_stations, [](const StationContact& s) { return !s.Station.Get(); });
    _stations.push_back({station, 1});
    // The zone entered last becomes the current station, even if it has no room now.
    _iTaker = station;
    ITaker* taker = Stations::AsTaker(station);
    if (!taker->IsThereFreeSpace()) return;
    const int free = taker->GetFreeResourceAmount();
    if (free <= 0) return;
    GiveTo(*station, taker->GetResourceType(), taker->GetFreePoint(), free);
}

void PlayerCollectable::OnOverlapEnd(Engine::Collider& other) {
    Engine::Component* station = Stations::FindTaker(other.Owner());
    if (!station) return;
    auto it = std::find_if(_stations.begin(), _stations.end(),
                           [&](const StationContact& s) { return s.Station.Get() == station; });
    if (it == _stations.end() || --it->Contacts > 0) return;
    _stations.erase(it);
    // Cleared only if this station is still the current one; when zones overlap, a station entered
    // later stays set.
    if (_iTaker.Get() == station) _iTaker.Reset();
    // Ends the bursts to this station, while units already flying to it still land.
    StopGivingTo(*station);
}
