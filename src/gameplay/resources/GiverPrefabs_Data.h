#pragma once
// The giver templates, each named by a scene-object variable.
#include <vector>

#include "gameplay/resources/Variables.h"
#include "platform/assets/Asset.h"

class GiverPrefabs_Data : public Engine::Asset {
public:
    std::vector<Engine::Ref<GameObjectVariable>> Prefabs;
};
