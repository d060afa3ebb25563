#include "framework/app/FocusPause.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/persist/SaveStore.h"

namespace Brindle::Scripts::Utilities {

void FocusPause::Start() {
    if (Engine::SceneObject* panel = PausePanel.Get(); panel && !_paused) panel->SetActive(false);
}

void FocusPause::OnDisable() {
    // A scene left while paused must not leave the next one frozen.
    if (_paused) Resume();
}

void FocusPause::Pause() {
    if (_paused) return;
    // A pause holds game time above the time scale, so effects that change the scale meanwhile
    // (a frame freeze ending, a slow motion) do not end the pause, nor leave it frozen after.
    GetWorld().GetTime().AddPause();
    _paused = true;
    Engine::AudioMixer::Instance().SetPaused(true);
    // A phone may end a paused game without asking: what is stored so far goes to disk now.
    Engine::World& world = GetWorld();
    if (Engine::SaveStore* saves = world.Saves()) saves->Flush();
    if (Engine::PreferenceStore* prefs = world.Preferences()) prefs->Flush();
    if (Engine::SceneObject* panel = PausePanel.Get()) panel->SetActive(true);
}

void FocusPause::Resume() {
    if (!_paused) return;
    _paused = false;
    GetWorld().GetTime().RemovePause();
    Engine::AudioMixer::Instance().SetPaused(false);
    if (Engine::SceneObject* panel = PausePanel.Get()) panel->SetActive(false);
}

void FocusPause::OnApplicationFocus(bool focused) {
    if (!focused && PauseOnFocusLoss) Pause();
}

void FocusPause::ApplicationFocus(Engine::World& world, bool focused) {
    for (FocusPause* pause : world.FindAll<FocusPause>()) pause->OnApplicationFocus(focused);
}

}  // namespace Brindle::Scripts::Utilities
