// Template instances survive a write and a load: an instance holds after loading what it held
// when it was written (placement, settings, enabled flags and fields, at every depth), however far
// it or its template's root sits from the defaults. What the file format cannot hold is reported.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "SceneFixture.h"
#include "platform/core/Transform.h"
#include "support/SceneState.h"

using namespace Engine;
using namespace SceneTest;

namespace {

// A template whose root is placed, tagged, layered and switched off, with a child placed off its
// parent and a second child that starts inactive.
const char* const OffTemplate = R"({"root": {"name": "Off", "tag": "Station", "layer": 4, "active": false,
  "transform": {"position": [0, 1, 0], "rotation": [0, 45, 0], "scale": [2, 2, 2]},
  "components": [{"type": "Counter", "fields": {"Count": 2}}],
  "children": [
    {"name": "Pile", "transform": {"position": [0, 0.5, 0]}, "components": [{"type": "Counter"}, {"type": "Generator"}]},
    {"name": "Door", "active": false, "components": [{"type": "Target", "fields": {"Marker": 1}}]},
    {"name": "Slots", "children": [{"name": "Slot", "components": [{"type": "Counter"}]},
      {"name": "Slot", "components": [{"type": "Counter"}]}, {"name": "Slot", "components": [{"type": "Counter"}]}]}]}})";

// A template that holds an instance of the one above, moved and changed.
const char* const OuterTemplate = R"({"root": {"name": "Outer", "children": [
  {"template": "templates/Off.template.json", "name": "Inner", "active": true,
   "transform": {"position": [3, 0, 0]}, "overrides": {"Pile": {"Counter": {"Count": 5}}}}]}})";

// Finds an object by its path below `root`. The path must exist, since the result is a reference;
// a wrong one is reported with its text.
SceneObject& At(SceneObject& root, const std::string& path) {
    Transform* t = root.GetTransform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t->Owner();
}

struct EditCase {
    const char* name;
    const char* objects;               // the scene's "objects" list
    std::function<void(Scene&)> edit;  // what an author changes after loading (may do nothing)
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

// Several edits set a value that equals the default but differs from the template's. A writer that
// leaves out defaults would lose them, and the load would bring the template's value back, so the
// difference has to be taken against the template.
const EditCase EditCases[] = {
    {"InstanceAsLoaded", R"([{"id": 1, "template": "templates/Off.template.json"}])", [](Scene&) {}},
    {"RootBackAtTheOrigin", R"([{"id": 1, "template": "templates/Off.template.json", "name": "A"}])",
     [](Scene& s) {
         // The template's root stands at (0, 1, 0), turned by 45 and scaled by 2, so these
         // defaults must be written out.
         Transform& t = s.Roots()[0]->GetTransform();
         t.SetLocalPosition({0, 0, 0});
         t.SetLocalRotation(Quaternion{});
         t.SetLocalScale({1, 1, 1});
     }},
    {"RootOnOneAxisOnly", R"([{"id": 1, "template": "templates/Off.template.json",
                              "transform": {"position": [4, 1, 0]}}])",
     [](Scene& s) {
         // x stays off the default while y returns from the template's 1 to 0. If the 0 were
         // dropped as a default, the loaded root would stand at (4, 1, 0).
         s.Roots()[0]->GetTransform().SetLocalPosition({4, 0, 0});
     }},
    {"RootSettingsBackToDefaults", R"([{"id": 1, "template": "templates/Off.template.json"}])",
     [](Scene& s) {
         // The template has the tag Station, layer 4 and an inactive root, so going back to these
         // three defaults is a change each time.
         SceneObject& root = *s.Roots()[0];
         root.Tag = "Untagged";
         root.SetLayer(0);
         root.SetActive(true);
     }},
    {"ObjectsInsideTheInstance", R"([{"id": 1, "template": "templates/Off.template.json", "active": true}])",
     [](Scene& s) {
         // Changes settings below the root as well: active, tag, layer and position of objects,
         // and the enabled flag and a field of components. The Door starts inactive with its
         // Marker at 1, and the Pile at a height of 0.5, so several new values are again defaults
         // that the template does not have.
         SceneObject& root = *s.Roots()[0];
         At(root, "Door").SetActive(true);  // what a purchase does
         At(root, "Pile").SetActive(false);
         At(root, "Pile").Tag = "Stack";
         At(root, "Pile").SetLayer(7);
         At(root, "Pile").GetTransform().SetLocalPosition({0, 0, 0});
         At(root, "Pile").GetComponent<Generator>()->SetEnabled(false);
         root.GetComponent<Counter>()->SetEnabled(false);
         At(root, "Door").GetComponent<Target>()->Marker = 0;
     }},
    {"WithOverridesAndExtras", R"([{"id": 1, "template": "templates/Off.template.json",
        "transform": {"scale": [1, 1, 1]}, "overrides": {"": {"Counter": {"Count": 0}}, "Pile": {"Generator": {"Interval": 3}}},
        "components": [{"type": "Target", "enabled": false}], "children": [{"name": "Extra", "tag": "X"}]}])",
     [](Scene&) {}},
    {"SiblingsOfTheSameName", R"([{"id": 1, "template": "templates/Off.template.json"},
        {"id": 2, "name": "Watcher", "components": [{"type": "Probe"}]}])",
     [](Scene& s) {
         // Three children are called Slot, so a name alone cannot tell them apart. The edits have
         // to come back on the second and third, and the Watcher's reference has to lead to the
         // third.
         SceneObject& slots = At(*s.Roots()[0], "Slots");
         slots.Children()[2]->GetComponent<Counter>()->Count = 4;
         slots.Children()[1]->GetTransform().SetLocalPosition({0, 2, 0});
         s.Roots()[1]->GetComponent<Probe>()->Obj = slots.Children()[2].get();
     }},
    {"NestedInstances", R"([{"id": 1, "template": "templates/Outer.template.json"},
                           {"id": 2, "template": "templates/Outer.template.json", "name": "Moved"}])",
     [](Scene& s) {
         // Two templates lie under this object, and the nearer one counts: Outer puts Inner at (3,
         // 0, 0), active and with a Pile count of 5. Setting it inactive matches Off, yet must be
         // written, because Outer switched it on. The first instance stays unchanged and must load
         // back without these edits.
         SceneObject& inner = At(*s.Roots()[1], "Inner");
         inner.GetTransform().SetLocalPosition({0, 0, 0});
         inner.GetTransform().SetLocalScale({1, 1, 1});
         inner.SetActive(false);
         At(inner, "Pile").GetComponent<Counter>()->Count = 0;
         At(inner, "Door").SetActive(true);
     }},
};

class InstanceRoundTrip : public SceneFixture, public ::testing::WithParamInterface<EditCase> {
protected:
    void SetUp() override {
        Write("templates/Off.template.json", OffTemplate);
        Write("templates/Outer.template.json", OuterTemplate);
    }
};

TEST_P(InstanceRoundTrip, LoadsBackToWhatWasWritten) {
    Write("scenes/S.scene.json", std::string(R"({"objects": )") + GetParam().objects + "}");
    Scene& scene = NewScene();
    ASSERT_TRUE(loader.LoadScene("scenes/S.scene.json", scene)) << ProblemText();
    GetParam().edit(scene);
    const Json doc = loader.SaveScene(scene);
    EXPECT_TRUE(loader.Problems().empty()) << ProblemText();
    ASSERT_TRUE(loader.WriteFile("scenes/Again.scene.json", doc));

    // A second world and loader read the file from disk, so a value missing from it cannot be
    // filled in from the first world.
    World other;
    SceneLoader again(other, types, folder.Path());
    Scene& copy = other.CreateScene("Again");
    ASSERT_TRUE(again.LoadScene("scenes/Again.scene.json", copy)) << doc.dump(1);
    EXPECT_EQ(Everything(copy, types).dump(1), Everything(scene, types).dump(1)) << doc.dump(1);
    // Written once more, the document is the same (nothing drifts from save to save).
    EXPECT_EQ(again.SaveScene(copy).dump(1), doc.dump(1));
}

INSTANTIATE_TEST_SUITE_P(Edits, InstanceRoundTrip, ::testing::ValuesIn(EditCases),
                         [](const ::testing::TestParamInfo<EditCase>& p) { return std::string(p.param.name); });

using InstanceWriting = InstanceRoundTrip;

// InstanceWriting is the same fixture under a second suite name, for plain tests that want its
// templates. They have no parameter, so they must not call GetParam.
TEST_F(InstanceWriting, TemplateHoldingAMovedInstanceRoundTrips) {
    Template* outer = loader.LoadTemplate("templates/Outer.template.json");
    ASSERT_NE(outer, nullptr) << ProblemText();
    SceneObject& inner = At(outer->Root(), "Inner");
    inner.GetTransform().SetLocalPosition({0, 0, 0});  // where a default placement would be omitted
    inner.GetTransform().SetLocalRotation(Quaternion{});
    inner.SetActive(false);
    At(inner, "Door").SetActive(true);
    const Json doc = loader.SaveTemplate(*outer);
    EXPECT_TRUE(loader.Problems().empty()) << ProblemText();
    const Json& entry = doc["root"]["children"][0];
    // Position and rotation differ from those of Off's root, (0, 1, 0) and 45, so their zeros are
    // written. The scale is still Off's 2 and is left out.
    EXPECT_EQ(entry["transform"].dump(), R"({"position":[0,0,0],"rotation":[0,0,0]})");
    EXPECT_FALSE(entry.contains("active"));  // inactive like the template's root
    // The Door is inactive in Off, so switching it on leaves one key and no tag or layer.
    EXPECT_EQ(entry["overrides"]["Door"]["object"].dump(), R"({"active":true})");

    // A new file name makes the loader read the written text, as the template under the old name
    // is still loaded.
    Write("templates/Outer2.template.json", doc.dump());
    Template* again = loader.LoadTemplate("templates/Outer2.template.json");
    ASSERT_NE(again, nullptr) << ProblemText();
    EXPECT_EQ(StateOf({&again->Root()}, types).dump(1), StateOf({&outer->Root()}, types).dump(1));
}

TEST_F(InstanceWriting, WhatTheFormatCannotHoldIsReported) {
    Write("scenes/S.scene.json", R"({"objects": [{"template": "templates/Off.template.json"}]})");
    Scene& scene = NewScene();
    ASSERT_TRUE(loader.LoadScene("scenes/S.scene.json", scene)) << ProblemText();
    SceneObject& root = *scene.Roots()[0];
    world.DestroyNow(At(root, "Door"));
    // The template has no such child, so an override path for it would find nothing on loading.
    At(root, "Pile").CreateChild("Deep");
    loader.SaveScene(scene);
    const std::string text = ProblemText();
    EXPECT_NE(text.find("Door: an object of the template was removed or renamed"), std::string::npos) << text;
    EXPECT_NE(text.find("Deep: an object added inside a template instance was not written"), std::string::npos) << text;

    // Names a path cannot lead back to.
    Write("templates/Odd.template.json", R"({"root": {"name": "Odd", "children": [
        {"name": "a/b", "components": [{"type": "Counter"}]},
        {"name": "Slot"}, {"name": "Slot", "components": [{"type": "Counter"}]}, {"name": "Slot[1]"}]}})");
    Write("scenes/Odd.scene.json", R"({"objects": [{"template": "templates/Odd.template.json"}]})");
    Scene& odd = NewScene("Odd");
    ASSERT_TRUE(loader.LoadScene("scenes/Odd.scene.json", odd)) << ProblemText();
    // A count that differs from the template calls for an override, and so for a path. In a/b the
    // slash would be read as a step from a to b.
    odd.Roots()[0]->Children()[0]->GetComponent<Counter>()->Count = 1;
    // This is the second Slot, whose path would be Slot[1], but the fourth child bears that very
    // name and would be found instead.
    odd.Roots()[0]->Children()[2]->GetComponent<Counter>()->Count = 2;
    loader.SaveScene(odd);
    const std::string oddText = ProblemText();
    EXPECT_NE(
        oddText.find("a/b: an object inside a template instance cannot be named by a path (its name holds a '/')"),
        std::string::npos)
        << oddText;
    EXPECT_NE(oddText.find("Slot: an object inside a template instance cannot be named by a path (a sibling is "
                           "called \"Slot[1]\")"),
              std::string::npos)
        << oddText;
}

TEST_F(InstanceWriting, SiblingsOfTheSameNameAreNamedByTheirPlace) {
    // The index counts siblings of the same name from 0, so Slot[2] is the third and Slot[1] the
    // second. The override and the reference use the same form.
    Write("scenes/S.scene.json", R"({"objects": [{"id": 1, "template": "templates/Off.template.json",
        "overrides": {"Slots/Slot[2]": {"Counter": {"Count": 6}}}},
        {"name": "Watcher", "components": [{"type": "Probe", "fields": {"Obj": {"object": 1, "path": "Slots/Slot[1]"}}}]}]})");
    Scene& scene = NewScene();
    ASSERT_TRUE(loader.LoadScene("scenes/S.scene.json", scene)) << ProblemText();
    const auto& slots = At(*scene.Roots()[0], "Slots").Children();
    EXPECT_EQ(slots[0]->GetComponent<Counter>()->Count, 0);
    EXPECT_EQ(slots[2]->GetComponent<Counter>()->Count, 6);
    EXPECT_EQ(scene.Roots()[1]->GetComponent<Probe>()->Obj.Get(), slots[1].get());
    const Json doc = loader.SaveScene(scene);
    EXPECT_EQ(doc["objects"][0]["overrides"].dump(), R"({"Slots/Slot[2]":{"Counter":{"Count":6}}})");
    EXPECT_EQ(doc["objects"][1]["components"][0]["fields"]["Obj"].dump(), R"({"object":1,"path":"Slots/Slot[1]"})");
    // A child called like the index form wins, and the index form past the last one finds nothing.
    EXPECT_EQ(SceneLoader::FindInstanceObject(scene.Roots()[0]->GetTransform(), "Slots/Slot[3]"), nullptr);
    // Now two children are called Slot, and by index Slot[1] would be the third child. The first
    // child's own name matches exactly and is taken before the index form.
    slots[0]->Name = "Slot[1]";
    EXPECT_EQ(SceneLoader::FindInstanceObject(scene.Roots()[0]->GetTransform(), "Slots/Slot[1]"),
              &slots[0]->GetTransform());
    // The second and third child now share the empty name, so [1] is the later of the two.
    slots[1]->Name = slots[2]->Name = "";  // nameless children too
    EXPECT_EQ(SceneLoader::FindInstanceObject(scene.Roots()[0]->GetTransform(), "Slots/[1]"),
              &slots[2]->GetTransform());
}

TEST_F(InstanceWriting, BadObjectOverridesAreReported) {
    Write("scenes/Bad.scene.json", R"({"objects": [{"template": "templates/Off.template.json", "overrides": {
        "": {"object": {"active": true}},
        "Pile": {"object": {"layer": 40, "tag": 3, "name": "P"}, "Counter": {"enabled": "yes"}},
        "Door": {"object": [true]}}}]})");
    Scene& scene = NewScene();
    EXPECT_FALSE(loader.LoadScene("scenes/Bad.scene.json", scene));
    const std::string text = ProblemText();
    // Six mistakes in one file: the reader has to go on after the first, so that one load lists
    // them with their places.
    for (const char* expected : {
             "overrides.\"\".object: the instance root takes its settings from the keys of its entry",
             "overrides.Pile.object.layer: layer 40 is outside 0 to 31",
             "overrides.Pile.object.tag: expected a string",
             "overrides.Pile.object.name: unknown key \"name\" (active, tag, layer)",
             "overrides.Pile.Counter.enabled: expected",
             "overrides.Door.object: expected {\"active\", \"tag\", \"layer\"}",
         }) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    // A refused override fails the entire load, so the instance does not remain without it either.
    EXPECT_EQ(scene.RootCount(), 0u);
}

}  // namespace
