#pragma once
// Base of every giver: a station that holds a pile of generated units of one kind and hands the
// top unit to the player once per physics step while the player stands in its zone. A unit the
// player refuses (at the carrying limit) stays on the pile. Variants decide capacity, layout and
// when units are made.
//
// Set-up finds or adds the zone (ObjectTrigger), the pile (StackHolder) and the counter companion
// (GiverHelper) on the same object. The variant's InitializeGiver runs at Start, or on first use
// when the giver is asked to generate before it started. Timed generation runs on real time, at
// most one pending call per giver, and does nothing once the giver is gone.
//
// Inside a level the pile's count is kept in the save store (see LevelProgress) on every change
// and rebuilt, right after InitializeGiver, on the variant's places: units restored that way are
// not counted as made.
#include <string>

#include "gameplay/levels/LevelProgress.h"
#include "gameplay/resources/ResourceType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/ResponseList.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

namespace Engine {
class Transform;
}
class GiverHelper;
class ObjectTrigger;
class PlayerHelper;
class Resource;
class StackHolder;

class Giver : public Engine::Component {
public:
    // A code event that a copy of the giver (a template instance) starts without subscribers.
    struct GivenOutEvent : Engine::Event<> {
        GivenOutEvent() = default;
        GivenOutEvent(const GivenOutEvent&) : Engine::Event<>() {}
        GivenOutEvent& operator=(const GivenOutEvent&) { return *this; }
    };

    // Kind produced and given.
    ResourceType CollectableType = ResourceType::Type0;
    // Pace of generation, seconds; each variant says how it uses it.
    float GenerationSpeed = 1.0f;
    // Parent of generated units; the giver's own transform when unset.
    Engine::Ref<Engine::Transform> ResourceParent;
    // Authoring only.
    bool ShowProperties = false;
    // Calls ResourceGenerate once at Start (a giver that fills by itself from the beginning).
    // Off: the first call comes from a binding (a converter's OnConverted, a purchase...).
    bool GenerateOnStart = false;
    Engine::Ref<::GiverHelper> GiverHelper;
    // Template of one unit; set at set-up from the kind's resource asset.
    Engine::Ref<Resource> ResourcePrefab;
    // Capacity of the pile; set by the variant in InitializeGiver.
    int MaxResourceCount = 0;
    // Once per unit that left the pile for the player.
    Engine::ResponseList OnCollectedResource;
    // The same for code (a converter waiting for room listens).
    GivenOutEvent OnUnitGivenOut;
    Engine::Ref<StackHolder> _stackHolder;
    // Stable id in the level for saving; empty: the object's path in the level.
    std::string SaveId;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    virtual void InitializeGiver() {}
    virtual void OnEnter() {}
    virtual void OnStay() { GiveResource(); }
    virtual void OnExit() {}
    // Hands the top unit to the player in the zone; it stays when the player refuses it.
    virtual void GiveResource();
    // After a unit left the pile (variants refill here).
    virtual void OnResourceCollected() {}
    // Starts or continues generation (bindable from content files).
    virtual void ResourceGenerate() {}

    // Runs InitializeGiver once (at Start, or earlier on first use).
    void EnsureInitialized();
    int PileCount() const;
    bool HasRoom() const;
    bool IsGenerationCompleted() const { return _isGenerationCompleted; }
    // Units this giver has made since it was set up.
    int UnitsMade() const { return _unitsMade; }
    bool HasPendingGeneration() const { return _pending.IsActive(); }

    // Set by the level manager at spawn, before the giver starts; ForgetProgress removes the key
    // and stops saving (the level is left).
    void BindProgress(LevelProgress progress) { _progress = std::move(progress); }
    void ForgetProgress();

protected:
    // A new unit under ResourceParent at `worldPosition`, put on the pile; null without a template.
    // `made` false: a unit of an earlier run put back, not counted in UnitsMade.
    Resource* MakeUnit(Engine::Vector3 worldPosition, bool made = true);
    // Puts one saved unit back on the next free place of the pile, at rest (no flight, nothing
    // scheduled). The base puts it at the giver's position.
    virtual void PlaceRestoredUnit();
    // Calls `step` after GenerationSpeed seconds of real time, unless a call is already pending.
    template <class G>
    void ScheduleGeneration(void (G::*step)()) {
        if (_pending.IsActive()) return;
        _pending = ScheduleReal(static_cast<void (Giver::*)()>(step));
    }
    Engine::Transform& UnitParent() const;

    Engine::Ref<PlayerHelper> _playerHelper;
    Engine::Ref<::ObjectTrigger> _objectTrigger;
    bool _isGenerationCompleted = false;

private:
    Engine::Tween ScheduleReal(void (Giver::*step)());
    void HandleEnter() { OnEnter(); }
    void HandleStay() { OnStay(); }
    void HandleExit() { OnExit(); }
    void Subscribe(bool on);
    void SavePile();
    void RestorePile();

    Engine::Tween _pending;
    LevelProgress _progress;
    std::string _keyText;  // SavePile's key buffer
    bool _initialized = false;
    bool _subscribed = false;
    int _unitsMade = 0;
};
