/*
 * Moves a prop through an endless out-and-back sequence. Awake records the local start position,
 * Start calls Activate at once or after a delay, and OnDestroy kills both tweens.
 */
#include "framework/runner/LoopMovement.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/tween/Tweens.h"

namespace Brindle::Scripts::LevelDesign {

float LoopStartDelay(bool random, float minDelay, float maxDelay) {
    if (!random) return 0.0f;
    // Swapped limits are put in order: 1.0 and 0.2 still give a delay between 0.2 and 1.0.
    return Engine::Random::Range(std::min(minDelay, maxDelay), std::max(minDelay, maxDelay));
}

void LoopMovement::Awake() { _beginPosition = GetTransform().LocalPosition(); }

void LoopMovement::Start() {
    const float delay = LoopStartDelay(RandomDelay, MinDelay, MaxDelay);
    if (delay <= 0.0f) {
        Activate();
        return;
    }
    _startDelay = Engine::Tweens::DelayedCall(delay, [this] { Activate(); }).SetOwner(*this);
}

void LoopMovement::OnDestroy() {
    _startDelay.Kill();
    _sequence.Kill();
}

void LoopMovement::Activate() {
    // A loop with no length would restart within one update for ever.
    if (TravelTime + WaitAfterEnd + WaitAfterComeBack <= 0.0f) {
        Engine::Log::Warning("LoopMovement has no travel time or waits: it stays where it is", &Owner());
        return;
    }
    // A repeated call replaces the running loop, so two sequences do not drive the same transform.
    _sequence.Kill();
    Engine::Transform& t = GetTransform();
    Engine::Sequence s = Engine::Tweens::CreateSequence();
    // WaitAfterComeBack comes first, so the prop also waits before its first move. With that wait
    // at 1, travel 2 and the end wait 0.5, a loop lasts 1 + 2 + 0.5 + 2 = 5.5 seconds.
    s.AppendInterval(WaitAfterComeBack)
        .Append(Engine::Tweens::LocalMove(t, MoveVector, TravelTime).SetRelative().SetEase(TravelCurve))
        .AppendInterval(WaitAfterEnd)
        .Append(Engine::Tweens::LocalMove(t, _beginPosition, TravelTime).SetEase(ComeBackCurve))
        .SetLoops(-1, Engine::LoopType::Restart)
        .SetOwner(*this);
    _sequence = s;
}

}  // namespace Brindle::Scripts::LevelDesign
