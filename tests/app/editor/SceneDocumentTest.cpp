// The edited file's document: ids, copies and removals keep the references between entries right,
// and what would break the file's shape is refused.
#include <gtest/gtest.h>

#include "editor/EntryLocation.h"
#include "editor/SceneDocument.h"
#include "gameplay/AllTypes.h"
#include "platform/scene/TypeRegistry.h"

using namespace Arcade;
using namespace Engine;

namespace {

// A converter (its output giver as a child, bound by a field and an event) beside a purchase spot
// whose price happens to equal the output's id, and one top-level entry that names its parent.
Json Fixture() {
    return Json::parse(R"({"objects": [
      {"id": 41, "name": "Mill", "components": [
        {"type": "Taker", "fields": {"Giver": 42, "TakerParent": 41, "TakerPositions": [43],
          "OnConverted": [{"object": 42, "component": "GiverWithSpesificPositions", "method": "ResourceGenerate"},
                          {"object": 50, "component": "PurchasableItem", "method": "ResetItem"}]}}],
       "children": [
        {"id": 42, "name": "Output", "components": [{"type": "GiverWithSpesificPositions",
          "fields": {"SpesificPositionsList": [43]}}]},
        {"id": 43, "name": "Slot"}]},
      {"id": 50, "name": "Spot", "components": [{"type": "PurchasableItem", "fields": {"Price": 42}}]},
      {"id": 60, "name": "Late", "parent": 42}
    ]})");
}

const Json& TakerFields(const Json& entry) { return entry["components"][0]["fields"]; }

}  // namespace

TEST(SceneDocument, CopiesPointAtTheirOwnPartsAndRemovalsClearReferences) {
    TypeRegistry types;
    RegisterAllTypes(types);
    std::string error;
    auto doc = SceneDocument::FromJson(Fixture(), "scenes/Test.scene.json", error);
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ(doc->FreshId(), 61);
    EXPECT_EQ(doc->ParentOf(43), 41);
    EXPECT_EQ(doc->ParentOf(60), 42);
    EXPECT_EQ(doc->ParentOf(41), std::nullopt);

    const auto copy = doc->Duplicate(41, types, error);
    ASSERT_TRUE(copy) << error;
    const Json& copied = *doc->Find(*copy);
    const std::vector<int64_t> ids = SceneDocument::IdsIn(copied);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0], *copy);
    // Inside the copy, references go to the copy's own parts; out of it, they stay.
    EXPECT_EQ(TakerFields(copied)["Giver"], ids[1]);
    EXPECT_EQ(TakerFields(copied)["TakerParent"], ids[0]);
    EXPECT_EQ(TakerFields(copied)["TakerPositions"][0], ids[2]);
    EXPECT_EQ(TakerFields(copied)["OnConverted"][0]["object"], ids[1]);
    EXPECT_EQ(TakerFields(copied)["OnConverted"][1]["object"], 50);
    EXPECT_EQ(copied["children"][0]["components"][0]["fields"]["SpesificPositionsList"][0], ids[2]);
    // The original is untouched, and the copy sits right after it.
    EXPECT_EQ(TakerFields(*doc->Find(41))["Giver"], 42);
    EXPECT_EQ(doc->Data()["objects"][1]["id"], *copy);

    // Removing the output clears what pointed at it, takes its binding out and takes along the
    // entry that named it as its parent; a price that equals its id is no reference.
    ASSERT_TRUE(doc->Remove(42, types, error)) << error;
    EXPECT_EQ(doc->Find(42), nullptr);
    EXPECT_EQ(doc->Find(60), nullptr);
    EXPECT_TRUE(TakerFields(*doc->Find(41))["Giver"].is_null());
    ASSERT_EQ(TakerFields(*doc->Find(41))["OnConverted"].size(), 1u);
    EXPECT_EQ(TakerFields(*doc->Find(41))["OnConverted"][0]["object"], 50);
    EXPECT_EQ((*doc->Find(50))["components"][0]["fields"]["Price"], 42);
    EXPECT_EQ(TakerFields(*doc->Find(*copy))["Giver"], ids[1]);  // the copy's own output stays
}

TEST(SceneDocument, RefusesWhatWouldBreakTheFile) {
    TypeRegistry types;
    RegisterAllTypes(types);
    std::string error;
    auto scene = SceneDocument::FromJson(Fixture(), "scenes/Test.scene.json", error);
    ASSERT_TRUE(scene);
    SceneDocument level = SceneDocument::NewTemplate("templates/levels/T.template.json", "T");
    const int64_t root = level.TopLevel().at(0);
    ASSERT_TRUE(level.Add(Json{{"id", 2}, {"name", "A"}}, root, error)) << error;

    const struct {
        const char* What;
        std::function<bool()> Try;
    } refused[] = {
        {"an id in use",
         [&] {
             return scene->Add(Json{{"id", 43}}, std::nullopt, error);
         }},
        {"an entry without an id",
         [&] {
             return scene->Add(Json{{"name", "X"}}, std::nullopt, error);
         }},
        {"an unknown parent",
         [&] {
             return scene->Add(Json{{"id", 99}}, 98, error);
         }},
        {"a parent below itself", [&] { return scene->Reparent(41, 43, error); }},
        {"itself as its parent", [&] { return scene->Reparent(41, 41, error); }},
        {"removing an unknown id", [&] { return scene->Remove(77, types, error); }},
        {"removing a template's root", [&] { return level.Remove(root, types, error); }},
        {"copying a template's root", [&] { return level.Duplicate(root, types, error).has_value(); }},
        {"a second top-level object in a template", [&] { return level.Reparent(2, std::nullopt, error); }},
    };
    const Json sceneBefore = scene->Data(), levelBefore = level.Data();
    for (const auto& r : refused) {
        error.clear();
        EXPECT_FALSE(r.Try()) << r.What;
        EXPECT_FALSE(error.empty()) << r.What;
    }
    EXPECT_EQ(scene->Data(), sceneBefore);
    EXPECT_EQ(level.Data(), levelBefore);
    // A new top-level object of a template goes under its root.
    ASSERT_TRUE(level.Add(Json{{"id", 3}}, std::nullopt, error));
    EXPECT_EQ(level.ParentOf(3), root);
    // Not a scene or a template at all.
    EXPECT_FALSE(SceneDocument::FromJson(Json{{"type", "FloatVariable"}}, "x.json", error));
}

TEST(SceneDocument, SetsValuesWhereTheFileHasNoPlaceForThemYet) {
    // An instance root's first override ("" is the root's path) on an entry without overrides.
    Json entry = {{"id", 9}, {"template", "templates/pieces/Tile.template.json"}};
    std::string error;
    ASSERT_TRUE(SetAtPointer(entry, "/overrides//Tile/SaveId", "T1", error)) << error;
    EXPECT_EQ(entry["overrides"][""]["Tile"]["SaveId"], "T1");
    ASSERT_TRUE(SetAtPointer(entry, "/overrides/Pad~1Rim/object/active", false, error)) << error;
    EXPECT_EQ(entry["overrides"]["Pad/Rim"]["object"]["active"], false);
    EXPECT_FALSE(SetAtPointer(entry, "/template/x", 1, error));  // into a text
}
