// The framework's level flow: template choice, the stored level number, completion.
#include "framework/economy/LevelManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/persist/SaveStore.h"
#include "support/TestWorld.h"

using Brindle::Scripts::Manager::LevelManager;
using Brindle::Scripts::ReferenceValue::IntRef;

namespace {

// Runs LevelManager against a save file in a temporary folder and a headless world. The store is
// attached to the world before a manager exists; a manager is then activated and reads the stored
// number, writes it into `level` and places the chosen template. The two tests of template choice
// skip that path and call the static ChooseTemplate with lists of their own. The others feed in a
// record or level events and compare `level`, the "CurrentLevel" record, the placed object's name
// and the warnings.
class LevelFlow : public ::testing::Test {
protected:
    // The order of these members matters: the store takes its path from the folder, and on
    // teardown the world goes before the store it points to.
    Testing::TempFolder folder;
    Engine::SaveStore saves{folder.Path() / "save.json"};
    Testing::TestWorld tw;
    IntRef level;
    std::vector<std::unique_ptr<Engine::Template>> templates;

    LevelFlow() { tw.World().SetSaves(&saves); }

    // The fixture owns the templates through unique_ptr, so a growing vector moves pointers and
    // not templates, and refs handed out earlier stay valid. Numbering starts at 1: prefix "L"
    // with n = 3 gives L1, L2 and L3, standing at x = 0, 1 and 2.
    std::vector<Engine::Ref<Engine::Template>> Templates(const std::string& prefix, int n) {
        std::vector<Engine::Ref<Engine::Template>> out;
        for (int i = 0; i < n; ++i) {
            templates.push_back(std::make_unique<Engine::Template>(prefix + std::to_string(i + 1)));
            templates.back()->Root().Name = prefix + std::to_string(i + 1);
            templates.back()->Root().GetTransform().SetPosition({static_cast<float>(i), 0, 5});
            out.emplace_back(templates.back().get());
        }
        return out;
    }
    // The object stays inactive until the reference and both lists are set, because activation is
    // when the manager reads the record and places its level.
    LevelManager& Manager(int tutorials, int regular) {
        auto& o = tw.Create("Levels");
        o.SetActive(false);
        auto& m = o.AddComponent<LevelManager>();
        m.CurrentLevel = &level;
        m.TutorialLevelPrefabs = Templates("Tutorial", tutorials);
        m.LevelPrefabs = Templates("Level", regular);
        o.SetActive(true);
        return m;
    }
    std::string Placed(const LevelManager& m) const { return m.PlacedLevel() ? m.PlacedLevel()->Name : ""; }
};

TEST_F(LevelFlow, ChoosesTutorialsOnceThenLoopsOverTheRegularLevels) {
    auto tutorials = Templates("T", 2);
    auto regular = Templates("L", 3);
    struct Case {
        int Level;
        const char* Template;
    };
    // With 2 tutorials and 3 regular levels, a level past the tutorials uses regular index (level
    // - 2 - 1) % 3: level 5 gives 2, so L3, and level 6 gives 0, so L1 again. The largest int
    // gives 2147483644 % 3 = 1, so L2.
    const Case cases[] = {{1, "T1"}, {2, "T2"}, {3, "L1"},  {5, "L3"},
                          {6, "L1"}, {0, "T1"}, {-4, "T1"}, {2147483647, "L2"}};
    for (const Case& c : cases) {
        const Engine::Template* t = LevelManager::ChooseTemplate(c.Level, tutorials, regular);
        ASSERT_NE(t, nullptr) << c.Level;
        EXPECT_EQ(t->Root().Name, c.Template) << "level " << c.Level;
    }
}

TEST_F(LevelFlow, EdgeListsChooseSensibly) {
    const auto none = std::vector<Engine::Ref<Engine::Template>>{};
    const auto three = Templates("L", 3);
    const auto two = Templates("T", 2);
    struct Case {
        const char* Name;
        int Level;
        const std::vector<Engine::Ref<Engine::Template>>& Tutorials;
        const std::vector<Engine::Ref<Engine::Template>>& Regular;
        const char* Want;  // "" for no template
    };
    // Level 7 with no tutorials gives (7 - 1) % 3 = 0, so L1. An empty regular list has to be
    // caught before any modulo by its size, and the expected answer there is no template.
    const Case cases[] = {
        {"regular levels only", 7, none, three, "L1"},
        {"below 1 is the first", 0, none, three, "L1"},
        {"tutorials without regular levels", 2, two, none, "T2"},
        {"past the tutorials with no regular level", 3, two, none, ""},
        {"no templates at all", 1, none, none, ""},
    };
    for (const Case& c : cases) {
        // A missing template reads as "", so a wrong result fails the case instead of crashing.
        const Engine::Template* t = LevelManager::ChooseTemplate(c.Level, c.Tutorials, c.Regular);
        EXPECT_EQ(t ? t->Root().Name : std::string(), c.Want) << c.Name;
    }
}

TEST_F(LevelFlow, WithoutARecordTheFirstLevelIsPlacedWhereItsTemplateStands) {
    auto& m = Manager(1, 2);
    EXPECT_EQ(level.Value(), 1);
    EXPECT_EQ(Placed(m), "Tutorial1");
    // Stops the test here when nothing was placed, since the next lines dereference the result.
    ASSERT_NE(m.PlacedLevel(), nullptr);
    EXPECT_EQ(m.PlacedLevel()->GetTransform().Position(), (Engine::Vector3{0, 0, 5}));
    EXPECT_EQ(m.PlacedLevel()->Parent(), nullptr);
}

TEST_F(LevelFlow, TheStoredNumberChoosesTheLevel) {
    // The record must exist before Manager() activates the object. With 1 tutorial and 2 regular
    // levels, 4 gives (4 - 1 - 1) % 2 = 0, so the list has wrapped back to Level1.
    saves.SaveInt("CurrentLevel", 4);
    auto& m = Manager(1, 2);
    EXPECT_EQ(level.Value(), 4);
    EXPECT_EQ(Placed(m), "Level1");
}

TEST_F(LevelFlow, ADamagedNumberBelowOneStartsAtTheFirstLevel) {
    saves.SaveInt("CurrentLevel", -3);
    Engine::LogCapture log;
    auto& m = Manager(0, 3);
    EXPECT_EQ(level.Value(), 1);
    EXPECT_EQ(Placed(m), "Level1");
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
}

TEST_F(LevelFlow, CompletingTwiceInOneSceneAdvancesOnceAndSaves) {
    saves.SaveInt("CurrentLevel", 2);
    auto& m = Manager(0, 3);
    m.TamberLevelStartedEvent();
    m.TamberLevelFailedEvent();
    EXPECT_EQ(level.Value(), 2);
    // Starting and failing left the number at 2. Two completions in a row must give 3 and not 4,
    // or a repeated event would skip a level.
    m.TamberLevelCompletedEvent();
    m.TamberLevelCompletedEvent();
    EXPECT_EQ(level.Value(), 3);
    EXPECT_EQ(saves.LoadInt("CurrentLevel", 0), 3);
    EXPECT_EQ(Placed(m), "Level2") << "the next level waits for the next scene load";
}

TEST_F(LevelFlow, WithoutItsReferenceItDoesNothingAndWarnsOnce) {
    Engine::LogCapture log;
    auto& o = tw.Create("Levels");
    // The component is added to an active object with no CurrentLevel. The later completion and
    // save share one warning, and no record may be written, as there is no number to store.
    auto& m = o.AddComponent<LevelManager>();
    m.TamberLevelCompletedEvent();
    m.Save();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    EXPECT_FALSE(saves.HasKey("CurrentLevel"));
}

}  // namespace
