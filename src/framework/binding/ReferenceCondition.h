#pragma once
// The reference condition shared by value observers and game-event listeners: which reference
// is tested and how. A condition passes when the reference is not comparable (empty, a vector or
// a transform), when HasCondition is off, or when the comparison holds.
#include <cstdint>

#include "framework/binding/RefValue.h"

namespace Brindle::Scripts::ReferenceValue {

enum class NumberValueComparisonRule : int32_t {
    LessThan = 0,
    LessOrEqual = 1,
    EqualTo = 2,  // integers exactly; floats within one part in a million
    GreaterOrEqual = 3,
    GreaterThan = 4,
};

enum class BoolValueComparisonRule : int32_t { True = 0, False = 1 };

// v (the reference's value) against c by the rule; a rule outside 0..4 gives false.
bool CompareNumbers(int32_t v, int32_t c, NumberValueComparisonRule rule);
bool CompareNumbers(float v, float c, NumberValueComparisonRule rule);
// |c - v| < max(1e-6 * max(|v|, |c|), 8 * the smallest positive float).
bool ApproximatelyEqual(float v, float c);

class ReferenceCondition {
public:
    Engine::Ref<RefValue> Reference;
    bool HasCondition = false;
    NumberValueComparisonRule ResponseIfNumberComparison = NumberValueComparisonRule::LessThan;
    BoolValueComparisonRule CompareToValueBool = BoolValueComparisonRule::True;
    float CompareToValueFloat = 0.0f;
    float CompareToValueFloat01 = 0.0f;  // edited in 0..1
    int32_t CompareToValueInt = 0;

    // A bool reference, else a number reference.
    bool ValidateIfComparable() const { return ValidateIfComparableBool() || ValidateIfComparableNumber(); }
    // An IntRef, a FloatRef or a Float01Ref.
    bool ValidateIfComparableNumber() const;
    bool ValidateIfComparableBool() const;
    bool GetComparisonResult() const;
    // Kind tests first, then HasCondition, then the comparison.
    bool ConditionPasses() const;
};

}  // namespace Brindle::Scripts::ReferenceValue
