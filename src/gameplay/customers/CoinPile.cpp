/*
 * Holds an amount of coins that grows with each accepted payment and goes to the balance as a
 * whole when the player touches the pile. Add and CollectAll both change the amount, save it, then
 * refresh the coin objects. LevelProgress has to be bound before Start for a stored amount to be
 * restored; unbound, the pile works from memory alone.
 */
#include "gameplay/customers/CoinPile.h"

#include <algorithm>
#include <cmath>

#include "framework/economy/BalanceManager.h"
#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/stations/ObjectTrigger.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/persist/SaveStore.h"

using Brindle::Scripts::Manager::BalanceManager;

namespace {
constexpr const char* AmountField = "Coins";
}

void CoinPile::Awake() {
    _zone = Owner().GetComponent<ObjectTrigger>();
    if (!_zone) _zone = &Owner().AddComponent<ObjectTrigger>();
}

// The flag pairs each subscribe with one unsubscribe. Without a zone it stays unchanged, so a
// later call can still subscribe.
void CoinPile::Listen(bool on) {
    ObjectTrigger* zone = _zone.Get();
    if (!zone || on == _subscribed) return;
    _subscribed = on;
    // Entering collects; so does staying, for coins paid while the player stands on the pile.
    if (on) {
        zone->OnPlayerEnter.Subscribe(this, &CoinPile::TriggerEnter);
        zone->OnPlayerStay.Subscribe(this, &CoinPile::TriggerEnter);
    } else {
        zone->OnPlayerEnter.Unsubscribe(this, &CoinPile::TriggerEnter);
        zone->OnPlayerStay.Unsubscribe(this, &CoinPile::TriggerEnter);
    }
}

void CoinPile::OnEnable() { Listen(true); }
void CoinPile::OnDisable() { Listen(false); }

void CoinPile::Start() {
    if (_progress.Bound()) {
        const double stored = _progress.Store->LoadDouble(_progress.Key(AmountField, _keyText), 0.0);
        if (!std::isfinite(stored) || stored < 0.0) {
            Engine::Log::Warning("The stored coins " + std::to_string(stored) + " of " + _keyText +
                                     " are not an amount; the pile starts empty",
                                 &Owner());
        } else {
            _amount = stored;
        }
    }
    Show();
}

void CoinPile::Add(double amount) {
    if (!std::isfinite(amount) || amount <= 0.0) return;
    _amount += amount;
    Save();
    Show();
}

// Stay events may repeat while the player stands here; CollectAll returns early on an empty pile,
// so those repeats neither save nor touch the balance.
void CoinPile::TriggerEnter() {
    const ObjectTrigger* zone = _zone.Get();
    const PlayerCollectable* visitor = zone ? zone->Player.Get() : nullptr;
    if (visitor && visitor->IsPlayer()) CollectAll();
}

double CoinPile::CollectAll() {
    const double amount = _amount;
    if (amount <= 0.0) return 0.0;
    // The balance is saved in the same store and frame as the empty pile: a kill finds the coins
    // in one place or the other.
    _amount = 0.0;
    Save();
    // The burst grows with the amount up to the cap: at a CoinValue of 5, 32 gives 7 coins and 100
    // gives 12 instead of 20. The floor of 1e-6 prevents division by zero.
    const int coins = std::clamp(static_cast<int>(std::ceil(amount / std::max(CoinValue, 1e-6))), 1, MaxFlyingCoins);
    BalanceManager::AddToBalance(amount, coins, GetTransform());
    Show();
    return amount;
}

void CoinPile::Show() {
    const double per = std::max(CoinValue, 1e-6);
    // Rounding up keeps a coin visible for any remainder: 12 at a CoinValue of 5 shows 3. The
    // minimum is taken as a double, so a huge amount is limited before the cast.
    const auto shown = static_cast<size_t>(std::min(std::ceil(_amount / per), static_cast<double>(Coins.size())));
    for (size_t i = 0; i < Coins.size(); ++i) {
        Engine::SceneObject* coin = Coins[i].Get();
        if (coin && coin->ActiveSelf() != (i < shown)) coin->SetActive(i < shown);
    }
}

void CoinPile::Save() {
    if (!_progress.Bound()) return;
    _progress.Store->SaveDouble(_progress.Key(AmountField, _keyText), _amount);
}

void CoinPile::ForgetProgress() {
    // The level is left: coins still lying here are the player's all the same.
    if (_amount > 0.0) BalanceManager::AddToBalance(_amount);
    // Zeroed once credited, so a second call adds nothing. Unbinding comes last because the key is
    // built from the binding; after that Save does nothing.
    _amount = 0.0;
    if (!_progress.Bound()) return;
    _progress.Store->DeleteKey(_progress.Key(AmountField));
    _progress = {};
}
