#pragma once
// Resizes a bevelled box without stretching its bevels: the box model is skinned to eight corner
// bones, and instead of scaling the object each corner bone moves to the corner of the requested
// size (pivot at the centre of the bottom face). A box collider follows the size. Three model
// variants with small, medium and large bevels are swapped by BevelType.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace Engine {
class Material;
}

namespace Brindle::Scripts::Utilities {

class NineSliceCube : public Engine::Component {
public:
    enum class BevelSize : int32_t { Small = 0, Medium = 1, Large = 2 };

    BevelSize BevelType = BevelSize::Small;
    Engine::Vector3 Size{1, 1, 1};  // width, height, depth in local units
    Engine::Ref<Engine::Transform> LFrontUp, LFrontDown, LBackUp, LBackDown;
    Engine::Ref<Engine::Transform> RFrontUp, RFrontDown, RBackUp, RBackDown;
    Engine::Ref<Engine::SceneObject> Small, Medium, Large;
    // Bevel widths of the three models, in local units: a size below twice the bevel would turn
    // the box inside out, so each axis is kept at least at twice the chosen model's bevel.
    float SmallBevel = 0.05f;
    float MediumBevel = 0.1f;
    float LargeBevel = 0.2f;
    Engine::Ref<Engine::Material> Material;

    std::vector<Engine::Transform*> GetLeftBones() const;
    std::vector<Engine::Transform*> GetRightBones() const;
    std::vector<Engine::Transform*> GetFrontBones() const;
    std::vector<Engine::Transform*> GetBackBones() const;
    std::vector<Engine::Transform*> GetUpBones() const;
    std::vector<Engine::Transform*> GetDownBones() const;

    // Authoring operations. BuildModels makes the eight corner bones and the three bevelled models
    // on this object when they are missing (Material: the models' material).
    void BuildModels();
    void UpdateBonePositions();
    void ApplyBevelSize();

    void RemapReferences(const Engine::ReferenceMap& map) override;
    float BevelWidth() const;
    // The size UpdateBonePositions uses: Size with each axis at least twice the bevel.
    Engine::Vector3 ClampedSize() const;
};

// Builds a nine-slice cube under `root`: the bevelled box mesh skinned to eight corner bones (one
// model per bevel variant), the bones, and the component (`existing`, or a new one) wired to them.
NineSliceCube& BuildNineSliceCube(Engine::SceneObject& root, Engine::Material* material,
                                  NineSliceCube* existing = nullptr);

}  // namespace Brindle::Scripts::Utilities
