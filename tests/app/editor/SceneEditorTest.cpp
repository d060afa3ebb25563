// The editor's operations, headless, on a copy of the shipped content: what the file holds after
// each kind of edit, undo and redo, play and stop, save and the validator's verdict.
#include <gtest/gtest.h>

#include <cmath>

#include "EditorTestSupport.h"
#include "editor/EntryLocation.h"
#include "gameplay/bot/BotThumb.h"
#include "gameplay/levels/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/persist/SaveStore.h"
#include "platform/render/Camera.h"
#include "platform/scene/ContentChecks.h"

using namespace Arcade;
using namespace Engine;
using Testing::EditorBench;
using Testing::ReadDocument;
using Testing::ReadText;

namespace {

// Relative to the project's content folder: the same text opens the file in the editor and, joined
// to bench.Assets, reads it from disk.
constexpr const char* GameScene = "scenes/Game.scene.json";
constexpr int64_t PlayerId = 100;  // the player's entry in the game scene
constexpr int64_t LevelsId = 700;  // the level manager's

// Reads a position straight from the document, without the world in between. An unknown id, or an
// entry without a written position, gives a default Vector3 and no failure; a position that is
// there must hold three numbers.
Vector3 PositionIn(const Json& document, int64_t id) {
    const Json* entry = FindEntry(document, id);
    if (!entry || !entry->contains("transform") || !(*entry)["transform"].contains("position")) return {};
    const Json& p = (*entry)["transform"]["position"];
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

}  // namespace

// Content is compared as parsed documents and stability as text: parsed documents are equal
// whatever their spacing, while the text comparison during play also catches a change in how the
// file is written.
TEST(SceneEditor, SavesTheEditStateWhateverPlayDid) {
    EditorBench bench;
    ASSERT_TRUE(bench.Editor);
    SceneEditor& ed = bench.Ed();
    // Read before the editor touches the file, so that the later comparisons are with the content
    // as it was copied and not with something the editor wrote.
    const Json shipped = ReadDocument(bench.Assets / GameScene);
    ASSERT_TRUE(ed.Open(GameScene)) << ed.Message();
    // The edit state is the file's objects and nothing a start would add: no level is spawned.
    EXPECT_EQ(bench.W().FindFirst<LevelManager>(true)->CurrentLevelObject(), nullptr);

    // Saved right after opening: the same document.
    ASSERT_TRUE(ed.Save()) << ed.Message();
    EXPECT_EQ(ReadDocument(bench.Assets / GameScene), shipped);
    const std::string unchanged = ReadText(bench.Assets / GameScene);

    // 3.5 and -2 are exact in binary, so the float given to the editor and the double in the
    // expected document are the same number. A value such as 0.1 would differ between the two, and
    // the exact comparison below would fail.
    const Vector3 moved{3.5f, 0.0f, -2.0f};
    ASSERT_TRUE(ed.SetLocalPosition(PlayerId, moved)) << ed.Message();
    ASSERT_TRUE(ed.Save()) << ed.Message();
    Json expected = shipped;
    (*FindEntry(expected, PlayerId))["transform"]["position"] = {3.5, 0.0, -2.0};
    EXPECT_EQ(ReadDocument(bench.Assets / GameScene), expected);
    // The text after << is evaluated on failure alone, so front() is not called on an empty list.
    // The same form is used wherever this file prints the first problem.
    EXPECT_TRUE(ed.Problems().empty()) << ed.Problems().front();
    const std::string edited = ReadText(bench.Assets / GameScene);
    EXPECT_NE(edited, unchanged);

    // Play: the bot runs the level (the player walks, units fly, stations fill); a save in the
    // middle writes the edit state, byte for byte.
    BotThumb bot(&bench.W());
    bench.W().GetInput().SetSource(&bot);
    ASSERT_TRUE(ed.Play()) << ed.Message();
    // The refused position differs from the moved one, so if it got through, the comparisons with
    // the saved text and with the expected document would show it.
    EXPECT_FALSE(ed.SetLocalPosition(PlayerId, {0, 0, 0}));  // no edits while playing
    // 900 steps of a sixtieth of a second are 15 seconds of play.
    for (int frame = 0; frame < 900; ++frame) bench.W().Step(1.0f / 60.0f);
    LevelManager* levels = bench.W().FindFirst<LevelManager>();
    ASSERT_NE(levels, nullptr);
    EXPECT_NE(levels->CurrentLevelObject(), nullptr);
    SceneObject* player = bench.Named("Player");
    ASSERT_NE(player, nullptr);
    // Shows that play really changed the world. Without it, the unchanged file below could just
    // mean that nothing had happened.
    EXPECT_GT((player->GetTransform().Position() - moved).Magnitude(), 0.5f) << "the bot did not walk";
    ASSERT_TRUE(ed.Save()) << ed.Message();
    EXPECT_EQ(ReadText(bench.Assets / GameScene), edited);

    // Stop: back to the edit state exactly.
    ASSERT_TRUE(ed.Stop());
    // The bot is declared after the bench and is destroyed before it, so the world's input has to
    // let go of it while it still exists.
    bench.W().GetInput().SetSource(nullptr);
    // Looked up again by name, because the pointer taken during play is not to be relied on once
    // Stop has put the edit state back.
    player = bench.Named("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetTransform().LocalPosition(), moved);
    EXPECT_EQ(bench.W().FindFirst<LevelManager>(true)->CurrentLevelObject(), nullptr);
    EXPECT_EQ(ed.Document()->Data(), expected);
}

// Two snapshots of the player's save file are compared: one just after the editor has opened over
// the running game, one after an edit, ten seconds of play, a stop and the closing of the editor.
// Both are flushed first, so what is still waiting in memory counts too.
TEST(SceneEditor, OpenedOverARunningGameItLeavesThePlayersSavesAlone) {
    EditorBench bench;
    ASSERT_TRUE(bench.Editor);
    Testing::TempFolder data;
    SaveStore saves(data.Path() / "save.json");
    bench.W().SetSaves(&saves);
    ASSERT_TRUE(bench.W().LoadSceneNow(2));
    BotThumb bot(&bench.W());
    bench.W().GetInput().SetSource(&bot);
    for (int frame = 0; frame < 1200; ++frame) bench.W().Step(1.0f / 60.0f);
    LevelManager* levels = bench.W().FindFirst<LevelManager>();
    ASSERT_NE(levels, nullptr);
    // Copied as a number now, because opening the editor unloads the scene that owns the level
    // manager and the pointer must not be used after that.
    const float played = levels->LevelSeconds();

    // F1: the game's scene unloads as at any scene change, and its stores hold that.
    SceneEditor& ed = bench.Ed();
    ASSERT_TRUE(ed.Open(GameScene)) << ed.Message();
    ASSERT_TRUE(saves.Flush());
    const std::string atOpen = ReadText(saves.File());
    // The fallback of -1 is further than 0.05 from a played time of zero or more, so a missing key
    // fails here instead of passing as a short game.
    EXPECT_NEAR(saves.LoadDouble(LevelManager::LevelSecondsKey, -1.0), played, 0.05);

    // Editing, playing and leaving write nothing of the player's.
    ASSERT_TRUE(ed.SetLocalPosition(PlayerId, {1, 0, 1}));
    ASSERT_TRUE(ed.Play());
    for (int frame = 0; frame < 600; ++frame) bench.W().Step(1.0f / 60.0f);
    ASSERT_TRUE(ed.Stop());
    ed.Close();
    bench.W().GetInput().SetSource(nullptr);
    // Compares addresses: after Close the world must hold this very store again, not merely one
    // with the same content.
    EXPECT_EQ(bench.W().Saves(), &saves);
    // Brings pending writes to disk. Without it, a value wrongly stored during the editor's play
    // could stay in memory and the file would still look the same.
    ASSERT_TRUE(saves.Flush());
    EXPECT_EQ(ReadText(saves.File()), atOpen);
    // The store is a local declared after the bench, so it is destroyed before the bench's world.
    // The editor goes first, then the world is detached from the store, and nothing is left
    // pointing at it.
    bench.Editor.reset();
    bench.W().SetSaves(nullptr);
}

// The order is the point: the game scene is opened before the template changes, so a copy of the
// template kept from that first load would bring the old name back at the last open.
TEST(SceneEditor, ASavedTemplateIsWhatTheNextSceneLoadUses) {
    EditorBench bench;
    ASSERT_TRUE(bench.Editor);
    SceneEditor& ed = bench.Ed();
    ASSERT_TRUE(ed.Open(GameScene)) << ed.Message();  // reads the upgrade button's template
    ASSERT_NE(bench.Named("CostPill"), nullptr);
    ASSERT_TRUE(ed.Open("templates/hud/UpgradeButton.template.json")) << ed.Message();
    // Entry 7 of this template is the one that shows up as CostPill in the game scene; both final
    // checks rest on that.
    ASSERT_TRUE(ed.Rename(7, "PricePill")) << ed.Message();
    ASSERT_TRUE(ed.Save()) << ed.Message();
    ASSERT_TRUE(ed.Open(GameScene)) << ed.Message();
    EXPECT_EQ(bench.Named("CostPill"), nullptr);
    EXPECT_NE(bench.Named("PricePill"), nullptr);
}

TEST(SceneEditor, UndoAndRedoGiveBackTheSameFiles) {
    EditorBench bench;
    ASSERT_TRUE(bench.Editor);
    SceneEditor& ed = bench.Ed();
    ASSERT_TRUE(ed.Open(GameScene)) << ed.Message();
    const std::string before = ReadText(bench.Assets / GameScene);
    // Saving without an edit puts the file into the writer's own formatting. Undo is then compared
    // with this text, so a difference in spacing from the shipped file does not count as a failed
    // undo.
    ASSERT_TRUE(ed.Save());
    const std::string saved = ReadText(bench.Assets / GameScene);

    // One of each kind of edit.
    int steps = 0;
    // Counts the edits that succeeded, so the undo and redo loops run as often as there should be
    // steps in the history. A failed edit is reported but does not end the test.
    auto step = [&](bool ok) {
        EXPECT_TRUE(ok) << ed.Message();
        steps += ok ? 1 : 0;
    };
    step(ed.SetLocalPosition(PlayerId, {1, 0, 1}));
    step(ed.SetLocalEulerAngles(PlayerId, {0, 45, 0}));
    step(ed.SetLocalScale(PlayerId, {2, 2, 2}));
    step(ed.Rename(PlayerId, "Hero"));
    const auto added = ed.AddTemplate("templates/pieces/WoodPile.template.json", std::nullopt, {4, 0, 4});
    step(added.has_value());
    // The step above only records a failure; this stops the test before the empty optional would
    // be dereferenced.
    ASSERT_TRUE(added);
    const auto copy = ed.Duplicate(*added);
    step(copy.has_value());
    ASSERT_TRUE(copy);
    // The copy moves under another parent before its source is deleted below, so the history also
    // holds a removal whose duplicate lives on elsewhere.
    step(ed.Parent(*copy, LevelsId));
    step(ed.AddPrimitive("Cube", std::nullopt, {0, 1, 0}).has_value());
    step(ed.Delete(*added));
    // Every edit loads the view again: objects and components are looked up after each one.
    auto motor = [&] { return bench.ComponentOf(*bench.Named("Hero"), "PlayerMotor"); };
    // The lambda above dereferences what Named returns, so the object is checked before the first
    // call.
    ASSERT_NE(bench.Named("Hero"), nullptr);
    ASSERT_NE(motor(), nullptr);
    step(ed.SetField(*motor(), "MoveSpeed", 9.0));
    step(ed.SetEnabled(*motor(), false));
    step(ed.SetActive(*bench.Named("Hero"), false));
    ASSERT_TRUE(ed.Save());
    const std::string edited = ReadText(bench.Assets / GameScene);
    EXPECT_NE(edited, saved);
    EXPECT_TRUE(ed.Problems().empty()) << ed.Problems().front();

    // With all edits done there are 12 steps: four on the player, five that add, copy, parent or
    // delete, and three on components and the active state. The thirteenth undo must be refused,
    // which shows that no edit left a second step behind and that saving adds none.
    for (int i = 0; i < steps; ++i) ASSERT_TRUE(ed.Undo()) << "undo " << i << ": " << ed.Message();
    EXPECT_FALSE(ed.Undo());
    // This save falls between undo and redo on purpose: writing the file must not drop the steps
    // that can still be redone.
    ASSERT_TRUE(ed.Save());
    EXPECT_EQ(ReadText(bench.Assets / GameScene), saved);
    for (int i = 0; i < steps; ++i) ASSERT_TRUE(ed.Redo()) << "redo " << i << ": " << ed.Message();
    EXPECT_FALSE(ed.Redo());
    ASSERT_TRUE(ed.Save());
    EXPECT_EQ(ReadText(bench.Assets / GameScene), edited);
    // The formatting is the writer's: a file saved untouched keeps its bytes if it had them.
    (void)before;
}

TEST(SceneEditor, KeepsMoreThanAHundredStepsAndADragIsOne) {
    EditorBench bench;
    ASSERT_TRUE(bench.Editor);
    SceneEditor& ed = bench.Ed();
    ASSERT_TRUE(ed.Open("scenes/Stations.scene.json")) << ed.Message();
    const Json start = ed.Document()->Data();
    constexpr int Moves = 120;
    // Starts at 1, so x runs from 1 to 120 and each move differs from the one before it.
    for (int i = 1; i <= Moves; ++i) ASSERT_TRUE(ed.SetLocalPosition(PlayerId, {static_cast<float>(i), 0, 0}));
    const Json moved = ed.Document()->Data();
    // A drag: many placements, one step.
    ed.BeginDrag();
    // The 30 placements run from z = 0 to z = 29, and the last one is what the document must hold
    // when the drag ends.
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(ed.SetLocalPosition(PlayerId, {0, 0, static_cast<float>(i)}));
    ed.EndDrag();
    EXPECT_EQ(PositionIn(ed.Document()->Data(), PlayerId), Vector3(0, 0, 29));
    // One undo has to jump over all 30 placements, back to x = 120. If the drag had left more
    // steps, the document would stand at z = 28 here.
    ASSERT_TRUE(ed.Undo());
    EXPECT_EQ(ed.Document()->Data(), moved);
    for (int i = 0; i < Moves; ++i) ASSERT_TRUE(ed.Undo()) << i;
    EXPECT_EQ(ed.Document()->Data(), start);
    // Checks the world as well as the document, since undo has to bring the object in the view
    // back along with the file's data.
    EXPECT_EQ(bench.Named("Player")->GetTransform().LocalPosition(), PositionIn(start, PlayerId));
}

// A refusal has three parts, checked for each case: the call reports failure, there is a message,
// and the document equals the one from before. After the loop the history must be empty as well.
TEST(SceneEditor, RefusesBadEditsAndChangesNothing) {
    EditorBench bench;
    ASSERT_TRUE(bench.Editor);
    SceneEditor& ed = bench.Ed();
    ASSERT_TRUE(ed.Open(GameScene)) << ed.Message();
    const Json start = ed.Document()->Data();
    ASSERT_NE(bench.Named("Player"), nullptr);
    auto motor = [&] { return bench.ComponentOf(*bench.Named("Player"), "PlayerMotor"); };
    ASSERT_NE(motor(), nullptr);

    // The edits are stored as functions so that they run inside the loop, one at a time, and the
    // components they need are looked up at that moment.
    const struct {
        const char* What;
        std::function<bool()> Edit;
    } refused[] = {
        {"a text for a number", [&] { return ed.SetField(*motor(), "MoveSpeed", "fast"); }},
        {"an unknown field", [&] { return ed.SetField(*motor(), "NoSuchField", 1); }},
        {"a reference to no object",
         [&] {
             return ed.SetField(*bench.ComponentOf(*bench.Named("Joystick"), "InputReader"), "playerInput", 987654);
         }},
        {"an asset that is not there",
         [&] { return ed.SetField(*motor(), "SpeedUpgrade", "upgrades/None.asset.json"); }},
        {"an empty name", [&] { return ed.Rename(PlayerId, ""); }},
        {"an unknown id", [&] { return ed.Delete(987654); }},
        {"a cycle", [&] { return ed.Parent(200, 201); }},
        {"a missing template", [&] { return ed.AddTemplate("templates/None.template.json", {}, {}).has_value(); }},
        {"a template out of the folder", [&] { return ed.AddTemplate("../x.template.json", {}, {}).has_value(); }},
        {"an unknown primitive", [&] { return ed.AddPrimitive("Teapot", {}, {}).has_value(); }},
        {"saving over another file", [&] { return ed.SaveAs("scenes/Menu.scene.json"); }},
        {"a new file where one is", [&] { return ed.NewTemplate("templates/pieces/Tile.template.json", "T"); }},
    };
    for (const auto& r : refused) {
        EXPECT_FALSE(r.Edit()) << r.What;
        EXPECT_FALSE(ed.Message().empty()) << r.What;
        // Compared within the loop, so a change is reported beside the first case that made it.
        EXPECT_EQ(ed.Document()->Data(), start) << r.What;
    }
    // A refused edit must not leave an undo step either; such a step would do nothing visible when
    // undone.
    EXPECT_FALSE(ed.CanUndo());
    EXPECT_NE(bench.Named("Player"), nullptr);

    // A broken file does not open, and what was open stays open, with its edits and their history.
    ASSERT_TRUE(ed.SetLocalPosition(PlayerId, {2, 0, 2}));
    // Taken with one unsaved edit in place, so a failed open that reloaded the game scene from
    // disk would be noticed.
    const Json edited = ed.Document()->Data();
    // Valid JSON with an unknown component type, so it gets past parsing and fails later. The
    // stream is a temporary: it is closed at the end of the statement, and the text is on disk
    // before Open reads it.
    std::ofstream(bench.Assets / "scenes/Broken.scene.json")
        << "{\"objects\": [{\"id\": 1, \"components\": [{\"type\": \"Nope\"}]}]}";
    // Cut off in the middle of the array, so this one already fails at parsing.
    std::ofstream(bench.Assets / "scenes/NotJson.scene.json") << "{\"objects\": [";
    for (const char* path : {"scenes/Broken.scene.json", "scenes/NotJson.scene.json", "scenes/Missing.scene.json",
                             "../outside.scene.json", "project.json"}) {
        EXPECT_FALSE(ed.Open(path)) << path;
        // The message has to name the file that failed, except for the path that starts with a
        // dot, where its wording is left open.
        EXPECT_NE(ed.Message().find(path[0] == '.' ? "" : path), std::string::npos) << ed.Message();
        ASSERT_TRUE(ed.IsOpen());
        EXPECT_EQ(ed.Document()->Path(), GameScene);
        EXPECT_NE(bench.Named("Player"), nullptr) << path;
        EXPECT_EQ(ed.Document()->Data(), edited) << path;
        // The world is checked too: the player still belongs to the scene called Game, not to a
        // partly loaded one.
        EXPECT_EQ(bench.Named("Player")->GetScene()->Name(), "Game") << path;
    }
    EXPECT_TRUE(ed.Modified());
    // A single undo reaches the start, so the history came through all five failed opens with its
    // one step.
    ASSERT_TRUE(ed.Undo());
    EXPECT_EQ(ed.Document()->Data(), start);
}

// Builds a level through the editor's operations alone, saves it, makes it the game scene's level,
// and then plays the saved files in a separate world. What passes between the two halves is on
// disk, so an edit that worked in the view but was not written would show up in the second half.
TEST(SceneEditor, AScriptBuildsALevelFromTemplatesThatTheBotFinishes) {
    EditorBench bench;
    ASSERT_TRUE(bench.Editor);
    SceneEditor& ed = bench.Ed();
    const std::string level = "templates/levels/Meadow.template.json";
    ASSERT_TRUE(ed.NewTemplate(level, "Meadow")) << ed.Message();
    const int64_t root = ed.Document()->TopLevel().at(0);
    EXPECT_FALSE(ed.Play());  // a level plays in the game scene
    EXPECT_NE(ed.Message().find("LevelPrefabs"), std::string::npos) << ed.Message();

    // Centred half a unit below zero: a cube one unit high then has its top at height 0, where the
    // pieces below are placed.
    auto ground = ed.AddPrimitive("Cube", root, {0, -0.5f, 0});
    ASSERT_TRUE(ground) << ed.Message();
    ASSERT_TRUE(ed.Rename(*ground, "Ground"));
    ASSERT_TRUE(ed.SetLocalScale(*ground, {24, 1, 24}));
    // Fetched after the scale was set, because an edit loads the view again and a component
    // pointer from before it would be stale.
    Component* look = bench.ComponentOf(*ed.ObjectOf(*ground), "MeshRenderer");
    ASSERT_NE(look, nullptr);
    ASSERT_TRUE(ed.SetField(*look, "Materials", Json::array({"materials/LevelGrass.asset.json"}))) << ed.Message();

    ASSERT_TRUE(ed.AddTemplate("templates/pieces/WoodPile.template.json", root, {-4, 0, -5})) << ed.Message();
    ASSERT_TRUE(ed.AddTemplate("templates/pieces/Sawmill.template.json", root, {5, 0, -1})) << ed.Message();
    const auto spot = ed.AddTemplate("templates/pieces/PurchaseSpot.template.json", root, {0, 0, -7});
    ASSERT_TRUE(spot) << ed.Message();
    Component* price = bench.ComponentOf(*ed.ObjectOf(*spot), "PurchasableItem");
    ASSERT_NE(price, nullptr);
    ASSERT_TRUE(ed.SetField(*price, "Price", 4)) << ed.Message();

    const auto floor = ed.AddPrimitive("Empty", root, {0, 0, 3});
    ASSERT_TRUE(floor);
    ASSERT_TRUE(ed.Rename(*floor, "Floor"));
    const auto first = ed.AddTemplate("templates/pieces/Tile.template.json", *floor, {-2.4f, 0, 0});
    ASSERT_TRUE(first) << ed.Message();
    std::vector<int64_t> tiles{*first};
    for (int i = 1; i < 8; ++i) {
        // Each tile is copied from the one before it, and a copy lands beside its source under the
        // same parent, so all eight stay under Floor.
        const auto tile = ed.Duplicate(tiles.back());
        ASSERT_TRUE(tile) << ed.Message();
        // Lays the tiles out in two rows of four, centred on x = 0. For i = 5 the column is 5 % 4
        // = 1, so x = -2.4 + 1.6 = -0.8, and the row is the second, z = 1.6. These are relative to
        // Floor, which stands at z = 3.
        ASSERT_TRUE(ed.SetLocalPosition(*tile, {-2.4f + 1.6f * static_cast<float>(i % 4), 0, i < 4 ? 0.0f : 1.6f}));
        tiles.push_back(*tile);
    }
    for (size_t i = 0; i < tiles.size(); ++i) {
        // Each tile keeps its own paint across restarts: a save id of its own.
        Component* tile = bench.ComponentOf(*ed.ObjectOf(tiles[i]), "Tile");
        ASSERT_NE(tile, nullptr);
        ASSERT_TRUE(ed.SetField(*tile, "SaveId", "MeadowTile" + std::to_string(i))) << ed.Message();
    }
    ASSERT_TRUE(ed.AddTemplate("templates/pieces/House.template.json", root, {0, 0, 9})) << ed.Message();
    ASSERT_TRUE(ed.Save()) << ed.Message();
    EXPECT_TRUE(ed.Problems().empty()) << ed.Problems().front();
    {
        // Runs the content check directly on the written file as well, with its report going to a
        // string that is printed if the result is not 0.
        std::ostringstream out;
        EXPECT_EQ(CheckContentFiles({(bench.Assets / level).string()}, bench.Assets.string(), false, out, bench.Types),
                  0)
            << out.str();
    }
    // The instances are saved as instances: the file names the templates, not copies of them.
    const Json saved = ReadDocument(bench.Assets / level);
    size_t instances = 0;
    // Counts direct children of the root: the wood pile, the sawmill, the purchase spot and the
    // house make 4. Ground and Floor are primitives without a template, and the tiles are one
    // level further down, under Floor.
    for (const Json& child : saved["root"]["children"]) instances += child.contains("template") ? 1u : 0u;
    EXPECT_EQ(instances, 4u) << saved.dump(2);

    // The game scene plays only this level.
    ASSERT_TRUE(ed.Open(GameScene)) << ed.Message();
    Component* manager = bench.ComponentOf(*ed.ObjectOf(LevelsId), "ArcadeLevelManager");
    ASSERT_NE(manager, nullptr);
    // Replaces the whole list, so the levels the game scene had before are gone from it and the
    // new one comes first.
    ASSERT_TRUE(ed.SetField(*manager, "LevelPrefabs", Json::array({level}))) << ed.Message();
    ASSERT_TRUE(ed.Save()) << ed.Message();
    EXPECT_TRUE(ed.Problems().empty()) << ed.Problems().front();
    // The editor is done before the second world is built, so the rest depends on the saved files
    // and not on its state.
    bench.Editor.reset();

    // A fresh game over the saved files: the bot plays the level to its end.
    LogCapture log;
    TypeRegistry types;
    RegisterAllTypes(types);
    SaveStore saves{std::filesystem::path{}};  // outlives the world, whose teardown saves
    World world;
    world.SetSaves(&saves);
    std::vector<ContentProblem> problems;
    auto loader = InstallProject(world, types, bench.Assets, problems);
    ASSERT_TRUE(loader);
    ASSERT_TRUE(world.LoadSceneNow(2));
    BotThumb bot(&world);
    world.GetInput().SetSource(&bot);
    LevelManager* levels = world.FindFirst<LevelManager>();
    ASSERT_NE(levels, nullptr);
    // Loading alone does not spawn a level; a first step lets the scene start, and then the
    // current level can be checked.
    world.Step(1.0f / 60.0f);
    ASSERT_NE(levels->CurrentLevelObject(), nullptr);
    EXPECT_EQ(levels->CurrentLevelObject()->Name, "Meadow");
    int frame = 0;
    // At most 36000 steps, which is 10 minutes of game time. The loop ends as soon as one level
    // has been played, and the limit keeps a stuck bot from running the test forever.
    for (; frame < 10 * 60 * 60 && levels->PlayedLevel() < 1; ++frame) world.Step(1.0f / 60.0f);
    world.GetInput().SetSource(nullptr);
    EXPECT_GE(levels->PlayedLevel(), 1) << "not finished after " << frame
                                        << " frames; the bot: " << bot.Bot().Describe();
    // The capture began before the project was installed, so errors from loading count here along
    // with those from play.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(SceneEditor, AFileWithProblemsIsSavedWithAWarning) {
    EditorBench bench;
    ASSERT_TRUE(bench.Editor);
    SceneEditor& ed = bench.Ed();
    ASSERT_TRUE(ed.Open(GameScene)) << ed.Message();
    // A level placed under the level manager loads, but the check knows the manager spawns levels.
    ASSERT_TRUE(ed.AddTemplate("templates/levels/GameLevel1.template.json", LevelsId, {0, 0, 0})) << ed.Message();
    ASSERT_TRUE(ed.Save()) << ed.Message();
    // Stops the test if the list is empty, because front() is called on it next.
    ASSERT_FALSE(ed.Problems().empty());
    EXPECT_NE(ed.Problems().front().find("under the level manager"), std::string::npos) << ed.Problems().front();
    // rfind with position 0 can match at the very start alone, so this asks that the problem
    // begins with the file's path.
    EXPECT_EQ(ed.Problems().front().rfind("scenes/Game.scene.json", 0), 0u) << ed.Problems().front();
    EXPECT_NE(ed.Message().find("problem"), std::string::npos) << ed.Message();
    // Problems do not hold the save back: the file has the complete document, including the
    // misplaced level.
    EXPECT_EQ(ReadDocument(bench.Assets / GameScene), ed.Document()->Data());
    // Put right, the next save is clean.
    ASSERT_TRUE(ed.Undo());
    ASSERT_TRUE(ed.Save());
    EXPECT_TRUE(ed.Problems().empty()) << ed.Problems().front();
}

// Keeping the place in the world means that the local values must change. The holder is moved,
// turned and scaled, so a parenting that merely kept the local numbers would fail each of the
// three comparisons.
TEST(SceneEditor, ParentingKeepsWhereAnObjectStands) {
    EditorBench bench;
    ASSERT_TRUE(bench.Editor);
    SceneEditor& ed = bench.Ed();
    ASSERT_TRUE(ed.NewScene("scenes/Parenting.scene.json")) << ed.Message();
    const auto holder = ed.AddPrimitive("Empty", std::nullopt, {4, 1, -2});
    const auto cube = ed.AddPrimitive("Cube", std::nullopt, {1, 2, 3});
    ASSERT_TRUE(holder && cube);
    ASSERT_TRUE(ed.SetLocalEulerAngles(*holder, {0, 90, 0}));
    ASSERT_TRUE(ed.SetLocalScale(*holder, {2, 2, 2}));
    ASSERT_TRUE(ed.SetLocalEulerAngles(*cube, {0, 30, 0}));
    // Taken as values, since the edits that follow load the view again and replace the objects
    // they came from.
    const Vector3 where = ed.ObjectOf(*cube)->GetTransform().Position();
    const Quaternion turn = ed.ObjectOf(*cube)->GetTransform().Rotation();

    // The cube is (-3, 1, 5) away from the holder. To stay in place, its new local position is
    // that offset turned back by 90 degrees and halved, and its local scale becomes 0.5 under the
    // holder's 2.
    ASSERT_TRUE(ed.Parent(*cube, *holder)) << ed.Message();
    EXPECT_EQ(ed.Document()->ParentOf(*cube), holder);
    const Transform& inside = ed.ObjectOf(*cube)->GetTransform();
    EXPECT_LT((inside.Position() - where).Magnitude(), 1e-4f);
    // A quaternion and its negative are the same turn, so the sign of the dot product is dropped;
    // a magnitude close to 1 means equal rotations.
    EXPECT_GT(std::fabs(Quaternion::Dot(inside.Rotation(), turn)), 1.0f - 1e-5f);
    EXPECT_LT((inside.LossyScale() - Vector3{1, 1, 1}).Magnitude(), 1e-4f);

    ASSERT_TRUE(ed.Parent(*cube, std::nullopt)) << ed.Message();
    EXPECT_EQ(ed.Document()->ParentOf(*cube), std::nullopt);
    EXPECT_LT((ed.ObjectOf(*cube)->GetTransform().Position() - where).Magnitude(), 1e-4f);
    // Saved and opened again, the scene is what was edited.
    ASSERT_TRUE(ed.Save()) << ed.Message();
    const Json saved = ed.Document()->Data();
    ASSERT_TRUE(ed.Open("scenes/Parenting.scene.json")) << ed.Message();
    EXPECT_EQ(ed.Document()->Data(), saved);
    // The id still finds the cube after reopening because ids are stored in the file, unlike
    // pointers into the view.
    EXPECT_LT((ed.ObjectOf(*cube)->GetTransform().Position() - where).Magnitude(), 1e-4f);
}
