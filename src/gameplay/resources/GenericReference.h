#pragma once
// A component field that holds either a literal or a shared scriptable variable.
#include "gameplay/resources/GenericVariable.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

template <class T>
class GenericReference {
public:
    bool UseConstant = true;
    T ConstantValue{};
    Engine::Ref<GenericVariable<T>> Variable;

    GenericReference() = default;
    explicit GenericReference(const T& value) : ConstantValue(value) {}

    // The literal, or the variable's run-time value. With UseConstant off and no variable assigned
    // the literal is used and one warning is logged, so a missing asset shows up without a crash.
    const T& Value() const {
        if (UseConstant) return ConstantValue;
        if (auto* v = Variable.Get()) return v->Value();
        WarnMissing();
        return ConstantValue;
    }
    // Writes the literal, or the variable's run-time value (seen by every reader of the asset).
    void SetValue(const T& v) {
        if (UseConstant) {
            ConstantValue = v;
        } else if (auto* var = Variable.Get()) {
            var->SetValue(v);
        } else {
            WarnMissing();
            ConstantValue = v;
        }
    }

private:
    void WarnMissing() const {
        if (_warned) return;
        _warned = true;
        Engine::Log::Warning("A variable reference is set to use its variable but none is assigned; using the literal");
    }

    mutable bool _warned = false;
};
