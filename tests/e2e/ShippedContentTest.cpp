// The content under assets/ loads with every registered type, and each scene writes back to a
// document that loads to the same document again.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ContentToolCommandLine.h"
#include "gameplay/AllTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"
#include "support/SceneState.h"

using namespace Engine;
using SceneTest::Everything;

namespace {

// Both checks run against the assets folder of the source tree, whose root comes from a build-time
// macro, and both begin by filling a fresh TypeRegistry. The first runs the content tool's
// validate command in-process over the .json files it finds at any depth. The second takes each
// scene through load, save, load and save, then compares the two loaded states and the two saved
// texts.
const std::filesystem::path Assets = std::filesystem::path(ARCADE_SOURCE_DIR) / "assets";

TEST(ShippedContent, EveryFileValidates) {
    TypeRegistry types;
    RegisterAllTypes(types);
    std::vector<std::string> args{"validate", "--dry-run", "--assets", Assets.string()};
    for (const auto& e : std::filesystem::recursive_directory_iterator(Assets)) {
        if (e.is_regular_file() && e.path().extension() == ".json") args.push_back(e.path().string());
    }
    std::ostringstream out, err;
    // The tool is called as a function, so its exit code is the verdict, and what it wrote to the
    // output stream becomes the failure message.
    EXPECT_EQ(Tools::RunContentTool(args, out, err, types), 0) << out.str();
}

TEST(ShippedContent, ScenesWriteBackToWhatTheyLoad) {
    TypeRegistry types;
    RegisterAllTypes(types);
    for (const auto& e : std::filesystem::directory_iterator(Assets / "scenes")) {
        const std::string rel = "scenes/" + e.path().filename().string();
        LogCapture quiet;
        World world;
        SceneLoader loader(world, types, Assets);
        loader.SetEditMode(true);
        Scene& scene = world.CreateScene(rel);
        ASSERT_TRUE(loader.LoadScene(rel, scene)) << rel;
        // An empty scene would pass the round trip without proving anything, so at least one root
        // is required.
        ASSERT_GT(scene.RootCount(), 0u) << rel;
        Json first = loader.SaveScene(scene);

        // The copy gets its own world and loader, so nothing left by the first load can stand in
        // for something the saved text dropped.
        World other;
        SceneLoader again(other, types, Assets);
        again.SetEditMode(true);
        Scene& copy = other.CreateScene(rel);
        ASSERT_TRUE(again.LoadSceneText(first.dump(), rel, copy))
            << rel << ": " << (again.Problems().empty() ? "" : again.Problems()[0].ToString());
        // Nothing the file said is lost on the way (omitted defaults read back as the same values).
        std::istringstream a(Everything(scene, types).dump(1)), b(Everything(copy, types).dump(1));
        std::string la, lb;
        int line = 0;
        while (std::getline(a, la)) {
            ++line;
            std::getline(b, lb);
            if (la != lb) {
                // Only the first differing line is reported, since one lost value can shift the
                // lines after it.
                ADD_FAILURE() << rel << " line " << line << ": loaded \"" << la << "\", after a save \"" << lb << "\"";
                break;
            }
        }
        // Saving the copy must give the same text as the first save, so repeated saves do not keep
        // changing a scene.
        EXPECT_EQ(again.SaveScene(copy).dump(1), first.dump(1)) << rel;
    }
}

}  // namespace
