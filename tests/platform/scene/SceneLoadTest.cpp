// Scene files: every field kind read and written back, references, load order, bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "SceneFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

using namespace Engine;
using namespace SceneTest;

namespace {

// Holder refers to id 2, which comes later in the file as its own child, so references can only be
// resolved once the objects are known. The child has two Counters, which makes "index": 1
// necessary to pick the second. The first Counter keeps its defaults, the second starts at 5, and
// the tests below rely on that difference.
const char* const EveryKindScene = R"({
  "objects": [
    {"id": 1, "name": "Holder", "tag": "Player", "layer": 8, "active": true,
     "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
     "components": [
       {"type": "Probe", "fields": {
          "B": true, "I": -42, "Small": -128, "Unsigned": 65535, "F": 0.1, "D": 0.123456789012,
          "S": "h\u00e9llo \"quoted\"", "M": "Jump", "V2": [3, 4], "V3": {"x": 1, "z": -1},
          "C": "#FF800040", "Q": [0, 0.70710678, 0, 0.70710678], "Ints": [1, 2, 3], "Arr": [0.5, 1.5],
          "N": {"A": 9, "Target": 2}, "Ns": [{"A": 1}, {"A": 2, "Target": 1}],
          "Obj": 2, "Tr": 2, "Comp": {"object": 2, "index": 1}, "Tmpl": "templates/Unit.template.json",
          "Num": "assets/Speed.asset.json", "OnFire": [{"object": 2, "component": "Counter", "method": "Increment", "index": 1}],
          "Bounded": 10, "_speed": 7.5}},
       {"type": "Counter", "enabled": false}
     ],
     "children": [
       {"id": 2, "name": "Child", "components": [{"type": "Counter"}, {"type": "Counter", "fields": {"Count": 5}}]}
     ]}
  ]
})";

class SceneLoad : public SceneFixture {
protected:
    // The scene refers to the template and the asset by path, so all three files must be in place
    // before a test calls LoadScene. Tests that write their own scenes reuse the Speed asset.
    void SetUp() override {
        Write("templates/Unit.template.json", R"({"root": {"name": "Unit", "components": [{"type": "Counter"}]}})");
        Write("assets/Speed.asset.json", R"({"type": "NumberAsset", "fields": {"Value": 3.25}})");
        Write("scenes/Every.scene.json", EveryKindScene);
    }
};

TEST_F(SceneLoad, ReadsEveryFieldKind) {
    Scene& scene = NewScene();
    ASSERT_TRUE(loader.LoadScene("scenes/Every.scene.json", scene)) << ProblemText();
    SceneObject* holder = Root(scene, "Holder");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->Tag, "Player");
    EXPECT_EQ(holder->Layer(), 8);
    EXPECT_FLOAT_EQ(holder->GetTransform().LocalPosition().y, 2);
    // Three numbers in the file are Euler angles in degrees, while the field Q below is given as
    // four quaternion components. The tolerance allows for rounding in the angles.
    EXPECT_NEAR(holder->GetTransform().LocalEulerAngles().y, 90, 1e-3);
    EXPECT_FLOAT_EQ(holder->GetTransform().LocalScale().z, 2);
    auto* p = holder->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    SceneObject* child = holder->Children()[0].get();
    auto counters = child->GetComponents<Counter>();
    ASSERT_EQ(counters.size(), 2u);
    EXPECT_TRUE(p->B);
    EXPECT_EQ(p->I, -42);
    // -128 and 65535 lie at the very ends of their ranges, so this also checks that the limits
    // themselves are accepted.
    EXPECT_EQ(p->Small, -128);
    EXPECT_EQ(p->Unsigned, 65535);
    EXPECT_FLOAT_EQ(p->F, 0.1f);
    EXPECT_DOUBLE_EQ(p->D, 0.123456789012);
    EXPECT_EQ(p->S, "h\xC3\xA9llo \"quoted\"");
    EXPECT_EQ(p->M, Mode::Jump);
    EXPECT_FLOAT_EQ(p->V2.y, 4);
    EXPECT_FLOAT_EQ(p->V3.x, 1);
    // V3 is written as an object without "y", and the missing part reads as 0.
    EXPECT_FLOAT_EQ(p->V3.y, 0);
    EXPECT_FLOAT_EQ(p->V3.z, -1);
    // The hex digits are red, green, blue, alpha: in #FF800040 green is 80, which is 128, and
    // alpha is 40, which is 64, each divided by 255.
    EXPECT_FLOAT_EQ(p->C.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(p->C.a, 64.0f / 255.0f);
    EXPECT_NEAR(p->Q.y, 0.70710678f, 1e-6);
    EXPECT_EQ(p->Ints, (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(p->Arr[1], 1.5f);
    EXPECT_FLOAT_EQ(p->Arr[2], 0.0f);  // not given: keeps its default
    EXPECT_EQ(p->N.A, 9);
    // References inside a nested struct, and inside a list of structs, are resolved like those
    // directly on the component. Id 2 is the child and id 1 is the holder itself.
    EXPECT_EQ(p->N.Target.Get(), child);
    ASSERT_EQ(p->Ns.size(), 2u);
    EXPECT_EQ(p->Ns[1].Target.Get(), holder);
    EXPECT_EQ(p->Obj.Get(), child);
    // The same id 2 gives the object for Obj and that object's transform for Tr; the kind of field
    // decides.
    EXPECT_EQ(p->Tr.Get(), &child->GetTransform());
    // The index counts from 0 among the object's components of that type, so 1 is the second
    // Counter.
    EXPECT_EQ(p->Comp.Get(), counters[1]);
    ASSERT_TRUE(p->Tmpl);
    EXPECT_EQ(p->Tmpl->Name, "Unit");
    ASSERT_TRUE(p->Num);
    EXPECT_FLOAT_EQ(p->Num->Value, 3.25f);
    // The asset file gives no name, so the registry knows it by its file name without
    // ".asset.json".
    EXPECT_EQ(world.Assets().Find<NumberAsset>("Speed"), p->Num.Get());
    EXPECT_FLOAT_EQ(p->Bounded, 10);
    EXPECT_FLOAT_EQ(p->Speed(), 7.5f);
    EXPECT_FALSE(holder->GetComponent<Counter>()->Enabled());

    // The response list calls the bound method on the second Counter only.
    p->Fire();
    EXPECT_EQ(counters[0]->Count, 0);
    // The second Counter was loaded with Count 5, and one Increment makes it 6.
    EXPECT_EQ(counters[1]->Count, 6);
}

TEST_F(SceneLoad, WritesBackWhatItRead) {
    Scene& scene = NewScene();
    ASSERT_TRUE(loader.LoadScene("scenes/Every.scene.json", scene)) << ProblemText();
    Json first = loader.SaveScene(scene);
    ASSERT_TRUE(loader.WriteFile("scenes/Copy.scene.json", first));

    // A second world reads the written file and writes the same document again.
    World other;
    // The new loader shares the type registry and the folder but fills a separate world, so what
    // it loads must come from the files and not from objects of the first world.
    SceneLoader again(other, types, folder.Path());
    Scene& copy = other.CreateScene("Copy");
    ASSERT_TRUE(again.LoadScene("scenes/Copy.scene.json", copy));
    Json second = again.SaveScene(copy);
    // Equal text after a second read and write shows that whatever was saved survives being loaded
    // again.
    EXPECT_EQ(first.dump(2), second.dump(2));

    auto* p = copy.Roots()[0]->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->F, 0.1f);
    EXPECT_EQ(p->M, Mode::Jump);
    EXPECT_NEAR(p->Q.w, 0.70710678f, 1e-6);
    // The saved reference must point to the Counter in the copy, not to the one in the first
    // world.
    EXPECT_EQ(p->Comp.Get(), copy.Roots()[0]->Children()[0]->GetComponents<Counter>()[1]);
    // Fire comes after the second SaveScene because it raises Count from 5 to 6, which would
    // change the saved document.
    p->Fire();
    EXPECT_EQ(copy.Roots()[0]->Children()[0]->GetComponents<Counter>()[1]->Count, 6);

    // Stable and readable: fields in registration order, only non-default values, colour as hex.
    const Json& fields = first["objects"][0]["components"][0]["fields"];
    std::vector<std::string> keys;
    for (auto it = fields.begin(); it != fields.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys.front(), "B");
    EXPECT_EQ(keys.back(), "_speed");
    EXPECT_EQ(fields["C"], "#FF800040");
    // The float 0.1f widened to double would print as 0.10000000149011612, so the writer has to
    // emit the short decimal that reads back as the same float.
    EXPECT_EQ(fields["F"].dump(), "0.1");
    // The child's first Counter still has its default Count, so the whole "fields" key is left out
    // rather than written empty.
    EXPECT_FALSE(first["objects"][0]["children"][0]["components"][0].contains("fields"));
}

// Finder is listed before the Target it looks for, so its set-up must wait until the objects after
// it have been created too.
TEST_F(SceneLoad, SetUpFindsComponentsCreatedLaterInTheFile) {
    Write("scenes/Order.scene.json", R"({"objects": [
        {"name": "First", "components": [{"type": "Finder"}]},
        {"name": "Second", "components": [{"type": "Target"}]}]})");
    Scene& scene = NewScene();
    ASSERT_TRUE(loader.LoadScene("scenes/Order.scene.json", scene)) << ProblemText();
    EXPECT_TRUE(Root(scene, "First")->GetComponent<Finder>()->FoundAtAwake);
}

TEST_F(SceneLoad, ParentsByIdAndSharedAssets) {
    // Each object names a parent that appears further down: Leaf 5 goes under 6, and Branch 6 goes
    // under 7. Parents can therefore be linked only after the ids are known, which leaves Trunk as
    // the single root.
    Write("scenes/A.scene.json", R"({"objects": [
        {"id": 5, "name": "Leaf", "parent": 6, "components": [{"type": "Probe", "fields": {"Num": "assets/Speed.asset.json"}}]},
        {"id": 6, "name": "Branch", "parent": 7},
        {"id": 7, "name": "Trunk"}]})");
    // This path reduces to assets/Speed.asset.json, the same file scene A uses. A ".." is accepted
    // here because the result stays inside the assets folder.
    Write("scenes/B.scene.json", R"({"objects": [
        {"name": "Other", "components": [{"type": "Probe", "fields": {"Num": "scenes/../assets/./Speed.asset.json"}}]}]})");
    Scene& a = NewScene("A");
    ASSERT_TRUE(loader.LoadScene("scenes/A.scene.json", a)) << ProblemText();
    ASSERT_EQ(a.RootCount(), 1u);
    // The path starts below the root, so Trunk itself is not part of it.
    Transform* leaf = a.Roots()[0]->GetTransform().Find("Branch/Leaf");
    ASSERT_NE(leaf, nullptr);
    Scene& b = NewScene("B");
    ASSERT_TRUE(loader.LoadScene("scenes/B.scene.json", b)) << ProblemText();
    // One asset, loaded once, shared by both scenes.
    EXPECT_EQ(leaf->Owner().GetComponent<Probe>()->Num.Get(), b.Roots()[0]->GetComponent<Probe>()->Num.Get());
    EXPECT_EQ(world.Assets().All<NumberAsset>().size(), 1u);
}

TEST_F(SceneLoad, AssetsReferenceEachOtherInCycles) {
    // Loading Ping leads to Pong, which leads back to Ping while Ping is still being loaded. The
    // loader must hand out the Ping already begun, or the two files would load each other without
    // end.
    Write("assets/Ping.asset.json",
          R"({"type": "NumberAsset", "fields": {"Value": 1, "Next": "assets/Pong.asset.json"}})");
    Write("assets/Pong.asset.json",
          R"({"type": "NumberAsset", "fields": {"Value": 2, "Next": "assets/Ping.asset.json"}})");
    auto* ping = dynamic_cast<NumberAsset*>(loader.LoadAsset("assets/Ping.asset.json"));
    ASSERT_NE(ping, nullptr) << ProblemText();
    ASSERT_TRUE(ping->Next);
    EXPECT_EQ(ping->Next->Next.Get(), ping);
    // Pong was loaded as a side effect of loading Ping, and asking for it by path returns that
    // same object.
    EXPECT_EQ(loader.LoadAsset("assets/Pong.asset.json"), ping->Next.Get());
}

// One row per kind of bad input: the file's content, and the JSON path and reason expected.
struct BadCase {
    // Becomes part of the gtest name, so it must be unique in the table and use only letters,
    // digits and underscores.
    const char* Name;
    const char* Scene;
    // Compared in full with the problem's path. Empty means the document as a whole, as when it is
    // not JSON or not a scene.
    const char* Path;
    // Matched as part of the reported reason, so a row can give just the words that matter.
    const char* Reason;
};

// gtest prints the case by its name, not as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.Name; }

// Some rows differ only in where the input fails. 1e300 fits a double but not a float, so it is
// reported at its field, while 1e400 does not fit a double either and fails the whole document
// with an empty path. In ParentCycle the link from 1 to 2 is fine by itself; the link from 2 back
// to 1 closes the loop, so objects[1] is blamed. "a/../../t.json" goes down one folder and up two,
// which puts it outside.
const BadCase BadCases[] = {
    {"UnknownType", R"({"objects": [{"components": [{"type": "Nope"}]}]})", "objects[0].components[0].type",
     "unknown component type \"Nope\""},
    {"UnknownField", R"({"objects": [{"components": [{"type": "Counter", "fields": {"Cnt": 1}}]}]})",
     "objects[0].components[0].fields.Cnt", "unknown field \"Cnt\" on type Counter"},
    {"WrongValueType", R"({"objects": [{"components": [{"type": "Probe", "fields": {"F": "fast"}}]}]})",
     "objects[0].components[0].fields.F", "expected a number, got a string"},
    {"NotWholeNumber", R"({"objects": [{"components": [{"type": "Counter", "fields": {"Count": 1.5}}]}]})",
     "objects[0].components[0].fields.Count", "expected a whole number"},
    {"IntOutOfRange", R"({"objects": [{"components": [{"type": "Probe", "fields": {"Small": 300}}]}]})",
     "objects[0].components[0].fields.Small", "out of range (-128 to 127)"},
    {"NegativeUnsigned", R"({"objects": [{"components": [{"type": "Probe", "fields": {"Unsigned": -1}}]}]})",
     "objects[0].components[0].fields.Unsigned", "out of range"},
    {"FloatOutOfRange", R"({"objects": [{"components": [{"type": "Probe", "fields": {"F": 1e300}}]}]})",
     "objects[0].components[0].fields.F", "out of range"},
    {"UnknownEnumName", R"({"objects": [{"components": [{"type": "Probe", "fields": {"M": "Fly"}}]}]})",
     "objects[0].components[0].fields.M", "\"Fly\" is not a value of Mode (one of: Idle, Run, Jump)"},
    {"UnknownEnumValue", R"({"objects": [{"components": [{"type": "Probe", "fields": {"M": 3}}]}]})",
     "objects[0].components[0].fields.M", "3 is not a value of Mode"},
    {"BadColour", R"({"objects": [{"components": [{"type": "Probe", "fields": {"C": "#GG0000"}}]}]})",
     "objects[0].components[0].fields.C", "not a hexadecimal colour"},
    {"VectorSize", R"({"objects": [{"components": [{"type": "Probe", "fields": {"V3": [1, 2]}}]}]})",
     "objects[0].components[0].fields.V3", "expected a vector of 3 numbers, got 2"},
    {"ArrayTooLong", R"({"objects": [{"components": [{"type": "Probe", "fields": {"Arr": [1, 2, 3, 4]}}]}]})",
     "objects[0].components[0].fields.Arr", "at most 3 items"},
    {"ListItem", R"({"objects": [{"components": [{"type": "Probe", "fields": {"Ints": [1, "2"]}}]}]})",
     "objects[0].components[0].fields.Ints[1]", "expected a whole number, got a string"},
    {"StructField", R"({"objects": [{"components": [{"type": "Probe", "fields": {"N": {"B": 1}}}]}]})",
     "objects[0].components[0].fields.N.B", "unknown field \"B\" on type Nested"},
    {"DanglingObject", R"({"objects": [{"id": 1, "components": [{"type": "Probe", "fields": {"Obj": 99}}]}]})",
     "objects[0].components[0].fields.Obj", "dangling reference: no object with id 99"},
    {"DanglingComponent", R"({"objects": [{"id": 1, "components": [{"type": "Probe", "fields": {"Comp": 1}}]}]})",
     "objects[0].components[0].fields.Comp", "has no component of type Counter"},
    {"DanglingPath",
     R"({"objects": [{"id": 1, "components": [{"type": "Probe", "fields": {"Obj": {"object": 1, "path": "X"}}}]}]})",
     "objects[0].components[0].fields.Obj.path", "has no child \"X\""},
    {"BindingMethod",
     R"({"objects": [{"id": 1, "components": [{"type": "Counter"}, {"type": "Probe", "fields": {"OnFire": [{"object": 1, "component": "Counter", "method": "Explode"}]}}]}]})",
     "objects[0].components[1].fields.OnFire[0].method", "type Counter has no method \"Explode\""},
    {"BindingComponent",
     R"({"objects": [{"id": 1, "components": [{"type": "Probe", "fields": {"OnFire": [{"object": 1, "component": "Counter", "method": "Increment"}]}}]}]})",
     "objects[0].components[0].fields.OnFire[0].component", "has no Counter component"},
    {"ParentCycle", R"({"objects": [{"id": 1, "parent": 2}, {"id": 2, "parent": 1}]})", "objects[1].parent",
     "parent cycle"},
    {"ParentSelf", R"({"objects": [{"id": 1, "parent": 1}]})", "objects[0].parent", "parent cycle"},
    {"DanglingParent", R"({"objects": [{"id": 1, "parent": 4}]})", "objects[0].parent", "no object with id 4"},
    {"DuplicateId", R"({"objects": [{"id": 3}, {"id": 1, "children": [{"id": 3}]}]})", "objects[1].children[0].id",
     "duplicate id 3"},
    {"AssetPathUp", R"({"objects": [{"components": [{"type": "Probe", "fields": {"Num": "../secret.json"}}]}]})",
     "objects[0].components[0].fields.Num", "leaves the assets folder"},
    {"AssetPathAbsolute", R"({"objects": [{"components": [{"type": "Probe", "fields": {"Num": "/etc/x.json"}}]}]})",
     "objects[0].components[0].fields.Num", "is absolute"},
    {"TemplatePathUp", R"({"objects": [{"template": "a/../../t.json"}]})", "objects[0].template",
     "leaves the assets folder"},
    {"MissingAsset", R"({"objects": [{"components": [{"type": "Probe", "fields": {"Num": "assets/None.json"}}]}]})",
     "objects[0].components[0].fields.Num", "cannot read \"assets/None.json\""},
    {"WrongAssetType", R"({"objects": [{"components": [{"type": "Probe", "fields": {"Num": "templates/T.json"}}]}]})",
     "objects[0].components[0].fields.Num", "is not a NumberAsset"},
    {"NotAScene", R"([1, 2, 3])", "", "not a scene file"},
    {"NotJson", "{\"objects\": [\n  {\"name\": \"A\",}\n]}", "", "not valid JSON"},
    {"NumberOverflow", R"({"objects": [{"layer": 1e400}]})", "", "unreadable JSON"},
    {"UnknownObjectKey", R"({"objects": [{"nmae": "A"}]})", "objects[0].nmae", "unknown key \"nmae\""},
    {"BadLayer", R"({"objects": [{"layer": 32}]})", "objects[0].layer", "outside 0 to 31"},
    {"TransformInComponents", R"({"objects": [{"components": [{"type": "Transform"}]}]})",
     "objects[0].components[0].type", "give it in \"transform\""},
    {"ZeroQuaternion", R"({"objects": [{"transform": {"rotation": [0, 0, 0, 0]}}]})", "objects[0].transform.rotation",
     "cannot be all zeros"},
};

// Each row runs on a new fixture with its own folder, world and loader, so nothing left by one row
// can affect the next.
class SceneBadInput : public SceneFixture, public ::testing::WithParamInterface<BadCase> {};

TEST_P(SceneBadInput, IsRejectedWithPathAndReasonAndLeavesNothing) {
    const BadCase& c = GetParam();
    // Needed by the WrongAssetType row: the file must exist and be a valid template, so that the
    // row fails on the type and not on reading.
    Write("templates/T.json", R"({"root": {"name": "T"}})");
    Write("scenes/Bad.scene.json", c.Scene);
    Scene& scene = NewScene();
    EXPECT_FALSE(loader.LoadScene("scenes/Bad.scene.json", scene));
    bool found = false;
    for (const auto& p : loader.Problems()) {
        // One input may cause several problems, so the whole list is searched. Path and reason
        // must match on the same problem.
        if (p.Path == c.Path && p.Reason.find(c.Reason) != std::string::npos) found = true;
    }
    EXPECT_TRUE(found) << "expected " << c.Path << ": " << c.Reason << "\ngot:\n" << ProblemText();
    // Objects that were read before the fault was found must be gone as well.
    EXPECT_EQ(scene.RootCount(), 0u);
    EXPECT_EQ(world.Assets().All<NumberAsset>().size(), 0u);
}

// The lambda names each test after its row, for example
// Table/SceneBadInput.IsRejectedWithPathAndReasonAndLeavesNothing/UnknownType. Without it gtest
// would number the rows.
INSTANTIATE_TEST_SUITE_P(Table, SceneBadInput, ::testing::ValuesIn(BadCases),
                         [](const ::testing::TestParamInfo<BadCase>& row) { return std::string(row.param.Name); });

TEST_F(SceneLoad, ReportsEveryProblemAndRemovesAssetsOfTheFailedLoad) {
    Write("assets/Good.asset.json", R"({"type": "NumberAsset"})");
    Write("assets/Broken.asset.json", R"({"type": "NumberAsset", "fields": {"Value": true}})");
    Write("scenes/Many.scene.json", R"({"objects": [
        {"id": 1, "components": [{"type": "Nope"}, {"type": "Probe", "fields": {"Num": "assets/Good.asset.json"}}]},
        {"id": 1, "components": [{"type": "Probe", "fields": {"Num": "assets/Broken.asset.json", "I": "x"}}]}]})");
    Scene& scene = NewScene();
    EXPECT_FALSE(loader.LoadScene("scenes/Many.scene.json", scene));
    const std::string text = ProblemText();
    EXPECT_NE(text.find("objects[0].components[0].type: unknown component type"), std::string::npos) << text;
    EXPECT_NE(text.find("objects[1].id: duplicate id 1"), std::string::npos) << text;
    // A fault inside an asset is reported under the asset's own file name, with a path that starts
    // at that file's root, not at the scene's.
    EXPECT_NE(text.find("assets/Broken.asset.json: fields.Value: expected a number"), std::string::npos) << text;
    EXPECT_NE(text.find("objects[1].components[0].fields.I: expected a whole number"), std::string::npos) << text;
    EXPECT_EQ(scene.RootCount(), 0u);
    // The good asset was loaded for this scene only; it goes with it.
    EXPECT_EQ(world.Assets().Find("Good"), nullptr);
    EXPECT_EQ(world.Assets().Find("Broken"), nullptr);
}

TEST_F(SceneLoad, FailedLoadInsideTheBuildListUnloadsTheScene) {
    // Object A is valid and comes before the broken B, so the load fails with part of the scene
    // already described correctly.
    Write("scenes/Bad.scene.json", R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Nope"}]}]})");
    // The build list entry holds a function that fills the scene it is given. Its return value is
    // how the world learns that the load failed, so the loader's result must be passed on.
    world.SetBuildList({{"Bad", [&](Scene& s) { return loader.LoadScene("scenes/Bad.scene.json", s); }}});
    LogCapture log;
    EXPECT_FALSE(world.LoadSceneNow(0));
    // Here the test does no clean-up of its own; the world has to drop the scene it created once
    // the function returns false.
    EXPECT_EQ(world.ActiveScene(), nullptr);
}

}  // namespace
