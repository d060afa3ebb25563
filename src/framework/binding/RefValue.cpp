/*
 * Notifies a reference's subscribers under its nesting guard, and limits Float01Ref writes before
 * RefValueOf stores them.
 */
#include "framework/binding/RefValue.h"

#include <cmath>

namespace Brindle::Scripts::ReferenceValue {

void RefValue::ValueHasChanged() {
    if (OnValueChanged.Empty()) return;
    _nesting.Run([this] { OnValueChanged.Invoke(); }, *this,
                 "written by one of its own subscribers; the nested notification is dropped");
}

float Float01Ref::Filter(float v) const {
    // Written as a negation because comparisons with NaN are false.
    if (!(v > 0.0f)) return 0.0f;  // also NaN
    return v > 1.0f ? 1.0f : v;
}

}  // namespace Brindle::Scripts::ReferenceValue
