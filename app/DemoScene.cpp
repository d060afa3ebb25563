/*
 * Fills a scene in code with two cameras, some coloured shapes, a UI canvas and the objects that
 * handle input. BuildDemoScene gets its materials and sprites from find-or-create helpers, then
 * makes cameras, shapes and the canvas tree in that order, because later parts point at earlier
 * ones: the canvas needs the UI camera, and the pulse needs its two images. References returned by
 * AddComponent are held while more objects are added, so components must keep their addresses.
 * Once built, Spin and BarPulse animate the scene from the world's clock.
 */
#include "DemoScene.h"

#include <cmath>

#include "platform/assets/AssetRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIGradient.h"

namespace Arcade {

using namespace Engine;

namespace {

// Reuses a material already registered under this name, so building the scene again in the same
// world adds no second one; the colour passed in is then ignored.
Material* MakeMaterial(World& world, const std::string& name, Color c) {
    if (auto* existing = world.Assets().Find<Material>(name)) return existing;
    return world.Assets().Create<Material>(name, name, c);
}

// Works as MakeMaterial does: when the sprite exists already, the new texture is simply dropped.
Sprite* MakeSprite(World& world, const std::string& name, std::shared_ptr<Texture> texture) {
    if (auto* existing = world.Assets().Find<Sprite>(name)) return existing;
    return world.Assets().Create<Sprite>(name, name, std::move(texture));
}

// Returns the object so that the caller can add to it, as the blue box does with Spin. The
// material is shared, not copied per object: the blue box and the blue pillar use the same one.
SceneObject& Box(Scene& scene, const std::string& name, Vector3 position, Vector3 scale, Material* m,
                 PrimitiveType shape = PrimitiveType::Cube) {
    SceneObject& o = scene.CreateObject(name);
    o.GetTransform().SetPosition(position);
    o.GetTransform().SetLocalScale(scale);
    o.AddComponent<MeshFilter>(shape);
    o.AddComponent<MeshRenderer>().SetSharedMaterial(m);
    return o;
}

// Turns its object slowly about the vertical axis (degrees per second of game time).
class Spin final : public Component {
public:
    float DegreesPerSecond = 45.0f;
    void Update() override {
        // Scaling by the frame's time keeps the speed the same at any frame rate: at 45 degrees
        // per second a 1/60 s frame turns 0.75 degrees, and a full turn takes 8 seconds.
        GetTransform().Rotate({0, DegreesPerSecond * GetWorld().GetTime().DeltaTime(), 0}, Space::World);
    }
};

// Fills the demo bar back and forth so the fill modes are visible.
class BarPulse final : public Component {
public:
    // Either reference may be left unset; Update skips it.
    Ref<Image> Bar;
    Ref<Image> Ring;
    void Update() override {
        const auto t = static_cast<float>(GetWorld().GetTime().GameTime());
        // Swings between 0.1 and 0.9, one full swing taking 2 pi / 0.8, about 7.9 seconds.
        if (Bar) Bar->SetFillAmount(0.5f + 0.4f * std::sin(t * 0.8f));
        // Climbs from 0 to 1 in 4 seconds and starts again: at t = 5 the product is 1.25, which
        // leaves 0.25.
        if (Ring) Ring->SetFillAmount(std::fmod(t * 0.25f, 1.0f));
    }
};

// Equal anchors pin the child to a point and `size` is its full size. Where the anchors differ on
// an axis, `size` is added to the stretch between them, so the panel's -80 makes it 80 units
// narrower than its parent.
RectTransform& UiChild(SceneObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                       Vector2 anchored, Vector2 size) {
    SceneObject& o = parent.CreateChild(name);
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(anchored);
    return rt;
}

}  // namespace

void BuildDemoScene(World& world, Scene& scene) {
    Material* ground = MakeMaterial(world, "Ground", {0.42f, 0.62f, 0.36f});
    Material* red = MakeMaterial(world, "Red", {0.90f, 0.18f, 0.15f});
    Material* blue = MakeMaterial(world, "Blue", {0.20f, 0.40f, 0.95f});
    Material* yellow = MakeMaterial(world, "Yellow", {0.98f, 0.80f, 0.15f});

    SceneObject& camObject = scene.CreateObject("Main Camera");
    camObject.Tag = "MainCamera";
    camObject.GetTransform().SetPosition({0, 9, -11});
    // LookAt works from the current position, so the camera has to be moved first.
    camObject.GetTransform().LookAt(Vector3{0, 0, 1});
    Camera& cam = camObject.AddComponent<Camera>();
    cam.IsMain = true;
    cam.FieldOfView = 50.0f;
    cam.BackgroundColor = {0.55f, 0.75f, 0.95f, 1.0f};

    // The UI camera: an overlay stacked on the main camera, looking at the canvas plane.
    SceneObject& uiCamObject = scene.CreateObject("UI Camera");
    Camera& uiCam = uiCamObject.AddComponent<Camera>();
    uiCam.RenderType = CameraRenderType::Overlay;
    uiCam.Orthographic = true;
    // Clearing depth alone keeps the picture of the main camera underneath, and stops the scene's
    // depth from hiding the UI.
    uiCam.ClearFlags = CameraClearFlags::DepthOnly;
    uiCam.CullingMask = 1u << 5;  // the UI layer only
    cam.Stack.emplace_back(&uiCam);

    Box(scene, "Ground", {0, -0.05f, 0}, {2.4f, 1, 2.4f}, ground, PrimitiveType::Plane);
    // For the boxes and the ball, y is half the y scale, so a shape one unit tall and centred on
    // its origin stands on y = 0.
    Box(scene, DemoRedBoxName, {0, 0.75f, 0}, {1.5f, 1.5f, 1.5f}, red);
    Box(scene, "BlueBox", {-3.5f, 0.5f, 2.5f}, {1, 1, 1}, blue).AddComponent<Spin>();
    Box(scene, "YellowBall", {3.2f, 0.6f, 1.5f}, {1.2f, 1.2f, 1.2f}, yellow, PrimitiveType::Sphere);
    Box(scene, "BluePillar", {3.5f, 1.0f, 5.0f}, {0.8f, 1.0f, 0.8f}, blue, PrimitiveType::Cylinder);

    // UI.
    Sprite* coin = MakeSprite(world, "Coin", Texture::Circle({1.0f, 0.78f, 0.1f, 1.0f}, 64));
    Sprite* white = MakeSprite(world, "White", Texture::Solid(Color::White()));
    auto* icons = world.Assets().Find<TextSpriteAsset>("Inline Icons");
    // The coin is added only when the list is new; a second build would otherwise append it again.
    // It sits at index 0, which is the number the title's <sprite=0> asks for.
    if (!icons) {
        icons = world.Assets().Create<TextSpriteAsset>("Inline Icons");
        icons->Sprites.emplace_back(coin);
    }

    SceneObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<RectTransform>();
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    canvas.ReferenceResolution = {1080, 1920};
    // Drawn for the UI camera, so that camera's projections of UI positions give their pixels.
    canvas.RenderMode = CanvasRenderMode::ScreenSpaceCamera;
    canvas.WorldCamera = &uiCam;

    RectTransform& panel = UiChild(canvasObject, DemoPanelName, {0, 0}, {1, 0}, {0, 220}, {-80, 360});
    Image& panelImage = panel.Owner().AddComponent<Image>();
    panelImage.SetColor({0.10f, 0.12f, 0.20f, 0.85f});
    auto& gradient = panel.Owner().AddComponent<UIGradient>();
    gradient.LinearColor1 = {1, 1, 1, 1};
    gradient.LinearColor2 = {0.6f, 0.6f, 0.8f, 1};

    RectTransform& icon = UiChild(panel.Owner(), "Icon", {0, 0.5f}, {0, 0.5f}, {110, 40}, {140, 140});
    Image& iconImage = icon.Owner().AddComponent<Image>();
    iconImage.SetSprite(coin);

    RectTransform& title = UiChild(panel.Owner(), DemoTitleName, {0, 1}, {1, 1}, {60, -70}, {-240, 100});
    Text& text = title.Owner().AddComponent<Text>("Brindle Arcade <sprite=0> 1.2K");
    text.FontSize = 64;
    text.SpriteAsset = icons;
    text.RaycastTarget = false;

    RectTransform& barBack = UiChild(panel.Owner(), "BarBack", {0, 0}, {1, 0}, {60, 80}, {-280, 56});
    barBack.Owner().AddComponent<Image>().SetColor({0, 0, 0, 0.5f});
    RectTransform& bar = UiChild(barBack.Owner(), "BarFill", {0, 0}, {1, 1}, {0, 0}, {-8, -8});
    Image& barImage = bar.Owner().AddComponent<Image>();
    barImage.SetSprite(white);
    barImage.SetColor({0.30f, 0.85f, 0.35f, 1});
    barImage.SetImageType(ImageType::Filled);
    barImage.SetFillMethod(FillMethod::Horizontal);
    barImage.SetFillAmount(0.65f);
    barImage.RaycastTarget = false;

    RectTransform& ring = UiChild(panel.Owner(), "Ring", {1, 0.5f}, {1, 0.5f}, {-100, -25}, {120, 120});
    Image& ringImage = ring.Owner().AddComponent<Image>();
    ringImage.SetSprite(coin);
    ringImage.SetColor({0.4f, 0.9f, 1.0f, 1.0f});
    ringImage.SetImageType(ImageType::Filled);
    ringImage.SetFillMethod(FillMethod::Radial360);
    ringImage.FillOrigin = static_cast<int>(Origin360::Top);
    ringImage.SetFillAmount(0.3f);

    // The pulse replaces the fill amounts set above from its first Update on: at game time 0 the
    // bar goes to 0.5 and the ring to 0.
    auto& pulse = panel.Owner().AddComponent<BarPulse>();
    pulse.Bar = &barImage;
    pulse.Ring = &ringImage;

    RectTransform& button = UiChild(canvasObject, "Button", {1, 1}, {1, 1}, {-150, -110}, {220, 110});
    button.Owner().AddComponent<Image>().SetColor({0.95f, 0.45f, 0.2f, 1});
    Button& b = button.Owner().AddComponent<Button>();
    RectTransform& label = UiChild(button.Owner(), "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Text& labelText = label.Owner().AddComponent<Text>("Tap");
    labelText.FontSize = 48;
    // The label covers the whole button, so it must not catch the pointer in place of the button's
    // image.
    labelText.RaycastTarget = false;
    Ref<Text> labelRef = &labelText;
    // The count lives behind a shared pointer because the lambda's own captures are const and
    // copies of the listener must share one count. It outlives this function with the listener,
    // and the first tap shows "Taps: 1".
    auto clicks = std::make_shared<int>(0);
    b.OnClick.AddListener([labelRef, clicks] {
        if (labelRef) labelRef->SetText("Taps: " + std::to_string(++*clicks));
    });

    SceneObject& events = scene.CreateObject("EventSystem");
    events.AddComponent<EventSystem>();
    SceneObject& stick = scene.CreateObject("Joystick");
    stick.AddComponent<Joystick>();
}

}  // namespace Arcade
