/*
 * Builds the scene that the effect tests act on and reads back what they show. The constructor
 * makes the camera, then furnishes the canvas through `AddScreenEffects`, then registers the text
 * template unless told not to. A test can call `AddScreenEffects` again for a replacement canvas;
 * that moves `flash` to the new image, while `effects` keeps pointing at the first component. The
 * raw pointers own nothing, and those into a canvas end with it.
 */
#pragma once
// A 1080 x 1920 canvas carrying ScreenEffects (with its full-screen image), a main camera, and the
// "FloatingText" template resource, for the feedback-effect tests.
#include "framework/effects/FloatingText.h"
#include "framework/effects/ScreenEffects.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"

namespace Testing {

struct EffectsWorld {
    UiWorld ui;
    Brindle::Scripts::Utilities::ScreenEffects* effects = nullptr;
    Engine::Image* flash = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::Template* textTemplate = nullptr;

    explicit EffectsWorld(bool withTemplate = true) {
        using namespace Engine;
        Engine::SceneObject& camObject = ui.tw.Create("Main Camera");
        camera = &camObject.AddComponent<Camera>();
        camera->IsMain = true;
        // Ten units back on z, so the world origin lies straight ahead and a point at z = -20 is
        // behind.
        camObject.GetTransform().SetPosition({0, 0, -10});
        effects = &AddScreenEffects(ui.canvas->Owner());
        if (withTemplate) {
            textTemplate = ui.tw.World().Assets().Add(std::make_unique<Template>("FloatingText"));
            SceneObject& root = textTemplate->Root();
            auto& rt = root.AddComponent<RectTransform>();
            // Both anchors sit in the bottom-left corner, so an anchored position reads directly
            // as canvas units from there.
            rt.SetAnchors({0, 0}, {0, 0});
            rt.SetSizeDelta({300, 80});
            auto& text = root.AddComponent<Engine::Text>();
            root.AddComponent<Brindle::Scripts::UI::FloatingText>().Text = &text;
        }
    }

    Brindle::Scripts::Utilities::ScreenEffects& AddScreenEffects(Engine::SceneObject& canvasObject) {
        using namespace Engine;
        SceneObject& image = canvasObject.CreateChild("Flash");
        auto& rt = image.AddComponent<RectTransform>();
        // Anchors from corner to corner with zero offsets make the image cover the canvas at any
        // size.
        rt.SetAnchors({0, 0}, {1, 1});
        rt.SetOffsetMin({0, 0});
        rt.SetOffsetMax({0, 0});
        flash = &image.AddComponent<Image>();
        flash->SetColor(Color::Clear());
        auto& fx = canvasObject.AddComponent<Brindle::Scripts::Utilities::ScreenEffects>();
        fx.ScreenEffectImage = flash;
        return fx;
    }

    // Active floating-text copies under the current container.
    std::vector<Brindle::Scripts::UI::FloatingText*> ActiveTexts() const {
        std::vector<Brindle::Scripts::UI::FloatingText*> out;
        // Without a container, as before the first text, the result is an empty list.
        if (Engine::RectTransform* c = Brindle::Scripts::UI::FloatingTexts::Container()) {
            for (const auto& child : c->Owner().Children()) {
                if (!child->ActiveSelf()) continue;
                if (auto* ft = child->GetComponent<Brindle::Scripts::UI::FloatingText>()) out.push_back(ft);
            }
        }
        return out;
    }
};

}  // namespace Testing
