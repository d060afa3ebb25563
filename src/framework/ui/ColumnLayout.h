#pragma once
// Stacks a list of UI elements top to bottom with no gaps: each late frame in which an element was
// shown, hidden or resized, the shown ones are placed one under another from Top, Spacing apart,
// and hidden ones take no room. Only the vertical anchored position of each element is changed; its
// anchors, pivot, size and horizontal position stay as authored. Suits a heads-up display whose
// counters appear one by one (a counter that is hidden at first does not leave a hole above the
// next one).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ReferenceMap.h"
#include "platform/core/SceneObject.h"

namespace Brindle::Scripts::UI {

class ColumnLayout : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::SceneObject>> Items;  // in order, top first
    float Top = 0;                                        // anchored y of the top edge of the first shown item
    float Spacing = 0;  // between the bottom of one shown item and the top of the next

    void LateUpdate() override;
    void RemapReferences(const Engine::ReferenceMap& map) override {
        for (auto& item : Items) map.RemapInPlace(item);
    }
    // Places the shown items now (LateUpdate does it when something changed).
    void Arrange();

private:
    // Which items were shown and how tall they were when last arranged; compared each frame.
    uint64_t _shape = 0;
    bool _arranged = false;
    uint64_t Shape() const;
};

}  // namespace Brindle::Scripts::UI
