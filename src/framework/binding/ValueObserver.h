#pragma once
// Fires OnReferenceChanged whenever its reference is written, optionally only while the
// reference condition passes. With WaitUntilStart (the default) it answers only from the end of
// its first frame on, so set-up writes of the same scene are ignored.
#include <cstdint>

#include "framework/binding/ReferenceCondition.h"
#include "platform/core/Component.h"
#include "platform/core/ResponseList.h"

namespace Brindle::Scripts::ReferenceValue {

class ValueObserver final : public Engine::Component, public ReferenceCondition {
public:
    bool WaitUntilStart = true;
    Engine::ResponseList OnReferenceChanged;

    // The handler subscribed to the reference.
    void ResponseToValueChange();
    bool IsActive() const { return _isActive; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    Engine::Routine ActivateAfterFrame();
    void BeginActivation();

    bool _isActive = false;
    bool _subscribed = false;
    bool _warnedEmpty = false;
    int64_t _startFrame = -1;
    Engine::Ref<RefValue> _subscribedTo;
};

class ValueSetter final : public Engine::Component {
public:
    enum class SetTime : int32_t { Awake = 0, OnEnable = 1, Start = 2 };

    Engine::Ref<RefValue> Reference;
    SetTime SetOn = SetTime::Awake;
    int32_t IntValue = 0;
    float FloatValue = 0.0f;
    float Float01Value = 0.0f;  // edited in 0..1
    bool BoolValue = false;
    Engine::Vector3 Vector3Value{};
    Engine::Vector2 Vector2Value{};
    Engine::Ref<Engine::Transform> TransformValue;

    // Writes the field that matches the reference's kind (nothing for an empty reference).
    void SetValue();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
};

}  // namespace Brindle::Scripts::ReferenceValue
