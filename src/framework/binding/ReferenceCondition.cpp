/*
 * Decides whether a listener or observer may answer, from the current value of its reference.
 * ConditionPasses lets through what cannot be compared or has no condition, and otherwise
 * GetComparisonResult picks the comparison value by the reference's concrete type. Number kinds
 * then share one rule switch, which differs between integers and floats only in its equality test.
 */
#include "framework/binding/ReferenceCondition.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Brindle::Scripts::ReferenceValue {

namespace {

// Only EqualTo uses `equal`; the other rules stay exact. A float of 1000.0005 against 1000
// therefore passes EqualTo but fails LessOrEqual.
template <class V>
bool Compare(V v, V c, NumberValueComparisonRule rule, bool (*equal)(V, V)) {
    switch (rule) {
        case NumberValueComparisonRule::LessThan: return v < c;
        case NumberValueComparisonRule::LessOrEqual: return v <= c;
        case NumberValueComparisonRule::EqualTo: return equal(v, c);
        case NumberValueComparisonRule::GreaterOrEqual: return v >= c;
        case NumberValueComparisonRule::GreaterThan: return v > c;
    }
    return false;
}

}  // namespace

// The tolerance scales with the operands: near 1000 it is about 0.001, while 0.00001 against 0
// gets about 1e-11 and is not equal. The tiny lower bound is what lets 0 equal 0 under the strict
// comparison. Two equal infinities differ by NaN and so are not equal.
bool ApproximatelyEqual(float v, float c) {
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(v), std::fabs(c)), 8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(c - v) < tolerance;
}

bool CompareNumbers(int32_t v, int32_t c, NumberValueComparisonRule rule) {
    return Compare<int32_t>(v, c, rule, [](int32_t a, int32_t b) { return a == b; });
}

bool CompareNumbers(float v, float c, NumberValueComparisonRule rule) {
    return Compare<float>(v, c, rule, &ApproximatelyEqual);
}

bool ReferenceCondition::ValidateIfComparableNumber() const {
    const RefValue* r = Reference.Get();
    return dynamic_cast<const IntRef*>(r) || dynamic_cast<const FloatRef*>(r) || dynamic_cast<const Float01Ref*>(r);
}

bool ReferenceCondition::ValidateIfComparableBool() const {
    return dynamic_cast<const BoolRef*>(Reference.Get()) != nullptr;
}

bool ReferenceCondition::GetComparisonResult() const {
    const RefValue* r = Reference.Get();
    if (const auto* i = dynamic_cast<const IntRef*>(r))
        return CompareNumbers(i->Value(), CompareToValueInt, ResponseIfNumberComparison);
    if (const auto* f = dynamic_cast<const FloatRef*>(r)) {
        return CompareNumbers(f->Value(), CompareToValueFloat, ResponseIfNumberComparison);
    }
    if (const auto* f01 = dynamic_cast<const Float01Ref*>(r)) {
        return CompareNumbers(f01->Value(), CompareToValueFloat01, ResponseIfNumberComparison);
    }
    if (const auto* b = dynamic_cast<const BoolRef*>(r)) {
        // With True the right side is false, so the result is the value itself; with False it is
        // true, so the result is the value negated.
        return b->Value() != (CompareToValueBool != BoolValueComparisonRule::True);
    }
    return false;
}

bool ReferenceCondition::ConditionPasses() const {
    // Has to precede the comparison, because GetComparisonResult returns false for an empty,
    // vector or transform reference, which must pass here.
    if (!ValidateIfComparable()) return true;
    if (!HasCondition) return true;
    return GetComparisonResult();
}

}  // namespace Brindle::Scripts::ReferenceValue
