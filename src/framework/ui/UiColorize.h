#pragma once
// UI theming from one base colour per widget: UIColorize tints an image with a shade of its base
// colour, UiColorizeGradient fills a two-colour gradient with two shades, and UiColorizeGroup
// pushes one base colour to every colourise component below it.
#include "framework/ui/BrindleColors.h"
#include "platform/core/Component.h"
#include "platform/core/ReferenceMap.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIGradient.h"

namespace Brindle::Scripts::UI {

class UIColorize : public Engine::Component {
public:
    // Empty: the image on the same object (found on first use and kept).
    Engine::Ref<Engine::Image> ColorImage;
    Engine::Color UiColor = Utilities::BrindleColors::Blue();
    int Shade = 0;  // -3..3: darker below 0, lighter above

    void OnEnable() override { ApplyColor(); }
    void ApplyColor();
    void RemapReferences(const Engine::ReferenceMap& map) override { map.RemapInPlace(ColorImage); }
};

class UiColorizeGradient : public Engine::Component {
public:
    Engine::Color UiColor = Utilities::BrindleColors::Blue();
    int BottomShade = -2;
    float BottomAlpha = 1.0f;  // 0..1
    int TopShade = 2;
    float TopAlpha = 1.0f;  // 0..1

    void Awake() override;
    // Top colour: the top shade with TopAlpha; bottom colour likewise. Not applied at set-up.
    void ApplyColors();

private:
    Engine::Ref<Engine::UIGradient> _gradient;
};

class UiColorizeGroup : public Engine::Component {
public:
    Engine::Color UiColor = Utilities::BrindleColors::Blue();

    // Copies UiColor into every colourise component on this object and below. Active ones are
    // recoloured now; hidden ones keep the colour and show it when they are enabled.
    void ApplyColors();
};

}  // namespace Brindle::Scripts::UI
