// Static colliders follow their transforms however these move (themselves, through an ancestor,
// by re-parenting), although the world reads only the transforms that told it they moved.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ContactProbe.h"

using namespace Engine;
using PhysicsTesting::ContactProbe;
using PhysicsTesting::PhysicsWorldFixture;

namespace {

// All rows share one sleeping body and one zone. Each row starts from reset, takes a step so that
// the previous overlap can end, moves the zone in its own way and takes one more step. As the body
// sleeps throughout, an overlap can only be found through the zone's move.
TEST(StaticMoves, AZoneMovedAnyWayOntoASleepingBodyIsSeenOnTheNextStep) {
    PhysicsWorldFixture f;
    SceneObject& sitter = f.Object("Sitter");
    sitter.AddComponent<SphereCollider>();
    auto& body = sitter.AddComponent<Rigidbody>();
    // The zone (2 m box) two levels down: Holder -> Arm -> Zone; Other is a spare parent.
    SceneObject& holder = f.Object("Holder");
    SceneObject& arm = holder.CreateChild("Arm");
    SceneObject& zone = arm.CreateChild("Zone");
    auto& box = zone.AddComponent<BoxCollider>(BoxCollider::Def{.Size = {2, 2, 2}, .IsTrigger = true});
    auto& probe = zone.AddComponent<ContactProbe>();
    SceneObject& other = f.Object("Other");
    Transform& zt = zone.GetTransform();
    // The zone at x = 100, far off the sitter at the origin.
    auto reset = [&] {
        box.SetEnabled(true);
        // Some rows leave the zone under Other or at the root, so its parent must be restored as
        // well as its position.
        zt.SetParent(&arm.GetTransform(), false);
        // World x is the sum along the chain: 50 from Holder, 0 from Arm and 50 of its own. With
        // this split a half turn of either ancestor alone brings the zone to 50 - 50 = 0.
        zt.SetLocalPosition({50, 0, 0});
        holder.GetTransform().SetPosition({50, 0, 0});
        holder.GetTransform().SetLocalRotation(Quaternion::Identity());
        arm.GetTransform().SetLocalPosition({0, 0, 0});
        arm.GetTransform().SetLocalRotation(Quaternion::Identity());
        other.GetTransform().SetPosition({-50, 0, 0});
    };
    reset();
    f.Steps(1);
    body.Sleep();

    const Quaternion halfTurn = Quaternion::Euler({0, 180, 0});
    struct Row {
        const char* Move;
        std::function<void()> Apply;
        bool Inside;  // the zone overlaps the sitter afterwards
    };
    const Row rows[] = {
        {"by its own transform",
         [&] {
             zt.SetPosition({0, 0, 0});
         },
         true},
        {"by its parent",
         [&] {
             // 50 - 100 + 50 = 0, while the zone's own local position stays untouched.
             arm.GetTransform().SetLocalPosition({-100, 0, 0});
         },
         true},
        {"by its grandparent",
         [&] {
             holder.GetTransform().SetPosition({-50, 0, 0});
         },
         true},
        {"by its parent turning", [&] { arm.GetTransform().SetLocalRotation(halfTurn); }, true},
        {"by its grandparent turning", [&] { holder.GetTransform().SetLocalRotation(halfTurn); }, true},
        {"re-parented keeping its local placement", [&] { zt.SetParent(&other.GetTransform(), false); }, true},
        {"re-parented where it stands, then moved by its new parent",
         [&] {
             // Without the second argument the zone keeps its world x of 100, which is a local 150
             // under Other at -50. Moving Other to -150 then brings it to 0.
             zt.SetParent(&other.GetTransform());
             other.GetTransform().SetPosition({-150, 0, 0});
         },
         true},
        {"re-parented to the root where it stands, then its old parent moves",
         [&] {
             // The zone stays at 100, now without a parent, so the same arm move that brought it
             // to 0 in an earlier row must leave it alone.
             zt.SetParent(nullptr);
             arm.GetTransform().SetLocalPosition({-100, 0, 0});
         },
         false},
        {"disabled, moved and enabled",
         [&] {
             box.SetEnabled(false);
             zt.SetPosition({0, 0, 0});
             box.SetEnabled(true);
         },
         true},
        {"twice before a step",
         [&] {
             zt.SetPosition({-100, 0, 0});
             // Only the last place counts: at 0.5 the 2 m box reaches from -0.5 to 1.5 and covers
             // the origin.
             zt.SetPosition({0.5f, 0, 0});
         },
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Move);
        reset();
        f.Steps(1);
        ASSERT_EQ(probe.OverlapBegins, probe.OverlapEnds);  // back off the sitter
        // The counters run on through all rows, so each row is judged by the difference from here.
        const int begins = probe.OverlapBegins;
        row.Apply();
        f.Steps(1);
        EXPECT_EQ(probe.OverlapBegins - begins, row.Inside ? 1 : 0);
        // Ends equalled begins before the move, so an unchanged count means that no overlap ended
        // in this step.
        EXPECT_EQ(probe.OverlapEnds, begins);
        EXPECT_TRUE(body.IsSleeping());
    }
}

TEST(StaticMoves, TwoCollidersOnOneObjectFollowItWhileEitherIsInTheSimulation) {
    PhysicsWorldFixture f;
    SceneObject& pair = f.Object("Pair");
    auto& near = pair.AddComponent<BoxCollider>();
    auto& far = pair.AddComponent<BoxCollider>(BoxCollider::Def{.Center = {0, 0, 5}});
    // Casts straight down from y = 20. The box centres lie 5 m apart along z, so each collider
    // gets a ray of its own, and a miss gives null.
    auto hitAt = [&](float x, float z) -> Collider* {
        RaycastHit hit;
        return f.Physics.Raycast(Ray({x, 20, z}, {0, -1, 0}), hit) ? hit.HitCollider : nullptr;
    };
    f.Steps(1);
    // Each row: which colliders are in the simulation (switched on before off, so one of them
    // stays in throughout), then the move.
    struct Row {
        bool Near, Far;
        float X;
    };
    // First far alone carries the object, then near takes over, then both do, so following it
    // cannot depend on one particular collider staying enabled.
    const Row rows[] = {{false, true, 10}, {true, false, 20}, {true, true, 30}};
    float before = 0.0f;
    for (const Row& row : rows) {
        SCOPED_TRACE("x = " + std::to_string(row.X));
        if (row.Near) near.SetEnabled(true);
        if (row.Far) far.SetEnabled(true);
        if (!row.Near) near.SetEnabled(false);
        if (!row.Far) far.SetEnabled(false);
        pair.GetTransform().SetPosition({row.X, 0, 0});
        f.Steps(1);
        EXPECT_EQ(hitAt(row.X, 0), row.Near ? &near : nullptr);
        EXPECT_EQ(hitAt(row.X, 5), row.Far ? &far : nullptr);
        // A collider left behind would still be hit at the previous place, which for the first row
        // is the start at x = 0.
        EXPECT_EQ(hitAt(before, 0), nullptr);
        EXPECT_EQ(hitAt(before, 5), nullptr);
        before = row.X;
    }
    // Moved, then gone before the next step.
    pair.GetTransform().SetPosition({40, 0, 0});
    // No step has read the move yet, so the next one has to cope with a moved object that no
    // longer exists.
    f.World.World().DestroyNow(pair);
    f.Steps(1);
    EXPECT_EQ(hitAt(40, 0), nullptr);
    EXPECT_EQ(f.Physics.ColliderCount(), 0u);
}

}  // namespace
