/*
 * Turns a request for coins at a viewport point or a world object into a timed burst of pooled
 * icons. Awake collects the cameras, the spawner's rectangle and the pool, so it must run before
 * SpawnCoins. A world object is first reduced to a viewport point, which is scaled to the
 * spawner's rectangle and passed to a routine that activates free coins. Bursts share the pool,
 * and a coin's active flag keeps two of them from taking the same one.
 */
#include "framework/effects/coins/CoinSpawner.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Brindle::Scripts::Utilities {

void CoinSpawner::Awake() {
    _mainCam = Engine::Camera::Main(GetWorld());
    // The UI is drawn by the first camera stacked on the main camera; without one, by the main camera.
    _uiCam = _mainCam;
    if (Engine::Camera* main = _mainCam.Get()) {
        if (!main->Stack.empty() && main->Stack.front()) _uiCam = main->Stack.front();
    }
    _rect = Owner().GetComponent<Engine::RectTransform>();
    _coinPool.clear();
    if (Engine::Transform* parent = CoinPoolParent.Get()) {
        for (int i = 0; i < parent->ChildCount(); ++i) {
            Engine::Transform* child = parent->GetChild(i);
            auto* rect = child ? child->Owner().GetComponent<Engine::RectTransform>() : nullptr;
            // Children without a RectTransform are left out, so PoolSize can be below the parent's
            // child count.
            if (rect) _coinPool.emplace_back(rect);
        }
    }
}

bool CoinSpawner::Ready() const {
    if (!CoinPoolParent) {
        WarnOnce("CoinSpawner has no CoinPoolParent; coin bursts are skipped");
        return false;
    }
    if (!_rect) {
        WarnOnce("CoinSpawner needs a RectTransform on its object; coin bursts are skipped");
        return false;
    }
    return true;
}

void CoinSpawner::SpawnCoins(int amount, Engine::Vector2 viewportPosition) {
    if (amount <= 0 || !Ready()) return;
    // The pool size caps a burst: 50 requested from a pool of 20 gives 20 at most, fewer if some
    // are busy.
    const int n = std::min(amount, static_cast<int>(_coinPool.size()));
    if (n <= 0) return;
    const Engine::Rect r = _rect->GetRect();
    // Viewport point to spawner units: (0.5, 0.25) on a 1920 x 1080 rectangle gives (960, 270).
    StartRoutine(SpawnCoroutine(n, {viewportPosition.x * r.Width, viewportPosition.y * r.Height}));
}

void CoinSpawner::SpawnCoins(int amount, Engine::Transform& worldObject) {
    if (amount <= 0 || !Ready()) return;
    SpawnCoins(amount, ViewportOf(worldObject));
}

Engine::Vector2 CoinSpawner::ViewportOf(const Engine::Transform& worldObject) const {
    const Engine::Vector3 position = worldObject.Position();
    const Engine::Input& input = GetWorld().GetInput();
    // At least 1, so the divisions below cannot be by zero.
    const float width = std::max(1.0f, input.ScreenWidth());
    const float height = std::max(1.0f, input.ScreenHeight());
    if (worldObject.Owner().GetComponent<Engine::RectTransform>()) {
        // A UI element: its canvas knows how it is drawn (overlay or through a camera).
        if (auto* canvas = worldObject.Owner().GetComponentInParent<Engine::Canvas>(true)) {
            const Engine::Vector2 screen = canvas->RootCanvas()->WorldToScreen(position);
            return {screen.x / width, screen.y / height};
        }
        // Reached by a UI element with no canvas above it; without a UI camera either, it falls
        // through to the main camera.
        if (Engine::Camera* ui = _uiCam.Get()) {
            const Engine::Vector3 v = ui->WorldToViewportPoint(position);
            return {v.x, v.y};
        }
    }
    if (Engine::Camera* main = _mainCam ? _mainCam.Get() : Engine::Camera::Main(GetWorld())) {
        const Engine::Vector3 v = main->WorldToViewportPoint(position);
        return {v.x, v.y};
    }
    WarnOnce("CoinSpawner found no camera; coins start at the screen centre");
    return {0.5f, 0.5f};
}

// Makes one pass over the pool: a coin freed behind the index is not picked up again, so a burst
// that meets too many busy coins ends short of its amount.
Engine::Routine CoinSpawner::SpawnCoroutine(int amount, Engine::Vector2 spawnScreenPos) {
    if (amount <= 0) co_return;
    int activated = 0;
    // Indexing, not iterators: other bursts may run between the waits (the pool itself never changes).
    for (size_t i = 0; i < _coinPool.size(); ++i) {
        Engine::RectTransform* coin = _coinPool[i].Get();
        if (!coin || coin->Owner().ActiveSelf()) continue;  // gone, or busy in an earlier burst
        coin->SetAnchoredPosition({spawnScreenPos.x + Engine::Random::Range(-100.0f, 100.0f),
                                   spawnScreenPos.y + Engine::Random::Range(-100.0f, 100.0f)});
        coin->Owner().SetActive(true);
        // Returns before the wait, so 10 coins take 9 waits, about 0.45 s in all.
        if (++activated >= amount) co_return;
        co_await Engine::WaitGameSeconds{0.05f};
    }
}

}  // namespace Brindle::Scripts::Utilities
