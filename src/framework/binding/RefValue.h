#pragma once
// Reference values: one shared, observable value per asset. Writers set Value; readers subscribe
// to OnValueChanged (it carries no arguments: handlers read Value themselves). Every write
// notifies, also a write of the value already held. Nothing of the value is saved: every run
// starts at false / 0 / the zero vector / no transform.
//
// Notifications do not nest: a write made while the same reference is notifying (an observer
// writing the value it watches) is stored, but its notification is dropped, with one warning per
// reference, instead of recursing.
#include <cstdint>

#include "framework/binding/NestingGuard.h"
#include "platform/assets/Asset.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Brindle::Scripts::ReferenceValue {

class RefValue : public Engine::Asset {
public:
    using ValueChanged = Engine::Event<>;

    // Subscribe with (owner, method); the same pair twice runs twice, Unsubscribe takes out the
    // most recent matching entry. A notification runs over the list as it was when it began.
    ValueChanged OnValueChanged;

    // Notifies the subscribers without writing anything.
    void ValueHasChanged();

protected:
    RefValue() = default;

private:
    NestingGuard _nesting;
};

// The value-holding part shared by the concrete kinds.
template <class T>
class RefValueOf : public RefValue {
public:
    using ValueType = T;

    const T& Value() const { return _value; }
    void SetValue(T v) {
        _value = Filter(std::move(v));
        ValueHasChanged();
    }

protected:
    virtual T Filter(T v) const { return v; }

private:
    T _value{};
};

class BoolRef final : public RefValueOf<bool> {
public:
    static constexpr const char* MenuEntry = "Brindle/Values/Bool";
    static constexpr const char* DefaultAssetName = "Bool Value";
};

class IntRef final : public RefValueOf<int32_t> {
public:
    static constexpr const char* MenuEntry = "Brindle/Values/Int";
    static constexpr const char* DefaultAssetName = "Int Value";
};

class FloatRef final : public RefValueOf<float> {
public:
    static constexpr const char* MenuEntry = "Brindle/Values/Float";
    static constexpr const char* DefaultAssetName = "Float Value";
};

// Holds a value in [0, 1]: writes below 0 store 0, above 1 store 1 (NaN stores 0).
class Float01Ref final : public RefValueOf<float> {
public:
    static constexpr const char* MenuEntry = "Brindle/Values/Float01";
    static constexpr const char* DefaultAssetName = "Float01 Value";

protected:
    float Filter(float v) const override;
};

class Vector2Ref final : public RefValueOf<Engine::Vector2> {
public:
    static constexpr const char* MenuEntry = "Brindle/Values/Vector2";
    static constexpr const char* DefaultAssetName = "Vector2 Value";
};

class Vector3Ref final : public RefValueOf<Engine::Vector3> {
public:
    static constexpr const char* MenuEntry = "Brindle/Values/Vector3";
    static constexpr const char* DefaultAssetName = "Vector3 Value";
};

// A transform in some scene, held weakly: it reads empty once its object is destroyed.
class TransformRef final : public RefValueOf<Engine::Ref<Engine::Transform>> {
public:
    static constexpr const char* MenuEntry = "Brindle/Values/Transform";
    static constexpr const char* DefaultAssetName = "Transform Reference";
};

}  // namespace Brindle::Scripts::ReferenceValue
