#pragma once
// A scriptable variable: one tunable value kept in an asset of its own. The authored default is
// stored with the asset; play reads and may change a run-time copy, which is reset from the
// default whenever the asset is enabled, so a run never changes the stored asset. Readers read
// Value() when they need it; there is no change notification.
#include <string>

#include "platform/assets/Asset.h"

template <class T>
class GenericVariable : public Engine::Asset {
public:
    using ValueType = T;

    // Free notes for designers; never read by the game.
    std::string DeveloperDescription;

    const T& Value() const { return _originalValue; }
    // Stores the run-time value; the authored default is untouched.
    void SetValue(const T& v) { _originalValue = v; }
    const T& CurrentVal() const { return Value(); }

    // Authoring access to the stored default (scene files and the content tool).
    const T& DefaultValue() const { return _defaultValue; }
    void SetDefaultValue(const T& v) { _defaultValue = v; }

    // Loaded for play: the run-time value starts from the default. For reference kinds this copies
    // the reference, not the referenced thing.
    void OnEnable() override { _originalValue = _defaultValue; }

private:
    T _defaultValue{};
    T _originalValue{};
};
