#pragma once
// A UI text built from reference values: each element is a prefix, a number reference and a
// suffix. Elements with AutoUpdate rebuild the whole text whenever their reference is written;
// the text is also rebuilt before the first frame and each time the component is enabled.
// Numbers use "." as the decimal point whatever the device's language.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/binding/RefValue.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace Brindle::Scripts::UI {

class RefValueText final : public Engine::Component {
public:
    struct RefValueTextElement {
        std::string Prefix;
        Engine::Ref<ReferenceValue::RefValue> Reference;  // a FloatRef, Float01Ref or IntRef
        int32_t DecimalCount = 1;                         // decimals of a float; below 0 reads as 0
        std::string Suffix;
        bool AutoUpdate = false;

        // Prefix + value + suffix. Other kinds of reference (and an empty one) give an empty value;
        // `unsupported` is set for them.
        std::string GetString(bool* unsupported = nullptr) const;
    };

    std::vector<RefValueTextElement> Elements;

    void UpdateText();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::Text> _tmp;
    std::vector<Engine::Ref<ReferenceValue::RefValue>> _subscriptions;
    bool _warnedUnsupported = false;
    bool _warnedNoText = false;
};

// Fixed-point text of `value` with `decimals` digits after "." (0 to 99), rounded to nearest.
std::string FormatFixed(float value, int32_t decimals);

}  // namespace Brindle::Scripts::UI
