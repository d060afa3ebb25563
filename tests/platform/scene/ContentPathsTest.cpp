// Places in content files as people read them: JSON paths with objects named, and the line and
// column where a path's place starts in the text.
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/ContentPaths.h"

using namespace Engine;

namespace {

TEST(ContentPaths, NamesObjectsAndComponentsAndKeepsTheRest) {
    const Json scene = Json::parse(R"({"objects": [
        {"name": "Market", "children": [{"name": "Sign"}, {"name": "Sign", "components": [
            {"type": "Text"}, {"type": "Counter"}, {"type": "Text"}, {"fields": {}}]}]},
        {"template": "templates/Gen.template.json"},
        {"template": "templates/Gone.template.json"},
        {"name": "Market"}]})");
    const Json templ = Json::parse(R"({"root": {"name": "Gen", "children": [{"name": "Pile"}]}})");
    const EntryNameFallback fallback = [](const std::string& path) {
        return path == "templates/Gen.template.json" ? std::string("Generator") : std::string();
    };
    struct Case {
        const Json* Document;
        const char* Path;
        const char* Named;
    };
    const Case cases[] = {
        {&scene, "objects[0]", "root/Market"},
        {&scene, "objects[0].name", "root/Market.name"},
        {&scene, "objects[0].children[1]", "root/Market/Sign[1]"},
        {&scene, "objects[0].children[1].components[0].fields.Color",
         "root/Market/Sign[1].components[Text].fields.Color"},
        {&scene, "objects[0].children[1].components[2].type", "root/Market/Sign[1].components[Text#1].type"},
        {&scene, "objects[0].children[1].components[3]", "root/Market/Sign[1].components[3]"},  // no type
        {&scene, "objects[1].overrides.\"\".Giver", "root/Generator.overrides.\"\".Giver"},     // its template's root
        {&scene, "objects[2].template", "root/SceneObject.template"},  // the template is not there
        {&scene, "objects[3]", "root/Market[1]"},
        // Parts the document does not hold stay as given.
        {&scene, "objects[9].name", "objects[9].name"},
        {&scene, "objects[0].children[5].name", "root/Market.children[5].name"},
        {&scene, "name", "name"},
        {&templ, "root.children[0].components[0]", "root/Pile.components[0]"},
        {&templ, "root", "root"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NamedContentPath(*c.Document, c.Path, fallback), c.Named) << c.Path;
    }
}

TEST(ContentPaths, LocatesTheStartOfAPathInTheText) {
    const std::string text =
        "{\"objects\": [\n"                                      // line 1
        "  {\"name\": \"a \\\"}]\", \"x\": [1, {\"y\": 2}]},\n"  // 2: a string with quotes and brackets
        "  {\"name\": \"B\",\n"                                  // 3
        "   \"components\": [{\"type\": \"T\", \"fields\": {\"Size\": [1, 2]}}]}\n"  // 4
        "]}\n";
    struct Case {
        const char* Path;
        size_t Line, Column;
    };
    const Case cases[] = {
        {"objects", 1, 2},
        {"objects[0]", 2, 3},
        {"objects[0].x[1].y", 2, 32},
        {"objects[1]", 3, 3},
        {"objects[1].components[0].fields.Size", 4, 44},
        {"objects[1].components[0].fields.Size[1]", 4, 56},
        // Only part of the path is there: the deepest part found.
        {"objects[1].components[0].fields.Colour", 4, 33},
        {"objects[7]", 1, 2},
        {"nothing", 0, 0},
    };
    for (const Case& c : cases) {
        const TextPosition at = LocateJsonPath(text, c.Path);
        EXPECT_EQ(at.Line, c.Line) << c.Path;
        EXPECT_EQ(at.Column, c.Column) << c.Path;
    }
    // Text that is not what the path expects gives up without reading past it.
    EXPECT_FALSE(LocateJsonPath("[1, 2", "objects").Found());
    const TextPosition cut = LocateJsonPath("{\"objects\": [", "objects[0]");
    EXPECT_EQ(cut.Line, 1u);
    EXPECT_EQ(cut.Column, 2u);
    EXPECT_FALSE(LocateJsonPath("", "objects").Found());
}

TEST(ContentPaths, SplitsTheLoadersPaths) {
    const auto steps = SplitJsonPath("objects[12].overrides.\"\".Pile/Slot[2].Giver");
    ASSERT_EQ(steps.size(), 7u);
    EXPECT_EQ(steps[0].Key, "objects");
    EXPECT_TRUE(steps[1].IsIndex);
    EXPECT_EQ(steps[1].Index, 12u);
    EXPECT_EQ(steps[3].Key, "");
    EXPECT_EQ(steps[4].Key, "Pile/Slot");
    EXPECT_EQ(steps[5].Index, 2u);
    EXPECT_EQ(steps[6].Key, "Giver");
    EXPECT_EQ(SplitJsonPath("a[x].b").size(), 1u) << "a bracket that holds no number ends the path";
}

}  // namespace
