// Serialised fields and argument-free methods of the framework's app area: scene flow, the
// start-up object, the connectivity check, markers; and the framework's level flow.
#include "framework/app/AppShellTypes.h"

#include "framework/app/BackKey.h"
#include "framework/app/FocusPause.h"
#include "framework/app/GameSettings.h"
#include "framework/app/InternetChecker.h"
#include "framework/app/Markers.h"
#include "framework/app/SDKInitialize.h"
#include "framework/app/SceneFlow.h"
#include "framework/economy/LevelManager.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace Brindle::Scripts::Utilities;

// Types that others build on come first: KeyCode ahead of BackKey, whose Key field uses it, and
// GameSettings.Toggle ahead of GameSettings. Keep that order when adding a type. The strings are
// the names scene files use, so changing one affects stored scenes even when the C++ member stays
// the same.
void RegisterAppShellTypes(Engine::TypeRegistry& r) {
    // Key names as the input layer spells them.
    {
        using K = Engine::KeyCode;
        // Each pair ties a spelling to one enumerator, so a key added to KeyCode needs its own
        // entry here to have a name. Digits are spelled "Alpha0" to "Alpha9", not "0" to "9". The
        // surrounding braces keep the short alias K out of the rest of the function.
        r.Enum<K>("KeyCode", {{"None", K::None},
                              {"Backspace", K::Backspace},
                              {"Tab", K::Tab},
                              {"Return", K::Return},
                              {"Escape", K::Escape},
                              {"Space", K::Space},
                              {"Alpha0", K::Alpha0},
                              {"Alpha1", K::Alpha1},
                              {"Alpha2", K::Alpha2},
                              {"Alpha3", K::Alpha3},
                              {"Alpha4", K::Alpha4},
                              {"Alpha5", K::Alpha5},
                              {"Alpha6", K::Alpha6},
                              {"Alpha7", K::Alpha7},
                              {"Alpha8", K::Alpha8},
                              {"Alpha9", K::Alpha9},
                              {"A", K::A},
                              {"B", K::B},
                              {"C", K::C},
                              {"D", K::D},
                              {"E", K::E},
                              {"F", K::F},
                              {"G", K::G},
                              {"H", K::H},
                              {"I", K::I},
                              {"J", K::J},
                              {"K", K::K},
                              {"L", K::L},
                              {"M", K::M},
                              {"N", K::N},
                              {"O", K::O},
                              {"P", K::P},
                              {"Q", K::Q},
                              {"R", K::R},
                              {"S", K::S},
                              {"T", K::T},
                              {"U", K::U},
                              {"V", K::V},
                              {"W", K::W},
                              {"X", K::X},
                              {"Y", K::Y},
                              {"Z", K::Z},
                              {"Delete", K::Delete},
                              {"UpArrow", K::UpArrow},
                              {"DownArrow", K::DownArrow},
                              {"LeftArrow", K::LeftArrow},
                              {"RightArrow", K::RightArrow},
                              {"LeftShift", K::LeftShift},
                              {"RightShift", K::RightShift},
                              {"LeftControl", K::LeftControl},
                              {"RightControl", K::RightControl},
                              {"LeftAlt", K::LeftAlt},
                              {"RightAlt", K::RightAlt},
                              {"F1", K::F1},
                              {"F2", K::F2},
                              {"F3", K::F3},
                              {"F4", K::F4},
                              {"F5", K::F5},
                              {"F6", K::F6},
                              {"F7", K::F7},
                              {"F8", K::F8},
                              {"F9", K::F9},
                              {"F10", K::F10},
                              {"F11", K::F11},
                              {"F12", K::F12}});
    }
    // No field is registered, so a scene file has no values to set on this component; InitCallback
    // is exposed by name only.
    r.Component<SDKInitialize>("SDKInitialize").Method("InitCallback", &SDKInitialize::InitCallback);
    r.Component<FpsLimiter>("FpsLimiter").Field("TargetFps", &FpsLimiter::TargetFps);
    r.Component<InternetChecker>("InternetChecker")
        .Field("CheckInternetConnectionPanel", &InternetChecker::CheckInternetConnectionPanel)
        .Field("PollInterval", &InternetChecker::PollInterval)
        .Method("CheckInternetConnection", &InternetChecker::CheckInternetConnection);
    // The target is stored under SceneToLoad here but under SceneIndex in LoadSceneOnClick, so a
    // change to how scenes are identified has to cover both components.
    r.Component<LoadingScreen>("LoadingScreen")
        .Field("SceneToLoad", &LoadingScreen::SceneToLoad)
        .Method("LoadGameScene", &LoadingScreen::LoadGameScene);
    r.Component<LoadSceneOnClick>("LoadSceneOnClick")
        .Field("SceneIndex", &LoadSceneOnClick::SceneIndex)
        .Method("Clicked", &LoadSceneOnClick::Clicked)
        .Validate([](LoadSceneOnClick& c, Engine::AuthoringContext& ctx) {
            // GetComponent looks at the component's own object, so a Button placed on a parent or
            // child still raises this problem.
            if (!c.Owner().GetComponent<Engine::Button>()) ctx.Problem("LoadSceneOnClick needs a Button on its object");
        });
    // Registered by name alone: there is nothing to configure, but the name must be known for a
    // scene file to place the component.
    r.Component<SafeEventSystem>("SafeEventSystem");
    // Key also sets which back keys compete. IsTopmost compares only those with an equal Key, so
    // one on Escape and one on Backspace do not outrank each other, yet Update still lets just one
    // of them press per frame. Among equal keys with canvas sort orders 0, 10 and 10, the later of
    // the two at 10 answers.
    r.Component<BackKey>("BackKey").Field("Key", &BackKey::Key).Validate([](BackKey& c, Engine::AuthoringContext& ctx) {
        // Without a Button, IsTopmost returns false and Update does nothing, with no message at
        // run time. This check is what makes the mistake visible while the scene is authored.
        if (!c.Owner().GetComponent<Engine::Button>()) ctx.Problem("BackKey needs a Button on its object");
    });
    r.Component<SceneVisibilityHandler>("SceneVisibilityHandler")
        .Field("DisablePicking", &SceneVisibilityHandler::DisablePicking)
        .Field("HideInScene", &SceneVisibilityHandler::HideInScene)
        .Method("UpdateStatus", &SceneVisibilityHandler::UpdateStatus);
    // Unlike BackKey, this registration has no Validate step, so it does not ask for a Button on
    // the object.
    r.Component<KeyboardEventRaiser>("KeyboardEventRaiser")
        .Field("Key", &KeyboardEventRaiser::Key)
        .Field("Event", &KeyboardEventRaiser::Event);
    // With neither fields nor methods, the component's presence on an object is all that a scene
    // file records.
    r.Component<IgnoreMaterialFx>("IgnoreMaterialFx");
    // The nested C++ type gets a dotted name, and it is a struct rather than a component, so it is
    // stored as a value inside its holder and not placed on an object by itself.
    r.Struct<GameSettings::Toggle>("GameSettings.Toggle")
        .Field("State", &GameSettings::Toggle::State)
        .Field("Switch", &GameSettings::Toggle::Switch);
    // Registered methods take no arguments, so each of the four settings has a toggle method of
    // its own instead of sharing one with a parameter. A new setting therefore needs both a Field
    // and a Method line here.
    r.Component<GameSettings>("GameSettings")
        .Field("Panel", &GameSettings::Panel)
        .Field("Sound", &GameSettings::Sound)
        .Field("Music", &GameSettings::Music)
        .Field("Vibration", &GameSettings::Vibration)
        .Field("Connectivity", &GameSettings::Connectivity)
        .Field("OnColor", &GameSettings::OnColor)
        .Field("OffColor", &GameSettings::OffColor)
        .Method("OpenPanel", &GameSettings::OpenPanel)
        .Method("ClosePanel", &GameSettings::ClosePanel)
        .Method("ToggleSound", &GameSettings::ToggleSound)
        .Method("ToggleMusic", &GameSettings::ToggleMusic)
        .Method("ToggleVibration", &GameSettings::ToggleVibration)
        .Method("ToggleConnectivityCheck", &GameSettings::ToggleConnectivityCheck)
        .Method("Refresh", &GameSettings::Refresh);
    // The running pause state is not registered, so a loaded component starts unpaused and Start
    // hides the panel. Pause and Resume may be called repeatedly: each returns early when its
    // state already holds, so two Pause calls add one hold on game time and one Resume releases
    // it. OnApplicationFocus takes an argument and is reached through ApplicationFocus instead.
    r.Component<FocusPause>("FocusPause")
        .Field("PausePanel", &FocusPause::PausePanel)
        .Field("PauseOnFocusLoss", &FocusPause::PauseOnFocusLoss)
        .Method("Pause", &FocusPause::Pause)
        .Method("Resume", &FocusPause::Resume);
    // Spelled out in full because it lives in the UI namespace, which the using directive above
    // does not cover.
    r.Component<Brindle::Scripts::UI::MainCanvas>("MainCanvas");

    using Brindle::Scripts::Manager::LevelManager;
    // "LevelFlowManager": the arcade game has a level manager of its own under the plain name.
    r.Component<LevelManager>("LevelFlowManager")
        .Field("CurrentLevel", &LevelManager::CurrentLevel)
        .Field("TutorialLevelPrefabs", &LevelManager::TutorialLevelPrefabs)
        .Field("LevelPrefabs", &LevelManager::LevelPrefabs)
        .Method("Load", &LevelManager::Load)
        .Method("Save", &LevelManager::Save)
        .Method("InstantiateCurrentLevel", &LevelManager::InstantiateCurrentLevel)
        .Method("TamberLevelStartedEvent", &LevelManager::TamberLevelStartedEvent)
        .Method("TamberLevelFailedEvent", &LevelManager::TamberLevelFailedEvent)
        .Method("TamberLevelCompletedEvent", &LevelManager::TamberLevelCompletedEvent);
}
