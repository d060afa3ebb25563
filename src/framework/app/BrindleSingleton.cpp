/*
 * Holds the part of the singleton bases that does not depend on T. BrindleSingleton's Instance()
 * tests its cached component with IsUsableInstance, then asks SingletonWorld where it may search
 * or create. ShortTypeName supplies both the duplicate error's text and the name of an object made
 * on demand.
 */
#include "framework/app/BrindleSingleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace Brindle::Scripts::Utilities::detail {

Engine::World* SingletonWorld() {
    Engine::World* world = Engine::World::Current();
    if (!world) return nullptr;
    const Engine::Scene* active = world->ActiveScene();
    return active && active->IsLoaded() ? world : nullptr;
}

bool IsUsableInstance(const Engine::Component& component) {
    // Must come first, since Owner() returns a reference and cannot express "no owner".
    if (!component.HasOwner()) return false;
    const Engine::SceneObject& owner = component.Owner();
    if (owner.IsDestroyRequested()) return false;
    const Engine::Scene* scene = owner.GetScene();
    return scene && scene->IsLoaded();
}

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
    // Drop namespaces, but not the "::" inside template arguments.
    const size_t templateStart = name.find('<');
    // Searching backwards from the '<' turns "a::Box<b::Item>" into "Box<b::Item>".
    const size_t lastColon = name.rfind("::", templateStart == std::string::npos ? std::string::npos : templateStart);
    if (lastColon != std::string::npos) name.erase(0, lastColon + 2);
    return name;
}

void DestroyDuplicate(Engine::World& world, Engine::Component& duplicate) { world.Destroy(duplicate); }

void LogDuplicates(const std::string& shortName) {
    Engine::Log::Error("There is more than one " + shortName + " in the scene.");
}

void WarnOnce(bool& warned, std::string_view message, const Engine::Object* context) {
    if (warned) return;
    warned = true;
    Engine::Log::Warning(message, context);
}

}  // namespace Brindle::Scripts::Utilities::detail
