// Which kinds of colliders meet, whichever way the world checks it (the layer matrix untouched or
// not), and what newly placed static colliders and single-shape bodies report.
#include <gtest/gtest.h>

#include <memory>

#include "ContactProbe.h"

using namespace Engine;
using PhysicsTesting::ContactProbe;
using PhysicsTesting::PhysicsWorldFixture;

namespace {

enum class Kind { StaticSolid, StaticTrigger, Kinematic, Dynamic };

const char* NameOf(Kind k) {
    switch (k) {
        case Kind::StaticSolid: return "static solid";
        case Kind::StaticTrigger: return "static trigger";
        case Kind::Kinematic: return "kinematic";
        case Kind::Dynamic: return "dynamic";
    }
    return "?";
}

// A 1 m box of the kind at `x`, with a probe.
ContactProbe& Place(PhysicsWorldFixture& f, Kind kind, const char* name, float x) {
    SceneObject& o = f.Object(name, {x, 0, 0});
    o.AddComponent<BoxCollider>(BoxCollider::Def{.IsTrigger = kind == Kind::StaticTrigger});
    if (kind == Kind::Kinematic || kind == Kind::Dynamic) {
        o.AddComponent<Rigidbody>(Rigidbody::Def{.IsKinematic = kind == Kind::Kinematic});
    }
    return o.AddComponent<ContactProbe>();
}

TEST(PairRules, KindsMeetByTheSameRulesWithOrWithoutIgnoredLayers) {
    struct Row {
        Kind A, B;
        bool Trigger;  // they meet as a trigger pair
        bool Meet;
    };
    const Row rows[] = {
        {Kind::StaticSolid, Kind::Dynamic, false, true},  {Kind::StaticSolid, Kind::Kinematic, false, false},
        {Kind::Kinematic, Kind::Kinematic, false, false}, {Kind::Kinematic, Kind::Dynamic, false, true},
        {Kind::Dynamic, Kind::Dynamic, false, true},      {Kind::StaticTrigger, Kind::Kinematic, true, true},
        {Kind::StaticTrigger, Kind::Dynamic, true, true}, {Kind::StaticTrigger, Kind::StaticSolid, true, false},
    };
    for (const bool ignoreOtherLayers : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(NameOf(row.A)) + " with " + NameOf(row.B) +
                         (ignoreOtherLayers ? ", layers 3 and 4 ignored" : ", all layers meet"));
            PhysicsWorldFixture f;
            // Layers the two objects are not on: the matrix is no longer all-meeting.
            if (ignoreOtherLayers) f.Physics.IgnoreLayerCollision(3, 4);
            ContactProbe& a = Place(f, row.A, "A", 0.0f);
            ContactProbe& b = Place(f, row.B, "B", 0.6f);
            f.Steps(1);
            const int meetings = row.Trigger ? a.OverlapBegins + b.OverlapBegins : a.HitBegins + b.HitBegins;
            EXPECT_EQ(meetings, row.Meet ? 2 : 0);
            EXPECT_EQ(row.Trigger ? a.HitBegins + b.HitBegins : a.OverlapBegins + b.OverlapBegins, 0);
        }
    }
}

TEST(PairRules, IgnoringALayerPairAfterOthersWereIgnoredStillKeepsThemApart) {
    PhysicsWorldFixture f;
    f.Physics.IgnoreLayerCollision(3, 4);
    f.Physics.IgnoreLayerCollision(3, 4, false);  // back to all-meeting
    f.Physics.IgnoreLayerCollision(0, 5);
    SceneObject& zone = f.Object("Zone");
    zone.AddComponent<BoxCollider>(BoxCollider::Def{.Size = {2, 2, 2}, .IsTrigger = true});
    auto& probe = zone.AddComponent<ContactProbe>();
    SceneObject& mover = f.Object("Mover");
    mover.SetLayer(5);
    mover.AddComponent<SphereCollider>();
    mover.AddComponent<Rigidbody>();
    f.Steps(2);
    EXPECT_EQ(probe.OverlapBegins, 0);
    f.Physics.IgnoreLayerCollision(0, 5, false);
    f.Steps(1);
    EXPECT_EQ(probe.OverlapBegins, 1);
}

TEST(PairRules, StaticCollidersPlacedOnASleepingBodyAreSeenWhileItSleepsOn) {
    for (const bool trigger : {false, true}) {
        SCOPED_TRACE(trigger ? "trigger" : "solid");
        PhysicsWorldFixture f;
        SceneObject& ball = f.Object("Ball");
        ball.AddComponent<SphereCollider>();
        auto& body = ball.AddComponent<Rigidbody>();
        auto& ballProbe = ball.AddComponent<ContactProbe>();
        f.Steps(1);
        body.Sleep();
        SceneObject& late = f.Object("Late", {0, -0.9f, 0});
        late.AddComponent<BoxCollider>(BoxCollider::Def{.Size = {2, 1, 2}, .IsTrigger = trigger});
        auto& lateProbe = late.AddComponent<ContactProbe>();
        f.Steps(3);
        EXPECT_TRUE(body.IsSleeping());
        if (trigger) {
            EXPECT_EQ(lateProbe.OverlapBegins, 1);
            EXPECT_EQ(lateProbe.OverlapStays, 2);  // trigger stays go on while the body sleeps
            EXPECT_EQ(ballProbe.OverlapBegins, 1);
        } else {
            EXPECT_EQ(lateProbe.HitBegins, 1);
            EXPECT_EQ(lateProbe.HitStays, 0);  // solid stays pause while both sleep
            EXPECT_EQ(ballProbe.HitBegins, 1);
        }
        // Moved off the sleeping body, it parts from it.
        late.GetTransform().SetPosition({0, -5, 0});
        f.Steps(1);
        EXPECT_EQ(trigger ? lateProbe.OverlapEnds : lateProbe.HitEnds, 1);
    }
}

TEST(PairRules, ABodyTurningFromOneShapeToACompoundAndBackNamesTheRightColliders) {
    PhysicsWorldFixture f;
    SceneObject& zone = f.Object("Zone");
    zone.AddComponent<BoxCollider>(BoxCollider::Def{.Size = {2, 2, 2}, .IsTrigger = true});
    Collider* lastOther = nullptr;
    auto& zoneProbe = zone.AddComponent<ContactProbe>();
    zoneProbe.OnEnter = [&](Collider& other) { lastOther = &other; };
    zoneProbe.OnStay = [&](Collider& other) { lastOther = &other; };

    SceneObject& body = f.Object("Body", {0, 0, 0});
    auto& own = body.AddComponent<SphereCollider>(SphereCollider::Def{.Radius = 0.25f});
    body.AddComponent<Rigidbody>(Rigidbody::Def{.IsKinematic = true});
    f.Steps(1);
    EXPECT_EQ(lastOther, &own);

    // A child collider far from the zone makes a compound; the body's own sphere still touches.
    SceneObject& arm = f.World.Create("Arm");
    arm.GetTransform().SetParent(&body.GetTransform(), false);
    arm.GetTransform().SetLocalPosition({10, 0, 0});
    auto& armCollider = arm.AddComponent<SphereCollider>(SphereCollider::Def{.Radius = 0.25f});
    lastOther = nullptr;
    f.Steps(1);
    EXPECT_EQ(lastOther, &own);

    // Moved so that only the arm touches.
    body.GetTransform().SetPosition({-10, 0, 0});
    lastOther = nullptr;
    f.Steps(1);
    EXPECT_EQ(lastOther, &armCollider);
    EXPECT_EQ(zoneProbe.OverlapEnds, 1);

    // The arm gone, the body is one shape again.
    arm.Destroy();
    body.GetTransform().SetPosition({0, 0, 0});
    f.Steps(2);
    EXPECT_EQ(lastOther, &own);
    EXPECT_EQ(zoneProbe.OverlapEnds, 2);
}

// Enough pairs for delivery to look ahead; a handler ending pairs moves the rest in the pair list.
TEST(PairRules, ManyPairsEndedByAHandlerMidDeliveryGetNoMoreCalls) {
    PhysicsWorldFixture f;
    constexpr int Count = 100;
    std::vector<ContactProbe*> zoneProbes;
    std::vector<ContactProbe*> moverProbes;
    std::vector<BoxCollider*> zones;
    for (int i = 0; i < Count; ++i) {
        const float x = static_cast<float>(i) * 5.0f;
        SceneObject& zone = f.Object("Zone" + std::to_string(i), {x, 0, 0});
        zones.push_back(&zone.AddComponent<BoxCollider>(BoxCollider::Def{.Size = {2, 2, 2}, .IsTrigger = true}));
        zoneProbes.push_back(&zone.AddComponent<ContactProbe>());
        SceneObject& mover = f.Object("Mover" + std::to_string(i), {x, 0, 0});
        mover.AddComponent<SphereCollider>(SphereCollider::Def{.Radius = 0.5f});
        mover.AddComponent<Rigidbody>(Rigidbody::Def{.IsKinematic = true});
        moverProbes.push_back(&mover.AddComponent<ContactProbe>());
    }
    f.Steps(2);
    for (int i = 0; i < Count; ++i) ASSERT_EQ(zoneProbes[static_cast<size_t>(i)]->OverlapStays, 1);
    // On the next stay, the first zone disables every odd zone after it.
    zoneProbes[0]->OnStay = [&](Collider&) {
        for (int i = 1; i < Count; i += 2) zones[static_cast<size_t>(i)]->SetEnabled(false);
    };
    f.Steps(1);
    for (int i = 0; i < Count; ++i) {
        SCOPED_TRACE(i);
        const auto k = static_cast<size_t>(i);
        if (i % 2 == 1) {
            EXPECT_EQ(zoneProbes[k]->OverlapStays, 1);
            EXPECT_EQ(moverProbes[k]->OverlapStays, 1);
            EXPECT_EQ(moverProbes[k]->OverlapEnds, 1);
        } else {
            EXPECT_EQ(zoneProbes[k]->OverlapStays, 2);
            EXPECT_EQ(moverProbes[k]->OverlapStays, 2);
            EXPECT_EQ(moverProbes[k]->OverlapEnds, 0);
        }
    }
}

}  // namespace
