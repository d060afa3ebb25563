// arcade-tool's commands, run as a function: validate, fix, run, types and help, with their
// exit codes and messages.
#include <gtest/gtest.h>

#include <sstream>

#include "ContentToolCommandLine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/scene/SceneFixture.h"

using namespace Engine;
using namespace SceneTest;

namespace {

// Runs the tool in this process over the fixture's temporary folder and keeps what the last
// command printed, so a test can check the exit code, the output and the files together.
class Tool : public SceneFixture {
protected:
    // Returns the exit code. In these tests 0 means success, 1 that the content or the request had
    // a problem, and 2 that the command line itself was wrong. Both streams are emptied first, so
    // a check sees only the latest command's text.
    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return Tools::RunContentTool(args, out, err, types);
    }
    // The full path of a file in the temporary folder, as a caller would type it. Reports still
    // show it relative to the assets folder.
    std::string File(const std::string& rel) { return (folder.Path() / rel).string(); }
    std::ostringstream out, err;

    // Each test starts with a project that lists no scenes. A test of the build list writes its
    // own project.json over this one.
    void SetUp() override { Write("project.json", R"({"scenes": []})"); }
};

// Every line names the file relative to the assets folder, then the line and column and the path by
// object names, then the reason; one line per file checked, then the total.
TEST_F(Tool, ValidateReportsFilePlaceAndReasonAndExitsOne) {
    // One sound file and three that fail in different ways: a value of the wrong type, a misspelt
    // field, and text that is not JSON.
    Write("scenes/Good.scene.json", R"({"objects": [{"name": "A", "components": [{"type": "Counter"}]}]})");
    Write("scenes/Bad.scene.json", R"({"objects": [{"components": [{"type": "Counter", "fields": {"Count": "x"}}]}]})");
    Write("assets/Bad.asset.json", R"({"type": "NumberAsset", "fields": {"Valeu": 1}})");
    Write("assets/NotJson.json", "{oops");
    EXPECT_EQ(Run({"validate", File("scenes/Good.scene.json")}), 0) << out.str();
    EXPECT_EQ(out.str(), "scenes/Good.scene.json: ok\n1 file checked: 0 problems, 0 warnings\n");
    EXPECT_EQ(Run({"validate", File("scenes/Good.scene.json"), File("scenes/Bad.scene.json"),
                   File("assets/Bad.asset.json"), File("assets/NotJson.json")}),
              1);
    // Lines and columns count from 1 and point at the opening quote of the key, not at its value:
    // in Bad.scene.json "Count" starts at column 61 and "x" at 70. An object without a name
    // appears as SceneObject. Text that cannot be parsed has no path inside it, so its place is
    // "(file)".
    EXPECT_EQ(out.str(),
              "scenes/Good.scene.json: ok\n"
              "scenes/Bad.scene.json:1:61: root/SceneObject.components[Counter].fields.Count: expected a whole "
              "number, got a string\n"
              "scenes/Bad.scene.json: 1 problem\n"
              "assets/Bad.asset.json:1:36: fields.Valeu: unknown field \"Valeu\" on type NumberAsset; did you mean "
              "\"Value\"?\n"
              "assets/Bad.asset.json: 1 problem\n"
              "assets/NotJson.json: (file): not valid JSON (line 1, column 2)\n"
              "assets/NotJson.json: 1 problem\n"
              "4 files checked: 3 problems, 0 warnings\n");
    // A file outside the assets folder keeps the name it was given.
    EXPECT_EQ(Run({"validate", "--assets", File("scenes"), File("assets/Bad.asset.json")}), 1);
    // Here --assets names the scenes folder, which puts the sibling assets folder outside it. That
    // is the one problem reported, so the misspelt field found in the same file above is not
    // reached.
    EXPECT_EQ(out.str(), File("assets/Bad.asset.json") + ": (file): the file is not inside the assets folder " +
                             (folder.Path() / "scenes").string() + "\n" + File("assets/Bad.asset.json") +
                             ": 1 problem\n1 file checked: 1 problem, 0 warnings\n");
}

// The place of a problem in a file of several lines: objects by name (the second of two of one
// name as "Name[1]", an instance without a name by its template's root), components by type (the
// second of one type as "Type#1"), line and column of the key or list element.
TEST_F(Tool, ProblemsAreNamedByObjectsAndPlacedByLineAndColumn) {
    // Roof has no components, so the scene's override of a Counter on it has nothing to apply to.
    Write("templates/Stall.template.json", R"({"root": {"name": "Stall", "children": [{"name": "Roof"}]}})");
    Write("scenes/Town.scene.json", R"({"objects": [
  {"name": "Market", "children": [
    {"name": "Sign"},
    {"name": "Sign", "components": [
      {"type": "Counter"},
      {"type": "Counter", "fields": {"Count": "many"}}
    ]}
  ]},
  {"template": "templates/Stall.template.json", "overrides": {"Roof": {"Counter": {"Count": 1}}}},
  {"name": "Gate", "tranform": {}}
]})");
    EXPECT_EQ(Run({"validate", File("scenes/Town.scene.json")}), 1);
    EXPECT_EQ(out.str(),
              "scenes/Town.scene.json:10:20: root/Gate.tranform: unknown key \"tranform\"; did you mean "
              "\"transform\"?\n"
              "scenes/Town.scene.json:6:38: root/Market/Sign[1].components[Counter#1].fields.Count: expected a "
              "whole number, got a string\n"
              "scenes/Town.scene.json:9:72: root/Stall.overrides.Roof.Counter: the template object has no Counter "
              "component\n"
              "scenes/Town.scene.json: 3 problems\n"
              "1 file checked: 3 problems, 0 warnings\n");
}

// "Did you mean" only when a known name is close to the one given.
TEST_F(Tool, MistypedNamesGetTheClosestKnownName) {
    struct Case {
        const char* Fields;  // one component entry of a scene
        const char* Expected;
    };
    // The cases cover swapped letters, a missing letter and a difference in case only. The text
    // expected for Zebra ends in a newline straight after the name, which proves that no
    // suggestion follows. Walk is not close to a value of Mode, so the message lists the values
    // instead.
    const Case cases[] = {
        {R"({"type": "Countr"})", R"(unknown component type "Countr"; did you mean "Counter"?)"},
        {R"({"type": "counter"})", R"(unknown component type "counter"; did you mean "Counter"?)"},
        {R"({"type": "Zebra"})", "unknown component type \"Zebra\"\n"},
        {R"({"type": "Counter", "fields": {"Cuont": 1}})",
         R"(unknown field "Cuont" on type Counter; did you mean "Count"?)"},
        {R"({"type": "Counter", "feilds": {}})", R"(unknown key "feilds"; did you mean "fields"?)"},
        {R"({"type": "Probe", "fields": {"M": "Jupm"}})", R"("Jupm" is not a value of Mode; did you mean "Jump"?)"},
        {R"({"type": "Probe", "fields": {"M": "Walk"}})", R"("Walk" is not a value of Mode (one of:)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Fields);
        // Every round overwrites the same scene file, so the trace above is what tells which case
        // failed.
        Write("scenes/Typo.scene.json", std::string(R"({"objects": [{"components": [)") + c.Fields + "]}]}");
        EXPECT_EQ(Run({"validate", File("scenes/Typo.scene.json")}), 1);
        // Searches for a part of the output because the file name and place come before the
        // reason, and their columns vary with the case.
        EXPECT_NE(out.str().find(c.Expected), std::string::npos) << out.str();
    }
    // Asset types are looked up separately from component types and have a message of their own.
    Write("assets/Typo.asset.json", R"({"type": "NumberAset", "fields": {}})");
    EXPECT_EQ(Run({"validate", File("assets/Typo.asset.json")}), 1);
    EXPECT_NE(out.str().find(R"(unknown asset type "NumberAset"; did you mean "NumberAsset"?)"), std::string::npos)
        << out.str();
}

// A designer's slider range is advice: the value loads, validate warns and still exits 0.
TEST_F(Tool, ValueOutsideItsRangeIsAWarning) {
    // Bounded is declared with the range 0 to 10, so 11 is just outside it.
    Write("scenes/Wide.scene.json", R"({"objects": [{"components": [{"type": "Probe", "fields": {"Bounded": 11}}]}]})");
    EXPECT_EQ(Run({"validate", File("scenes/Wide.scene.json")}), 0) << out.str();
    EXPECT_NE(out.str().find("root/SceneObject.components[Probe].fields.Bounded: warning: value 11 is outside the "
                             "designer's range 0 to 10"),
              std::string::npos)
        << out.str();
    // The summary still says ok, and the warning is counted beside it rather than as a problem.
    EXPECT_NE(out.str().find("scenes/Wide.scene.json: ok, 1 warning\n"), std::string::npos) << out.str();

    // Loading the same file directly shows that the value stays 11 and is not clamped to 10, and
    // that the loader reports the warning as well.
    Scene& scene = NewScene();
    ASSERT_TRUE(loader.LoadScene("scenes/Wide.scene.json", scene)) << ProblemText();
    EXPECT_FLOAT_EQ(scene.Roots()[0]->GetComponent<Probe>()->Bounded, 11.0f);
    ASSERT_EQ(loader.Warnings().size(), 1u);

    // A wrong type next to it is still an error.
    Write("scenes/Both.scene.json",
          R"({"objects": [{"components": [{"type": "Probe", "fields": {"Bounded": 11, "B": 3}}]}]})");
    // B is a bool, so the number 3 is a problem and makes the exit code 1. The warning about
    // Bounded is still counted next to it.
    EXPECT_EQ(Run({"validate", File("scenes/Both.scene.json")}), 1);
    EXPECT_NE(out.str().find(": 1 problem, 1 warning\n"), std::string::npos) << out.str();
}

TEST_F(Tool, ValidateReadsTheModelsAFileUses) {
    // Models are read on first use, so only the check's read finds a damaged one before a player does.
    std::filesystem::create_directories(folder.Path() / "models");
    // A real model from the source tree serves as the good case, so the check has to read a
    // complete file successfully.
    std::filesystem::copy_file(std::filesystem::path(ARCADE_SOURCE_DIR) / "assets/models/Crate.gltf",
                               folder.Path() / "models/Crate.gltf");
    // The text breaks off in the middle of the JSON: the file exists, and only reading it shows
    // the damage.
    Write("models/Broken.gltf", R"({"asset": {"version": "2.0"}, "meshes": [{"primitives": [{"attributes": )");
    for (const char* name : {"Crate", "Broken"}) {
        const std::string n = name;
        // Both models get the same asset and scene text apart from the name, so a difference in
        // the results can only come from the model files.
        Write("models/" + n + ".asset.json", R"({"type": "Model", "fields": {"Path": "models/)" + n + R"(.gltf"}})");
        Write("scenes/" + n + ".scene.json", R"({"objects": [{"name": "Box", "components": [{"type": "ModelRenderer",
              "fields": {"Model": "models/)" + n +
                                                 R"(.asset.json"}}]}]})");
    }
    EXPECT_EQ(Run({"validate", File("scenes/Crate.scene.json")}), 0) << out.str();
    EXPECT_EQ(Run({"validate", File("scenes/Broken.scene.json"), File("models/Broken.asset.json")}), 1) << out.str();
    const std::string text = out.str();
    // The fault is reached through a reference, so the line starts with the scene that was checked
    // and then names the asset it uses.
    EXPECT_NE(text.find("scenes/Broken.scene.json: (uses models/Broken.asset.json): Model: model file "
                        "'models/Broken.gltf' could not be read"),
              std::string::npos)
        << text;
    // The leading newline ties the match to the start of a line, so the asset must have a summary
    // of its own and not just a mention in the scene's report.
    EXPECT_NE(text.find("\nmodels/Broken.asset.json: 1 problem"), std::string::npos) << text;
}

TEST_F(Tool, UnknownOptionsAreReportedAsSuch) {
    Write("scenes/Good.scene.json", R"({"objects": []})");
    // The bad option comes after a command in two of the cases and stands alone in the other,
    // which is why the expected name is args[1] or args[0].
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"validate", "--bogus", File("scenes/Good.scene.json")}, {"--bogus"}, {"types", "-x"}}) {
        EXPECT_EQ(Run(args), 2);
        EXPECT_NE(err.str().find("unknown option \"" + (args.size() > 1 ? args[1] : args[0]) + "\""), std::string::npos)
            << err.str();
        // An option that is not known must not be taken for the name of a file to check.
        EXPECT_EQ(err.str().find("no such file"), std::string::npos) << err.str();
    }
    // --assets is the last argument here, so there is no folder for it to take.
    EXPECT_EQ(Run({"validate", "--assets"}), 2);
    EXPECT_NE(err.str().find("--assets needs a folder"), std::string::npos);
}

// validate never writes (with or without --dry-run); fix writes what the checks changed.
TEST_F(Tool, ValidateNeverWritesAndFixWritesTheChecksFixes) {
    // Gen has a Generator and no Counter, which the authoring check adds. Slow already has a
    // Counter but an Interval of 0, which the check refuses. One file therefore gives both a
    // pending change and a problem.
    Write("scenes/Gen.scene.json", R"({"objects": [{"id": 1, "name": "Gen", "components": [{"type": "Generator"}]},
        {"id": 2, "name": "Slow", "components": [{"type": "Generator", "fields": {"Interval": 0}}, {"type": "Counter"}]}]})");
    Write("templates/Gen.template.json", R"({"root": {"name": "Gen", "components": [{"type": "Generator"}]}})");
    const std::filesystem::path files[] = {folder.Path() / "scenes/Gen.scene.json",
                                           folder.Path() / "templates/Gen.template.json"};
    // Write times are kept as well as contents, because rewriting a file with identical bytes
    // would change only its time.
    std::vector<std::string> before;
    std::vector<std::filesystem::file_time_type> stamps;
    for (const auto& f : files) {
        before.push_back(ReadText(f));
        stamps.push_back(std::filesystem::last_write_time(f));
    }
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"validate", File("scenes/Gen.scene.json"), File("templates/Gen.template.json")},
             {"validate", "--dry-run", File("scenes/Gen.scene.json")}}) {
        EXPECT_EQ(Run(args), 1);
        EXPECT_NE(out.str().find("scenes/Gen.scene.json:2:50: root/Slow.components[Generator]: Generator: Interval "
                                 "must be above 0"),
                  std::string::npos)
            << out.str();
        EXPECT_NE(out.str().find("warning: authoring checks would change this file"), std::string::npos) << out.str();
        for (size_t i = 0; i < std::size(files); ++i) {
            EXPECT_EQ(ReadText(files[i]), before[i]);
            EXPECT_EQ(std::filesystem::last_write_time(files[i]), stamps[i]);
        }
        // A leftover temporary file would also count as writing, even with both originals intact.
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder.Path())) {
            EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << e.path();
        }
    }

    // The exit code is not checked here. What matters is the message and what the file holds when
    // it is loaded again.
    Run({"fix", File("scenes/Gen.scene.json")});
    EXPECT_NE(out.str().find("fixed by authoring checks, written"), std::string::npos) << out.str();
    Scene& scene = NewScene();
    ASSERT_TRUE(loader.LoadScene("scenes/Gen.scene.json", scene)) << ProblemText();
    EXPECT_NE(Root(scene, "Gen")->GetComponent<Counter>(), nullptr);  // added by the check, written back
    // Slow had its Counter from the start, so the check must not give it a second one.
    EXPECT_EQ(Root(scene, "Slow")->GetComponents<Counter>().size(), 1u);
}

// A fix that the scene file cannot hold (a component added inside a template instance) is
// reported and the file is left as it was, rather than written without it and called fixed.
TEST_F(Tool, FixThatTheFileCannotHoldIsNotWritten) {
    // The Generator sits on a child inside the template and lacks a Counter. The scene holds only
    // the instance, so the Counter the check adds would have to be stored inside that instance.
    Write("templates/Station.template.json", R"({"root": {"name": "Station", "components": [{"type": "Counter"}],
        "children": [{"name": "Gen", "components": [{"type": "Generator"}]}]}})");
    Write("scenes/Placed.scene.json", R"({"objects": [{"id": 1, "template": "templates/Station.template.json"}]})");
    const std::string before = ReadText(folder.Path() / "scenes/Placed.scene.json");
    EXPECT_EQ(Run({"fix", File("scenes/Placed.scene.json")}), 1) << out.str();
    EXPECT_NE(out.str().find("scenes/Placed.scene.json: Gen: not written: components added inside a template instance "
                             "were not written"),
              std::string::npos)
        << out.str();
    // The message of success must be absent too, since nothing was written.
    EXPECT_EQ(out.str().find("fixed by authoring checks"), std::string::npos) << out.str();
    EXPECT_EQ(ReadText(folder.Path() / "scenes/Placed.scene.json"), before);
}

TEST_F(Tool, RunCallsTheMethodAndWritesChangedFilesOnly) {
    // Door's Probe refers to this asset, so loading the scene brings the asset in with it. That
    // lets the test tell a file that was merely loaded from one that was changed.
    Write("assets/Speed.asset.json", R"({"type": "NumberAsset", "fields": {"Value": 2}})");
    Write("scenes/Run.scene.json", R"({"objects": [{"id": 1, "name": "Level", "children": [
        {"id": 2, "name": "Door", "components": [{"type": "Counter", "fields": {"Count": 4}},
                                                 {"type": "Probe", "fields": {"Num": "assets/Speed.asset.json"}}]}]}]})");
    const std::string assetBefore = ReadText(folder.Path() / "assets/Speed.asset.json");
    // The arguments are the scene file, the object's path by names from its root, the component
    // type and the method.
    EXPECT_EQ(Run({"run", File("scenes/Run.scene.json"), "Level/Door", "Counter", "Increment"}), 0) << err.str();
    EXPECT_NE(out.str().find("wrote"), std::string::npos);
    // Increment changes only the Counter, so the asset file keeps its exact text.
    EXPECT_EQ(ReadText(folder.Path() / "assets/Speed.asset.json"), assetBefore);
    Scene& scene = NewScene();
    ASSERT_TRUE(loader.LoadScene("scenes/Run.scene.json", scene)) << ProblemText();
    SceneObject& door = scene.Roots()[0]->GetTransform().Find("Door")->Owner();
    // Count was 4 in the file and Increment makes it 5. Reading it through a fresh load proves
    // that it reached the disk.
    EXPECT_EQ(door.GetComponent<Counter>()->Count, 5);
    EXPECT_EQ(door.GetComponent<Probe>()->Num->Value, 2);

    // An operation that changes a shared asset writes the asset file, and leaves the scene file alone.
    const std::string sceneBefore = ReadText(folder.Path() / "scenes/Run.scene.json");
    // The method is called on a component in the scene, but what it changes lives in the asset:
    // Value goes from 2 to 3.
    EXPECT_EQ(Run({"run", File("scenes/Run.scene.json"), "Level/Door", "Probe", "BumpAsset"}), 0) << err.str();
    EXPECT_EQ(ReadText(folder.Path() / "scenes/Run.scene.json"), sceneBefore);
    EXPECT_EQ(Json::parse(ReadText(folder.Path() / "assets/Speed.asset.json"))["fields"]["Value"], 3.0);

    // A well-formed command that names a missing object or method exits with 1. Leaving out the
    // component and method, as in the last call, is a usage error and exits with 2.
    EXPECT_EQ(Run({"run", File("scenes/Run.scene.json"), "Level/Window", "Counter", "Increment"}), 1);
    EXPECT_NE(err.str().find("no object \"Level/Window\""), std::string::npos);
    EXPECT_EQ(Run({"run", File("scenes/Run.scene.json"), "Level/Door", "Counter", "Explode"}), 1);
    // The message lists the methods that can be called, so a caller can correct the name without
    // opening the code.
    EXPECT_NE(err.str().find("has no method \"Explode\"; it has: Increment Reset"), std::string::npos) << err.str();
    EXPECT_EQ(Run({"run", File("scenes/Run.scene.json"), "Level/Door"}), 2);
}

TEST_F(Tool, RunWritesTheSceneWithWhatTheMethodDestroyedGone) {
    // The Probe's Obj refers to id 2, the Knob. Prune removes that child and the Counter, so Door
    // should go from two components to one and from two children to one.
    Write("scenes/Prune.scene.json", R"({"objects": [{"id": 1, "name": "Door", "components": [
        {"type": "Counter", "fields": {"Count": 4}}, {"type": "Probe", "fields": {"Obj": 2}}],
        "children": [{"id": 2, "name": "Knob"}, {"id": 3, "name": "Hinge"}]}]})");
    EXPECT_EQ(Run({"run", File("scenes/Prune.scene.json"), "Door", "Probe", "Prune"}), 0) << err.str();
    const Json doc = Json::parse(ReadText(folder.Path() / "scenes/Prune.scene.json"));
    const Json& door = doc["objects"][0];
    // Sizes are asserted before indexing because reading a missing element of a const Json is
    // undefined behaviour.
    ASSERT_EQ(door["components"].size(), 1u) << door.dump(1);
    EXPECT_EQ(door["components"][0]["type"], "Probe");
    // Obj was the only field set on the Probe. With the reference gone there is nothing left to
    // write, so the whole "fields" key is absent.
    EXPECT_FALSE(door["components"][0].contains("fields")) << "the reference to the knob is gone with it";
    ASSERT_EQ(door["children"].size(), 1u) << door.dump(1);
    EXPECT_EQ(door["children"][0]["name"], "Hinge");
}

// A scene written in the frame something was destroyed (the overlay's "save scene") leaves it out.
TEST_F(Tool, TheWriterLeavesOutWhatIsMarkedForDestruction) {
    // No frame is stepped between the destruction and the save, so the writer itself has to skip
    // what is marked. Waiting for the world to remove it would hide the case.
    Scene& scene = NewScene();
    SceneObject& door = scene.CreateObject("Door");
    door.AddComponent<Counter>();
    auto& probe = door.AddComponent<Probe>();
    SceneObject& knob = door.CreateChild("Knob");
    probe.Obj = &knob;
    SceneObject& gone = scene.CreateObject("Gone");
    // Covers a component and a child inside a kept object, while the next line covers a whole root
    // object.
    probe.Prune();
    gone.Destroy();
    const Json doc = loader.SaveScene(scene);
    // Gone is left out and Door is the only root written.
    ASSERT_EQ(doc["objects"].size(), 1u) << doc.dump(1);
    const Json& written = doc["objects"][0];
    ASSERT_EQ(written["components"].size(), 1u) << written.dump(1);
    EXPECT_EQ(written["components"][0]["type"], "Probe");
    EXPECT_FALSE(written.contains("children")) << written.dump(1);
    EXPECT_FALSE(written["components"][0].contains("fields")) << written.dump(1);
}

TEST_F(Tool, ValidateChecksTheProjectBuildList) {
    // The list names two scenes and only the first is created below, so the report must point at
    // the second entry, scenes[1]. Its "path" key starts at column 81.
    Write(
        "project.json",
        R"({"scenes": [{"name": "Splash", "path": "scenes/S.scene.json"}, {"name": "Game", "path": "scenes/G.scene.json"}]})");
    Write("scenes/S.scene.json", R"({"objects": []})");
    EXPECT_EQ(Run({"validate", File("project.json")}), 1);
    EXPECT_EQ(out.str(),
              "project.json:1:81: scenes[1].path: no scene file \"scenes/G.scene.json\" (cannot read "
              "\"scenes/G.scene.json\": no such file)\n"
              "project.json: 1 problem\n1 file checked: 1 problem, 0 warnings\n");
}

TEST_F(Tool, HelpAndTypes) {
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(out.str().find("arcade-tool validate"), std::string::npos);
    EXPECT_NE(out.str().find("arcade-tool types [FILTER]"), std::string::npos);
    // The header and the first two fields are matched as one string, which also fixes that the
    // fields follow their component directly. Defaults appear as JSON, so strings and enum values
    // are quoted.
    EXPECT_EQ(Run({"types"}), 0);
    // Each field with its value type and default as a file writes it, and its range where declared.
    EXPECT_NE(out.str().find("component Probe\n  field B: bool = false\n  field I: int = 7\n"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("  field S: string = \"hello\"\n"), std::string::npos);
    EXPECT_NE(out.str().find("  field M: enum Mode = \"Idle\"\n"), std::string::npos);
    EXPECT_NE(out.str().find("  field Comp: Ref<Counter> = null\n"), std::string::npos);
    EXPECT_NE(out.str().find("  field Arr: array<float, 3> = [0,0,0]\n"), std::string::npos);
    // This is the range that the out-of-range warning quotes for the same field.
    EXPECT_NE(out.str().find("  field Bounded: float = 0 (range 0 to 10)\n"), std::string::npos);
    EXPECT_NE(out.str().find("component Counter\n"), std::string::npos);
    // An unknown command is a usage error, like an unknown option.
    EXPECT_EQ(Run({"frobnicate"}), 2);
}

// A filter is a part of the name, letter case ignored, or a glob over the whole name.
TEST_F(Tool, TypesFilterKeepsTheMatchingTypes) {
    // Shown and Hidden hold whole header lines without their newline. Both are checked, because a
    // filter that let everything through would satisfy Shown alone.
    struct Case {
        const char* Filter;
        std::vector<std::string> Shown, Hidden;
    };
    // The filter "probe" matches despite its small letter. "*er" takes Counter and Finder but not
    // Generator, which ends in "or", so a glob has to cover the name to its end. "Mod*" shows that
    // enums are filtered as well as components.
    const Case cases[] = {
        {"Counter", {"component Counter"}, {"component Probe", "enum Mode"}},
        {"probe", {"component Probe"}, {"component Counter"}},
        {"*er", {"component Counter", "component Finder"}, {"component Generator", "component Probe"}},
        {"?ounter", {"component Counter"}, {"component Finder"}},
        {"Mod*", {"enum Mode"}, {"component Probe"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Filter);
        EXPECT_EQ(Run({"types", c.Filter}), 0);
        // The added newline makes the match reach the end of the line, so a longer type name that
        // starts the same way does not count.
        for (const auto& line : c.Shown) EXPECT_NE(out.str().find(line + "\n"), std::string::npos) << out.str();
        for (const auto& line : c.Hidden) EXPECT_EQ(out.str().find(line + "\n"), std::string::npos) << out.str();
    }
    // No match exits with 1. The glob gets no suggestion, while the plain name "Conter" is close
    // enough to "Counter" to get one.
    EXPECT_EQ(Run({"types", "Countre*"}), 1);
    EXPECT_EQ(out.str(), "no registered type matches \"Countre*\"\n");
    EXPECT_EQ(Run({"types", "Conter"}), 1);
    EXPECT_EQ(out.str(), "no registered type matches \"Conter\"; did you mean \"Counter\"?\n");
    // The command takes one filter at most, so a second one is a usage error.
    EXPECT_EQ(Run({"types", "A", "B"}), 2);
}

}  // namespace
