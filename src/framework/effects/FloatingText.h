#pragma once
// Floating texts: short messages shown at a screen point or above a world point that drift up
// 150 canvas units and fade out over one second (InExpo, game time), and go back to the pool two
// real seconds after they appear. Copies of the template resource "FloatingText" (a Template whose
// root carries a FloatingText and a Text, anchored at its parent's lower-left corner) are pooled
// under a "FloatingTexts" container on the ScreenEffects canvas.
//
//   FloatingTexts::ShowFloatingText(Vector2{540, 960}, "+1", BrindleColors::Orange());
#include <string>

#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/ReferenceMap.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Engine {
class Camera;
}

namespace Brindle::Scripts::UI {

class FloatingText : public Engine::Component {
public:
    static constexpr float RiseUnits = 150.0f;
    static constexpr float AnimationSeconds = 1.0f;
    static constexpr float LifeRealSeconds = 2.0f;

    Engine::Ref<Engine::Text> Text;

    void Awake() override;
    void RemapReferences(const Engine::ReferenceMap& map) override { map.RemapInPlace(Text); }
    void SetText(const std::string& text);
    void SetAnchoredPos(Engine::Vector2 pos);
    void SetColor(Engine::Color color);
    // Rise, fade, and the real-time despawn.
    void Play();
    // Stops its rise and fade where they stand and returns the copy to the pool at once.
    void Despawn();

private:
    Engine::Ref<Engine::RectTransform> _rect;
    Engine::Color _fadeOutColor = Engine::Color::Clear();
};

class FloatingTexts {
public:
    static constexpr const char* TemplateName = "FloatingText";

    static void ShowFloatingText(Engine::Vector2 screenPosition, const std::string& text, Engine::Color color);
    // World points behind the camera show nothing.
    static void ShowFloatingText(Engine::Vector3 worldPosition, const std::string& text, Engine::Color color);

    // The container of the current scene's texts (null before the first text).
    static Engine::RectTransform* Container();

private:
    static bool Prepare();
    static void SpawnText(Engine::Vector2 uiPos, const std::string& text, Engine::Color color);
    static Engine::Camera* GetMainCam();
    static Engine::Template* GetTextPrefab();
    static Engine::RectTransform* GetMainCanvas();
    static void CreateParentObj();
};

}  // namespace Brindle::Scripts::UI
