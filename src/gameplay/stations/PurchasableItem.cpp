/*
 * Counts a price down as units arrive and switches the spot to its bought state. The zone found in
 * Awake drives TriggerEnter and TriggerStay, while a carrier drives OnUnitIncoming and then
 * OnTakedResource; a purchase made by either route goes through OnPurchased, which acts once.
 * _runtimePrice falls only on arrival and _incoming covers units in flight, so their difference is
 * both what the spot still accepts and what is saved. Start restores a saved state without going
 * through OnPurchased.
 */
#include "gameplay/stations/PurchasableItem.h"

#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/records/PlayEvents.h"
#include "gameplay/resources/PlayerHelper.h"
#include "gameplay/resources/ResourceSo.h"
#include "gameplay/stations/ObjectTrigger.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/persist/SaveStore.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
constexpr const char* PriceField = "Price";
constexpr const char* PurchasedField = "Purchased";

void SetMeshMaterial(Engine::SceneObject* mesh, Engine::Material* material) {
    if (!mesh || !material) return;
    if (auto* renderer = mesh->GetComponent<Engine::Renderer>()) renderer->SetSharedMaterial(material);
}
}  // namespace

void PurchasableItem::Awake() {
    _playerHelper = GetWorld().FindFirst<PlayerHelper>(true);
    if (PlayerHelper* helper = _playerHelper.Get()) _resourceSo = helper->ReturnResourceSo(PurchasableType);
    ObjectTrigger* zone = Owner().GetComponent<ObjectTrigger>();
    // Listen does nothing without a zone, so an object that has none gets one here.
    if (!zone) zone = &Owner().AddComponent<ObjectTrigger>();
    _objectTrigger = zone;
    _meshRenderer = Owner().GetComponent<Engine::Renderer>();
    if (_meshRenderer) SetMeshMaterial(Mesh.Get(), SaleMaterial.Get());
}

void PurchasableItem::OnEnable() { Listen(true); }

void PurchasableItem::OnDisable() { Listen(false); }

void PurchasableItem::Listen(bool on) {
    ObjectTrigger* zone = _objectTrigger.Get();
    // _subscribed keeps repeated calls from subscribing twice, which would run each handler twice
    // per event.
    if (!zone || _subscribed == on) return;
    zone->Listen(this, &PurchasableItem::TriggerEnter, &PurchasableItem::TriggerStay, &PurchasableItem::TriggerExit,
                 on);
    _subscribed = on;
}

void PurchasableItem::Start() {
    if (Engine::Image* image = ResourceImage.Get()) {
        if (const Gameplay::Base::ResourceSo* so = _resourceSo.Get()) image->SetSprite(so->Icon.Get());
    }
    _runtimePrice = Price;
    if (Engine::SceneObject* mesh = Mesh.Get()) mesh->SetActive(ShowMeshOnStart);
    if (_progress.Bound()) {
        // Sized for the longest key now, so saving on a payment never allocates.
        _progress.Key(PurchasedField, _keyText);
        const Engine::SaveStore& store = *_progress.Store;
        if (store.LoadBool(_progress.Key(PurchasedField), false)) {
            // Bought in an earlier run: the bought state at once, and what it unlocked again.
            _isPurchased = true;
            _runtimePrice = 0;
            ApplyPurchasedLook();
            HideSaleLook(false);
            if (Engine::Text* text = Text.Get()) text->SetText("");
            OnPurchasedEvent.Invoke();
            return;
        }
        // Keeps the saved price within 0..Price, so a saved 12 with Price 10 restores as 10. The
        // inner max stops a negative Price from putting the upper bound below the lower one, which
        // std::clamp does not allow.
        _runtimePrice = std::clamp(store.LoadInt(_progress.Key(PriceField), Price), 0, std::max(Price, 0));
    }
    // At start the price shows whatever it is, 0 included (a free spot reads "0" until it is
    // bought); only a price paid down to 0 empties the text.
    if (Engine::Text* text = Text.Get()) text->SetText(TextPrefix + std::to_string(_runtimePrice) + TextSuffix);
}

Engine::Vector3 PurchasableItem::ReturnTargetTakerPosition() const { return GetTransform().Position(); }

void PurchasableItem::TriggerEnter() {
    // A spot with nothing left to pay accepts no units, so DecreasePrice would not run to complete
    // the purchase; entering does it instead.
    if (!_isPurchased && _runtimePrice <= 0) OnPurchased();
}

void PurchasableItem::TriggerStay() {
    if (_isPurchased) OnStayEvent.Invoke();
}

void PurchasableItem::UpdateText() {
    Engine::Text* text = Text.Get();
    if (!text) return;
    text->SetText(_runtimePrice == 0 ? std::string() : TextPrefix + std::to_string(_runtimePrice) + TextSuffix);
}

void PurchasableItem::OnUnitIncoming() {
    ++_incoming;
    // Saved at departure: with 5 left and one unit now in flight, 4 is stored.
    SaveProgress();
    PlayEvents::UnitSent().Invoke(*this, PurchasableType);
}

void PurchasableItem::OnTakedResource() {
    // Lowered before the price so the save in DecreasePrice does not count this unit twice: 5 left
    // with 1 incoming becomes 4 with 0, and the stored value stays 4. The check keeps an
    // unannounced arrival from taking the count below zero.
    if (_incoming > 0) --_incoming;
    DecreasePrice();
}

void PurchasableItem::DecreasePrice() {
    if (_isPurchased) {
        // The price stays untouched here, and neither UnitTaken nor UnitUsed is raised for a
        // returned unit.
        GiveUnitBack();
        return;
    }
    --_runtimePrice;
    PlayEvents::UnitTaken().Invoke(*this, PurchasableType);
    PlayEvents::UnitUsed().Invoke(*this, PurchasableType);
    UpdateText();
    if (_runtimePrice <= 0) {
        // Returns afterwards because OnPurchased saves the final state itself.
        OnPurchased();
        return;
    }
    SaveProgress();
}

void PurchasableItem::GiveUnitBack() {
    PlayerCollectable* player = nullptr;
    // Player is kept after the carrier leaves the zone, so a late unit can still go to the last
    // visitor; FindPlayer is the fallback.
    if (ObjectTrigger* zone = _objectTrigger.Get()) player = zone->Player.Get();
    if (!player) player = PlayerCollectable::FindPlayer(GetWorld());
    if (player) player->CollectResource(PurchasableType, ReturnTargetTakerPosition());
}

void PurchasableItem::ApplyPurchasedLook() {
    if (_meshRenderer) SetMeshMaterial(Mesh.Get(), PurchasedMaterial.Get());
    if (Engine::SceneObject* mesh = Mesh.Get()) {
        if (!ShowMeshOnStart) mesh->SetActive(true);
    }
}

void PurchasableItem::HideSaleLook(bool animate) {
    if (Engine::SceneObject* tag = PriceTag.Get()) tag->SetActive(false);
    Engine::SceneObject* look = SaleLook.Get();
    if (!look || !look->ActiveSelf()) return;
    if (!animate || !look->GetWorld()) {
        look->SetActive(false);
        return;
    }
    // The callback holds a Ref and looks the object up again, because it may be gone by the time
    // the shrink ends.
    Engine::Ref<Engine::SceneObject> target = look;
    _saleLookShrink = Engine::Tweens::Scale(look->GetTransform(), Engine::Vector3{}, SaleLookShrinkSeconds)
                          .SetEase(Engine::Ease::InBack)
                          .SetOwner(*this)
                          .OnComplete([target] {
                              if (Engine::SceneObject* o = target.Get()) o->SetActive(false);
                          });
}

void PurchasableItem::OnPurchased() {
    if (_isPurchased) return;
    // Set before any event below is raised, so a listener that leads back here returns at the
    // check above. SaveProgress also reads this flag to store the spot as bought.
    _isPurchased = true;
    _runtimePrice = 0;
    SaveProgress();
    ApplyPurchasedLook();
    Engine::SceneObject* mesh = Mesh.Get();
    if (mesh && mesh->GetWorld()) {  // a Mesh left pointing into a template has no world to pop in
        Engine::Transform& t = mesh->GetTransform();
        // Bought once, so this is never a scale read mid-pop.
        const Engine::Vector3 s = t.LocalScale();
        // A scale of 2 with PopPercent 10 gives 2 + 0.02 * 10 = 2.2.
        const Engine::Vector3 up = s + (s / 100.0f) * PopPercent;
        // Grows for 0.3 s, holds for 0.6 - 0.3 = 0.3 s and returns over 0.3 s, 0.9 s in all.
        _pop = Engine::Tweens::CreateSequence()
                   .Append(Engine::Tweens::Scale(t, up, PopSeconds))
                   .AppendInterval(PopHoldSeconds - PopSeconds)
                   .Append(Engine::Tweens::Scale(t, s, PopSeconds))
                   .SetOwner(*this);
    }
    HideSaleLook(true);
    OnPurchasedEvent.Invoke();
    OnPurchasedFeedback.Invoke();
    AnyPurchasedNow().Invoke(*this);
    if (Engine::Text* text = Text.Get()) text->SetText("");
}

Engine::Event<PurchasableItem&>& PurchasableItem::AnyPurchasedNow() {
    // A function-local static is created on the first call, so subscribers do not depend on
    // initialisation order between source files.
    static Engine::Event<PurchasableItem&> event;
    return event;
}

void PurchasableItem::SaveProgress() {
    if (!_progress.Bound()) return;
    // Saved on every payment: the keys are built in a buffer kept for them. Units on their way
    // count as paid.
    const int price = _isPurchased ? 0 : std::max(_runtimePrice - _incoming, 0);
    _progress.Store->SaveInt(_progress.Key(PriceField, _keyText), price);
    // Units in flight can complete the saved purchase early: with 2 left and 2 incoming the key is
    // written while _isPurchased is still false.
    if (_isPurchased || price == 0) _progress.Store->SaveBool(_progress.Key(PurchasedField, _keyText), true);
}

void PurchasableItem::ForgetProgress() {
    if (!_progress.Bound()) return;
    // Both keys have to go: Start checks PurchasedField first and would restore the spot as bought
    // whatever the price.
    _progress.Store->DeleteKey(_progress.Key(PriceField));
    _progress.Store->DeleteKey(_progress.Key(PurchasedField));
}
