// A UI element kept over a world point, hidden while the point is behind the camera; tags kept
// apart from each other and inside the screen, faded over the player and over the bottom margin.
#include <gtest/gtest.h>

#include <vector>

#include "framework/ui/WorldPointFollower.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiFixture.h"

namespace {

using namespace Engine;
using Brindle::Scripts::UI::WorldPointFollower;

TEST(WorldPointFollower, SitsOnTheTargetsScreenPointAndHidesBehindTheCamera) {
    Testing::UiWorld ui;
    SceneObject& cam = ui.tw.Create("Camera");
    cam.AddComponent<Camera>().IsMain = true;
    cam.GetTransform().SetPosition({0, 0, -10});
    SceneObject& station = ui.tw.Create("Station");
    RectTransform& rt = ui.Rect("Ring", {0, 0}, {0, 0}, {0, 0}, {100, 100});
    SceneObject& ring = rt.Owner().CreateChild("Fill");
    auto& follow = rt.Owner().AddComponent<WorldPointFollower>();
    follow.Target = &station.GetTransform();
    follow.Offset = {0, 0, 0};
    ui.tw.Step();
    EXPECT_NEAR(rt.GetTransform().Position().x, 540.0f, 0.01f);
    EXPECT_NEAR(rt.GetTransform().Position().y, 960.0f, 0.01f);
    EXPECT_TRUE(ring.ActiveSelf());

    station.GetTransform().SetPosition({0, 0, -20});  // behind the camera
    ui.tw.Step();
    EXPECT_FALSE(ring.ActiveSelf());
    station.GetTransform().SetPosition({2, 0, 0});
    ui.tw.Step();
    EXPECT_TRUE(ring.ActiveSelf());
    EXPECT_GT(rt.GetTransform().Position().x, 540.0f);

    ui.tw.World().Destroy(station);
    ui.tw.Step(2);
    EXPECT_FALSE(ring.ActiveSelf()) << "no target: hidden";
}

// Three tags whose points nearly coincide, one over the player, one near the bottom edge.
TEST(WorldPointFollower, TagsKeptApartStayInsideTheScreenAndFadeOverThePlayerAndTheBottom) {
    Testing::UiWorld ui;
    SceneObject& cam = ui.tw.Create("Camera");
    cam.AddComponent<Camera>().IsMain = true;
    cam.GetTransform().SetPosition({0, 0, -10});
    struct Tag {
        WorldPointFollower* Follow;
        CanvasGroup* Group;
        SceneObject* Station;
    };
    std::vector<Tag> tags;
    auto add = [&](Vector3 at) {
        SceneObject& station = ui.tw.Create("Station");
        station.GetTransform().SetPosition(at);
        RectTransform& rt = ui.Rect("Tag", {0, 0}, {0, 0}, {0, 0}, {200, 120});
        rt.Owner().CreateChild("Panel");
        auto& follow = rt.Owner().AddComponent<WorldPointFollower>();
        follow.Target = &station.GetTransform();
        follow.Offset = {0, 0, 0};
        follow.KeepApart = true;
        follow.AvoidTag = "Player";
        follow.AvoidHeight = 1.0f;
        follow.BottomMargin = 300;
        tags.push_back({&follow, &rt.Owner().AddComponent<CanvasGroup>(), &station});
    };
    add({0.0f, 0.5f, 0});  // lower on the screen than the next two: keeps its place
    add({0.05f, 0.6f, 0});
    add({-0.05f, 0.62f, 0});
    SceneObject& player = ui.tw.Create("Player");
    player.Tag = "Player";
    player.GetTransform().SetPosition({5, -5, 0});  // off to the side, below the tags
    ui.tw.Step();
    auto box = [](const Tag& t) {
        const Vector3 p = t.Follow->GetTransform().Position();
        return Rect{p.x - 100, p.y - 60, 200, 120};
    };
    const Vector3 first = Camera::Main(ui.tw.World())->WorldToScreenPoint({0.0f, 0.5f, 0});
    EXPECT_NEAR(tags[0].Follow->GetTransform().Position().y, first.y, 0.01f);
    for (size_t i = 0; i < tags.size(); ++i) {
        EXPECT_EQ(tags[i].Group->Alpha, 1.0f) << i;
        for (size_t j = i + 1; j < tags.size(); ++j) {
            const Rect a = box(tags[i]), b = box(tags[j]);
            EXPECT_TRUE(a.x + a.Width <= b.x + 0.01f || b.x + b.Width <= a.x + 0.01f || a.y + a.Height <= b.y + 0.01f ||
                        b.y + b.Height <= a.y + 0.01f)
                << "tags " << i << " and " << j << " overlap";
        }
    }

    // The player walks under the first tag: it fades, the others do not.
    player.GetTransform().SetPosition({0.0f, 0.0f, 0});
    ui.tw.Step();
    EXPECT_LT(tags[0].Group->Alpha, 0.5f);
    EXPECT_EQ(tags[2].Group->Alpha, 1.0f);

    // A spot just inside the screen's left edge: its tag is kept inside; a spot off the screen
    // keeps its tag off it; one low down fades into the margin.
    const Camera& camera = *Camera::Main(ui.tw.World());
    float edge = 0.0f;
    while (camera.WorldToScreenPoint({edge, 0, 0}).x > 30.0f) edge -= 0.01f;
    player.GetTransform().SetPosition({5, -5, 0});
    tags[0].Station->GetTransform().SetPosition({edge, 0.0f, 0});
    tags[1].Station->GetTransform().SetPosition({0.0f, -230.0f, 0});
    tags[2].Station->GetTransform().SetPosition({-200.0f, 0.0f, 0});
    ui.tw.Step();
    EXPECT_NEAR(box(tags[0]).x, 0.0f, 0.01f) << "kept inside the left side";
    EXPECT_LT(tags[1].Group->Alpha, 1.0f);
    EXPECT_LT(tags[2].Follow->GetTransform().Position().x, -100.0f) << "off the screen, not along its edge";
}

}  // namespace
