#pragma once
// A purchase spot: shows a price in units of one kind; the player pays by walking onto it (the
// carried stack hands units over through ITaker), one unit counting the price down by one. At
// zero the spot is bought, once: Mesh switches to the purchased material, pops, shows itself if
// it was hidden, and OnPurchasedEvent tells the scene what to unlock.
//
// Rules kept here:
// - the free amount is the price still to pay less the units on their way, so a hand-over never
//   pays more; a unit that still arrives after the purchase (two sources at once) goes back to
//   the player and raises nothing;
// - a price of 0 is bought when the player first enters;
// - the spot subscribes to its zone on enable and unsubscribes on disable;
// - the material is swapped only when the spot's own object has a renderer (a mesh or a model),
//   and only on a Mesh that has one;
// - what shows the spot is for sale goes once it is bought: SaleLook (the pad and the kind's
//   icon) shrinks away, PriceTag (the price label over the pad) is hidden at once;
// - inside a level the remaining price and the bought state are kept in the save store (see
//   LevelProgress) and restored at start: a bought spot shows its bought state at once, without
//   the pop, and raises OnPurchasedEvent once so that what it unlocked is unlocked again.
//   OnPurchasedFeedback (sounds, shakes, rewards) is raised only for a purchase made now. Units on
//   their way are saved as paid (the price saved is the price less them; bought when that is 0).
#include <algorithm>
#include <string>

#include "gameplay/levels/LevelProgress.h"
#include "gameplay/resources/ResourceType.h"
#include "gameplay/stations/ITaker.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ResponseList.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

namespace Engine {
class Image;
class Material;
class Renderer;
class SceneObject;
class Text;
class TypeRegistry;
}  // namespace Engine
namespace Gameplay::Base {
class ResourceSo;
}
class ObjectTrigger;
class PlayerHelper;

class PurchasableItem : public Engine::Component, public ITaker {
public:
    static constexpr float PopSeconds = 0.3f;
    static constexpr float PopHoldSeconds = 0.6f;  // from the purchase to the start of the scale-back
    static constexpr float PopPercent = 10.0f;
    static constexpr float SaleLookShrinkSeconds = 0.3f;

    std::string TargetTag = "Player";  // not used by the behaviour
    ResourceType PurchasableType = ResourceType::Type0;
    int Price = 10;
    bool ShowMeshOnStart = true;
    Engine::Ref<Engine::Material> SaleMaterial;
    Engine::Ref<Engine::Material> PurchasedMaterial;
    Engine::Ref<Engine::SceneObject> Mesh;
    std::string TextPrefix;
    std::string TextSuffix;
    Engine::Ref<Engine::Text> Text;
    Engine::Ref<Engine::Image> ResourceImage;
    // Shown only while the spot is for sale (both optional, see above).
    Engine::Ref<Engine::SceneObject> SaleLook;
    Engine::Ref<Engine::SceneObject> PriceTag;
    Engine::ResponseList OnStayEvent;
    Engine::ResponseList OnPurchasedEvent;
    Engine::ResponseList OnPurchasedFeedback;
    // Raised with OnPurchasedFeedback by every spot, for scene-wide feedback (the HUD's shake,
    // vibration, texts and reward) that level templates need not bind one by one.
    static Engine::Event<PurchasableItem&>& AnyPurchasedNow();
    // Stable id in the level for saving; empty: the object's path in the level.
    std::string SaveId;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // ITaker.
    void OnUnitIncoming() override;
    void OnTakedResource() override;
    bool IsThereFreeSpace() override { return !_isPurchased; }
    ResourceType GetResourceType() override { return PurchasableType; }
    int GetFreeResourceAmount() override { return _isPurchased ? 0 : std::max(_runtimePrice - _incoming, 0); }
    Engine::Vector3 GetFreePoint() override { return ReturnTargetTakerPosition(); }
    Engine::Vector3 ReturnTargetTakerPosition() const;

    void TriggerEnter();
    void TriggerStay();
    void TriggerExit() {}
    void OnPurchased();
    void UpdateText();
    void DecreasePrice();
    static float ReturnOnePercent(float value) { return value / 100.0f; }

    bool IsPurchased() const { return _isPurchased; }
    int RuntimePrice() const { return _runtimePrice; }
    // Units announced and not arrived yet.
    int UnitsIncoming() const { return _incoming; }

    // Set by the level manager at spawn, before the spot starts.
    void BindProgress(LevelProgress progress) { _progress = std::move(progress); }
    void ForgetProgress();

private:
    // Subscribes to the zone (or stops), once.
    void Listen(bool on);
    void ApplyPurchasedLook();
    // Takes away SaleLook and PriceTag: SaleLook shrinks first when `animate`.
    void HideSaleLook(bool animate);
    void SaveProgress();
    void GiveUnitBack();

    bool _isPurchased = false;
    int _runtimePrice = 0;
    int _incoming = 0;
    Engine::Ref<ObjectTrigger> _objectTrigger;
    Engine::Ref<PlayerHelper> _playerHelper;
    Engine::Ref<Gameplay::Base::ResourceSo> _resourceSo;
    Engine::Ref<Engine::Renderer> _meshRenderer;
    Engine::Tween _pop;
    Engine::Tween _saleLookShrink;
    bool _subscribed = false;
    LevelProgress _progress;
    std::string _keyText;  // SaveProgress's key buffer
};
