/*
 * Keeps the preference store as the only record of each setting: nothing is cached here, so every
 * question goes back through IsOn. A toggle runs Flip, which writes the opposite value and
 * repaints all four rows, and then carries out the effect of its own setting, such as new volumes,
 * a buzz or a connectivity check. That order matters, because the effects read the store again and
 * would act on the old value if they ran before the write.
 */
#include "framework/app/GameSettings.h"

#include "framework/app/InternetChecker.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Brindle::Scripts::Utilities {

bool GameSettings::IsOn(const Engine::World& world, const char* key) {
    const Engine::PreferenceStore* prefs = world.Preferences();
    return !prefs || prefs->GetInt(key, 1) != 0;
}

void GameSettings::SetOn(Engine::World& world, const char* key, bool on) {
    Engine::PreferenceStore* prefs = world.Preferences();
    if (!prefs) return;  // no store: nothing to remember the choice in
    // Flush runs only after SetInt succeeded. A failure of either is logged and not returned, so a
    // caller can learn the outcome only by reading the setting again.
    if (!prefs->SetInt(key, on ? 1 : 0) || !prefs->Flush()) {
        Engine::Log::Warning(std::string("Setting \"") + key + "\" could not be stored");
    }
}

void GameSettings::ApplySound(const Engine::World& world) {
    Engine::AudioMixer& mixer = Engine::AudioMixer::Instance();
    mixer.SetGroupVolume(Engine::AudioGroup::Effects, IsOn(world, SoundKey) ? 1.0f : 0.0f);
    mixer.SetGroupVolume(Engine::AudioGroup::Music, IsOn(world, MusicKey) ? 1.0f : 0.0f);
}

bool GameSettings::Vibrate(const Engine::World& world, int milliseconds) {
    if (milliseconds <= 0 || !IsOn(world, VibrationKey)) return false;
    Engine::Vibration::Vibrate(milliseconds);
    return true;
}

void GameSettings::Awake() { ApplySound(GetWorld()); }

void GameSettings::Start() { Refresh(); }

void GameSettings::RemapReferences(const Engine::ReferenceMap& map) {
    map.RemapInPlace(Panel);
    // The list holds pointers, so the component's own rows are remapped and not copies. A new row
    // must be added here as well as in Refresh.
    for (Toggle* t : {&Sound, &Music, &Vibration, &Connectivity}) {
        map.RemapInPlace(t->State);
        map.RemapInPlace(t->Switch);
    }
}

void GameSettings::OpenPanel() {
    // Refreshed before it is activated, so the panel does not appear with old states.
    Refresh();
    if (Engine::SceneObject* panel = Panel.Get()) panel->SetActive(true);
}

void GameSettings::ClosePanel() {
    if (Engine::SceneObject* panel = Panel.Get()) panel->SetActive(false);
}

void GameSettings::Flip(const char* key) {
    // Without a store IsOn gives true and SetOn drops the write, so the setting stays on however
    // often it is flipped.
    SetOn(GetWorld(), key, !IsOn(GetWorld(), key));
    Refresh();
}

void GameSettings::ToggleSound() {
    Flip(SoundKey);
    ApplySound(GetWorld());
}

void GameSettings::ToggleMusic() {
    Flip(MusicKey);
    ApplySound(GetWorld());
}

void GameSettings::ToggleVibration() {
    Flip(VibrationKey);
    // A short buzz confirms that vibration is now on.
    Vibrate(GetWorld(), 30);
}

void GameSettings::ToggleConnectivityCheck() {
    Flip(ConnectivityKey);
    // The scene's checkers apply it at once: hiding the warning when turned off, checking when on.
    for (InternetChecker* checker : GetWorld().FindAll<InternetChecker>()) checker->CheckInternetConnection();
}

void GameSettings::Show(const Toggle& toggle, bool on) const {
    if (Engine::Text* text = toggle.State.Get()) text->SetText(on ? "ON" : "OFF");
    if (Engine::Image* image = toggle.Switch.Get()) image->SetColor(on ? OnColor : OffColor);
}

void GameSettings::Refresh() {
    const Engine::World& world = GetWorld();
    Show(Sound, IsOn(world, SoundKey));
    Show(Music, IsOn(world, MusicKey));
    Show(Vibration, IsOn(world, VibrationKey));
    Show(Connectivity, IsOn(world, ConnectivityKey));
}

}  // namespace Brindle::Scripts::Utilities
