/*
 * Each late frame hashes the items' visibility and heights and re-stacks them only when the hash
 * differs from the one stored by the last arrangement. Arrange walks the list downwards from Top
 * and then stores the new hash.
 */
#include "framework/ui/ColumnLayout.h"

#include <cstring>

#include "platform/ui/RectTransform.h"

namespace Brindle::Scripts::UI {

using namespace Engine;

namespace {

// The element's top edge relative to its anchored position, and its height.
struct Extent {
    float Height = 0;
    float AboveAnchor = 0;  // from the anchored position (the pivot) up to the top edge
};

Extent ExtentOf(const RectTransform& rect) {
    const float height = rect.Height();
    // With height 100 and pivot y 0.25 the top edge lies 75 above the anchored position.
    return {height, height * (1.0f - rect.Pivot().y)};
}

uint64_t Mix(uint64_t hash, uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    return hash;
}

}  // namespace

uint64_t ColumnLayout::Shape() const {
    uint64_t hash = 0;
    for (const auto& item : Items) {
        const SceneObject* object = item.Get();
        const RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
        if (!rect || !object->ActiveSelf()) {
            hash = Mix(hash, 0);
            continue;
        }
        float height = rect->Height();
        uint32_t bits = 0;
        std::memcpy(&bits, &height, sizeof bits);
        // Bit 32 marks a shown item, so one of height 0 still differs from a hidden item's 0.
        hash = Mix(hash, (uint64_t{1} << 32) | bits);
    }
    return Mix(hash, static_cast<uint64_t>(Items.size()));
}

void ColumnLayout::Arrange() {
    float top = Top;
    for (const auto& item : Items) {
        SceneObject* object = item.Get();
        RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
        if (!rect || !object->ActiveSelf()) continue;
        const Extent extent = ExtentOf(*rect);
        const Vector2 at = rect->AnchoredPosition();
        rect->SetAnchoredPosition({at.x, top - extent.AboveAnchor});
        // With Top 0, Spacing 10 and heights 40 and 30, the top edges land at 0 and -50.
        top -= extent.Height + Spacing;
    }
    _shape = Shape();
    _arranged = true;
}

void ColumnLayout::LateUpdate() {
    // Top, Spacing and pivots are not part of the shape; after changing them, call Arrange.
    if (_arranged && Shape() == _shape) return;
    Arrange();
}

}  // namespace Brindle::Scripts::UI
