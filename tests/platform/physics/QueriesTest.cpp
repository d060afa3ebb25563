/*
 * Checks overlap and ray queries, collider sizes, camera rays, the static facade and layer masks,
 * mostly in small worlds built for each test. The Queries fixture stands ten boxes and a trigger
 * in a row, so expected hits and distances follow from x positions and half sizes of 0.5. No test
 * here steps the simulation: objects are created, moved or resized and then queried directly, so a
 * change has to reach the queries by itself. Refused input is checked by counting log lines with
 * LogCapture.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>

#include "ContactProbe.h"
#include "platform/core/Log.h"

using namespace Engine;
using PhysicsTesting::PhysicsWorldFixture;

namespace {

// A row of unit boxes at x = 0, 2, 4, ..., 18 on layer 0, plus a trigger at x = -2 on layer 5.
struct Queries : ::testing::Test, PhysicsWorldFixture {
    // Boxes[i] stands at x = 2i with a 1 m gap to its neighbours. Tests turn an index into a
    // position this way, so the order of insertion matters.
    std::vector<BoxCollider*> Boxes;
    BoxCollider* Trigger = nullptr;

    Queries() {
        for (int i = 0; i < 10; ++i) {
            Boxes.push_back(
                &Object("Box" + std::to_string(i), {2.0f * static_cast<float>(i), 0, 0}).AddComponent<BoxCollider>());
        }
        SceneObject& t = Object("Trigger", {-2, 0, 0});
        t.SetLayer(5);
        Trigger = &t.AddComponent<BoxCollider>(BoxCollider::Def{.IsTrigger = true});
    }
};

TEST_F(Queries, OverlapSphereCountsWhatItTouchesUpToTheBufferSize) {
    struct Case {
        Vector3 Center;
        float Radius;
        size_t Buffer;
        LayerMask Mask;
        QueryTriggerInteraction Triggers;
        int Expected;
    };
    // From x = 1 a radius of 0.6 reaches 0.4 and 1.6, past the faces at 0.5 and 1.5, while 0.4
    // ends in the gap at 0.6 and 1.4. A radius of 100 covers all eleven colliders, so those rows
    // show what the buffer, the mask and the trigger choice each take away: 11 in full, 10 without
    // the trigger, 1 for layer 5 alone.
    const Case cases[] = {
        {{0, 0, 0}, 0.1f, 10, LayerMask::All(), QueryTriggerInteraction::UseGlobal, 1},
        {{1, 0, 0}, 0.6f, 10, LayerMask::All(), QueryTriggerInteraction::UseGlobal, 2},     // reaches box 0 and 1
        {{1, 0, 0}, 0.4f, 10, LayerMask::All(), QueryTriggerInteraction::UseGlobal, 0},     // in the gap
        {{9, 0, 0}, 100.0f, 10, LayerMask::All(), QueryTriggerInteraction::UseGlobal, 10},  // capped
        {{9, 0, 0}, 100.0f, 64, LayerMask::All(), QueryTriggerInteraction::UseGlobal, 11},
        {{9, 0, 0}, 100.0f, 64, LayerMask::All(), QueryTriggerInteraction::Ignore, 10},
        {{9, 0, 0}, 100.0f, 64, LayerMask::Of(5), QueryTriggerInteraction::Collide, 1},
        {{9, 0, 0}, 100.0f, 64, ~LayerMask::Of(5), QueryTriggerInteraction::Collide, 10},
        {{9, 0, 0}, 100.0f, 64, LayerMask::None(), QueryTriggerInteraction::Collide, 0},
        {{-2, 0, 0}, 0.0f, 4, LayerMask::All(), QueryTriggerInteraction::UseGlobal, 1},  // a point inside
        {{9, 0, 0}, 100.0f, 0, LayerMask::All(), QueryTriggerInteraction::UseGlobal, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        // The two spare slots stay outside the span, so a write past its end lands in memory the
        // test owns and shows up as a non-null pointer. They also keep buffer[c.Buffer] valid in
        // the row with a buffer of 0.
        std::vector<Collider*> buffer(c.Buffer + 2, nullptr);
        const int n = Physics.OverlapSphere(c.Center, c.Radius, std::span(buffer).first(c.Buffer), c.Mask, c.Triggers);
        EXPECT_EQ(n, c.Expected);
        for (int k = 0; k < n; ++k) EXPECT_NE(buffer[static_cast<size_t>(k)], nullptr);
        EXPECT_EQ(buffer[c.Buffer], nullptr);  // nothing written past the buffer
        // Each collider at most once.
        std::vector<Collider*> found(buffer.begin(), buffer.begin() + n);
        // Sorting puts equal pointers side by side, which adjacent_find needs to spot a repeat.
        // The order in which the query lists colliders is not checked.
        std::sort(found.begin(), found.end());
        EXPECT_EQ(std::adjacent_find(found.begin(), found.end()), found.end());
    }
}

TEST_F(Queries, TheGlobalSettingDecidesWhetherTriggersAreSeen) {
    std::array<Collider*, 4> buffer{};
    Physics.QueriesHitTriggers = false;
    // Called without a trigger argument, the query follows the world's setting and skips the
    // trigger; passing Collide overrides that setting for one call.
    EXPECT_EQ(Physics.OverlapSphere({-2, 0, 0}, 0.1f, buffer), 0);
    EXPECT_EQ(Physics.OverlapSphere({-2, 0, 0}, 0.1f, buffer, LayerMask::All(), QueryTriggerInteraction::Collide), 1);
    EXPECT_EQ(buffer[0], Trigger);
}

TEST_F(Queries, RaycastFindsTheNearestHitAndMisses) {
    RaycastHit hit;
    EXPECT_FALSE(Physics.Raycast(Ray({5, 5, 0}, {0, -1, 0}), hit));  // falls between box 2 and 3
    ASSERT_TRUE(Physics.Raycast(Ray({4, 5, 0}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.HitCollider, Boxes[2]);
    EXPECT_NEAR(hit.Distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.Point.y, 0.5f, 1e-3f);
    EXPECT_NEAR(hit.Normal.y, 1.0f, 1e-4f);

    // The trigger's near face is at x = -2.5, in front of box 0, so a ray that sees triggers stops
    // there after 7.5 m. Ignoring triggers lets it go on to the face at -0.5, 9.5 m away.
    ASSERT_TRUE(Physics.Raycast(Ray({-10, 0, 0}, {1, 0, 0}), hit));
    EXPECT_EQ(hit.HitCollider, Trigger);
    ASSERT_TRUE(
        Physics.Raycast(Ray({-10, 0, 0}, {1, 0, 0}), 100.0f, LayerMask::All(), QueryTriggerInteraction::Ignore, hit));
    EXPECT_EQ(hit.HitCollider, Boxes[0]);
    EXPECT_NEAR(hit.Distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.Normal.x, -1.0f, 1e-4f);

    EXPECT_FALSE(Physics.Raycast(Ray({-10, 0, 0}, {1, 0, 0}), hit, 7.0f));  // too short
    EXPECT_FALSE(Physics.Raycast(Ray({-10, 0, 0}, {-1, 0, 0}), hit));       // away from everything
    EXPECT_FALSE(Physics.Raycast(Ray({-10, 0, 0}, {1, 0, 0}), hit, 100.0f, LayerMask::None()));
    // A collider that holds the ray's origin is not reported; with nothing above box 0, the ray
    // misses altogether.
    EXPECT_FALSE(Physics.Raycast(Ray({0, 0, 0}, {0, 1, 0}), hit));    // starts inside box 0
    EXPECT_FALSE(Physics.Raycast(Ray({-10, 0, 0}, {0, 0, 0}), hit));  // no direction
}

TEST_F(Queries, RaycastAllListsEveryHitNearestFirst) {
    // The ray comes from beyond the far end, so box 9 is met first: its face at x = 18.5 is 11.5 m
    // from 30. Index i in the result therefore matches Boxes[9 - i].
    const auto hits =
        Physics.RaycastAll(Ray({30, 0, 0}, {-1, 0, 0}), 100.0f, LayerMask::All(), QueryTriggerInteraction::Ignore);
    ASSERT_EQ(hits.size(), 10u);
    for (size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(hits[i].HitCollider, Boxes[9 - i]);
    EXPECT_NEAR(hits[0].Distance, 11.5f, 1e-3f);
}

TEST_F(Queries, QueriesSeeTransformMovesAndScaleAtOnce) {
    Transform& t = Boxes[0]->Owner().GetTransform();
    t.SetPosition({0, 10, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics.Raycast(Ray({0, 20, 0}, {0, -1, 0}), hit));
    EXPECT_NEAR(hit.Point.y, 10.5f, 1e-3f);
    t.SetLocalScale({1, 4, 1});
    ASSERT_TRUE(Physics.Raycast(Ray({0, 20, 0}, {0, -1, 0}), hit));
    EXPECT_NEAR(hit.Point.y, 12.0f, 1e-3f);
    Boxes[0]->SetCenter({0, 1, 0});  // local units: 4 m up at this scale
    ASSERT_TRUE(Physics.Raycast(Ray({0, 20, 0}, {0, -1, 0}), hit));
    EXPECT_NEAR(hit.Point.y, 16.0f, 1e-3f);
    // Moves under a parent count too.
    SceneObject& parent = Object("Parent");
    Boxes[1]->Owner().GetTransform().SetParent(&parent.GetTransform());
    // The parent stood at the origin when box 1 was attached, so moving it by 50 along z carries
    // the box from (2, 0, 0) to (2, 0, 50).
    parent.GetTransform().SetPosition({0, 0, 50});
    ASSERT_TRUE(Physics.Raycast(Ray({2, 20, 50}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.HitCollider, Boxes[1]);
}

TEST_F(Queries, EqualCollidersShareOneShapeYetEachKeepsItsOwnSize) {
    // Eleven unit boxes (the trigger is one too): one shape.
    EXPECT_EQ(Physics.SharedShapeCount(), 1u);
    // Each row changes one box, then gives the top of the boxes at x = 0, 2, 4, 6 (NaN: no hit).
    const float none = std::numeric_limits<float>::quiet_NaN();
    // The changes add up: each row starts from the world the previous one left, so the order of
    // the rows matters and a row cannot be removed without correcting the Tops after it.
    struct Row {
        const char* Change;
        std::function<void()> Apply;
        std::array<float, 4> Tops;
    };
    const Row rows[] = {
        {"resize box 1",
         [&] {
             Boxes[1]->SetSize({1, 3, 1});
         },
         {0.5f, 1.5f, 0.5f, 0.5f}},
        {"scale box 2",
         [&] {
             // Scale and size count together: a unit box at scale 4 is a shape 4 high with its top
             // at 2, and the boxes sharing the unit shape must not grow with it.
             Boxes[2]->Owner().GetTransform().SetLocalScale({1, 4, 1});
         },
         {0.5f, 1.5f, 2.0f, 0.5f}},
        {"resize box 1 back",
         [&] {
             Boxes[1]->SetSize({1, 1, 1});
         },
         {0.5f, 0.5f, 2.0f, 0.5f}},
        {"destroy box 0", [&] { World.World().DestroyNow(Boxes[0]->Owner()); }, {none, 0.5f, 2.0f, 0.5f}},
        {"disable box 3", [&] { Boxes[3]->SetEnabled(false); }, {none, 0.5f, 2.0f, none}},
        {"new box at 0", [&] { Object("New").AddComponent<BoxCollider>(); }, {0.5f, 0.5f, 2.0f, none}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Change);
        row.Apply();
        for (size_t i = 0; i < row.Tops.size(); ++i) {
            const float x = 2.0f * static_cast<float>(i);
            RaycastHit hit;
            const bool found = Physics.Raycast(Ray({x, 20, 0}, {0, -1, 0}), hit);
            if (std::isnan(row.Tops[i])) {
                EXPECT_FALSE(found) << "x = " << x;
                continue;
            }
            ASSERT_TRUE(found) << "x = " << x;
            EXPECT_NEAR(hit.Point.y, row.Tops[i], 1e-3f) << "x = " << x;
        }
    }
    // The unit boxes' and box 2's stretched one.
    EXPECT_EQ(Physics.SharedShapeCount(), 2u);
}

TEST_F(Queries, BadQueryInputFindsNothingAndSaysSo) {
    std::array<Collider*, 4> buffer{};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    LogCapture log;
    EXPECT_EQ(Physics.OverlapSphere({nan, 0, 0}, 1.0f, buffer), 0);
    EXPECT_EQ(Physics.OverlapSphere({0, 0, 0}, -1.0f, buffer), 0);
    RaycastHit hit;
    EXPECT_FALSE(Physics.Raycast(Ray({0, nan, 0}, {1, 0, 0}), hit));
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST(Colliders, ShapesAnswerRaysAtTheirSizeAndScale) {
    PhysicsWorldFixture f;
    struct Case {
        const char* Name;
        std::function<Collider&(SceneObject&)> Make;
        Vector3 Scale;
        float TopY;   // where a ray from above meets it
        float SideX;  // where a ray from +x meets it
    };
    const Case cases[] = {
        {"box",
         [](SceneObject& o) -> Collider& {
             return o.AddComponent<BoxCollider>(BoxCollider::Def{.Size = {2, 1, 1}});
         },
         {1, 1, 1},
         0.5f,
         1.0f},
        {"sphere",
         [](SceneObject& o) -> Collider& { return o.AddComponent<SphereCollider>(SphereCollider::Def{.Radius = 1}); },
         {1, 3, 1},
         3.0f,
         3.0f},  // scaled by the largest component
        {"capsule",
         [](SceneObject& o) -> Collider& {
             return o.AddComponent<CapsuleCollider>(CapsuleCollider::Def{.Radius = 0.5f, .Height = 3});
         },
         {1, 1, 1},
         1.5f,
         0.5f},
        {"capsule x",
         [](SceneObject& o) -> Collider& {
             // Direction 0 lays the capsule along x, where scale 2 stretches the half height of
             // 1.5 to 3. The radius stays 0.5, as the x scale does not widen it.
             return o.AddComponent<CapsuleCollider>(CapsuleCollider::Def{.Radius = 0.5f, .Height = 3, .Direction = 0});
         },
         {2, 1, 1},
         0.5f,
         3.0f},
        {"hull",
         [](SceneObject& o) -> Collider& {
             return o.AddComponent<MeshCollider>(
                 MeshCollider::Def{.Points = {{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {0, 2, 0}}});
         },
         {1, 1, 1},
         2.0f,
         1.0f},
    };
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // All shapes share one world, so each gets its own z, 20 m further on; rays at that z
        // cannot meet an earlier shape.
        z += 20.0f;
        SceneObject& o = f.Object(c.Name, {0, 0, z});
        o.GetTransform().SetLocalScale(c.Scale);
        c.Make(o);
        RaycastHit hit;
        ASSERT_TRUE(f.Physics.Raycast(Ray({0, 50, z}, {0, -1, 0}), hit));
        EXPECT_NEAR(hit.Point.y, c.TopY, 0.01f);
        // The slight lift to y = 0.01 keeps the ray off the hull's base, which lies exactly at y =
        // 0. The hull's sloping side is there at x = 1 - 0.005 = 0.995, still within the tolerance
        // of 0.01.
        ASSERT_TRUE(f.Physics.Raycast(Ray({50, 0.01f, z}, {-1, 0, 0}), hit));
        EXPECT_NEAR(hit.Point.x, c.SideX, 0.01f);
    }
}

TEST(Colliders, TooSmallSizesAreRaisedAndNonFiniteOnesRefusedWithALogLine) {
    PhysicsWorldFixture f;
    SceneObject& o = f.Object("Box");
    auto& box = o.AddComponent<BoxCollider>();
    {
        LogCapture log;
        // Sizes of -1 and 0 are finite, so they are raised to MinSize and the call still takes
        // effect; two raised components give one log line.
        box.SetSize({2, -1, 0});
        EXPECT_EQ(box.Size(), (Vector3{2, Collider::MinSize, Collider::MinSize}));
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    {
        LogCapture log;
        // One non-finite component refuses the whole vector: the valid 1s are dropped as well and
        // the size from the block above stays.
        box.SetSize({std::numeric_limits<float>::infinity(), 1, 1});
        EXPECT_EQ(box.Size(), (Vector3{2, Collider::MinSize, Collider::MinSize}));
        box.SetCenter({0, std::numeric_limits<float>::quiet_NaN(), 0});
        EXPECT_EQ(box.Center(), Vector3::Zero());
        EXPECT_EQ(log.Count(LogLevel::Error), 2);
    }
    auto& sphere = f.Object("Sphere", {10, 0, 0}).AddComponent<SphereCollider>();
    LogCapture log;
    sphere.SetRadius(0.0f);
    EXPECT_EQ(sphere.Radius(), Collider::MinSize);
    EXPECT_EQ(log.Lines().size(), 1u);
    RaycastHit hit;
    EXPECT_TRUE(f.Physics.Raycast(Ray({10, 5, 0}, {0, -1, 0}), hit));  // still in the world, tiny
}

TEST(ScreenRays, RaysGoThroughTheViewFrustum) {
    CameraPose camera;
    camera.Position = {0, 10, -10};
    camera.Rotation = Quaternion::Euler(45, 0, 0);  // looking down towards the origin
    camera.VerticalFieldOfView = 90.0f;
    camera.Aspect = 2.0f;
    const Ray centre = ScreenPointToRay(camera, {960, 540}, {1920, 1080});
    // The camera is 10 m up, 10 m back and pitched 45 degrees, so the screen's centre looks along
    // (0, -1, 1) to the origin, where the target box will stand.
    EXPECT_NEAR(Vector3::Dot(centre.Direction, (Vector3{0, -1, 1}).Normalized()), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(centre.Origin, camera.Position), camera.NearClip, 1e-5f);
    // The top edge of a 90 degree view is 45 degrees above the centre: straight ahead (+z).
    const Ray top = ViewportPointToRay(camera, {0.5f, 1.0f});
    EXPECT_NEAR(top.Direction.z, 1.0f, 1e-5f);
    // The right edge at aspect 2 leans right by atan(2).
    const Ray right = ViewportPointToRay({.Position = {}, .Rotation = {}, .VerticalFieldOfView = 90.0f, .Aspect = 2.0f},
                                         {1.0f, 0.5f});
    EXPECT_NEAR(right.Direction.x / right.Direction.z, 2.0f, 1e-4f);

    // Picking through the centre of the screen finds what the camera looks at.
    PhysicsWorldFixture f;
    f.Object("Target").AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(f.Physics.Raycast(centre, hit));
    EXPECT_EQ(hit.HitCollider->Owner().Name, "Target");
}

TEST(PhysicsFacade, StaticCallsUseTheCurrentWorld) {
    PhysicsWorldFixture f;
    f.Object("Box").AddComponent<BoxCollider>();
    RaycastHit hit;
    EXPECT_EQ(Physics::Current(), &f.Physics);
    EXPECT_TRUE(Physics::Raycast(Ray({0, 5, 0}, {0, -1, 0}), hit));
    Physics::IgnoreLayerCollision(3, 4);
    EXPECT_TRUE(f.Physics.GetIgnoreLayerCollision(4, 3));
    LogCapture log;
    // Layer 40 is outside the 32 layers, and the matrix answers it with an error;
    // LayerMask::Contains takes its layer modulo 32 instead.
    Physics::IgnoreLayerCollision(3, 40);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(LayerMasks, ContainsReadsTheLayerBitModulo32) {
    const LayerMask mask = LayerMask::Of(3) | LayerMask::Of(31);
    EXPECT_TRUE(mask.Contains(3));
    EXPECT_TRUE(mask.Contains(35));
    EXPECT_TRUE(mask.Contains(31));
    EXPECT_FALSE(mask.Contains(4));
    EXPECT_FALSE(LayerMask().Contains(0));
    EXPECT_TRUE(LayerMask::All().Contains(17));
}

}  // namespace
