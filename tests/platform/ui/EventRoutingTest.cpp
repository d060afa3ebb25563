/*
 * Plays scripted pointer presses and releases into a small UI world and counts which buttons and
 * handlers hear them. Input is queued first and takes effect when the world is stepped, so the
 * counters are read after the steps. The cases cover overlap, blocking, canvas groups, releases
 * away from the press, targets destroyed in mid-delivery and two competing event systems. The last
 * test leaves routing aside and checks how a camera canvas maps its units to pixels.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

using namespace Engine;

namespace {

// Counts the pointer notifications its object receives.
class PointerProbe final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    int Downs = 0, Ups = 0;
    void OnPointerDown(PointerEventData&) override { ++Downs; }
    void OnPointerUp(PointerEventData&) override { ++Ups; }
};

class EventRouting : public ::testing::Test {
protected:
    Testing::UiWorld ui;
    EventSystem* events = nullptr;

    void SetUp() override { events = &ui.tw.Create("EventSystem").AddComponent<EventSystem>(); }

    // A button with an image, centred at `centre` (screen pixels), 200 x 100.
    Button& MakeButton(const std::string& name, Vector2 centre, int& clicks, SceneObject* parent = nullptr) {
        // Both anchors sit at the parent's bottom-left corner, so under a parent `centre` counts
        // from that corner and not from the screen's.
        RectTransform& rt = ui.Rect(name, {0, 0}, {0, 0}, centre, {200, 100}, parent);
        // The image is what the pointer hits: with it disabled, a tap no longer reaches the
        // button.
        rt.Owner().AddComponent<Image>();
        Button& b = rt.Owner().AddComponent<Button>();
        // The listener keeps a reference to the caller's counter, which must outlive every step
        // that can click.
        b.OnClick.AddListener([&clicks] { ++clicks; });
        return b;
    }

    void Tap(Vector2 at) {
        ui.tw.Input().PushPointerDown(at);
        ui.tw.Input().PushPointerUp(at);
        // Two steps, so that the queued press and release have both been played when the caller
        // reads its counters.
        ui.tw.Step(2);
    }
};

// Below spans x 200..400 and Above 250..450, so 320 lies on both and 220 on Below alone.
TEST_F(EventRouting, ClickGoesToTheTopmostBlockingElementOnly) {
    int below = 0, above = 0;
    MakeButton("Below", {300, 300}, below);
    MakeButton("Above", {350, 300}, above);  // later sibling: drawn on top, overlaps x 250..400
    Tap({320, 300});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    Tap({220, 300});  // only the lower button is there
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 1);
    Tap({900, 1500});  // nothing there
    EXPECT_EQ(below + above, 2);
}

// The cover has no handler of its own and spans 100..500 on both axes; its image alone is enough
// to keep the press from the button.
TEST_F(EventRouting, NonBlockingImageLetsThePressThroughAndBlockingOneStopsIt) {
    int clicks = 0;
    MakeButton("Button", {300, 300}, clicks);
    RectTransform& cover = ui.Rect("Cover", {0, 0}, {0, 0}, {300, 300}, {400, 400});
    Image& coverImage = cover.Owner().AddComponent<Image>();
    Tap({300, 300});
    EXPECT_EQ(clicks, 0) << "a touch-blocking image on top takes the press";
    coverImage.RaycastTarget = false;
    Tap({300, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventRouting, CanvasGroupStopsRaycastsOrInteraction) {
    int clicks = 0, behind = 0;
    MakeButton("Behind", {300, 300}, behind);
    RectTransform& panel = ui.Rect("Panel", {0, 0}, {0, 0}, {300, 300}, {400, 400});
    auto& group = panel.Owner().AddComponent<CanvasGroup>();
    // The panel's bottom-left corner is at 300 - 400 / 2 = 100 on each axis, so local (200, 200)
    // is screen (300, 300), right over Behind.
    Button& b = MakeButton("Inside", {200, 200}, clicks, &panel.Owner());  // panel-local: centre of panel

    Tap({300, 300});
    EXPECT_EQ(clicks, 1);

    group.Interactable = false;
    Tap({300, 300});
    EXPECT_EQ(clicks, 1) << "not interactable: the press is taken but nothing is clicked";
    EXPECT_EQ(behind, 0);
    // The button's own setting was not touched; the answer comes from the group above it.
    EXPECT_FALSE(b.IsInteractable());

    // Interaction is restored first, so the second half tests the raycast switch by itself.
    group.Interactable = true;
    group.BlocksRaycasts = false;
    Tap({300, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(behind, 1) << "a group that does not block lets the press reach what lies below";
}

TEST_F(EventRouting, ReleaseGoesToThePressedObjectAndClickNeedsTheSameObject) {
    int a = 0, b = 0;
    Button& first = MakeButton("A", {300, 300}, a);
    MakeButton("B", {700, 300}, b);
    auto& probe = first.Owner().AddComponent<PointerProbe>();
    ui.tw.Input().PushPointerDown({300, 300});
    // A spans x 200..400 and B 600..800, so this release happens over B although A took the press.
    ui.tw.Input().PushPointerUp({700, 300});
    ui.tw.Step(2);
    EXPECT_EQ(probe.Downs, 1) << "every down handler on the pressed object hears the press";
    EXPECT_EQ(probe.Ups, 1) << "the release goes to the object that took the press";
    EXPECT_EQ(a, 0) << "released elsewhere: no click";
    EXPECT_EQ(b, 0);
    first.SetInteractable(false);
    Tap({300, 300});
    EXPECT_EQ(a, 0);
    EXPECT_EQ(probe.Downs, 2) << "other handlers still hear a press on a disabled button";
}

// Handlers that destroy at once what the press is going through: nothing freed is touched (the
// sanitizers watch), later handlers of a destroyed object are not called, and taps go on working.
enum class Victim { PressedObject, Canvas, Router };
// DestroysOnPointer acts on Down and Up; for Click the test uses a button listener instead.
enum class During { Down, Up, Click };

class DestroysOnPointer final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    During When = During::Down;
    // Reads as empty once the object is destroyed, so a later Go() finds nothing to do.
    Ref<SceneObject> Target;
    void OnPointerDown(PointerEventData&) override {
        if (When == During::Down) Go();
    }
    void OnPointerUp(PointerEventData&) override {
        if (When == During::Up) Go();
    }
    void Go() {
        // The target may be this component's own object or the canvas above it, so no member may
        // be used after this call.
        if (SceneObject* t = Target.Get()) GetWorld().DestroyNow(*t);
    }
};

// The tally lives outside the component, so it can still be read after the object is destroyed.
// Count must be set before the first press.
class CountsDowns final : public Component, public IPointerDownHandler {
public:
    int* Count = nullptr;
    void OnPointerDown(PointerEventData&) override { ++*Count; }
};

TEST_F(EventRouting, HandlersMayDestroyWhatThePressGoesThroughAtOnce) {
    for (const During when : {During::Down, During::Up, During::Click}) {
        for (const Victim victim : {Victim::PressedObject, Victim::Canvas, Victim::Router}) {
            // Each of the nine combinations destroys part of its world, so each builds a new one
            // instead of using the fixture's.
            Testing::UiWorld world;
            SceneObject& router = world.tw.Create("EventSystem");
            router.AddComponent<EventSystem>();
            RectTransform& rt = world.Rect("Button", {0, 0}, {0, 0}, {300, 300}, {200, 100});
            rt.Owner().AddComponent<Image>();
            SceneObject* target = victim == Victim::PressedObject ? &rt.Owner()
                                  : victim == Victim::Canvas      ? &world.canvas->Owner()
                                                                  : &router;
            // The order of these components matters: the destroyer must hear the press before
            // CountsDowns, or laterDowns could not show that delivery stopped.
            auto& destroyer = rt.Owner().AddComponent<DestroysOnPointer>();
            destroyer.When = when;
            destroyer.Target = target;
            int laterDowns = 0, clicks = 0;
            rt.Owner().AddComponent<CountsDowns>().Count = &laterDowns;  // hears the press after the destroyer
            World* w = &world.tw.World();
            Button& button = rt.Owner().AddComponent<Button>();
            if (when == During::Click) {
                button.OnClick.AddListener([&clicks, w, target] {
                    ++clicks;
                    w->DestroyNow(*target);
                });
            }
            // After the steps `target` points to a destroyed object, so the check goes through
            // this reference, which does not keep the object alive.
            const Ref<SceneObject> targetRef(target);
            world.tw.Input().PushPointerDown({300, 300});
            world.tw.Input().PushPointerUp({300, 300});
            world.tw.Step(2);
            // Numbers follow the enum order: "0/1" is the canvas destroyed during the press.
            const std::string what =
                std::to_string(static_cast<int>(when)) + "/" + std::to_string(static_cast<int>(victim));
            EXPECT_FALSE(targetRef) << what;
            // Destroying the router on the press leaves the button alive, and its remaining down
            // handlers are still called, so laterDowns is 1 there.
            const bool goneBeforeLater = when == During::Down && victim != Victim::Router;
            EXPECT_EQ(laterDowns, goneBeforeLater ? 0 : 1) << what;
            EXPECT_EQ(clicks, when == During::Click ? 1 : 0) << what;
            // A second tap with the target gone; no count is checked, the steps only have to
            // finish.
            world.tw.Input().PushPointerDown({300, 300});
            world.tw.Input().PushPointerUp({300, 300});
            world.tw.Step(2);
        }
    }
}

TEST_F(EventRouting, InactiveOrDisabledElementsAreNotHit) {
    int clicks = 0;
    Button& b = MakeButton("Button", {300, 300}, clicks);
    b.Owner().SetActive(false);
    Tap({300, 300});
    // Active again, so the second tap is stopped by the disabled image alone.
    b.Owner().SetActive(true);
    b.Owner().GetComponent<Image>()->SetEnabled(false);
    Tap({300, 300});
    EXPECT_EQ(clicks, 0);
    // Asks the hit test directly: nothing is hit at all, which zero clicks alone would not prove.
    EXPECT_EQ(EventSystem::RaycastTopmost(ui.tw.World(), {300, 300}), nullptr);
}

}  // namespace

namespace {

TEST(EventSystemRouting, OnlyTheCurrentRouterDelivers) {
    Testing::UiWorld ui;
    auto& first = ui.tw.Create("Events A").AddComponent<EventSystem>();
    auto& second = ui.tw.Create("Events B").AddComponent<EventSystem>();
    // The event system added last is the current one; disabling it below hands the role back to
    // the first.
    EXPECT_EQ(EventSystem::Current(), &second);
    RectTransform& rt = ui.Rect("Button", {0, 0}, {0, 0}, {300, 300}, {200, 100});
    rt.Owner().AddComponent<Image>();
    int clicks = 0;
    rt.Owner().AddComponent<Button>().OnClick.AddListener([&] { ++clicks; });
    ui.tw.Input().PushPointerDown({300, 300});
    ui.tw.Input().PushPointerUp({300, 300});
    ui.tw.Step(2);
    EXPECT_EQ(clicks, 1) << "two routers, one click";
    second.SetEnabled(false);
    EXPECT_EQ(EventSystem::Current(), &first);
}

// A canvas drawn for a camera: UI positions project through that camera to their pixels.
TEST(CameraCanvas, UiWorldPositionsProjectThroughTheCanvasCamera) {
    Testing::TestWorld tw;
    SceneObject& camObject = tw.Create("UI Camera");
    // Placed away from the origin, so the viewport check fails if the canvas ignores where its
    // camera stands.
    camObject.GetTransform().SetPosition({5, 5, -20});
    Camera& cam = camObject.AddComponent<Camera>();
    cam.Orthographic = true;
    SceneObject& c = tw.Create("Canvas");
    c.AddComponent<RectTransform>();
    Canvas& canvas = c.AddComponent<Canvas>();
    canvas.RenderMode = CanvasRenderMode::ScreenSpaceCamera;
    canvas.WorldCamera = &cam;
    // Mode and camera are set before the refresh, and the refresh comes before the icon's position
    // is read.
    canvas.Refresh();
    SceneObject& o = c.CreateChild("Icon");
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetAnchors({0, 0}, {0, 0});
    // A quarter of the 1080 x 1920 screen on each axis, hence 0.25 in the viewport.
    rt.SetAnchoredPosition({270, 480});
    const Vector3 viewport = cam.WorldToViewportPoint(o.GetTransform().Position());
    EXPECT_NEAR(viewport.x, 0.25f, 1e-4f);
    EXPECT_NEAR(viewport.y, 0.25f, 1e-4f);
    auto& image = o.AddComponent<Image>();
    EXPECT_TRUE(image.ContainsScreenPoint({270, 480}));
    EXPECT_FALSE(image.ContainsScreenPoint({400, 480}));
}

}  // namespace
