#pragma once
// Names of animation-controller parameters with their numeric id cached on first use.
#include <cstdint>
#include <string>

class BaseParameter {
public:
    std::string _parameterName;

    // The controller's id of the name; computed on first use (0 means not computed yet).
    int32_t Hash();
    int32_t CachedHash() const { return _hash; }

private:
    int32_t _hash = 0;
};

class FloatParameter : public BaseParameter {
public:
    float _smoothTime = 0.1f;  // seconds of damping for changes of the value
};

class TriggerParameter : public BaseParameter {};
