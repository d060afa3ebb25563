/*
 * Keeps a count between zero and the maximum and mirrors it onto a row of icons, where icon i is
 * full while i is below the count. SetMaxCount replaces the row through Initialize. The other
 * setters change the count first, then pass every icon its state and leave it to the icon to
 * ignore one it already has.
 */
#include "framework/ui/UseCountContainer.h"

#include <algorithm>

#include "framework/ui/UseCountIcon.h"
#include "platform/core/Log.h"
#include "platform/core/ReferenceMap.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace Brindle::Scripts::UI {

using namespace Engine;

void UseCountContainer::RemapReferences(const ReferenceMap& map) {
    for (auto& icon : _icons) map.RemapInPlace(icon);
}

void UseCountContainer::SetMaxCount(int max) {
    _maxCount = std::max(max, 0);
    // A count of 4 under a new maximum of 2 becomes 2. The maximum is floored at zero first,
    // because clamp needs ordered bounds.
    _currentCount = std::clamp(_currentCount, 0, _maxCount);
    Initialize();
}

void UseCountContainer::Initialize() {
    for (const Ref<UseCountIcon>& icon : _icons) {
        if (UseCountIcon* i = icon.Get()) {
            SceneObject& o = i->Owner();
            o.SetActive(false);  // out of the row at once; destroyed at the end of the frame
            if (World* w = o.GetWorld()) w->Destroy(o);
        }
    }
    // Cleared before the checks below, so a missing template or world leaves an empty row and
    // later updates loop over nothing.
    _icons.clear();
    const Template* prefab = IconPrefab.Get();
    World* world = HasOwner() ? Owner().GetWorld() : nullptr;
    if (!prefab || !world) return;
    // Tested once here because the loop uses each copy's UseCountIcon without a null check.
    if (!prefab->Root().GetComponent<UseCountIcon>()) {
        Log::Warning("UseCountContainer: the icon template " + prefab->Name + " has no UseCountIcon", this);
        return;
    }
    float width = 0.0f;
    if (const RectTransform* rt = prefab->Root().GetComponent<RectTransform>()) width = rt->SizeDelta().x;
    const float step = width + IconSpacing;
    for (int i = 0; i < _maxCount; ++i) {
        SceneObject& copy = world->Instantiate(prefab->Root(), &GetTransform());
        if (RectTransform* rt = copy.GetComponent<RectTransform>()) {
            // With 3 icons, width 40 and spacing 12, the step is 52 and the offsets are -52, 0 and
            // 52.
            const float offset = (static_cast<float>(i) - static_cast<float>(_maxCount - 1) * 0.5f) * step;
            rt->SetAnchoredPosition({offset, 0.0f});
        }
        UseCountIcon* icon = copy.GetComponent<UseCountIcon>();
        icon->SetFullImmediate(false);
        _icons.emplace_back(icon);
    }
}

void UseCountContainer::SetRemainingCount(int remaining) {
    _currentCount = std::clamp(remaining, 0, _maxCount);
    UpdateUiImmediately();
}

void UseCountContainer::AddOne() {
    _currentCount = std::clamp(_currentCount + 1, 0, _maxCount);
    // In a row already showing 2, going to 3 changes the state of icon 2 alone, so only that one
    // animates.
    UpdateUiAnimated();
}

void UseCountContainer::UseOne() {
    _currentCount = std::clamp(_currentCount - 1, 0, _maxCount);
    UpdateUiAnimated();
}

void UseCountContainer::UpdateUiImmediately() {
    for (size_t i = 0; i < _icons.size(); ++i) {
        if (UseCountIcon* icon = _icons[i].Get()) icon->SetFullImmediate(static_cast<int>(i) < _currentCount);
    }
}

void UseCountContainer::UpdateUiAnimated() {
    for (size_t i = 0; i < _icons.size(); ++i) {
        if (UseCountIcon* icon = _icons[i].Get()) icon->SetFullAnimated(static_cast<int>(i) < _currentCount);
    }
}

}  // namespace Brindle::Scripts::UI
