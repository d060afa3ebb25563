/*
 * Runs the cycle the givers share: Awake gathers the companions, enabling subscribes to the zone,
 * Start sets the capacity and restores the saved pile, and each stay in the zone tries to hand out
 * the top unit. Units join the pile in MakeUnit and leave it in GiveResource, and both save the
 * new count. Variants supply the layout and the timing through the virtual methods.
 */
#include "gameplay/stations/Giver.h"

#include <algorithm>

#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/records/PlayEvents.h"
#include "gameplay/resources/PlayerHelper.h"
#include "gameplay/resources/ResourceSo.h"
#include "gameplay/stations/GiverHelper.h"
#include "gameplay/stations/ObjectTrigger.h"
#include "gameplay/stations/Resource.h"
#include "gameplay/stations/StackHolder.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/persist/SaveStore.h"
#include "platform/tween/Tweens.h"

namespace {

constexpr const char* PileField = "GiverPile";

template <class T>
T& FindOrAdd(Engine::SceneObject& object) {
    if (T* found = object.GetComponent<T>()) return *found;
    return object.AddComponent<T>();
}

}  // namespace

void Giver::Awake() {
    _playerHelper = GetWorld().FindFirst<PlayerHelper>(true);
    if (PlayerHelper* helper = _playerHelper.Get()) {
        // A kind without an asset leaves ResourcePrefab as it was; if that is empty, MakeUnit
        // returns null.
        if (auto* so = helper->ReturnResourceSo(CollectableType)) ResourcePrefab = so->ResourcePrefab;
    } else {
        Engine::Log::Error("A giver finds no PlayerHelper in the scene: it has no unit template", &Owner());
    }
    _objectTrigger = &FindOrAdd<::ObjectTrigger>(Owner());
    GiverHelper = &FindOrAdd<::GiverHelper>(Owner());
    _stackHolder = &FindOrAdd<StackHolder>(Owner());
}

void Giver::Subscribe(bool on) {
    ::ObjectTrigger* zone = _objectTrigger.Get();
    // Ignoring an unchanged state keeps the handlers from being registered twice. Without a zone
    // the flag stays as it is, so a later enable can still subscribe.
    if (!zone || on == _subscribed) return;
    _subscribed = on;
    zone->Listen(this, &Giver::HandleEnter, &Giver::HandleStay, &Giver::HandleExit, on);
}

void Giver::OnEnable() { Subscribe(true); }

void Giver::OnDisable() { Subscribe(false); }

void Giver::Start() {
    EnsureInitialized();
    if (GenerateOnStart) ResourceGenerate();
}

void Giver::EnsureInitialized() {
    if (_initialized) return;
    // Set before the work, so a call that comes back here from InitializeGiver or RestorePile
    // returns at once instead of recursing.
    _initialized = true;
    // Must come before RestorePile, which cuts the saved count to the MaxResourceCount set here.
    InitializeGiver();
    RestorePile();
}

void Giver::RestorePile() {
    if (!_progress.Bound()) return;
    _progress.Key(PileField, _keyText);  // sized now: saving a change never allocates
    // Read once before the loop, because each restored unit saves the partial count over this key.
    const int stored = _progress.Store->LoadInt(_keyText, 0);
    // More than the pile holds (a shortened layout, a damaged file) is cut to its capacity.
    const int wanted = std::clamp(stored, 0, std::max(MaxResourceCount, 0));
    // With 7 stored and a capacity of 5, wanted is 5 and five units are placed. A pass that adds
    // no unit ends the loop, which would otherwise never finish.
    for (int before = PileCount(); PileCount() < wanted; before = PileCount()) {
        PlaceRestoredUnit();
        if (PileCount() == before) break;  // no template: nothing can be put back
    }
    // Stores the count actually reached, so a cut pile stays cut on the next load.
    SavePile();
}

void Giver::PlaceRestoredUnit() { MakeUnit(UnitParent().Position(), false); }

void Giver::SavePile() {
    if (!_progress.Bound()) return;
    _progress.Store->SaveInt(_progress.Key(PileField, _keyText), PileCount());
}

void Giver::ForgetProgress() {
    if (!_progress.Bound()) return;
    // The key is deleted first, since the binding cleared below supplies both the store and the
    // key.
    _progress.Store->DeleteKey(_progress.Key(PileField));
    _progress = {};
}

int Giver::PileCount() const {
    const StackHolder* pile = _stackHolder.Get();
    return pile ? pile->ResourceCount() : 0;
}

bool Giver::HasRoom() const { return PileCount() < MaxResourceCount; }

Engine::Transform& Giver::UnitParent() const {
    if (Engine::Transform* t = ResourceParent.Get()) return *t;
    return GetTransform();
}

Resource* Giver::MakeUnit(Engine::Vector3 worldPosition, bool made) {
    Resource* prefab = ResourcePrefab.Get();
    StackHolder* pile = _stackHolder.Get();
    if (!prefab || !pile) return nullptr;
    Engine::SceneObject& copy =
        GetWorld().Instantiate(prefab->Owner(), worldPosition, Engine::Quaternion::Identity(), &UnitParent());
    Resource* unit = copy.GetComponent<Resource>();
    if (!unit) {
        // The copy is already in the world, so one without a Resource component has to be removed
        // here.
        GetWorld().Destroy(copy);
        return nullptr;
    }
    pile->AddResourceToHolder(unit);
    // The unit is on the pile by now, so listeners that ask for PileCount see the new count.
    if (made) {
        ++_unitsMade;
        PlayEvents::UnitMade().Invoke(*this, CollectableType);
    }
    SavePile();
    return unit;
}

Engine::Tween Giver::ScheduleReal(void (Giver::*step)()) {
    // The handle is cleared before the step runs, so the step may schedule the next one. The
    // capture (this and a member pointer) stays inside the tween's callback: no allocation.
    return Engine::Tweens::DelayedCall(
               GenerationSpeed,
               [this, step] {
                   _pending = Engine::Tween{};
                   (this->*step)();
               },
               /*realTime=*/true)
        .SetOwner(*this);
}

void Giver::GiveResource() {
    StackHolder* pile = _stackHolder.Get();
    if (!pile || pile->ResourceCount() <= 0) return;
    ::ObjectTrigger* zone = _objectTrigger.Get();
    PlayerCollectable* player = zone ? zone->Player.Get() : nullptr;
    Resource* top = pile->ReturnLastResource();
    if (!player || !top) return;
    // A refused unit stays: a full player drains nothing.
    if (!player->Collect(CollectableType, top->GetTransform().Position(), 1)) return;
    pile->RemoveResourceFromHolder(top);
    SavePile();
    PlayEvents::UnitHandedOut().Invoke(*this, *player, CollectableType);
    OnCollectedResource.Invoke();
    OnUnitGivenOut.Invoke();
    // Runs last, so a variant that refills here sees the lowered count, and the listeners above
    // have heard of the old unit before a new one is made.
    OnResourceCollected();
}
