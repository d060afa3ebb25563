#include "framework/binding/RefValue.h"

#include <cmath>

#include "platform/core/Log.h"

namespace Brindle::Scripts::ReferenceValue {

void RefValue::ValueHasChanged() {
    if (OnValueChanged.Empty()) return;
    if (_notifying) {
        if (!_warnedNested) {
            _warnedNested = true;
            Engine::Log::Warning("Reference value " + Name +
                                     " was written by one of its own subscribers; the nested notification is dropped",
                                 this);
        }
        return;
    }
    _notifying = true;
    // Cleared however the handlers leave (a handler may throw in tests).
    struct Reset {
        bool& Flag;
        ~Reset() { Flag = false; }
    } reset{_notifying};
    OnValueChanged.Invoke();
}

float Float01Ref::Filter(float v) const {
    if (!(v > 0.0f)) return 0.0f;  // also NaN
    return v > 1.0f ? 1.0f : v;
}

}  // namespace Brindle::Scripts::ReferenceValue
