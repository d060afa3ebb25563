#pragma once
// Arcade tuning held by the arcade manager.
#include <cstdint>

#include "platform/assets/Asset.h"

class ArcadeData : public Engine::Asset {
public:
    int32_t ResourceToCoinMultiply = 0;
};
