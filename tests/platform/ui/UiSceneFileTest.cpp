// Render and UI components read from and written to scene files through the type registry.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/BuiltinTypes.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

// Cam's Stack names id 2 before that object appears, Box names its material by a path below the
// assets folder, and Bar's Button lists its own object, id 5, as the target of OnClick. One load
// thus covers a reference to a later object, to an asset and to the object being read.
constexpr const char* SceneText = R"({"objects": [
  {"id": 1, "name": "Cam", "tag": "MainCamera", "components": [
     {"type": "Camera", "fields": {"FieldOfView": 45, "BackgroundColor": "#102030FF", "Stack": [2]}}]},
  {"id": 2, "name": "UiCam", "components": [{"type": "Camera", "fields": {"RenderType": "Overlay", "Orthographic": true}}]},
  {"id": 3, "name": "Box", "components": [
     {"type": "MeshFilter", "fields": {"Primitive": "Sphere"}},
     {"type": "MeshRenderer", "fields": {"Materials": ["materials/Red.asset.json"]}}]},
  {"id": 4, "name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
     {"id": 5, "name": "Bar", "components": [
        {"type": "RectTransform", "fields": {"AnchorMin": [0, 0], "AnchorMax": [1, 0], "SizeDelta": [-40, 60],
                                             "AnchoredPosition": [0, 100]}},
        {"type": "Image", "fields": {"Color": "#00FF00FF", "Type": "Filled", "FillMethod": "Horizontal", "FillAmount": 0.25}},
        {"type": "Button", "fields": {"OnClick": [{"object": 5, "component": "Button", "method": "Press"}]}}]},
     {"id": 6, "name": "Label", "components": [
        {"type": "RectTransform", "fields": {"AnchoredPosition": [10, -20]}},
        {"type": "Text", "fields": {"Text": "<sprite=0>12", "FontSize": 48, "Alignment": "Left"}}]}]}
]})";

// Holds one world, one registry and one loader over a temporary assets folder. The material file
// is on disk before a test body runs, so a scene can refer to it by its relative path.
class UiSceneFile : public ::testing::Test {
protected:
    UiSceneFile() {
        // Members are constructed before this body runs, so the loader was handed the registry
        // while it was still empty. The types have to be registered here, before the first load
        // looks one up.
        RegisterBuiltinTypes(types);
        std::filesystem::create_directories(folder.Path() / "materials");
        // The unnamed stream is destroyed at the end of the statement, which closes the file, so
        // its text is complete before a test loads it.
        std::ofstream(folder.Path() / "materials" / "Red.asset.json")
            << R"({"type": "Material", "name": "Red", "fields": {"Color": [1, 0, 0, 1]}})";
    }
    // Gives null when no object has the name. The visitor returns true while nothing has been
    // found and false once there is a match.
    SceneObject* Find(const std::string& name) {
        SceneObject* found = nullptr;
        world.VisitObjects([&](SceneObject& o) {
            if (o.Name == name) found = &o;
            return found == nullptr;
        });
        return found;
    }

    Testing::TempFolder folder;
    TypeRegistry types;
    World world;
    // Declared last because it is built from the three members above, and members are constructed
    // in order of declaration. It is also destroyed first, while the world and registry it was
    // given still exist.
    SceneLoader loader{world, types, folder.Path()};
};

TEST_F(UiSceneFile, LoadsRenderAndUiFields) {
    Scene& scene = world.CreateScene("S");
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // an empty problem list after a good load.
    ASSERT_TRUE(loader.LoadSceneText(SceneText, "test.scene.json", scene)) << loader.Problems().front().ToString();

    Camera* cam = Camera::Main(world);
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->FieldOfView, 45.0f);
    // The size is asserted, not just expected, because the next line indexes the first element.
    ASSERT_EQ(cam->Stack.size(), 1u);
    EXPECT_EQ(cam->Stack[0]->RenderType, CameraRenderType::Overlay);

    auto* renderer = Find("Box")->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer->SharedMaterial(), nullptr);
    // The asset writes its colour as an array, [1, 0, 0, 1], where the scene writes colours as hex
    // strings. Both forms are read.
    EXPECT_EQ(renderer->SharedMaterial()->GetColor(), Color::Red());
    EXPECT_EQ(renderer->SharedMaterial(), world.Assets().Find<Material>("Red")) << "the shared asset, not a copy";
    EXPECT_EQ(Find("Box")->GetComponent<MeshFilter>()->Primitive, PrimitiveType::Sphere);

    SceneObject* bar = Find("Bar");
    auto* rt = bar->GetComponent<RectTransform>();
    EXPECT_EQ(rt->AnchoredPosition(), (Vector2{0, 100}));
    // Anchors from 0 to 1 span the full canvas width of 1080 and SizeDelta adds -40, which gives
    // 1040. The tolerance allows for float rounding.
    EXPECT_NEAR(rt->Width(), 1080.0f - 40.0f, 1e-3f);
    auto* image = bar->GetComponent<Image>();
    EXPECT_EQ(image->GetFillAmount(), 0.25f);
    EXPECT_EQ(image->GetFillMethod(), FillMethod::Horizontal);
    EXPECT_EQ(bar->GetComponent<Button>()->OnClick.Count(), 1u);

    auto* label = Find("Label")->GetComponent<Text>();
    EXPECT_EQ(label->GetText(), "<sprite=0>12");
    EXPECT_EQ(label->Alignment, TextAlignment::Left);
    EXPECT_EQ(Find("Label")->GetComponent<RectTransform>()->AnchoredPosition(), (Vector2{10, -20}));
}

TEST_F(UiSceneFile, SavedSceneLoadsBackTheSameLayout) {
    Scene& scene = world.CreateScene("S");
    ASSERT_TRUE(loader.LoadSceneText(SceneText, "test.scene.json", scene));
    // The file placed Bar at [0, 100]. Moving it first shows that saving writes the live value
    // rather than the text that was loaded.
    Find("Bar")->GetComponent<RectTransform>()->SetAnchoredPosition({5, 150});
    const Json saved = loader.SaveScene(scene);

    World other;
    // A second world and registry share no objects or types with the first, so what is found below
    // came from the saved text. The folder is the same because the saved material path is resolved
    // against it.
    TypeRegistry otherTypes;
    RegisterBuiltinTypes(otherTypes);
    SceneLoader otherLoader{other, otherTypes, folder.Path()};
    Scene& copy = other.CreateScene("Copy");
    ASSERT_TRUE(otherLoader.LoadSceneText(saved.dump(), "saved.scene.json", copy))
        << otherLoader.Problems().front().ToString();
    RectTransform* bar = nullptr;
    other.VisitObjects([&](SceneObject& o) {
        if (o.Name == "Bar") bar = o.GetComponent<RectTransform>();
        return bar == nullptr;
    });
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->AnchoredPosition(), (Vector2{5, 150}));
    // AnchorMax was not touched after loading, so it checks that unchanged fields survive the
    // round trip too.
    EXPECT_EQ(bar->AnchorMax(), (Vector2{1, 0}));
}

TEST_F(UiSceneFile, BadValuesAreRefusedWithAMessage) {
    Scene& scene = world.CreateScene("S");
    const std::string bad = R"({"objects": [{"name": "I", "components": [
        {"type": "RectTransform"}, {"type": "Image", "fields": {"FillAmount": "full", "FillMethod": "Spiral"}}]}]})";
    EXPECT_FALSE(loader.LoadSceneText(bad, "bad.scene.json", scene));
    // FillAmount has the wrong type and FillMethod an unknown name. Two problems show that reading
    // goes on after the first one.
    EXPECT_GE(loader.Problems().size(), 2u);
    EXPECT_TRUE(scene.Roots().empty()) << "nothing of a bad file is kept";
}

}  // namespace
