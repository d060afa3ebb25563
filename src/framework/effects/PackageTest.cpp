/*
 * Exercises the feedback effects from a test scene. Update polls the keys and the pointer and
 * calls one method per effect, and the timed showcase calls the same methods, so both routes give
 * the same result. The effects are reached through static calls and instances that may be absent,
 * in which case that part is skipped. While enabled, the component lists its scratch text among
 * the active balance texts, and OnDisable takes it out again.
 */
#include "framework/effects/PackageTest.h"

#include "framework/economy/BalanceManager.h"
#include "framework/economy/MoneyFormat.h"
#include "framework/effects/FloatingText.h"
#include "framework/effects/ScreenEffects.h"
#include "framework/effects/TimescaleManager.h"
#include "framework/effects/coins/CoinSpawner.h"
#include "framework/ui/BrindleColors.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace Brindle::Scripts {

using namespace Engine;
using Utilities::BrindleColors;

void PackageTest::RemapReferences(const ReferenceMap& map) {
    map.RemapInPlace(ScratchBalanceText);
    map.RemapInPlace(Bar);
    map.RemapInPlace(Ring);
    map.RemapInPlace(Stepper);
    map.RemapInPlace(UseCount);
}

void PackageTest::Start() {
    if (UI::ProgressBarStepper* s = Stepper.Get()) {
        s->SetTotalStepCount(StepCount);
        // Half of the steps, rounded up: 5 steps start with 3 filled. The total is set first so
        // that the filled count refers to the new number of steps.
        s->SetFilledStepCount((StepCount + 1) / 2);
    }
    if (UI::UseCountContainer* u = UseCount.Get()) {
        u->SetMaxCount(UseCountMax);
        u->SetRemainingCount(UseCountMax);
    }
    // Real time, so slow motion or a freeze does not delay the showcase. The field is -1 until
    // here, which the check in Update reads as not started.
    _showcaseStart = GetWorld().GetTime().RealTimeSinceStart();
}

void PackageTest::WidgetKeys(const Input& in) {
    float delta = 0.0f;
    if (in.GetKeyDown(KeyCode::Alpha1)) delta -= 0.1f;
    if (in.GetKeyDown(KeyCode::Alpha2)) delta += 0.1f;
    // Pressing 1 and 2 in the same frame cancels out and leaves the bars alone.
    if (delta != 0.0f) {
        if (UI::ProgressBar* b = Bar.Get()) b->SetProgress(b->GetProgress() + delta);
        if (UI::ProgressBar* r = Ring.Get()) r->SetProgress(r->GetProgress() + delta);
    }
    if (in.GetKeyDown(KeyCode::Alpha3)) {
        if (UI::ProgressBarStepper* s = Stepper.Get()) {
            // A full stepper goes back to 0, so 5 steps give a cycle of six states, 0 to 5.
            s->SetFilledStepCount(s->FilledStepCount() >= s->StepCount() ? 0 : s->FilledStepCount() + 1);
        }
    }
    if (UI::UseCountContainer* u = UseCount.Get()) {
        if (in.GetKeyDown(KeyCode::Alpha4)) u->UseOne();
        if (in.GetKeyDown(KeyCode::Alpha5)) u->AddOne();
    }
}

void PackageTest::Update() {
    const Input& in = GetWorld().GetInput();
    WidgetKeys(in);
    if (in.GetKeyDown(KeyCode::C)) FloatingTextAndCoins(in.MousePosition());
    if (in.GetKeyDown(KeyCode::A)) MoneyFlashAndShake();
    if (in.GetKeyDown(KeyCode::F)) SlowMotion();
    if (in.GetKeyDown(KeyCode::G)) Freeze();
    if (in.GetMouseButtonDown(0)) WorldText(in.MousePosition());

    // The step counter makes each part run once: 0 waits for the first delay, 1 for twice the
    // delay, 2 is finished. A ShowcaseDelay of 1.5 fires at 1.5 s and 3 s after Start, and the
    // else-if allows one part per frame at most.
    if (ShowcaseDelay > 0.0f && _showcaseStep < 2 && _showcaseStart >= 0.0) {
        const double since = GetWorld().GetTime().RealTimeSinceStart() - _showcaseStart;
        if (_showcaseStep == 0 && since >= ShowcaseDelay) {
            ++_showcaseStep;
            FloatingTextAndCoins({in.ScreenWidth() * 0.5f, in.ScreenHeight() * 0.5f});
        } else if (_showcaseStep == 1 && since >= 2.0 * ShowcaseDelay) {
            ++_showcaseStep;
            MoneyFlashAndShake();
        }
    }
}

void PackageTest::OnEnable() {
    // The scratch counter stands in for the money counter as the coins' target.
    if (Text* t = ScratchBalanceText.Get()) {
        Manager::BalanceManager::ActiveBalanceTexts().emplace_back(&t->GetTransform());
    }
    ShowScratchBalance();
}

void PackageTest::OnDisable() {
    if (Text* t = ScratchBalanceText.Get()) {
        auto& texts = Manager::BalanceManager::ActiveBalanceTexts();
        // Matches by transform address and removes every entry for this text, so repeated enabling
        // and disabling leaves no duplicates; entries of other counters stay.
        std::erase_if(texts, [t](const Ref<Transform>& r) { return r.Get() == &t->GetTransform(); });
    }
}

void PackageTest::ShowScratchBalance() {
    if (Text* t = ScratchBalanceText.Get()) t->SetText("Scratch " + ::MoneyFormat::Default(_scratchBalance));
}

// Without a CoinSpawner instance nothing flies, and the callers carry on with their other effects.
void PackageTest::SpawnCoins(int amount, Vector2 viewport) {
    if (Utilities::CoinSpawner* spawner = Utilities::CoinSpawner::Instance()) spawner->SpawnCoins(amount, viewport);
}

void PackageTest::FloatingTextAndCoins(Vector2 screenPosition) {
    UI::FloatingTexts::ShowFloatingText(screenPosition, "Hi", BrindleColors::Orange());
    SpawnCoins(20, {0.5f, 0.25f});
}

// The balance rises at once, by a fixed 50; the 15 coins are only shown and their arrival adds
// nothing to _scratchBalance.
void PackageTest::MoneyFlashAndShake() {
    _scratchBalance += 50.0;
    ShowScratchBalance();
    SpawnCoins(15, {0.5f, 0.5f});
    if (Utilities::ScreenEffects* effects = Utilities::ScreenEffects::Instance()) {
        effects->Flash({1, 0, 0, 1}, 0.8f, 0.2f);
    }
    const Vector3 p = GetTransform().Position();
    // Takes back the shifts made by SlowMotion: after two presses of F x has grown by 6, and this
    // returns it to 0 while y and z stay.
    GetTransform().SetPosition({0.0f, p.y, p.z});
    if (Utilities::CameraShakeSource* shake = ExplosionSource.Get()) shake->Shake();
}

void PackageTest::SlowMotion() {
    TimeSystem::TimescaleManager::EnterSlowMotion(0.2f, 0.25f, 2.0f);
    const Vector3 p = GetTransform().Position();
    GetTransform().SetPosition({p.x + 3.0f, p.y, p.z});
}

void PackageTest::Freeze() { TimeSystem::TimescaleManager::FrameFreeze(20); }

void PackageTest::WorldText(Vector2 screenPosition) {
    Camera* cam = Camera::Main(GetWorld());
    if (!cam) return;
    RaycastHit hit;
    if (Physics::Of(GetWorld()).Raycast(cam->ScreenPointToRay({screenPosition.x, screenPosition.y, 0.0f}), hit)) {
        if (hit.HitCollider) {
            // The text appears at the origin of the object that was hit, not at the point where
            // the ray met its surface.
            UI::FloatingTexts::ShowFloatingText(hit.HitCollider->GetTransform().Position(), "WORLD POS",
                                                BrindleColors::Red());
        }
    }
}

// Passes the transform itself instead of a viewport point, so the burst belongs to this object and
// not to a fixed place on the screen.
void PackageTest::SpawnCoinsOnWorldPos() {
    if (Utilities::CoinSpawner* spawner = Utilities::CoinSpawner::Instance()) spawner->SpawnCoins(15, GetTransform());
}

}  // namespace Brindle::Scripts
