/*
 * Joins the elements into one string and hands it to the Text component that Awake looked up.
 * UpdateText serves both as the direct rebuild and as the handler subscribed to the AutoUpdate
 * references, so a write to one reference formats all elements again. OnEnable records what it
 * subscribed to, and OnDisable works from that record.
 */
#include "framework/binding/RefValueText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/FloatChars.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace Brindle::Scripts::UI {

using namespace ReferenceValue;

std::string FormatFixed(float value, int32_t decimals) {
    // The upper limit also keeps the text inside the buffer: a float has at most 39 digits before
    // the point, so with sign, point and 99 decimals it needs 140 of the 160 characters.
    const int digits = std::clamp(decimals, 0, 99);
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Locale-independent, and exact: the float's own decimal expansion rounded to `digits`.
    char buffer[160];
    const auto [end, ec] =
        Engine::FloatChars::Write(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, digits);
    if (ec != std::errc()) return {};
    return std::string(buffer, end);
}

std::string RefValueText::RefValueTextElement::GetString(bool* unsupported) const {
    std::string value;
    const RefValue* r = Reference.Get();
    if (const auto* f = dynamic_cast<const FloatRef*>(r)) {
        value = FormatFixed(f->Value(), DecimalCount);
    } else if (const auto* f01 = dynamic_cast<const Float01Ref*>(r)) {
        value = FormatFixed(f01->Value(), DecimalCount);
    } else if (const auto* i = dynamic_cast<const IntRef*>(r)) {
        value = std::to_string(i->Value());
    } else if (unsupported) {
        *unsupported = true;
    }
    return Prefix + value + Suffix;
}

void RefValueText::UpdateText() {
    std::string text;
    bool unsupported = false;
    // The flag is set but not cleared by the elements, so one unsupported element is enough to
    // warn, while the others still show their numbers.
    for (const auto& e : Elements) text += e.GetString(&unsupported);
    if (unsupported && !_warnedUnsupported) {
        _warnedUnsupported = true;
        Engine::Log::Warning("RefValueText on " + Owner().Name +
                                 " has an element whose Reference is empty or not a number; it shows no value",
                             &Owner());
    }
    if (Engine::Text* t = _tmp.Get()) {
        t->SetText(std::move(text));
    } else if (!_warnedNoText) {
        _warnedNoText = true;
        Engine::Log::Warning("RefValueText on " + Owner().Name + " has no Text on its object", &Owner());
    }
}

void RefValueText::Awake() { _tmp = Owner().GetComponent<Engine::Text>(); }

void RefValueText::OnEnable() {
    for (const auto& e : Elements) {
        if (!e.AutoUpdate) continue;
        if (RefValue* r = e.Reference.Get()) {
            // Two AutoUpdate elements on the same reference subscribe twice and rebuild twice per
            // write; the two recorded entries let OnDisable remove both.
            r->OnValueChanged.Subscribe(this, &RefValueText::UpdateText);
            _subscriptions.emplace_back(r);
        }
    }
    // A text that was hidden while its values changed shows them again at once.
    if (IsStarted()) UpdateText();
}

// Covers the first enable, where OnEnable skips the rebuild because the component has not started.
void RefValueText::Start() { UpdateText(); }

void RefValueText::OnDisable() {
    for (const auto& r : _subscriptions) {
        if (RefValue* v = r.Get()) v->OnValueChanged.Unsubscribe(this, &RefValueText::UpdateText);
    }
    _subscriptions.clear();
}

}  // namespace Brindle::Scripts::UI
