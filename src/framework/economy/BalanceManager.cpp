/*
 * Keeps the process-wide balance in memory and mirrors it to the save store. Changes pass through
 * Apply, which refuses non-finite results, updates the number and persists it; the public methods
 * then start coins and notify listeners only if Apply succeeded. The first manager's Awake calls
 * Load, and until then changes stay in memory only. The static state outlives the scene component,
 * so a later manager announces the existing balance instead of reading it again.
 */
#include "framework/economy/BalanceManager.h"

#include <cmath>

#include "framework/effects/coins/CoinSpawner.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/persist/SaveStore.h"

namespace Brindle::Scripts::Manager {

using Brindle::Scripts::Utilities::CoinSpawner;

Engine::SaveStore* BalanceManager::Store() {
    Engine::World* world = Engine::World::Current();
    return world ? world->Saves() : nullptr;
}

// Callers pass the finished balance, not the change, so a sum that overflows to infinity is
// refused as well. On false the old balance stands, and callers must skip their coins and
// notification.
bool BalanceManager::Apply(double value, const char* operation) {
    if (!std::isfinite(value)) {
        Engine::Log::Error(std::string("BalanceManager: ") + operation + " refused a non-finite balance; it stays " +
                           std::to_string(_currentBalance));
        return false;
    }
    _currentBalance = value;
    Persist();
    return true;
}

void BalanceManager::Persist() {
    // Before the stored balance has been read, writing would replace it with a partial amount.
    if (!_loaded) return;
    Engine::SaveStore* store = Store();
    // A missing store counts as a failed write. Since the whole balance is written each time, the
    // next successful write makes up for earlier failures and clears the flag.
    _unsaved = !(store && store->SaveDouble(BALANCE_SAVE_KEY, _currentBalance));
}

void BalanceManager::SetCurrentBalance(double value) { Apply(value, "CurrentBalance"); }

Engine::Transform* BalanceManager::ActiveBalanceText() {
    // Searches from the newest entry back, passing over references whose text has been destroyed.
    for (auto it = _activeBalanceTexts.rbegin(); it != _activeBalanceTexts.rend(); ++it) {
        if (Engine::Transform* t = it->Get()) return t;
    }
    return nullptr;
}

void BalanceManager::AddToBalance(double amount) {
    if (!Apply(_currentBalance + amount, "AddToBalance")) return;
    OnBalanceChange(false);
}

void BalanceManager::AddToBalance(double amount, int spawnCoinsCount, Engine::Vector2 viewportPosition) {
    if (!Apply(_currentBalance + amount, "AddToBalance")) return;
    if (CoinSpawner* spawner = CoinSpawner::Instance()) spawner->SpawnCoins(spawnCoinsCount, viewportPosition);
    OnBalanceChange(true);
}

void BalanceManager::AddToBalance(double amount, int spawnCoinsCount, Engine::Transform& source) {
    if (!Apply(_currentBalance + amount, "AddToBalance")) return;
    if (CoinSpawner* spawner = CoinSpawner::Instance()) spawner->SpawnCoins(spawnCoinsCount, source);
    OnBalanceChange(true);
}

void BalanceManager::SetBalance(double amount) {
    if (!Apply(amount, "SetBalance")) return;
    OnBalanceChange(false);
}

// With 100 stored and 30 earned before the first read, the balance becomes 130, which is saved and
// announced. A later call adds nothing and replaces the balance in memory with the stored one.
void BalanceManager::Load() {
    Engine::SaveStore* store = Store();
    double stored =
        store && store->HasKey(BALANCE_SAVE_KEY) ? store->LoadDouble(BALANCE_SAVE_KEY, _beginMoney) : _beginMoney;
    if (!std::isfinite(stored)) stored = _beginMoney;
    // The first read of the process keeps what was earned before it.
    const double earnedBefore = _loaded ? 0.0 : _currentBalance;
    // Must be set before SetBalance, or Persist would skip writing the combined amount.
    _loaded = true;
    SetBalance(stored + earnedBefore);
}

void BalanceManager::Save() {
    if (!_loaded) {
        Engine::Log::Warning("BalanceManager: the stored balance has not been read yet; not saved",
                             HasOwner() ? &Owner() : nullptr);
        return;
    }
    Persist();
}

void BalanceManager::Awake() {
    if (!_loaded) {
        Load();
    } else {
        SetBalance(_currentBalance);  // listeners hear the balance this scene starts with
    }
    // Connected after the load above, so the save on quitting is not turned away as too early.
    _quitting = GetWorld().GetApplication().Quitting.Connect([this] { Save(); }, this);
}

void BalanceManager::OnDisable() {
    // Every change is already saved; only a change the store refused (or made without one) is
    // written again. Teardown then never touches a store the front end has already closed.
    if (_unsaved) Save();
}

// Assigns the fields directly, because going through Apply while loaded would write 0 over the
// stored balance. The store itself is untouched, so the next manager to awake reads it again.
void BalanceManager::ResetProcessState() {
    _currentBalance = 0;
    _loaded = false;
    _unsaved = false;
    _activeBalanceTexts.clear();
    OnBalanceChange.Clear();
}

}  // namespace Brindle::Scripts::Manager
