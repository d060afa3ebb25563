// Template files: placed instances with overrides, references kept inside each copy, nested
// templates, writing instances back as references, and run-time instancing.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/core/Transform.h"

using namespace Engine;
using namespace SceneTest;

namespace {

// Id 2 is the child Pile. Obj, Tr and Comp all store the same number, and the type of each field
// decides whether it means the object, its Transform or its Counter.
const char* const GenTemplate = R"({"root": {"id": 1, "name": "Gen",
  "components": [
    {"type": "Probe", "fields": {"Obj": 2, "Tr": 2, "Comp": 2, "N": {"Target": 2},
      "OnFire": [{"object": 2, "component": "Counter", "method": "Increment"}]}},
    {"type": "Generator", "fields": {"Interval": 2}}],
  "children": [{"id": 2, "name": "Pile", "components": [{"type": "Counter"}]}]}})";

class Templates : public SceneFixture {
protected:
    // GenA overrides Interval from 2 to 0.5 and Pile's Count from 0 to 3, while GenB overrides
    // neither and serves as the comparison. Watcher sits outside both copies and reaches into GenA
    // by scene id 10 plus the path Pile.
    void SetUp() override {
        Write("templates/Gen.template.json", GenTemplate);
        Write("scenes/Place.scene.json", R"({"objects": [
            {"id": 10, "template": "templates/Gen.template.json", "name": "GenA", "transform": {"position": [5, 0, 0]},
             "overrides": {"": {"Generator": {"Interval": 0.5}}, "Pile": {"Counter": {"Count": 3}}}},
            {"id": 11, "template": "templates/Gen.template.json", "name": "GenB"},
            {"id": 12, "name": "Watcher", "components": [{"type": "Probe", "fields": {"Obj": {"object": 10, "path": "Pile"}}}]}]})");
    }
    // Compares addresses, so a reference into the template or into another copy fails even though
    // the objects look alike. The instance must have a child Pile with a Counter. Each call fires
    // the probe and so raises that Count by one; check exact counts before calling it.
    static void ExpectPointsInto(SceneObject& instance) {
        auto* probe = instance.GetComponent<Probe>();
        ASSERT_NE(probe, nullptr);
        SceneObject& pile = instance.GetTransform().Find("Pile")->Owner();
        EXPECT_EQ(probe->Obj.Get(), &pile);
        EXPECT_EQ(probe->Tr.Get(), &pile.GetTransform());
        EXPECT_EQ(probe->Comp.Get(), pile.GetComponent<Counter>());
        EXPECT_EQ(probe->N.Target.Get(), &pile);
        // Copies start from different counts (0, 3 or 7 in these tests), so only the difference is
        // checked.
        const int before = pile.GetComponent<Counter>()->Count;
        // The response list's target is not compared directly; firing it shows which Counter it
        // reaches.
        probe->Fire();
        EXPECT_EQ(pile.GetComponent<Counter>()->Count, before + 1);
    }
};

TEST_F(Templates, InstancesKeepTheirReferencesInsideTheirOwnCopy) {
    Scene& scene = NewScene();
    ASSERT_TRUE(loader.LoadScene("scenes/Place.scene.json", scene)) << ProblemText();
    SceneObject* a = Root(scene, "GenA");
    SceneObject* b = Root(scene, "GenB");
    ASSERT_TRUE(a && b);
    EXPECT_FLOAT_EQ(a->GetTransform().LocalPosition().x, 5);
    // Together these two lines show that an override stays on its own copy: GenA has 0.5 and GenB
    // still has the template's 2.
    EXPECT_FLOAT_EQ(a->GetComponent<Generator>()->Interval, 0.5f);
    EXPECT_FLOAT_EQ(b->GetComponent<Generator>()->Interval, 2);
    // Has to come before ExpectPointsInto, which turns the 3 into 4.
    EXPECT_EQ(a->GetTransform().Find("Pile")->Owner().GetComponent<Counter>()->Count, 3);
    ExpectPointsInto(*a);
    ExpectPointsInto(*b);
    // The template itself is untouched by firing the copies.
    auto* templ = world.Assets().Find<Template>("Gen");
    ASSERT_NE(templ, nullptr);
    EXPECT_EQ(templ->Root().Children()[0]->GetComponent<Counter>()->Count, 0);
    EXPECT_EQ(Root(scene, "Watcher")->GetComponent<Probe>()->Obj.Get(), &a->GetTransform().Find("Pile")->Owner());
    EXPECT_TRUE(a->ActiveInHierarchy());
}

// Takes the path without a scene file: the template's root is cloned directly, and the references
// in the clone must still move to the clone's own Pile.
TEST_F(Templates, RunTimeInstantiateRemapsRegisteredReferences) {
    Template* templ = loader.LoadTemplate("templates/Gen.template.json");
    ASSERT_NE(templ, nullptr) << ProblemText();
    NewScene();
    SceneObject& copy = world.Instantiate(templ->Root());
    ExpectPointsInto(copy);
    // A response still bound to the template would have counted here instead of in the copy.
    EXPECT_EQ(templ->Root().Children()[0]->GetComponent<Counter>()->Count, 0);
}

TEST_F(Templates, NestedTemplatesAndSelfInclusion) {
    Write("templates/Outer.template.json", R"({"root": {"name": "Outer", "children": [
        {"template": "templates/Gen.template.json", "name": "Inner", "overrides": {"Pile": {"Counter": {"Count": 7}}}}]}})");
    Write("scenes/Nest.scene.json", R"({"objects": [{"template": "templates/Outer.template.json"}]})");
    Scene& scene = NewScene();
    ASSERT_TRUE(loader.LoadScene("scenes/Nest.scene.json", scene)) << ProblemText();
    SceneObject& inner = scene.Roots()[0]->GetTransform().Find("Inner")->Owner();
    // The scene sets no overrides, so the 7 can only come from the one stored inside Outer,
    // applied to a path below the nested instance.
    EXPECT_EQ(inner.GetTransform().Find("Pile")->Owner().GetComponent<Counter>()->Count, 7);
    ExpectPointsInto(inner);

    // The shortest possible cycle: a template whose only child is an instance of itself. Loading
    // must end with a problem instead of recursing without end.
    Write("templates/Loop.template.json", R"({"root": {"children": [{"template": "templates/Loop.template.json"}]}})");
    Write("scenes/Loop.scene.json", R"({"objects": [{"template": "templates/Loop.template.json"}]})");
    Scene& loop = NewScene("Loop");
    EXPECT_FALSE(loader.LoadScene("scenes/Loop.scene.json", loop));
    // The problem names the template file and the place inside it, not the scene that asked for
    // it.
    EXPECT_NE(ProblemText().find("templates/Loop.template.json: root.children[0].template: template "
                                 "\"templates/Loop.template.json\" contains an instance of itself"),
              std::string::npos)
        << ProblemText();
    // A failed load leaves nothing behind, neither objects in the scene nor a Loop asset that a
    // later lookup could find.
    EXPECT_EQ(loop.RootCount(), 0u);
    EXPECT_EQ(world.Assets().Find("Loop"), nullptr);
}

// Three mistakes at three depths: an object that does not exist, a component that Pile lacks
// (Probe sits on the root) and a misspelled field. All three must come out of one load, so the
// loader cannot stop at the first.
TEST_F(Templates, BadOverridesAreReported) {
    Write("scenes/Bad.scene.json", R"({"objects": [{"template": "templates/Gen.template.json", "overrides": {
        "Nowhere": {"Counter": {"Count": 1}}, "Pile": {"Probe": {"I": 1}, "Counter": {"Cnt": 1}}}}]})");
    Scene& scene = NewScene();
    EXPECT_FALSE(loader.LoadScene("scenes/Bad.scene.json", scene));
    const std::string text = ProblemText();
    EXPECT_NE(text.find("objects[0].overrides.Nowhere: the template has no object \"Nowhere\""), std::string::npos)
        << text;
    EXPECT_NE(text.find("objects[0].overrides.Pile.Probe: the template object has no Probe component"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("objects[0].overrides.Pile.Counter.Cnt: unknown field"), std::string::npos) << text;
    // One wrong override rejects the whole scene; the instance is not kept without it.
    EXPECT_EQ(scene.RootCount(), 0u);
}

TEST_F(Templates, InstancesAreWrittenBackAsReferencesWithTheirOverrides) {
    Scene& scene = NewScene();
    ASSERT_TRUE(loader.LoadScene("scenes/Place.scene.json", scene)) << ProblemText();
    // An authoring change on one copy becomes one more override.
    Root(scene, "GenB")->GetTransform().Find("Pile")->Owner().GetComponent<Counter>()->Count = 9;
    // Moving a child away from its template position must also be saved, as an override of its
    // Transform.
    Root(scene, "GenB")->GetTransform().Find("Pile")->SetLocalPosition({0, 1.5f, 0});
    Json doc = loader.SaveScene(scene);
    const Json& a = doc["objects"][0];
    EXPECT_EQ(a["template"], "templates/Gen.template.json");
    // Contents that come from the template must not be repeated in the scene, or later edits to
    // the template would not reach the instance.
    EXPECT_FALSE(a.contains("components"));
    EXPECT_FALSE(a.contains("children"));
    // Compares the dumped text, so key order and number format count as well as the values.
    EXPECT_EQ(a["overrides"].dump(), R"({"":{"Generator":{"Interval":0.5}},"Pile":{"Counter":{"Count":3}}})");
    EXPECT_EQ(doc["objects"][1]["overrides"].dump(),
              R"({"Pile":{"Transform":{"LocalPosition":[0,1.5,0]},"Counter":{"Count":9}}})");
    EXPECT_EQ(doc["objects"][2]["components"][0]["fields"]["Obj"].dump(), R"({"object":10,"path":"Pile"})");

    ASSERT_TRUE(loader.WriteFile("scenes/Again.scene.json", doc));
    // A fresh world and loader hold nothing from the first load, so the copy can come only from
    // the files and the registered types.
    World other;
    SceneLoader again(other, types, folder.Path());
    Scene& copy = other.CreateScene("Again");
    ASSERT_TRUE(again.LoadScene("scenes/Again.scene.json", copy));
    // Saving the reloaded scene must give the same text again; anything lost or added on the way
    // would show.
    EXPECT_EQ(again.SaveScene(copy).dump(), doc.dump());
    EXPECT_FLOAT_EQ(copy.Roots()[1]->GetTransform().Find("Pile")->LocalPosition().y, 1.5f);
}

TEST_F(Templates, TemplateFilesRoundTrip) {
    Template* templ = loader.LoadTemplate("templates/Gen.template.json");
    ASSERT_NE(templ, nullptr) << ProblemText();
    Json doc = loader.SaveTemplate(*templ);
    const Json& fields = doc["root"]["components"][0]["fields"];
    // Saved references must be ids within the template again, as in the source file, not paths or
    // scene ids.
    EXPECT_EQ(fields["Obj"], 2);
    EXPECT_EQ(fields["Comp"], 2);
    EXPECT_EQ(fields["OnFire"].dump(), R"([{"object":2,"component":"Counter","method":"Increment"}])");
    EXPECT_EQ(doc["root"]["children"][0]["id"], 2);

    // Written under a new name, so the reload cannot be answered with the Gen template that is
    // already loaded.
    Write("templates/Gen2.template.json", doc.dump());
    Template* again = loader.LoadTemplate("templates/Gen2.template.json");
    ASSERT_NE(again, nullptr) << ProblemText();
    EXPECT_EQ(loader.SaveTemplate(*again).dump(), doc.dump());
}

}  // namespace
