#pragma once
// A carrier's back-pack: receives units from givers and pickups, shows them as a pile of unit
// objects on the character's back, and hands them to stations (ITaker) whose zones the carrier
// walks into. The player, hired helpers and customers are carriers of this one kind and follow
// the same rules; they differ only in whose counts the pile shows:
// - the player's (OwnCounts false) are the resource assets' counts, shown on the heads-up display
//   and saved under each kind's key; every change goes through the arcade manager, so the display
//   follows, and changes made elsewhere (a tree, the market sale, a load) are mirrored on the pile;
// - any other carrier (OwnCounts true) keeps counts of its own, saved under its place in the level
//   (BindProgress) and rebuilt with its pile on a restart.
// A carrier that is not the player may be limited per kind (CarryCaps) and to one station
// (HandsOverOnlyTo), so a helper takes only what its route needs and pays nothing on its way.
//
// One road for a unit:
// - Collect reports whether it took the units; a source keeps a unit the player refuses.
// - Each hand-over captures its station when it starts; every unit of it lands at that station,
//   whatever zone the player steps on next. A unit whose station is gone when it lands goes back
//   to the player (count and pile).
// - For a kind with unit objects (real-world kind with a template) the count and the objects on
//   the back always agree: counts changed elsewhere (a tree, the market sale, a load) get their
//   objects added or removed.
// - Leaving a station's zone stops that station's hand-over only.
// - A unit handed over is announced to its station when it leaves (ITaker::OnUnitIncoming): from
//   then on the station saves it as arrived. Units still flying when their stations' level is
//   left come back to the count at once (ReturnFlightsInto), in the same frame that forgets the
//   level; a carrier that goes lands its flights at their stations at once (unless their scene
//   goes with it).
// - A unit coming back while its count is at its maximum raises the count past the maximum: a
//   unit that exists is never dropped.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/levels/LevelProgress.h"
#include "gameplay/player/UpgradeValue.h"
#include "gameplay/resources/ResourceType.h"
#include "gameplay/resources/Variables.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/ResponseList.h"
#include "platform/core/SmallBlocks.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Engine {
class Collider;
class SceneObject;
class Transform;
class World;
}  // namespace Engine
namespace Gameplay::Base {
class ResourceSo;
}
class ArcadeManager;
class ITaker;
class PlayerHelper;
class Resource;

class PlayerCollectable : public Engine::Component {
public:
    // Highest carry limit that content (a variable, an upgrade) may set.
    static constexpr int MaxCarryLimit = 1000;

    // The pile objects of one kind, in pick-up order.
    struct CollectedClasse {
        Engine::PooledVector<Engine::Ref<Resource>> Objects;
    };

    PlayerCollectable() = default;
    // A copy (a template instance: a helper in a level, a customer) takes the authored settings;
    // it starts with nothing carried, no pile, no flights and no code subscribers.
    PlayerCollectable(const PlayerCollectable& other);
    PlayerCollectable& operator=(const PlayerCollectable&) = delete;

    // One entry per kind at the kind's position; fewer than five are completed at set-up.
    std::vector<CollectedClasse> CollectedList;
    // Anchor of the pile on the character's back; pile objects are its children. Without one the
    // player's own transform is the anchor.
    Engine::Ref<Engine::Transform> StackParent;
    // Seconds of every collect and hand-over flight (0.3 when unset).
    Engine::Ref<FloatVariable> CollectMoveDuration;
    // Local z of every pile object (0 when unset).
    Engine::Ref<FloatVariable> CollectedItemZPosition;
    // Local height step between pile slots (0.3 when unset).
    Engine::Ref<FloatVariable> CollectedItemsOffset;
    // Carry limit: a kind is collected only while its count is below this minus 2 (20 when unset).
    Engine::Ref<IntVariable> MaxCollectableCount;
    // The pile is a block on the back: layers of PileColumns across by PileRows back from the
    // anchor, PileSpacing (across, back) apart; each layer one CollectedItemsOffset higher. One by
    // one is a single column.
    int PileColumns = 1;
    int PileRows = 1;
    Engine::Vector2 PileSpacing{0.45f, 0.45f};
    // When set, its current value (rounded) is the carry limit instead of MaxCollectableCount.
    Engine::Ref<Gameplay::Upgrade> CarryUpgrade;
    // Once per collected unit.
    Engine::ResponseList OnCollect;
    // Once per collected unit, with its kind and where its flight started (for feedback in code).
    Engine::Event<ResourceType, Engine::Vector3> Collected;
    // Once per pile object handed over.
    Engine::ResponseList OnResourcePlaced;
    // The station whose zone the player entered last (an ITaker component), or none.
    Engine::Ref<Engine::Component> _iTaker;
    // False: this is the player's carrier (counts in the resource assets, on the display). True: a
    // helper's or a customer's, with counts of its own.
    bool OwnCounts = false;
    // Per kind, the most this carrier takes (-1: only the carry limit). Set in code by whoever
    // drives a carrier that is not the player.
    std::array<int, ResourceTypeCount> CarryCaps{-1, -1, -1, -1, -1};
    // When set, zones of other stations get nothing from this carrier.
    Engine::Ref<Engine::Component> HandsOverOnlyTo;

    // The player's carrier in `world` (the first carrier without counts of its own), or null.
    static PlayerCollectable* FindPlayer(const Engine::World& world);
    bool IsPlayer() const { return !OwnCounts; }
    // Units of the kind this carrier holds now (the resource asset's count for the player).
    int Count(ResourceType type) const;
    // Units of every kind this carrier holds now.
    int TotalCount() const;
    // For a carrier with counts of its own: where they are saved inside the level (set before it
    // starts, like a station's); ForgetProgress removes the keys and stops saving.
    void BindProgress(LevelProgress progress) { _progress = std::move(progress); }
    void ForgetProgress();

    // Collects `amount` units (0 counts as 1) whose flight starts at `resourcePosition` (world).
    // False when refused (the kind is at the carrying limit, or its count cannot rise): the
    // caller keeps its unit. A call that passes the limit test takes all its units.
    bool Collect(ResourceType resourceType, Engine::Vector3 resourcePosition, int amount);
    // One unit, without the limit test; false when the count could not rise.
    bool CollectResource(ResourceType resourceType, Engine::Vector3 position);

    // Hands `amount` units of the kind to the current station (_iTaker), flying to
    // `resourcePosition`. 1 goes at once; more starts a burst of one unit per frame (from the
    // next frame) of at most the count carried now; less than 1 does nothing.
    void Give(ResourceType resourceType, Engine::Vector3 resourcePosition, int amount);
    // The same for a given station (an ITaker component); it also becomes the current station.
    void GiveTo(Engine::Component& station, ResourceType resourceType, Engine::Vector3 resourcePosition, int amount);
    // One unit to the current station; false when nothing was handed over. `animate` is not used.
    bool GiveResource(ResourceType resourceType, Engine::Vector3 resourcePosition, bool animate);
    // Stops every running burst / the bursts into one station. Units already handed over stay so.
    void StopGivingResource();
    void StopGivingTo(const Engine::Component& station);
    // Takes one pile object of the kind at `soIndex` off the pile. With `animate` false it is
    // destroyed and the current station told at once; with true it flies to `position` under
    // `parent` and the station is told when it lands.
    void DropResource(Resource& resource, Engine::Vector3 position, Engine::Transform* parent, int soIndex,
                      bool animate);

    // Height of the pile's top above the anchor: CollectedItemsOffset x its layers.
    float ReturnYPosition() const;
    // True while some kind is carried at the carry limit (collecting more of it is refused).
    bool IsFull();
    // Re-lays the pile: kinds 1..4 in order, compact from slot 1; kind 0 objects keep their slot.
    // Stops the move of any object still flying to its old slot.
    void SetPositionsRight();
    void SetStraight(Engine::SceneObject& object);

    // Read-outs for stations, tests and the overlay.
    int TotalCollectedCount() const { return _totalCollectedCount; }
    int CarriedObjectCount(ResourceType type) const;
    ITaker* CurrentTaker() const;
    // Hand-over bursts still running, and units flying to a station (counted-only kinds).
    int RunningBursts() const { return static_cast<int>(_bursts.size()); }
    int UnitsInFlight() const { return static_cast<int>(_flights.size()); }
    // Units flying to `station` now.
    int UnitsFlyingTo(const Engine::Component& station) const;
    // Units flying to stations below `root` (or to stations already gone) come back to the count
    // now; their flights land nowhere. Returns how many came back.
    int ReturnFlightsInto(const Engine::SceneObject& root);
    // The carry limit in effect (MaxCollectableCount or its default), at most MaxCarryLimit.
    int CarryLimit() const;
    // Local position of pile slot k (k = 1, 2, ...).
    Engine::Vector3 SlotPosition(int k) const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnOverlapBegin(Engine::Collider& other) override;
    void OnOverlapEnd(Engine::Collider& other) override;

private:
    struct Burst {
        uint64_t Id = 0;
        Engine::Ref<Engine::Component> Station;
        ResourceType Type = ResourceType::Type0;
        Engine::Vector3 Point;
        int Remaining = 0;
        int64_t LastFrame = 0;
    };
    struct Flight {
        uint64_t Id = 0;
        Engine::Ref<Engine::Component> Station;
        ResourceType Type = ResourceType::Type0;
    };
    struct StationContact {
        Engine::Ref<Engine::Component> Station;
        int Contacts = 0;
    };

    PlayerHelper* Helper();
    ArcadeManager* Manager();
    Gameplay::Base::ResourceSo* ResourceOf(ResourceType type);
    bool HasUnitObjects(ResourceType type);
    Engine::Transform& Anchor() const;
    float MoveDuration() const;
    void EnsureKinds();
    // One unit of the hand-over into `station`: false when nothing could be handed over.
    bool GiveOne(const Engine::Ref<Engine::Component>& station, ResourceType type, Engine::Vector3 point);
    // A unit reached `station`; with the station gone it comes back to the player.
    void Land(const Engine::Ref<Engine::Component>& station, ResourceType type);
    // A flight entered in the ledger; its end (EndFlight) lands it unless it was settled before.
    uint64_t StartFlight(const Engine::Ref<Engine::Component>& station, ResourceType type);
    void EndFlight(uint64_t id);
    void ReturnUnit(ResourceType type);
    // Count changes made here, through the manager, without the pile reacting to them.
    bool ChangeCount(ResourceType type, bool up);
    bool RaiseCount(ResourceType type);
    bool LowerCount(ResourceType type);
    // `slot` > 0: the free slot to put it in (the caller found it); else the lowest free one.
    Resource* SpawnPileObject(ResourceType type, Engine::Vector3 worldStart, bool fly, int slot = 0);
    // Lowers each kind's count that is above the carry limit to it (logged): a save asks for no more.
    void BoundCountsByCarryLimit();
    int LowestFreeSlot() const;
    void ForgetObject(const Resource& resource);
    void RemovePileObject(ResourceType type);
    void OnCountsChanged();
    // Adds or removes pile objects until each kind's objects match its count.
    void SyncPileWithCounts(bool fly);
    void SubscribeCounts(bool subscribe);
    void PruneObjects();

    int _totalCollectedCount = 0;
    Engine::Ref<PlayerHelper> _playerHelper;
    Engine::Ref<ArcadeManager> _arcadeManager;
    Engine::PooledVector<Burst> _bursts;
    Engine::PooledVector<StationContact> _stations;
    std::vector<Engine::Ref<Gameplay::Base::ResourceSo>> _subscribed;
    // Pile slot of each pile object (instance id, slot): a short list, searched in place, so that
    // collecting and giving units frame after frame needs no memory of its own.
    Engine::PooledVector<std::pair<uint64_t, int>> _slotOf;
    int* SlotOf(uint64_t instanceId);
    void SetSlot(uint64_t instanceId, int slot);
    uint64_t _nextBurstId = 1;
    // Units on their way to a station, in start order.
    Engine::PooledVector<Flight> _flights;
    uint64_t _nextFlightId = 1;
    int _changingCounts = 0;
    // Counts of a carrier that is not the player, and where they are saved.
    std::array<int, ResourceTypeCount> _own{};
    LevelProgress _progress;
    std::string _keyText;  // SaveOwnCount's key buffer
    void RestoreOwnCounts();
    void SaveOwnCount(ResourceType type);
};
