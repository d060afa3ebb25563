#pragma once
// Coins paid by customers, lying by the sales counter until the player walks over them: then they
// fly to the balance (the coin burst of every balance gain) and the pile is empty. The pile shows
// one of its Coins objects per CoinValue held, up to their number.
//
// Inside a level the amount is kept in the save store (see LevelProgress) on every change and put
// back at start; a stored amount that is negative or not finite starts at 0 (logged).
#include <string>
#include <vector>

#include "gameplay/levels/LevelProgress.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class SceneObject;
}
class ObjectTrigger;

class CoinPile : public Engine::Component {
public:
    static constexpr int MaxFlyingCoins = 12;

    std::vector<Engine::Ref<Engine::SceneObject>> Coins;
    double CoinValue = 5.0;
    // Stable id in the level for saving; empty: the object's path in the level.
    std::string SaveId;

    double Amount() const { return _amount; }
    // Adds what a customer paid (ignored when not positive or not finite).
    void Add(double amount);
    // Moves the whole amount to the balance, coins flying from the pile; returns it.
    double CollectAll();
    void TriggerEnter();

    void BindProgress(LevelProgress progress) { _progress = std::move(progress); }
    // The level is left: what lies here goes to the balance, the key is removed.
    void ForgetProgress();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Listen(bool on);
    void Show();
    void Save();

    Engine::Ref<ObjectTrigger> _zone;
    bool _subscribed = false;
    double _amount = 0.0;
    LevelProgress _progress;
    std::string _keyText;  // Save's key buffer
};
