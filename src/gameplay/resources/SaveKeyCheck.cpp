/*
 * Reports assets that share a save key. It walks the loaded assets, reads the key through each
 * type's registered fields instead of its class, and remembers the first owner of each key.
 */
#include "gameplay/resources/SaveKeyCheck.h"

#include <map>

#include "platform/assets/AssetRegistry.h"
#include "platform/core/World.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/TypeRegistry.h"

namespace Gameplay::Base {

std::vector<std::string> SaveKeyClashes(Engine::World& world, const Engine::TypeRegistry& types) {
    std::vector<std::string> problems;
    std::map<std::string, std::string> owners;  // key -> first asset using it
    for (Engine::Asset* asset : world.Assets().All<Engine::Asset>()) {
        const Engine::TypeInfo* type = types.TypeOf(*asset);
        const Engine::FieldInfo* field = type ? type->FindField("UniqueSaveKey") : nullptr;
        if (!field || !field->Write) continue;
        Engine::NullWriteContext ctx(types);
        // Writing the field out as JSON gives its value without knowing the asset's class; a value
        // that is not a string is skipped.
        const Engine::Json value = field->Write(Engine::TypeInfo::InstancePtr(*asset), ctx);
        if (!value.is_string()) continue;
        const std::string key = value.get<std::string>();
        // The first owner stays in the map, so three assets A, B and C with one key give two
        // messages, A with B and A with C.
        auto [it, fresh] = owners.try_emplace(key, asset->Name);
        if (!fresh) {
            problems.push_back("assets \"" + it->second + "\" and \"" + asset->Name + "\" share the save key \"" + key +
                               "\": one would overwrite the other's saved count");
        }
    }
    return problems;
}

}  // namespace Gameplay::Base
