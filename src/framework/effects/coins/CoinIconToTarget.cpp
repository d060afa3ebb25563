/*
 * Plays one coin's flight as a single tween sequence, rebuilt on each enable. OnEnable picks the
 * route by whether there is an active balance text, and the end of either route calls
 * SetSelfInactive, which frees the coin for the spawner.
 */
#include "framework/effects/coins/CoinIconToTarget.h"

#include "framework/economy/BalanceManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace Brindle::Scripts::Utilities {

using Brindle::Scripts::Manager::BalanceManager;
using Engine::Ease;
using Engine::Tweens;

void CoinIconToTarget::SetSelfInactive() { Owner().SetActive(false); }

void CoinIconToTarget::OnEnable() {
    Engine::Transform& t = GetTransform();
    _sequence.Kill();
    // A flight cut short can leave the coin at some other scale, so each one starts from zero.
    t.SetLocalScale(Engine::Vector3::Zero());
    _sequence = Tweens::CreateSequence();
    _sequence.Append(Tweens::Scale(t, Engine::Vector3::One(), 0.1f).SetEase(Ease::OutBack));
    // The target is read once here, so a text that moves later is not followed. With MoveTime 1
    // the run lasts 0.1 + 0.2 + 1 + 0.1 = 1.4 s.
    if (Engine::Transform* text = BalanceManager::ActiveBalanceText()) {
        _sequence.AppendInterval(0.2f)
            .Append(Tweens::Move(t, text->Position(), MoveTime).SetEase(Ease::InOutSine).OnComplete([this] {
                OnArrived.Invoke();
            }))
            .Append(Tweens::Scale(t, Engine::Vector3::Zero(), 0.1f).SetEase(Ease::InBack));
    } else {
        _sequence.AppendInterval(0.5f).Append(Tweens::Scale(t, Engine::Vector3::Zero(), 0.1f).SetEase(Ease::InBack));
    }
    _sequence.OnComplete([this] { SetSelfInactive(); }).SetOwner(*this);
}

void CoinIconToTarget::OnDisable() {
    // Deactivated from outside mid-flight: the next activation starts a fresh flight, and the old
    // sequence must not switch that one off.
    _sequence.Kill();
}

}  // namespace Brindle::Scripts::Utilities
