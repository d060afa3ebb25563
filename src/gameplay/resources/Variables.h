/*
 * Declares one final asset class per value type through a macro that lives only in this header.
 * Each class takes its behaviour from GenericVariable and adds just a menu path and a default
 * asset name. RegisterResourcesTypes then registers the classes under the same names.
 */
#pragma once
// The concrete scriptable variable kinds. Each is its own asset class with an authoring-menu
// entry and a default asset name.
#include "gameplay/resources/GenericVariable.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Engine {
// The variables hold these types only through Engine::Ref, so forward declarations are enough
// here.
class Material;
class SceneObject;
class Transform;
}  // namespace Engine

// MenuName must be a string literal, because it is joined to the prefix at compile time:
// "BoolVariable" gives "SO-Architecture/Variable/BoolVariable". The macro leaves out the closing
// semicolon, which each use supplies.
#define ARCADE_VARIABLE_KIND(ClassName, ValueT, MenuName, AssetName)                   \
    class ClassName final : public GenericVariable<ValueT> {                           \
    public:                                                                            \
        static constexpr const char* MenuEntry = "SO-Architecture/Variable/" MenuName; \
        static constexpr const char* DefaultAssetName = AssetName;                     \
    }

ARCADE_VARIABLE_KIND(BoolVariable, bool, "BoolVariable", "Variable-Bool");
ARCADE_VARIABLE_KIND(ColorVariable, Engine::Color, "ColorVariable", "Variable-Color");
ARCADE_VARIABLE_KIND(FloatVariable, float, "FloatVariable", "Variable-Float");
// A scene object or an object template (a template's root object).
ARCADE_VARIABLE_KIND(GameObjectVariable, Engine::Ref<Engine::SceneObject>, "GameObjectVariable", "Variable-GameObject");
ARCADE_VARIABLE_KIND(IntVariable, int32_t, "IntVariable", "Variable-Int");
ARCADE_VARIABLE_KIND(MaterialVariable, Engine::Ref<Engine::Material>, "MaterialVariable", "Variable-Material");
ARCADE_VARIABLE_KIND(QuaternionVariable, Engine::Quaternion, "QuaternionVariable", "Variable-Quaternion");
ARCADE_VARIABLE_KIND(TransformVariable, Engine::Ref<Engine::Transform>, "TransformVariable", "Variable-Transform");
ARCADE_VARIABLE_KIND(Vector2Variable, Engine::Vector2, "Vector2Variable", "Variable-Vector2");
ARCADE_VARIABLE_KIND(Vector3Variable, Engine::Vector3, "Vector3Variable", "Variable-Vector3");

#undef ARCADE_VARIABLE_KIND
