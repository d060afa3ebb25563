#pragma once
// Registers the audio clips and sources with the type registry (scene files).
namespace Engine {

class TypeRegistry;
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace Engine
