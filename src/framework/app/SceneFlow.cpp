/*
 * Small components that act when a scene starts or a button is clicked. Scene changes go through
 * World::LoadScene with a build index, either after the splash delay or from a click binding made
 * in Awake. The router guard also works in Awake and may request the destruction of its own
 * object, never of another.
 */
#include "framework/app/SceneFlow.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace Brindle::Scripts::Utilities {

void FpsLimiter::Awake() { GetWorld().GetApplication().SetTargetFrameRate(TargetFps); }

void LoadingScreen::Start() {
    GetWorld().GetApplication().SetTargetFrameRate(60);
    Engine::Tweens::DelayedCall(
        Delay, [this] { LoadGameScene(); }, /*realTime=*/true)
        .SetOwner(*this);
}

void LoadingScreen::LoadGameScene() {
    // An index outside the build list is logged by the world and loads nothing.
    GetWorld().LoadScene(SceneToLoad);
}

void LoadSceneOnClick::Awake() {
    auto* button = Owner().GetComponent<Engine::Button>();
    if (!button) {
        // Warns once per component, even if Awake is run again.
        if (!_warnedNoButton) {
            _warnedNoButton = true;
            Engine::Log::Warning("LoadSceneOnClick on " + Owner().Name + " needs a Button on the same object",
                                 &Owner());
        }
        return;
    }
    button->OnClick.AddBinding(
        *this, [this] { Clicked(); }, Owner().Name + "/LoadSceneOnClick.Clicked");
}

void LoadSceneOnClick::Clicked() { GetWorld().LoadScene(SceneIndex); }

void SafeEventSystem::Awake() {
    Engine::World& world = GetWorld();
    const Engine::Scene* own = Owner().GetScene();
    const Engine::Scene* survivors = &world.SurvivorScene();
    for (Engine::EventSystem* router : world.FindAll<Engine::EventSystem>()) {
        Engine::SceneObject& other = router->Owner();
        // Routers that are disabled or already marked for destruction do not count; giving way to
        // one of them could leave the game without a working router.
        if (&other == &Owner() || other.IsDestroyRequested() || !router->Enabled()) continue;
        const Engine::Scene* scene = other.GetScene();
        if (!scene || !scene->IsLoaded()) continue;  // on its way out
        // With this object in scene A, a router in loaded scene B or among the survivors makes it
        // give way, while another router in A does not. If this object is itself a survivor, only
        // another survivor counts.
        if (scene == survivors || (scene != own && own != survivors)) {
            Engine::Log::Info("A UI event router already exists; " + Owner().Name + " removes itself", &Owner());
            world.Destroy(Owner());
            return;
        }
    }
}

}  // namespace Brindle::Scripts::Utilities
