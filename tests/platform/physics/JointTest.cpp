// Joints: the pendulum keeps its length, limits hold, a joint breaks once and lets go, a joint
// whose body goes leaves the simulation cleanly.
#include <gtest/gtest.h>

#include <cmath>

#include "ContactProbe.h"
#include "platform/physics/Joint.h"

using namespace Engine;
using PhysicsTesting::PhysicsWorldFixture;

namespace {

struct Joints : ::testing::Test, PhysicsWorldFixture {
    Joints() { Physics.SetGravity({0, -9.81f, 0}); }

    // A 1 kg ball at `position`, jointed (with J) to the world at `anchorWorld`.
    template <class J>
    J& Hang(SceneObject& ball, Vector3 anchorWorld) {
        ball.SetActive(false);
        ball.AddComponent<SphereCollider>().SetRadius(0.2f);
        ball.AddComponent<Rigidbody>(Rigidbody::Def{.Mass = 1.0f, .AngularDrag = 0.0f});
        J& j = ball.AddComponent<J>();
        j.Anchor = ball.GetTransform().InverseTransformPoint(anchorWorld);
        return j;
    }
};

TEST_F(Joints, APendulumSwingsAboutItsAxisAtAFixedLength) {
    SceneObject& ball = Object("Ball", {1, 0, 0});
    AxisJoint& j = Hang<AxisJoint>(ball, {0, 0, 0});
    j.Axis = {0, 0, 1};
    ball.SetActive(true);
    float lowest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        const Vector3 p = ball.GetTransform().Position();
        EXPECT_NEAR(p.Magnitude(), 1.0f, 0.02f) << i;
        EXPECT_NEAR(p.z, 0.0f, 1e-3f) << i;
        lowest = std::fmin(lowest, p.y);
    }
    EXPECT_TRUE(j.IsActive());
    EXPECT_LT(lowest, -0.9f);  // it swung down through the bottom
}

TEST_F(Joints, AnAxisJointStopsAtItsLimits) {
    SceneObject& ball = Object("Ball", {1, 0, 0});
    AxisJoint& j = Hang<AxisJoint>(ball, {0, 0, 0});
    j.Axis = {0, 0, 1};
    j.UseLimits = true;
    j.LowerAngle = -30.0f;
    j.UpperAngle = 30.0f;
    ball.SetActive(true);
    // Hanging sideways from the anchor, gravity pulls it down past -30 degrees unless the limit holds.
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        const Vector3 p = ball.GetTransform().Position();
        const float angle = std::atan2(p.y, p.x) * RadToDeg;
        EXPECT_GT(angle, -34.0f) << i;  // a limit gives a little on impact
    }
    EXPECT_NEAR(j.Angle(), -30.0f, 2.0f);
}

TEST_F(Joints, ASwingTwistJointKeepsItsBodyInsideTheCone) {
    SceneObject& ball = Object("Ball", {0, -1, 0});
    SwingTwistJoint& j = Hang<SwingTwistJoint>(ball, {0, 0, 0});
    j.Axis = ball.GetTransform().InverseTransformDirection({0, 1, 0});  // the rope points up to the anchor
    j.SwingLimit = 20.0f;
    ball.SetActive(true);
    ball.GetComponent<Rigidbody>()->SetVelocity({3, 0, 0});  // a hard knock: 3 rad/s at the limit
    float widest = 0.0f;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        const Vector3 p = ball.GetTransform().Position();
        widest = std::fmax(widest, std::atan2(std::sqrt(p.x * p.x + p.z * p.z), -p.y) * RadToDeg);
    }
    EXPECT_GT(widest, 15.0f);  // it was pushed out to the cone
    EXPECT_LT(widest, 24.0f);  // and not beyond it
}

TEST_F(Joints, AJointBreaksOnceWhenItsLoadIsTooHighAndLetsGo) {
    SceneObject& weak = Object("Weak", {0, -1, 0});
    AxisJoint& breaking = Hang<AxisJoint>(weak, {0, 0, 0});
    breaking.BreakForce = 5.0f;  // holds less than the ball's weight (9.81 N)
    int breaks = 0;
    auto c = breaking.OnBreak.Connect([&] { ++breaks; });
    weak.SetActive(true);

    SceneObject& strong = Object("Strong", {3, -1, 0});
    AxisJoint& holding = Hang<AxisJoint>(strong, {3, 0, 0});
    holding.BreakForce = 100.0f;
    strong.SetActive(true);

    Steps(60);
    EXPECT_EQ(breaks, 1);
    EXPECT_TRUE(breaking.IsBroken());
    EXPECT_FALSE(breaking.IsActive());
    EXPECT_LT(weak.GetTransform().Position().y, -2.0f);  // falling freely
    EXPECT_FALSE(holding.IsBroken());
    EXPECT_NEAR(strong.GetTransform().Position().y, -1.0f, 0.05f);

    // Disabling and enabling a broken joint does not bring it back or report again.
    breaking.SetEnabled(false);
    breaking.SetEnabled(true);
    Steps(10);
    EXPECT_FALSE(breaking.IsActive());
    EXPECT_EQ(breaks, 1);
}

TEST_F(Joints, ABodyThatGoesTakesTheConstraintWithItAndComingBackRebuildsIt) {
    SceneObject& top = Object("Top", {0, 0, 0});
    auto& topBody = top.AddComponent<Rigidbody>(Rigidbody::Def{.IsKinematic = true});
    top.AddComponent<SphereCollider>().SetRadius(0.2f);
    SceneObject& ball = Object("Ball", {0, -1, 0});
    AxisJoint& j = Hang<AxisJoint>(ball, {0, 0, 0});
    j.ConnectedBody = &topBody;
    ball.SetActive(true);
    Steps(5);
    ASSERT_TRUE(j.IsActive());
    EXPECT_EQ(Physics.JointCount(), 1u);

    topBody.SetEnabled(false);  // the connected body leaves: the ball falls
    EXPECT_FALSE(j.IsActive());
    Steps(30);
    EXPECT_LT(ball.GetTransform().Position().y, -1.5f);

    ball.GetTransform().SetPosition({0, -1, 0});
    ball.GetComponent<Rigidbody>()->SetVelocity({});
    topBody.SetEnabled(true);
    Steps(30);
    EXPECT_TRUE(j.IsActive());
    EXPECT_NEAR(ball.GetTransform().Position().y, -1.0f, 0.05f);

    World.World().Destroy(top);
    Steps(3);  // destroyed at the end of a frame; the joint lets go and the world steps on
    EXPECT_EQ(ball.GetComponent<AxisJoint>(), nullptr);  // destroyed with its connected body
    EXPECT_EQ(Physics.JointCount(), 0u);
    const float y = ball.GetTransform().Position().y;
    Steps(10);
    EXPECT_LT(ball.GetTransform().Position().y, y - 0.05f);  // falling, not held by the world
}

}  // namespace
