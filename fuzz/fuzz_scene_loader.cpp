// Fuzzes the scene, template and asset loader: any bytes must give either a loaded scene that
// writes back and loads again, or problems with nothing left behind. Never a crash.
//
// The first byte picks what the rest is: a scene file, a template file placed by a scene, an
// asset file referenced by a scene, or a template in the middle of a chain of template files
// (Outer instances it; it may instance the fixture's Chain0 -> Chain1 -> Chain2, or Outer again).
// A few valid files sit beside it so references resolve.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/assets/AssetRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneTestTypes.h"

namespace {

struct Fixture {
    std::filesystem::path Root;
    Engine::TypeRegistry Types;

    Fixture() {
        Root = std::filesystem::temp_directory_path() / ("arcade-fuzz-" + std::to_string(::getpid()));
        SceneTest::RegisterTestTypes(Types);
        SceneTest::WriteText(Root / "assets/Speed.asset.json", R"({"type": "NumberAsset", "fields": {"Value": 2}})");
        SceneTest::WriteText(
            Root / "templates/Unit.template.json",
            R"({"root": {"id": 1, "name": "Unit", "components": [{"type": "Probe", "fields": {"Obj": 2}}],
                                 "children": [{"id": 2, "name": "Pile", "components": [{"type": "Counter"}]}]}})");
        for (int i = 0; i < 3; ++i) {
            const std::string next = i < 2 ? R"(, "children": [{"id": 2, "template": "templates/Chain)" +
                                                 std::to_string(i + 1) +
                                                 R"(.template.json", "overrides": {"": {"Counter": {"Count": 3}}}}])"
                                           : std::string();
            SceneTest::WriteText(
                Root / ("templates/Chain" + std::to_string(i) + ".template.json"),
                R"({"root": {"id": 1, "name": "C", "components": [{"type": "Counter"}])" + next + "}}");
        }
        SceneTest::WriteText(
            Root / "templates/Outer.template.json",
            R"({"root": {"id": 1, "name": "Outer", "children": [{"id": 2, "template": "fuzz/Mid.template.json"},
                                 {"id": 3, "template": "fuzz/Mid.template.json"}]}})");
    }
};

Fixture& Shared() {
    static Fixture f;
    return f;
}

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fixture& f = Shared();
    if (size == 0) return 0;
    const uint8_t mode = data[0] % 4;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    Engine::LogCapture quiet;
    Engine::World world;
    Engine::SceneLoader loader(world, f.Types, f.Root);
    Engine::Scene& scene = world.CreateScene("Fuzz");
    bool ok = false;
    if (mode == 0) {
        ok = loader.LoadSceneText(text, "fuzz.scene.json", scene);
    } else if (mode == 3) {
        SceneTest::WriteText(f.Root / "fuzz/Mid.template.json", text);
        ok = loader.LoadSceneText(R"({"objects": [{"id": 1, "template": "templates/Outer.template.json"}]})",
                                  "fuzz.scene.json", scene);
    } else {
        // The input becomes a file that a small scene uses.
        const std::string name = mode == 1 ? "fuzz/Input.template.json" : "fuzz/Input.asset.json";
        SceneTest::WriteText(f.Root / name, text);
        const std::string sceneText =
            mode == 1
                ? R"({"objects": [{"id": 1, "template": "fuzz/Input.template.json"}, {"id": 2, "template": "fuzz/Input.template.json"}]})"
                : R"({"objects": [{"components": [{"type": "Probe", "fields": {"Num": "fuzz/Input.asset.json"}}]}]})";
        ok = loader.LoadSceneText(sceneText, "fuzz.scene.json", scene);
    }
    if (!ok) {
        // Nothing of a failed load stays: no objects, no assets but the fixture's.
        Check(!loader.Problems().empty());
        Check(scene.RootCount() == 0);
        Check(world.Assets().Count() == 0);
        return 0;
    }
    // A loaded scene writes back, and what it wrote loads again.
    Engine::Json saved = loader.SaveScene(scene);
    Engine::World other;
    Engine::SceneLoader again(other, f.Types, f.Root);
    Engine::Scene& copy = other.CreateScene("Again");
    Check(again.LoadSceneText(saved.dump(), "saved.scene.json", copy));
    Check(copy.RootCount() == scene.RootCount());
    world.Step(1.0f / 60.0f);
    return 0;
}
