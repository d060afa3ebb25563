/*
 * Runs bodies through fixed steps and checks velocities, poses and contact calls against
 * hand-worked numbers. Forces are gathered by calls and take effect in the next step, which then
 * writes poses back to the transforms; moves made through a transform go the other way, into the
 * body. The Bodies tests use one free ball that touches nothing, while the RigidbodyContacts tests
 * put bodies against walls and floors or join colliders to them, and count calls with
 * ContactProbe. Worlds start without gravity, so a test that needs it sets it first.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ContactProbe.h"
#include "platform/core/Log.h"

using namespace Engine;
using PhysicsTesting::ContactProbe;
using PhysicsTesting::PhysicsWorldFixture;
using PhysicsTesting::Step;

namespace {

// A ball over a 10 m floor slab whose top is at 0, both probed, with gravity.
struct BallOverFloor : PhysicsWorldFixture {
    // Centre at -0.5 and height 1 put the top face at y = 0, so a ball of radius 0.5 rests with
    // its centre at 0.5.
    SceneObject& Floor = Object("Floor", {0, -0.5f, 0});
    ContactProbe& FloorProbe = Floor.AddComponent<ContactProbe>();
    SceneObject& Ball;
    Rigidbody* Body = nullptr;
    ContactProbe* BallProbe = nullptr;

    explicit BallOverFloor(float height) : Ball(Object("Ball", {0, height, 0})) {
        Physics.SetGravity({0, -9.81f, 0});
        Floor.AddComponent<BoxCollider>(BoxCollider::Def{.Size = {10, 1, 10}});
        Ball.AddComponent<SphereCollider>();
        Body = &Ball.AddComponent<Rigidbody>();
        BallProbe = &Ball.AddComponent<ContactProbe>();
    }
};

struct Bodies : ::testing::Test, PhysicsWorldFixture {
    SceneObject& Ball = Object("Ball");
    SphereCollider& Sphere = Ball.AddComponent<SphereCollider>();
    // Members are built in the order declared, so the collider is there before the body. A mass
    // other than 1 tells the force modes that divide by it from those that do not, and zero
    // angular drag lets a spin keep its speed from step to step.
    Rigidbody& Body = Ball.AddComponent<Rigidbody>(Rigidbody::Def{.Mass = 2.0f, .AngularDrag = 0.0f});
};

TEST_F(Bodies, EachForceModeChangesTheVelocityByItsOwnRule) {
    // Mass 2 kg, one step of 0.02 s, a push of 10 along x.
    struct Case {
        ForceMode Mode;
        float ExpectedVelocity;
    };
    // Force gives 10 / 2 * 0.02 = 0.1 m/s, Acceleration leaves out the mass and gives 0.2, Impulse
    // leaves out the time and gives 5, and VelocityChange leaves out both and gives 10.
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * Step},
        {ForceMode::Acceleration, 10.0f * Step},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Mode));
        Body.SetVelocity({0, 0, 0});
        Body.AddForce({10, 0, 0}, c.Mode);
        EXPECT_FLOAT_EQ(Body.Velocity().x, 0.0f);  // gathered until the step
        Steps(1);
        EXPECT_NEAR(Body.Velocity().x, c.ExpectedVelocity, 1e-5f);
        Steps(1);
        EXPECT_NEAR(Body.Velocity().x, c.ExpectedVelocity, 1e-5f);  // applied once
    }
}

TEST_F(Bodies, TorqueVelocityChangeAndImpulseFollowTheInertia) {
    Body.AddTorque({0, 3, 0}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(Body.AngularVelocity().y, 3.0f, 1e-4f);
    Body.SetAngularVelocity({0, 0, 0});
    // Solid sphere r = 0.5, m = 2: I = 0.4 m r^2 = 0.2 kg m^2.
    Body.AddTorque({0, 1, 0}, ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(Body.AngularVelocity().y, 1.0f / 0.2f, 1e-3f);
}

TEST_F(Bodies, ExplosionsFallOffWithDistanceAndStopAtTheRadius) {
    struct Case {
        float Distance;
        float ExpectedSpeed;  // VelocityChange of strength 10 over a radius of 4
    };
    // Speed falls off linearly as 10 * (1 - distance / 4): 7.5 at 1 m, 2.5 at 3 m. At 4.5 m the
    // ball's centre is beyond the radius and gets nothing, not a negative push.
    const Case cases[] = {{0.0f, 10.0f}, {1.0f, 7.5f}, {2.0f, 5.0f}, {3.0f, 2.5f}, {4.5f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Distance);
        Ball.GetTransform().SetPosition({0, 0, 0});
        Body.SetVelocity({0, 0, 0});
        Body.AddExplosionForce(10.0f, {-c.Distance, 0, 0}, 4.0f, 0.0f, ForceMode::VelocityChange);
        Steps(1);
        EXPECT_NEAR(Body.Velocity().Magnitude(), c.ExpectedSpeed, 1e-4f);
        // At distance 0 there is no direction from the explosion to the ball, so only the speed is
        // checked; beyond the radius there is no motion to check.
        if (c.Distance > 0.0f && c.ExpectedSpeed > 0.0f) {
            EXPECT_GT(Body.Velocity().x, 0.0f);  // away from it
        }
    }
    // The upwards modifier lowers the centre the push comes from.
    Ball.GetTransform().SetPosition({0, 0, 0});
    Body.SetVelocity({0, 0, 0});
    // A modifier of 1 lowers the centre from (-1, 0, 0) to (-1, -1, 0). The ball at the origin is
    // then pushed along (1, 1, 0), with equal x and y speeds.
    Body.AddExplosionForce(10.0f, {-1, 0, 0}, 4.0f, 1.0f, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_GT(Body.Velocity().y, 0.0f);
    EXPECT_NEAR(Body.Velocity().x, Body.Velocity().y, 1e-4f);
}

TEST_F(Bodies, GravityDragAndFrozenAxesShapeTheMotion) {
    Physics.SetGravity({0, -10, 0});
    Steps(1);
    EXPECT_NEAR(Body.Velocity().y, -10.0f * Step, 1e-5f);

    Body.SetUseGravity(false);
    Body.SetVelocity({1, 0, 0});
    Body.SetDrag(5.0f);
    Steps(1);
    // Drag divides the speed by 1 + drag * step: 1 / (1 + 5 * 0.02) = 1 / 1.1, about 0.909.
    EXPECT_NEAR(Body.Velocity().x, 1.0f / (1.0f + 5.0f * Step), 1e-5f);

    // With gravity off and drag back at 0 nothing slows the free y axis, so it should keep close
    // to the full 5 m/s added below.
    Body.SetDrag(0.0f);
    Body.SetConstraints(FreezePositionX | FreezeRotation);
    const float x = Ball.GetTransform().Position().x;
    Body.AddForce({5, 5, 0}, ForceMode::VelocityChange);
    Body.AddTorque({1, 1, 1}, ForceMode::VelocityChange);
    Steps(2);
    EXPECT_NEAR(Ball.GetTransform().Position().x, x + Body.Velocity().x * 2 * Step, 1e-4f);
    EXPECT_GT(Body.Velocity().y, 4.9f);
    EXPECT_NEAR(Body.AngularVelocity().Magnitude(), 0.0f, 1e-6f);
}

TEST_F(Bodies, SimulatedPosesAreWrittenBackAndTransformMovesAreTakenIn) {
    Body.SetVelocity({0, 0, 5});
    Steps(10);
    EXPECT_NEAR(Ball.GetTransform().Position().z, 5.0f * 10 * Step, 1e-4f);
    // A move by transform changes the place but not the speed: the next step starts from z = 0 and
    // still travels 5 * 0.02 = 0.1 m.
    Ball.GetTransform().SetPosition({7, 1, 0});
    Steps(1);
    EXPECT_NEAR(Ball.GetTransform().Position().x, 7.0f, 1e-4f);
    EXPECT_NEAR(Ball.GetTransform().Position().z, 5.0f * Step, 1e-4f);
}

TEST_F(Bodies, TurnsFromSpinAndRotationMovesAreWrittenBackAndKeptWhileTheBodyDoesNotTurn) {
    // Each row acts, steps, and gives the yaw the transform must show after it (degrees).
    struct Row {
        const char* Action;
        std::function<void()> Apply;
        int Steps;
        float Yaw;
    };
    // The rows continue from each other. 25 steps at 1 rad/s are 0.5 s, so 0.5 rad or about 28.6
    // degrees, which must then hold for 10 steps without spin. The slide after the rotation move
    // stays at 90, so the move may leave no spin behind.
    const Row rows[] = {
        {"spin at 1 rad/s",
         [&] {
             Body.SetAngularVelocity({0, 1, 0});
         },
         25, 0.5f * 57.29578f},
        {"stop spinning",
         [&] {
             Body.SetAngularVelocity({0, 0, 0});
         },
         10, 0.5f * 57.29578f},
        {"rotation move",
         [&] {
             Body.MoveRotation(Quaternion::Euler({0, 90, 0}));
         },
         1, 90.0f},
        {"slide without turning",
         [&] {
             Body.SetVelocity({1, 0, 0});
         },
         5, 90.0f},
        {"turned by its transform while sliding",
         [&] {
             Ball.GetTransform().SetRotation(Quaternion::Euler({0, 10, 0}));
         },
         5, 10.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Action);
        row.Apply();
        Steps(row.Steps);
        EXPECT_NEAR(Quaternion::Angle(Ball.GetTransform().Rotation(), Quaternion::Euler({0, row.Yaw, 0})), 0.0f, 0.05f);
    }
    // Two rows slid for 5 steps each at 1 m/s: 10 * 0.02 = 0.2 m. Turning the ball through its
    // transform in between must not cost it speed or place.
    EXPECT_NEAR(Ball.GetTransform().Position().x, 10 * Step, 1e-4f);
}

TEST_F(Bodies, StepsFollowTheFixedStepAndStopWithTime) {
    Body.SetVelocity({1, 0, 0});
    World.World().GetTime().SetFixedDeltaTime(0.01f);
    World.Step(1, 0.01f);
    EXPECT_NEAR(Ball.GetTransform().Position().x, 0.01f, 1e-5f);
    World.World().GetTime().SetTimeScale(0.0f);
    World.World().GetTime().SetFixedDeltaTime(0.0f);
    World.Step(5, 0.02f);
    EXPECT_NEAR(Ball.GetTransform().Position().x, 0.01f, 1e-5f);
    Physics.PhysicsStep(World.World(), 0.0f);  // a zero step simulates nothing
    EXPECT_NEAR(Ball.GetTransform().Position().x, 0.01f, 1e-5f);
}

TEST_F(Bodies, SleepAndWakeUp) {
    Steps(1);
    Body.Sleep();
    EXPECT_TRUE(Body.IsSleeping());
    // Adding a force wakes the body at once, not at the next step, and the push is kept until that
    // step applies it.
    Body.AddForce({0, 1, 0}, ForceMode::VelocityChange);
    EXPECT_FALSE(Body.IsSleeping());
    Steps(1);
    EXPECT_NEAR(Body.Velocity().y, 1.0f, 1e-5f);
}

TEST_F(Bodies, BadInputIsRefusedWithOneLineAndChangesNothing) {
    Body.SetVelocity({1, 2, 3});
    Steps(1);
    const Vector3 position = Ball.GetTransform().Position();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::function<void()> calls[] = {
        [&] {
            Body.SetVelocity({nan, 0, 0});
        },
        [&] {
            Body.SetAngularVelocity({0, inf, 0});
        },
        [&] {
            Body.AddForce({0, 0, nan});
        },
        [&] {
            Body.AddTorque({inf, 0, 0}, ForceMode::Impulse);
        },
        [&] { Body.AddExplosionForce(nan, {}, 1.0f); },
        [&] {
            Body.MovePosition({inf, 0, 0});
        },
        [&] { Body.SetMass(nan); },
        [&] {
            Ball.GetTransform().SetPosition({nan, 0, 0});
        },
        [&] {
            Ball.GetTransform().SetLocalScale({1, inf, 1});
        },
        [&] {
            Physics.SetGravity({0, nan, 0});
        },
    };
    for (size_t i = 0; i < std::size(calls); ++i) {
        SCOPED_TRACE(i);
        LogCapture log;
        calls[i]();
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
    EXPECT_EQ(Body.Velocity(), (Vector3{1, 2, 3}));
    EXPECT_EQ(Body.Mass(), 2.0f);
    EXPECT_EQ(Ball.GetTransform().Position(), position);
    // One more step shows that nothing bad was stored for later: a NaN kept with the gathered
    // forces or the pose would surface here. The ball just goes on by 1 * 0.02 = 0.02 m in x.
    Steps(1);
    EXPECT_NEAR((Ball.GetTransform().Position() - position).x, 1.0f * Step, 1e-5f);
    EXPECT_TRUE(Ball.GetTransform().Position().IsFinite());
}

TEST_F(Bodies, NonPositiveMassIsRaisedWithAWarning) {
    LogCapture log;
    Body.SetMass(-3.0f);
    // A finite mass that is too low is raised to MinMass with a warning, unlike NaN, which is an
    // error and leaves the mass alone.
    EXPECT_EQ(Body.Mass(), Rigidbody::MinMass);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(RigidbodyContacts, KinematicBodiesArePushedByNothingButPushOthersAlong) {
    PhysicsWorldFixture f;
    SceneObject& wall = f.Object("Wall");
    wall.AddComponent<BoxCollider>(BoxCollider::Def{.Size = {1, 4, 4}});
    Rigidbody& wallBody = wall.AddComponent<Rigidbody>(Rigidbody::Def{.IsKinematic = true});
    SceneObject& ball = f.Object("Ball", {-3, 0, 0});
    ball.AddComponent<SphereCollider>();
    Rigidbody& ballBody = ball.AddComponent<Rigidbody>();
    ballBody.SetVelocity({20, 0, 0});
    f.Steps(30);
    EXPECT_NEAR(wall.GetTransform().Position().x, 0.0f, 1e-6f);
    EXPECT_LT(ball.GetTransform().Position().x, -0.9f);  // stopped at the wall's face
    EXPECT_LE(ballBody.Velocity().x, 0.01f);

    // Moved with MovePosition, the kinematic wall sweeps the ball ahead of it.
    ballBody.SetVelocity({0, 0, 0});
    for (int i = 1; i <= 25; ++i) {
        // The target moves on by 0.1 m each step, so the wall ends at -2.5 with its face at -3.
        // The ball had stopped near -1, so it can only be past -2.9 if the wall pushed it there.
        wallBody.MovePosition({-0.1f * static_cast<float>(i), 0, 0});
        f.Steps(1);
    }
    EXPECT_NEAR(wall.GetTransform().Position().x, -2.5f, 1e-4f);
    EXPECT_LT(ball.GetTransform().Position().x, -2.9f);

    // Kinematic against static: no contact calls at all.
    auto& probe = wall.AddComponent<ContactProbe>();
    // The floor's top is at y = -1 and the wall reaches down to -2, so they overlap by 1 m. The
    // test needs that overlap: apart, they would give no calls anyway.
    SceneObject& floor = f.Object("Floor", {-2.5f, -1.5f, 0});
    floor.AddComponent<BoxCollider>(BoxCollider::Def{.Size = {4, 1, 4}});
    f.Steps(3);
    EXPECT_EQ(probe.HitBegins, 0);
}

TEST(RigidbodyContacts, ABallLandingOnTheFloorCollidesOnceStaysAndPartsWhenLifted) {
    BallOverFloor f(2.0f);
    SceneObject& floor = f.Floor;
    SceneObject& ball = f.Ball;
    Rigidbody& body = *f.Body;
    ContactProbe& floorProbe = f.FloorProbe;
    ContactProbe& ballProbe = *f.BallProbe;
    // Falling 1.5 m takes about 0.55 s or 28 steps, which leaves some 30 steps of resting contact
    // to report as stays.
    f.Steps(60);
    EXPECT_EQ(ballProbe.HitBegins, 1);
    EXPECT_EQ(floorProbe.HitBegins, 1);
    EXPECT_GT(ballProbe.HitStays, 10);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f);
    const Collision& c = ballProbe.LastCollision;
    EXPECT_EQ(c.OtherCollider, floor.GetComponent<BoxCollider>());
    EXPECT_EQ(c.OtherRigidbody, nullptr);
    ASSERT_GT(c.ContactCount, 0);
    EXPECT_NEAR(c.Contacts[0].Normal.y, 1.0f, 1e-3f);  // from the floor towards the ball
    EXPECT_NEAR(c.Contacts[0].Point.y, 0.0f, 0.05f);
    EXPECT_EQ(floorProbe.LastCollision.OtherRigidbody, &body);
    // Each side gets the same contact seen from its own end: the normal points towards the
    // receiver, so the floor's is the ball's turned round.
    EXPECT_NEAR(floorProbe.LastCollision.Contacts[0].Normal.y, -1.0f, 1e-3f);

    ball.GetTransform().SetPosition({0, 5, 0});
    f.Steps(1);
    EXPECT_EQ(ballProbe.HitEnds, 1);
    EXPECT_EQ(floorProbe.HitEnds, 1);
}

TEST(RigidbodyContacts, ARestingPairWhoseLayersStopMeetingEndsAndNoLongerHolds) {
    // By the matrix (the ball's layer ignored later) or by the layer (the ball moved later to a
    // layer the matrix ignores): either way the pair's old points must neither report nor push.
    for (const bool byMatrix : {true, false}) {
        SCOPED_TRACE(byMatrix ? "matrix changed" : "layer changed");
        BallOverFloor f(1.0f);
        SceneObject& ball = f.Ball;
        ContactProbe& floorProbe = f.FloorProbe;
        ContactProbe& ballProbe = *f.BallProbe;
        // The ball must land first in both cases: layer 7 still meets the floor's layer 0 at this
        // point, and the ignored pair 0 and 9 does not concern the ball until it moves to layer 9.
        if (byMatrix)
            ball.SetLayer(7);
        else
            f.Physics.IgnoreLayerCollision(0, 9);
        f.Steps(40);  // landed, resting, still awake
        ASSERT_EQ(ballProbe.HitBegins, 1);
        ASSERT_GT(ballProbe.HitStays, 5);
        if (byMatrix)
            f.Physics.IgnoreLayerCollision(0, 7);
        else
            ball.SetLayer(9);
        const int stays = ballProbe.HitStays;
        f.Steps(1);
        EXPECT_EQ(ballProbe.HitEnds, 1);
        EXPECT_EQ(floorProbe.HitEnds, 1);
        f.Steps(20);
        EXPECT_EQ(ballProbe.HitStays, stays);
        EXPECT_EQ(ballProbe.HitBegins, 1);
        EXPECT_LT(ball.GetTransform().Position().y, 0.0f);  // fell through the floor
    }
}

TEST(RigidbodyContacts, TheEnterCarriesTheImpactVelocity) {
    PhysicsWorldFixture f;
    SceneObject& wall = f.Object("Wall");
    wall.AddComponent<BoxCollider>();
    SceneObject& ball = f.Object("Ball", {-2, 0, 0});
    ball.AddComponent<SphereCollider>();
    ball.AddComponent<Rigidbody>().SetVelocity({10, 0, 0});
    auto& wallProbe = wall.AddComponent<ContactProbe>();
    f.Steps(20);
    ASSERT_EQ(wallProbe.HitBegins, 1);
    EXPECT_EQ(wallProbe.Calls[0], "hit Ball");
    // The ball's velocity relative to the wall, from before the step that stopped it.
    EXPECT_NEAR(wallProbe.EnterCollision.RelativeVelocity.x, 10.0f, 1e-3f);
    EXPECT_GT(wallProbe.EnterCollision.Impulse.x, 0.0f);  // the wall was pushed along +x
}

TEST(RigidbodyContacts, ChildCollidersFormOneCompoundThatMovesWithTheBody) {
    PhysicsWorldFixture f;
    SceneObject& root = f.Object("Root");
    Rigidbody& body = root.AddComponent<Rigidbody>();
    // Child colliders without a body of their own belong to the body on their parent, here added
    // before the children exist.
    SceneObject& left = root.CreateChild("Left");
    left.GetTransform().SetLocalPosition({-2, 0, 0});
    auto& leftBox = left.AddComponent<BoxCollider>();
    SceneObject& right = root.CreateChild("Right");
    right.GetTransform().SetLocalPosition({2, 0, 0});
    auto& rightBox = right.AddComponent<BoxCollider>();
    EXPECT_EQ(leftBox.AttachedRigidbody(), &body);
    EXPECT_EQ(rightBox.AttachedRigidbody(), &body);
    body.SetVelocity({0, 0, 1});
    f.Steps(50);
    EXPECT_NEAR(right.GetTransform().Position().z, 1.0f, 1e-3f);
    RaycastHit hit;
    ASSERT_TRUE(f.Physics.Raycast(Ray({2, 5, 1}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.HitCollider, &rightBox);
    EXPECT_EQ(hit.HitRigidbody(), &body);
    // Without the body the colliders are static where they stand.
    body.SetEnabled(false);
    EXPECT_EQ(rightBox.AttachedRigidbody(), nullptr);
    ASSERT_TRUE(f.Physics.Raycast(Ray({-2, 5, 1}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.HitCollider, &leftBox);
}

TEST(RigidbodyContacts, CollidersFollowReparentingIntoAndOutOfABody) {
    PhysicsWorldFixture f;
    SceneObject& player = f.Object("Player");
    player.AddComponent<SphereCollider>();
    Rigidbody& body = player.AddComponent<Rigidbody>();
    SceneObject& unit = f.Object("Unit", {5, 0, 0});
    auto& unitBox = unit.AddComponent<BoxCollider>(BoxCollider::Def{.Size = {0.5f, 0.5f, 0.5f}});
    auto& probe = player.AddComponent<ContactProbe>();
    EXPECT_EQ(unitBox.AttachedRigidbody(), nullptr);

    // Carried on the player's back: part of the player, so it never pushes the player.
    unit.GetTransform().SetParent(&player.GetTransform(), false);
    // Lifted by 0.6 with a half size of 0.25, the box reaches down to 0.35, inside the player's
    // sphere of radius 0.5. As separate objects the two would collide; as one body they must not.
    unit.GetTransform().SetLocalPosition({0, 0.6f, 0});
    f.Steps(5);
    EXPECT_EQ(unitBox.AttachedRigidbody(), &body);
    EXPECT_EQ(probe.HitBegins, 0);
    EXPECT_NEAR(player.GetTransform().Position().y, 0.0f, 1e-4f);
    body.SetVelocity({1, 0, 0});
    f.Steps(10);
    EXPECT_NEAR(unit.GetTransform().Position().x, 0.2f, 1e-3f);

    // Put down again: static where it stands.
    unit.GetTransform().SetParent(nullptr);
    f.Steps(1);
    EXPECT_EQ(unitBox.AttachedRigidbody(), nullptr);
}

TEST(RigidbodyContacts, ContinuousDetectionStopsAFastBodyThatDiscreteLetsThrough) {
    // A 0.2 m ball at 100 m/s (2 m per step) against a 0.1 m wall.
    for (const CollisionDetectionMode mode : {CollisionDetectionMode::Discrete, CollisionDetectionMode::Continuous}) {
        SCOPED_TRACE(static_cast<int>(mode));
        PhysicsWorldFixture f;
        f.Object("Wall").AddComponent<BoxCollider>(BoxCollider::Def{.Size = {0.1f, 4, 4}});
        // From -3.3 the ball steps to -1.3 and then 0.7, so no step ends within 0.15 m of the
        // wall's middle, where the two would touch. Discrete checks miss the wall, and only the
        // continuous mode stops the ball.
        SceneObject& ball = f.Object("Ball", {-3.3f, 0, 0});
        ball.AddComponent<SphereCollider>(SphereCollider::Def{.Radius = 0.1f});
        auto& body = ball.AddComponent<Rigidbody>(Rigidbody::Def{.DetectionMode = mode});
        body.SetVelocity({100, 0, 0});
        f.Steps(5);
        if (mode == CollisionDetectionMode::Discrete) {
            EXPECT_GT(ball.GetTransform().Position().x, 1.0f);  // tunnelled
        } else {
            EXPECT_LT(ball.GetTransform().Position().x, 0.0f);  // stopped on its near side
        }
    }
}

TEST(RigidbodyContacts, TurningABodyByItsTransformFarFromTheOriginKeepsItsContact) {
    // The player is turned through its transform every step while it stands on the floor.
    PhysicsWorldFixture f;
    f.Physics.SetGravity({0, -9.81f, 0});
    // At 5000 neighbouring floats lie about 0.0005 apart, far coarser than near the origin, so
    // rounding in the turned pose weighs more here.
    SceneObject& floor = f.Object("Floor", {5000, -0.5f, 5000});
    floor.AddComponent<BoxCollider>(BoxCollider::Def{.Size = {20, 1, 20}});
    SceneObject& player = f.Object("Player", {5000, 0.05f, 5000});
    player.AddComponent<CapsuleCollider>(CapsuleCollider::Def{.Center = {0, 1, 0}});
    // FreezeRotation keeps contacts from tipping the player, but turns set through the transform
    // still get in, as the final yaw shows.
    player.AddComponent<Rigidbody>(Rigidbody::Def{.Constraints = FreezeRotation});
    auto& probe = player.AddComponent<ContactProbe>();
    for (int i = 0; i < 60; ++i) {
        player.GetTransform().SetRotation(Quaternion::Euler(0, 3.0f * static_cast<float>(i), 0));
        f.Steps(1);
    }
    // One begin and no end over 60 steps: had a turn dropped the contact, the end and a second
    // begin would be counted.
    EXPECT_EQ(probe.HitBegins, 1);
    EXPECT_EQ(probe.HitEnds, 0);
    EXPECT_NEAR(player.GetTransform().Position().y, 0.0f, 0.02f);
    // The last turn is at i = 59, hence 3 * 59 = 177 degrees.
    EXPECT_NEAR(player.GetTransform().EulerAngles().y, 177.0f, 0.01f);
}

}  // namespace
