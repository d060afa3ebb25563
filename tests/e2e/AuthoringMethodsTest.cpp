// Every registered method of every component in the shipped scenes, run the way `arcade-tool run`
// runs one: on a scene loaded for editing, where nothing has been set up (no Awake, OnEnable or
// Start). A designer may call any of them from the tool, so none may crash or read out of bounds
// there; a method with nothing to work on is expected to do nothing, or to say so in the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ContentToolCommandLine.h"
#include "framework/physics/HumanoidBuilder.h"
#include "framework/physics/RagdollBuilder.h"
#include "gameplay/AllTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"
#include "support/TestWorld.h"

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

// The ragdoll's clean-up through the tool: the written scene keeps none of the bodies, colliders
// and joints the operation destroyed.
std::string FigureFileText(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(AuthoringTool, DeleteRagdollWritesTheFigureWithoutItsParts) {
    Engine::TypeRegistry types;
    RegisterAllTypes(types);
    Testing::TempFolder folder;
    std::ofstream(folder.Path() / "project.json") << R"({"scenes": []})";
    {
        Engine::LogCapture quiet;
        Engine::World world;
        Engine::SceneLoader loader(world, types, folder.Path());
        Engine::Scene& scene = world.CreateScene("Figure");
        Engine::SceneObject& figure = scene.CreateObject("Figure");
        figure.SetActive(false);
        Brindle::Scripts::Utilities::BuildHumanoid(figure, {});
        figure.AddComponent<Brindle::Scripts::Utilities::RagdollBuilder>().Build();
        ASSERT_TRUE(loader.WriteFile("scenes/Figure.scene.json", loader.SaveScene(scene)));
    }
    auto countParts = [&] {
        const std::string text = FigureFileText(folder.Path() / "scenes/Figure.scene.json");
        int n = 0;
        for (const char* type : {"\"Rigidbody\"", "\"CapsuleCollider\"", "\"Joint\""}) {
            for (size_t at = text.find(type); at != std::string::npos; at = text.find(type, at + 1)) ++n;
        }
        return n;
    };
    ASSERT_GE(countParts(), 3 * 15) << "the figure was written with its ragdoll";
    std::ostringstream out, err;
    const std::string file = (folder.Path() / "scenes/Figure.scene.json").string();
    ASSERT_EQ(Tools::RunContentTool({"run", file, "Figure", "RagdollController", "DeleteRagdoll"}, out, err, types), 0)
        << err.str();
    EXPECT_NE(out.str().find("wrote"), std::string::npos) << out.str();
    EXPECT_EQ(countParts(), 0) << FigureFileText(folder.Path() / "scenes/Figure.scene.json");
}
