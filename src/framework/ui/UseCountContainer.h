#pragma once
// A row of use-count icons (lives, boosters, free spins): full icons for the uses left. The row
// is built by SetMaxCount from the icon template, laid out left to right and centred on the
// container (IconSpacing apart); before the first SetMaxCount there is no row and updates do
// nothing. Gains and uses animate one icon; SetRemainingCount jumps.
#include <vector>

#include "framework/ui/UiWidgetTypes.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"

namespace Brindle::Scripts::UI {

class UseCountIcon;

class UseCountContainer : public Engine::Component {
public:
    // Template whose root carries a UseCountIcon.
    Engine::Ref<Engine::Template> IconPrefab;
    // Canvas units between two icons.
    float IconSpacing = 12.0f;

    // The number of icons; the count is kept within the new maximum. Rebuilds the row (all empty
    // until the next update).
    void SetMaxCount(int max);
    // Destroys the row and builds `_maxCount` empty icons.
    void Initialize();
    void SetRemainingCount(int remaining);
    void AddOne();
    void UseOne();
    void UpdateUiImmediately();
    void UpdateUiAnimated();

    int CurrentCount() const { return _currentCount; }
    const std::vector<Engine::Ref<UseCountIcon>>& Icons() const { return _icons; }
    void RemapReferences(const Engine::ReferenceMap& map) override;

private:
    friend void ::RegisterUiWidgetTypes(Engine::TypeRegistry& registry);
    int _maxCount = 3;
    int _currentCount = 0;
    std::vector<Engine::Ref<UseCountIcon>> _icons;
};

}  // namespace Brindle::Scripts::UI
