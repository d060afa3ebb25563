#pragma once
// Full-screen colour flash and fade on a UI image covering the screen. Its object is also the
// main canvas of floating texts. A scene singleton: Instance() finds the scene's one (or makes a
// bare one, whose flash and fade do nothing but warn once: it has no image to draw on).
#include "framework/app/BrindleSingleton.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/ReferenceMap.h"
#include "platform/math/Color.h"
#include "platform/ui/Image.h"

namespace Brindle::Scripts::Utilities {

class ScreenEffects : public BrindleSingleton<ScreenEffects> {
public:
    Engine::Ref<Engine::Image> ScreenEffectImage;
    // The floating-text template, so it loads with the scene; floating texts use the resource
    // named "FloatingText" and fall back on this one.
    Engine::Ref<Engine::Template> FloatingTextTemplate;

    void Start() override;
    void RemapReferences(const Engine::ReferenceMap& map) override { map.RemapInPlace(ScreenEffectImage); }
    // Shows `color` at `maxAlpha` and fades it to transparent in `duration` seconds (game time). A
    // flash during a fade ends the fade and unblocks touches.
    void Flash(Engine::Color color, float maxAlpha, float duration);
    // Blocks touches, goes from transparent to `color` in duration / 2 and back, then unblocks.
    void Fade(Engine::Color color, float duration);
    bool IsBlockingTouches() const;
};

}  // namespace Brindle::Scripts::Utilities
