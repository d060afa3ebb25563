// Counts survive a restart: every change is saved, the stores flush at the end of the frame, and
// the carried pile is rebuilt from the counts. Two assets sharing a save key are an authoring error.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "gameplay/AllTypes.h"
#include "gameplay/resources/ResourceSo.h"
#include "gameplay/resources/SaveKeyCheck.h"
#include "gameplay/stations/Resource.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "platform/persist/SaveStore.h"
#include "platform/scene/ContentChecks.h"
#include "support/TestWorld.h"

using Gameplay::Base::ResourceSo;

// Checks that resource counts reach the save file and come back, that two kinds with one save key
// are reported, and that a kind takes its prefab from a template. The first test changes a count
// in a world with a store, lets a frame end, then reads the file through a fresh store. The second
// runs the clash check directly on a world's assets and again through the content tool on files in
// a temporary folder. The third needs neither world nor store.
TEST(ResourcePersistence, EveryChangeIsSavedUnderTheKindsKey) {
    Testing::TempFolder folder;
    const auto file = folder.Path() / "save.json";
    {
        // Declared before the world so that it outlives it; the inner block then closes both
        // before the file is opened again.
        Engine::SaveStore store(file);
        Testing::TestWorld tw;
        tw.World().SetSaves(&store);
        auto* wood = tw.World().Assets().Create<ResourceSo>("Wood");
        wood->UniqueSaveKey = "Wood";
        wood->Upgrade();
        wood->Upgrade();
        wood->Decrease();
        // The steps give 1, 2, 1 and then 7, so the saved value must come from the last write.
        wood->SetLevel(7);
        // Read before any frame has ended: the store has the new value at once, and the fallback
        // -1 would reveal a missing key.
        EXPECT_EQ(store.LoadInt("Wood_Level", -1), 7);
        tw.Step(1);  // the frame's end writes the file
        tw.World().SetSaves(nullptr);
    }
    Engine::SaveStore reopened(file);
    EXPECT_EQ(reopened.LoadInt("Wood_Level", -1), 7);
    ResourceSo again;
    again.UniqueSaveKey = "Wood";
    // This kind belongs to no world, so it is handed the store directly.
    again.Load(&reopened);
    EXPECT_EQ(again.Level(), 7);
}

TEST(ResourcePersistence, SharedSaveKeysAreFoundAndTheToolRejectsThem) {
    Testing::TestWorld tw;
    Engine::TypeRegistry types;
    RegisterAllTypes(types);
    auto* a = tw.World().Assets().Create<ResourceSo>("Wood");
    auto* b = tw.World().Assets().Create<ResourceSo>("Plank");
    auto* c = tw.World().Assets().Create<ResourceSo>("Stone");
    a->UniqueSaveKey = "Same";
    b->UniqueSaveKey = "Same";
    c->UniqueSaveKey = "Other";
    const auto clashes = Gameplay::Base::SaveKeyClashes(tw.World(), types);
    // Three kinds give one clash, for the pair sharing a key. ASSERT stops the test here because
    // the next line indexes the first entry.
    ASSERT_EQ(clashes.size(), 1u);
    EXPECT_NE(clashes[0].find("\"Wood\" and \"Plank\""), std::string::npos) << clashes[0];

    // Through the content tool: a scene whose PlayerHelper lists both.
    Testing::TempFolder folder;
    auto write = [&](const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((folder.Path() / rel).parent_path());
        std::ofstream(folder.Path() / rel) << text;
    };
    write("project.json", R"({"scenes": []})");
    write("resources/A.asset.json", R"({"type": "ResourceSo", "name": "A", "fields": {"UniqueSaveKey": "Same"}})");
    write("resources/B.asset.json", R"({"type": "ResourceSo", "name": "B", "fields": {"UniqueSaveKey": "Same"}})");
    // The asset paths start at the temporary folder, not at the scenes folder the scene lies in,
    // so the files above must keep this layout.
    write("scenes/S.scene.json", R"({"objects": [{"name": "M", "components": [{"type": "PlayerHelper",
        "fields": {"Resources": ["resources/A.asset.json", "resources/B.asset.json"]}}]}]})");
    std::ostringstream out;
    const int code =
        Engine::CheckContentFiles({(folder.Path() / "scenes/S.scene.json").string()}, "", false, out, types);
    EXPECT_EQ(code, 1);
    EXPECT_NE(out.str().find("share the save key \"Same\""), std::string::npos) << out.str();
}

TEST(ResourcePrefab, TakenFromTheRootOfAUnitTemplate) {
    Engine::Template unit("Unit");
    auto& marker = unit.Root().AddComponent<Resource>();
    Engine::Template bare("Bare");
    ResourceSo kind;
    kind.SetPrefabTemplate(&unit);
    // The prefab is the very component on the template's root, not a copy.
    EXPECT_EQ(kind.ResourcePrefab.Get(), &marker);
    EXPECT_EQ(kind.PrefabTemplate().Get(), &unit);
    Engine::LogCapture log;
    // Set while the old prefab is still assigned: a failed lookup has to clear it, or the kind
    // would keep a prefab from a template it no longer uses.
    kind.SetPrefabTemplate(&bare);
    EXPECT_EQ(kind.ResourcePrefab.Get(), nullptr) << "a template without a Resource gives no prefab";
    EXPECT_TRUE(log.Contains("has no Resource"));
    kind.SetPrefabTemplate(nullptr);
    EXPECT_EQ(kind.PrefabTemplate().Get(), nullptr);
}
