/*
 * Gives editor tests a private project to open, change and save. EditorBench copies the assets,
 * registers the types, installs the project on a world and builds the editor on top, each step
 * needing the one before. Tests then find live objects by name and go from them to document ids or
 * components.
 */
#pragma once
// A copy of the shipped assets in a temporary folder with every type registered and the project
// installed on a world, and an editor over it: the files the editor writes are the copy's.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "editor/SceneEditor.h"
#include "gameplay/AllTypes.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/ProjectFile.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"
#include "support/TestWorld.h"

namespace Testing {

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// With exceptions turned off, a missing file or malformed JSON gives a discarded value instead of
// a throw.
inline Engine::Json ReadDocument(const std::filesystem::path& file) {
    return Engine::Json::parse(ReadText(file), nullptr, false);
}

// Member order matters: Assets is built from Folder, so Folder has to be declared first.
struct EditorBench {
    TempFolder Folder;
    std::filesystem::path Assets = Folder.Path() / "assets";
    Engine::TypeRegistry Types;
    std::unique_ptr<Engine::World> GameWorld = std::make_unique<Engine::World>();
    std::shared_ptr<Engine::SceneLoader> Loader;
    std::unique_ptr<Arcade::SceneEditor> Editor;

    EditorBench() {
        std::filesystem::copy(std::filesystem::path(ARCADE_SOURCE_DIR) / "assets", Assets,
                              std::filesystem::copy_options::recursive);
        RegisterAllTypes(Types);
        std::vector<Engine::ContentProblem> problems;
        Loader = Engine::InstallProject(*GameWorld, Types, Assets, problems);
        // Editor stays null when the install fails, so a test checks it before calling Ed, Named
        // or IdOf.
        if (Loader) Editor = std::make_unique<Arcade::SceneEditor>(*GameWorld, *Loader, Types);
    }
    // The editor refers to the world and goes first. Loader, Types and the folder are members
    // released after this body, so they outlive both.
    ~EditorBench() {
        Editor.reset();
        GameWorld.reset();
    }

    Arcade::SceneEditor& Ed() { return *Editor; }
    Engine::World& W() { return *GameWorld; }

    // The live object of the document's entry with that name (the first one), or null.
    Engine::SceneObject* Named(const std::string& name) {
        Engine::SceneObject* found = nullptr;
        if (Engine::Scene* scene = Editor->ViewScene()) {
            // The visitor returns true to go on and false to stop. The scene check skips objects
            // of the same name outside the editor's view scene.
            W().VisitObjects([&](Engine::SceneObject& o) {
                if (o.Name != name || o.GetScene() != scene) return true;
                found = &o;
                return false;
            });
        }
        return found;
    }
    // Gives -1 both when no object has the name and when the object has no entry in the document.
    int64_t IdOf(const std::string& name) {
        Engine::SceneObject* o = Named(name);
        auto id = o ? Editor->EntryOf(*o) : std::nullopt;
        return id ? *id : -1;
    }
    // Compares the registered type name exactly, so asking for a base type's name does not find a
    // derived component.
    Engine::Component* ComponentOf(Engine::SceneObject& o, const std::string& type) {
        for (Engine::Component* c : o.GetComponents<Engine::Component>()) {
            const Engine::TypeInfo* info = Types.TypeOf(*c);
            if (info && info->Name == type) return c;
        }
        return nullptr;
    }
};

}  // namespace Testing
