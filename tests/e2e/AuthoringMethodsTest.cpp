// Every registered method of every component in the shipped scenes, run the way `arcade-tool run`
// runs one: on a scene loaded for editing, where nothing has been set up (no Awake, OnEnable or
// Start). A designer may call any of them from the tool, so none may crash or read out of bounds
// there; a method with nothing to work on is expected to do nothing, or to say so in the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "gameplay/AllTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> ShippedScenes() {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(fs::path(ARCADE_SOURCE_DIR) / "assets" / "scenes")) {
        const std::string name = e.path().filename().string();
        if (name.ends_with(".scene.json")) out.push_back("scenes/" + name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

void CollectComponents(Engine::Transform& t, std::vector<Engine::Ref<Engine::Component>>& out) {
    for (const auto& c : t.Owner().Components()) out.emplace_back(c.get());
    for (int i = 0; i < t.ChildCount(); ++i) CollectComponents(*t.GetChild(i), out);
}

class AuthoringMethods : public ::testing::TestWithParam<std::string> {};

TEST_P(AuthoringMethods, RunOnAnUnsetSceneWithoutCrashing) {
    Engine::TypeRegistry types;
    RegisterAllTypes(types);
    Engine::LogCapture quiet;
    Engine::World world;
    Engine::SceneLoader loader(world, types, fs::path(ARCADE_SOURCE_DIR) / "assets");
    loader.SetEditMode(true);
    Engine::Scene& scene = world.CreateScene(GetParam());
    ASSERT_TRUE(loader.LoadScene(GetParam(), scene)) << GetParam() << " did not load";

    std::vector<Engine::Ref<Engine::Component>> components;
    for (const auto& root : scene.Roots()) CollectComponents(root->GetTransform(), components);
    ASSERT_FALSE(components.empty());

    int calls = 0;
    for (const auto& ref : components) {
        const Engine::TypeInfo* type = ref.Get() ? types.TypeOf(*ref.Get()) : nullptr;
        if (!type) continue;
        for (const Engine::MethodInfo& method : type->Methods) {
            // A method run earlier may have destroyed this component or its object.
            Engine::Component* c = ref.Get();
            if (!c) break;
            SCOPED_TRACE(type->Name + "." + method.Name);
            method.Invoke(Engine::TypeInfo::InstancePtr(*c));
            ++calls;
        }
    }
    // The scenes hold components with methods: a registry that lost them would pass unseen.
    EXPECT_GT(calls, 0);
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, AuthoringMethods, ::testing::ValuesIn(ShippedScenes()), [](const auto& p) {
    std::string name = fs::path(p.param).filename().string();
    name = name.substr(0, name.find('.'));
    return name;
});

}  // namespace
