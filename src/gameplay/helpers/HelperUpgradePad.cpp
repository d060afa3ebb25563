/*
 * Turns a player's step onto the pad into one upgrade bought from the linked HelperSpot, then
 * redraws the price. The pad holds no level or price itself: the spot decides whether the purchase
 * goes through, and Speed picks which of its two upgrades is meant.
 */
#include "gameplay/helpers/HelperUpgradePad.h"

#include <string>

#include "framework/economy/MoneyFormat.h"
#include "gameplay/helpers/HelperSpot.h"
#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/stations/ObjectTrigger.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

void HelperUpgradePad::Awake() {
    _zone = Owner().GetComponent<ObjectTrigger>();
    if (!_zone) _zone = &Owner().AddComponent<ObjectTrigger>();
}

void HelperUpgradePad::Listen(bool on) {
    ObjectTrigger* zone = _zone.Get();
    // Skips a call that would not change the subscription, so the handler is not added twice.
    if (!zone || on == _subscribed) return;
    _subscribed = on;
    if (on) {
        zone->OnPlayerEnter.Subscribe(this, &HelperUpgradePad::TriggerEnter);
    } else {
        zone->OnPlayerEnter.Unsubscribe(this, &HelperUpgradePad::TriggerEnter);
    }
}

void HelperUpgradePad::OnEnable() {
    Listen(true);
    // The label is refreshed on enabling because the spot's levels may have changed while the pad
    // was hidden.
    UpdateText();
}

void HelperUpgradePad::OnDisable() { Listen(false); }

void HelperUpgradePad::TriggerEnter() {
    const ObjectTrigger* zone = _zone.Get();
    const PlayerCollectable* visitor = zone ? zone->Player.Get() : nullptr;
    HelperSpot* spot = Spot.Get();
    if (!visitor || !visitor->IsPlayer() || !spot) return;
    // The result is ignored: after a refused purchase the level is unchanged and the label is
    // simply set to the same price again.
    Speed ? spot->BuySpeed() : spot->BuyCapacity();
    UpdateText();
}

void HelperUpgradePad::UpdateText() {
    Engine::Text* text = PriceText.Get();
    const HelperSpot* spot = Spot.Get();
    if (!text || !spot) return;
    const double price = Speed ? spot->NextSpeedPrice() : spot->NextCapacityPrice();
    // A negative price is the spot's sign that no further level is for sale.
    text->SetText(price < 0.0 ? std::string("MAX") : MoneyFormat::DefaultWithoutIcon(price));
}
