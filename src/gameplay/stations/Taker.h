#pragma once
// A station that accepts units of one kind from the player (an ITaker), shows them on its slots
// with an "n/capacity" counter while the player is near, and, as a converter (IsTakerAndGiver),
// flies them one at a time into ConverterObj with a shake, raising OnConverted once per unit
// while its linked Giver has room.
//
// - A unit arriving beyond the last slot is still accepted, shown on the last slot.
// - A unit leaves the pile when its flight into the converter starts, so it is converted once.
// - A full giver pauses conversion until the giver gives a unit out; then it resumes by itself.
// - Pending conversions and flights of a destroyed taker do nothing; a shake cut short puts the
//   converter back at its rest rotation.
// - Units on their way to it take room; inside a level the pile and the units on their way to it
//   are kept in the save store (see LevelProgress) and rebuilt on the pile at start. A unit flying
//   into the converter is converted already (its output was made when it left the pile): it is
//   not saved.
#include <string>
#include <vector>

#include "gameplay/levels/LevelProgress.h"
#include "gameplay/resources/ResourceType.h"
#include "gameplay/stations/ITaker.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/ResponseList.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

namespace Engine {
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace Engine
namespace Gameplay::Base {
class ResourceSo;
}
class Giver;
class ObjectTrigger;
class PlayerHelper;
class Resource;
class StackHolder;

class Taker : public Engine::Component, public ITaker {
public:
    static constexpr float FlightSeconds = 0.3f;

    ResourceType TakerType = ResourceType::Type0;
    bool IsTakerAndGiver = false;
    // Seconds (real time) between conversions.
    float ConvertingSpeed = 1.0f;
    Engine::Ref<::Giver> Giver;
    // Parent of the shown units; the taker's own transform when unset.
    Engine::Ref<Engine::Transform> TakerParent;
    // Slots of the shown units; their number is the capacity.
    std::vector<Engine::Ref<Engine::Transform>> TakerPositions;
    Engine::Ref<Engine::SceneObject> Canvas;
    Engine::Ref<Engine::Image> CounterBackgroundImage;
    Engine::Ref<Engine::Image> CounterResourceImage;
    Engine::Ref<Engine::Text> CounterText;
    Engine::Ref<Engine::SceneObject> ConverterObj;
    bool ShowProperties = false;
    // The zone on the same object, taken at set-up.
    Engine::Ref<::ObjectTrigger> ObjectTrigger;
    bool IsConverting = false;
    // Stable id in the level for saving; empty: the object's path in the level.
    std::string SaveId;
    Engine::ResponseList OnTaked;
    Engine::ResponseList OnConverted;
    // Authoring aids; no effect in play.
    Engine::Color GizmosColor{1, 1, 1, 1};
    Engine::Vector3 gizmosTextOffset{};
    Engine::Ref<Engine::Transform> giverAreaPosition;
    Engine::Vector3 gizmosScale{1, 1, 1};

    int MaxTakerCount() const { return static_cast<int>(TakerPositions.size()); }
    int PileCount() const;
    // Units consumed by conversions so far, and units flying into the converter now.
    int ConvertedCount() const { return _converted; }
    int UnitsInFlight() const { return _inFlight; }
    // Units announced by a carrier and not arrived yet.
    int UnitsIncoming() const { return _incoming; }

    // Set by the level manager at spawn, before the taker starts; ForgetProgress removes the key
    // and stops saving (the level is left).
    void BindProgress(LevelProgress progress) { _progress = std::move(progress); }
    void ForgetProgress();

    // ITaker.
    void OnUnitIncoming() override;
    void OnTakedResource() override;
    bool IsThereFreeSpace() override;
    ResourceType GetResourceType() override { return TakerType; }
    int GetFreeResourceAmount() override;
    Engine::Vector3 GetFreePoint() override;

    Engine::Vector3 ReturnTargetTakerPosition() const;
    // Takes the newest unit off the pile for a carrier that takes from this station (a customer at
    // a sales counter), `from` set to where it stood; false with nothing on the pile. Saved at once.
    bool HandOutUnit(Engine::Vector3& from);
    void EnableCounterGUI();
    void DisableCounterGUI();
    void SetCounterText();
    void TriggerEnter();
    void TriggerStay() {}
    void TriggerExit();
    void InitializeResource();
    void StartConverting();
    void Convert();
    void GetResourceAction();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Subscribe(bool on);
    void OnGiverGaveUnit();
    void ShakeConverter();
    // One unit object on the pile, on the next slot; null without a pile.
    Resource* PutUnitOnPile();
    void SavePile();
    void RestorePile();

    Engine::Ref<PlayerHelper> _playerHelper;
    Engine::Ref<Gameplay::Base::ResourceSo> ResourceSo;
    Engine::Ref<StackHolder> _stackHolder;
    Engine::Ref<::Giver> _subscribedGiver;
    Engine::Tween _pendingConvert;
    Engine::Quaternion _converterRest;
    bool _restKnown = false;
    bool _subscribed = false;
    bool _reportedNoZone = false;
    int _converted = 0;
    int _inFlight = 0;
    int _incoming = 0;
    LevelProgress _progress;
    std::string _keyText;  // SavePile's key buffer
};
