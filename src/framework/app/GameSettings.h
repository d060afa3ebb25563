#pragma once
// The player's settings: sound effects, music, vibration and the connectivity check, each an
// on/off value in the preference store ("Sound", "Music", "Vibration", and the connectivity
// check's own "CheckInternetConnection"; 1 = on, the default). The component drives a settings
// panel: toggles write the store at once (flushed, so a crash right after keeps the choice) and
// refresh the panel's state texts and switch colours. Sound and music set the volumes of the
// mixer's effects and music groups when a settings component is set up and on every toggle;
// vibration is asked through GameSettings::Vibrate by every caller.
#include <string>

#include "framework/app/InternetChecker.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/ReferenceMap.h"
#include "platform/math/Color.h"

namespace Engine {
class Image;
class SceneObject;
class Text;
class World;
}  // namespace Engine

namespace Brindle::Scripts::Utilities {

class GameSettings final : public Engine::Component {
public:
    static constexpr const char* SoundKey = "Sound";
    static constexpr const char* MusicKey = "Music";
    static constexpr const char* VibrationKey = "Vibration";
    static constexpr const char* ConnectivityKey = InternetChecker::SettingKey;

    // One on/off row of the panel: its state text ("ON"/"OFF") and switch image.
    struct Toggle {
        Engine::Ref<Engine::Text> State;
        Engine::Ref<Engine::Image> Switch;
    };

    Engine::Ref<Engine::SceneObject> Panel;
    Toggle Sound;
    Toggle Music;
    Toggle Vibration;
    Toggle Connectivity;
    Engine::Color OnColor{0.25f, 0.72f, 0.36f, 1.0f};
    Engine::Color OffColor{0.55f, 0.57f, 0.62f, 1.0f};

    void Awake() override;
    void Start() override;
    void RemapReferences(const Engine::ReferenceMap& map) override;

    void OpenPanel();
    void ClosePanel();
    void ToggleSound();
    void ToggleMusic();
    void ToggleVibration();
    void ToggleConnectivityCheck();
    // Shows the stored values on the panel.
    void Refresh();

    // Reads of the stored settings (on when the world has no preference store).
    static bool IsOn(const Engine::World& world, const char* key);
    static void SetOn(Engine::World& world, const char* key, bool on);
    // Effects and music group volumes, 1 or 0, from the stored sound and music settings.
    static void ApplySound(const Engine::World& world);
    // Vibrates the device when the vibration setting is on; false when it did not.
    static bool Vibrate(const Engine::World& world, int milliseconds);

private:
    void Flip(const char* key);
    void Show(const Toggle& toggle, bool on) const;
};

}  // namespace Brindle::Scripts::Utilities
