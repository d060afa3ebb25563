#pragma once
// Sizes a road segment built from pieces modelled for a road 6 wide and 5 long: the surface, an
// optional depth piece below it (modelled 7 wide) and three pairs of side pieces, of which one
// pair shows. Every piece is optional.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

namespace Brindle::Scripts::Utilities {

class ModularRoad : public Engine::Component {
public:
    enum class SideType : int32_t { Radial = 0, Curb = 1, Straight = 2 };
    static constexpr float ORIGINAL_ROAD_WIDTH = 6.0f;
    static constexpr float ORIGINAL_ROAD_LENGTH = 5.0f;

    SideType Side = SideType::Straight;
    float Width = 6.0f;
    float Length = 5.0f;
    bool HasDepth = false;
    Engine::Ref<Engine::SceneObject> MiddlePart;
    Engine::Ref<Engine::SceneObject> DepthPiece;
    Engine::Ref<Engine::SceneObject> RadialSideL, RadialSideR;
    Engine::Ref<Engine::SceneObject> CurbSideL, CurbSideR;
    Engine::Ref<Engine::SceneObject> StraightSideL, StraightSideR;

    // Authoring operation.
    void Apply();
    void RemapReferences(const Engine::ReferenceMap& map) override;
};

}  // namespace Brindle::Scripts::Utilities
