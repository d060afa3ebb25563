#pragma once
// A screen-space canvas at the reference resolution (1080 x 1920, scale 1) for UI tests.
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace Testing {

class UiWorld {
public:
    UiWorld() {
        Engine::SceneObject& c = tw.Create("Canvas");
        c.AddComponent<Engine::RectTransform>();
        canvas = &c.AddComponent<Engine::Canvas>();
        canvas->Refresh();
    }

    // A child rectangle under `parent` (the canvas when null).
    Engine::RectTransform& Rect(const std::string& name, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                                Engine::Vector2 anchored, Engine::Vector2 size, Engine::SceneObject* parent = nullptr) {
        Engine::SceneObject& o = (parent ? *parent : canvas->Owner()).CreateChild(name);
        auto& rt = o.AddComponent<Engine::RectTransform>();
        rt.SetAnchors(anchorMin, anchorMax);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(anchored);
        return rt;
    }

    TestWorld tw;
    Engine::Canvas* canvas = nullptr;
};

}  // namespace Testing
