#pragma once
// Authoring check: two assets that persist under the same key (resource kinds, upgrades: any
// asset type with a UniqueSaveKey field) would overwrite each other's saved count.
#include <string>
#include <vector>

namespace Engine {
class TypeRegistry;
class World;
}  // namespace Engine

namespace Gameplay::Base {

// One message per asset whose UniqueSaveKey an earlier loaded asset already uses.
std::vector<std::string> SaveKeyClashes(Engine::World& world, const Engine::TypeRegistry& types);

}  // namespace Gameplay::Base
