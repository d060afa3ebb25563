#pragma once
// The runner level's script: holding the screen runs, releasing it slows to a stop, dragging
// swerves; each coin adds to the run's count and CoinValue to the money balance (the game's
// money, saved as it is earned; the scene holds a BalanceManager for that); an obstacle knocks
// the runner over, and after a moment it gets up and runs on; reaching the finish line stops the
// run for good and shows the finish panel (Retry, Menu).
#include "framework/physics/RagdollShowcase.h"
#include "framework/runner/ForwardMovement.h"
#include "framework/runner/HoldInput.h"
#include "framework/runner/SwerveInput.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/ResponseList.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace Brindle::Scripts::LevelDesign {

class RunnerLevel : public Engine::Component {
public:
    Engine::Ref<Movement::ForwardMovement> Runner;
    Engine::Ref<InputHelpers::HoldInput> Hold;
    Engine::Ref<InputHelpers::SwerveInput> Swerve;
    Engine::Ref<Utilities::RagdollShowcase> Character;
    Engine::Ref<Engine::Text> CoinText;            // "12" coins this run
    Engine::Ref<Engine::Text> StatusText;          // "HOLD TO RUN", "FINISH!"
    Engine::Ref<Engine::SceneObject> FinishPanel;  // hidden until the finish line is reached
    float KnockImpulse = 25.0f;                    // N s on chest and head, forwards and up
    float DownTime = 1.5f;                         // seconds on the ground before running on
    double CoinValue = 1.0;                        // money one coin adds to the balance
    Engine::ResponseList OnFinished;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Bound to the scene's events.
    void AddCoin();
    void ObstacleHit();
    void Finish();

    int Coins() const { return _coins; }
    bool Finished() const { return _finished; }
    bool Down() const { return _downFor > 0.0f; }

private:
    void HoldStarted();
    void HoldEnded();
    void Refresh();

    int _coins = 0;
    bool _finished = false;
    bool _holding = false;
    float _downFor = 0.0f;
    Engine::Ref<InputHelpers::HoldInput> _subscribed;
};

}  // namespace Brindle::Scripts::LevelDesign
