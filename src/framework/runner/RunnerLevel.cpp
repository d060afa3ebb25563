/*
 * Turns hold input and scene events into calls on the mover, the swerve input, the character and
 * the texts. _holding, _downFor and _finished together decide whether the runner may start. A
 * knock sets a countdown that Update runs down before the character gets up, while Finish blocks
 * further starts.
 */
#include "framework/runner/RunnerLevel.h"

#include <string>

#include "framework/economy/BalanceManager.h"
#include "platform/core/World.h"

namespace Brindle::Scripts::LevelDesign {

void RunnerLevel::Start() {
    if (InputHelpers::HoldInput* hold = Hold.Get()) {
        hold->OnHoldStart.Subscribe(this, &RunnerLevel::HoldStarted);
        hold->OnHoldEnd.Subscribe(this, &RunnerLevel::HoldEnded);
        hold->SetDetectionActive(true);
        // Remembered apart from Hold, so OnDisable unsubscribes from the same input even if Hold
        // has been reassigned.
        _subscribed = hold;
    }
    if (InputHelpers::SwerveInput* swerve = Swerve.Get()) swerve->StartDetection();
    Refresh();
}

void RunnerLevel::OnDisable() {
    if (InputHelpers::HoldInput* hold = _subscribed.Get()) {
        hold->OnHoldStart.Unsubscribe(this, &RunnerLevel::HoldStarted);
        hold->OnHoldEnd.Unsubscribe(this, &RunnerLevel::HoldEnded);
    }
    _subscribed = nullptr;
}

void RunnerLevel::HoldStarted() {
    _holding = true;
    // A press while down is only recorded in _holding; Update starts the runner once the countdown
    // ends.
    if (Movement::ForwardMovement* runner = Runner.Get(); runner && !_finished && !Down()) runner->StartMovement();
    Refresh();
}

void RunnerLevel::HoldEnded() {
    _holding = false;
    if (Movement::ForwardMovement* runner = Runner.Get(); runner && runner->IsMoving()) runner->StopMovement();
}

void RunnerLevel::Update() {
    if (_downFor <= 0.0f) return;
    _downFor -= GetWorld().GetTime().DeltaTime();
    if (_downFor > 0.0f) return;
    _downFor = 0.0f;
    if (Utilities::RagdollShowcase* character = Character.Get()) character->GetUp();
    if (Movement::ForwardMovement* runner = Runner.Get(); runner && _holding && !_finished) runner->StartMovement();
    Refresh();
}

void RunnerLevel::AddCoin() {
    ++_coins;
    // A CoinValue of zero or less still counts the coin but leaves the balance alone.
    if (CoinValue > 0.0) Manager::BalanceManager::AddToBalance(CoinValue);
    Refresh();
}

void RunnerLevel::ObstacleHit() {
    if (_finished || Down()) return;
    if (Movement::ForwardMovement* runner = Runner.Get()) {
        // Zeroed before StopMovement, so the ease runs from 0 to 0 and the runner halts at once
        // instead of sliding on for half a second.
        runner->SetCurrentSpeed(0.0f);
        runner->StopMovement();
        if (Utilities::RagdollShowcase* character = Character.Get()) {
            const Engine::Transform& t = runner->GetTransform();
            // Points against the facing and up, without normalising: facing +Z with an impulse of
            // 25 gives (0, 25, -25).
            character->Knock((t.Forward() * -1.0f + Engine::Vector3::Up()) * KnockImpulse);
        }
    }
    _downFor = DownTime;
    Refresh();
}

void RunnerLevel::Finish() {
    if (_finished) return;
    // Set first, so a nested Finish returns early and a countdown still running stands the
    // character up without starting the runner.
    _finished = true;
    if (Movement::ForwardMovement* runner = Runner.Get()) runner->StopMovement();
    if (InputHelpers::SwerveInput* swerve = Swerve.Get()) swerve->StopDetection();
    Refresh();
    if (Engine::SceneObject* panel = FinishPanel.Get()) panel->SetActive(true);
    OnFinished.Invoke();
}

void RunnerLevel::Refresh() {
    if (Engine::Text* coins = CoinText.Get()) coins->SetText(std::to_string(_coins));
    if (Engine::Text* status = StatusText.Get()) {
        // The order is the priority: finishing while down shows the finish text.
        if (_finished) {
            status->SetText("FINISH! " + std::to_string(_coins) + " COINS");
        } else if (Down()) {
            status->SetText("OUCH!");
        } else if (!_holding) {
            status->SetText("HOLD TO RUN");
        } else {
            status->SetText("");
        }
    }
}

}  // namespace Brindle::Scripts::LevelDesign
