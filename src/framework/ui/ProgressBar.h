#pragma once
// A continuous progress bar on a filled UI image, with an optional edge icon kept at the end of
// the filled part. Progress is stored limited to 0..1.
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Brindle::Scripts::UI {

// The drawing step shared by the bars: switches the edge icon, sets the image's fill (limited to
// 0..1) and places the icon relative to the bar's centre along the fill direction (horizontal or
// vertical fills; the icon is expected to be anchored at the bar's middle). Other fill methods
// leave the icon where it is.
void HandleBar(Engine::Image* filledImage, bool showIconOnEdge, Engine::RectTransform* edgeIcon, float fillAmount);

class ProgressBar : public Engine::Component {
public:
    Engine::Ref<Engine::Image> FilledImage;
    bool ShowIconOnEdge = false;
    Engine::Ref<Engine::RectTransform> EdgeIcon;

    float GetProgress() const { return _fillAmount; }
    // Stored limited to 0..1, then the bar is redrawn.
    void SetProgress(float value);

    void Awake() override { Refresh(); }
    void Refresh() { HandleBar(FilledImage.Get(), ShowIconOnEdge, EdgeIcon.Get(), _fillAmount); }
    void RemapReferences(const Engine::ReferenceMap& map) override;

private:
    float _fillAmount = 0.0f;
};

}  // namespace Brindle::Scripts::UI
