/*
 * Loads scene text through SceneLoader with the built-in types registered and checks what reaches
 * the physics components. The fixture joins a type registry, a test world and a loader that fills
 * that world's scene. The tests cover fields that arrive intact, bad values that refuse the whole
 * scene, and a size that is corrected with a warning.
 */
#include <gtest/gtest.h>

#include "ContactProbe.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/BuiltinTypes.h"
#include "platform/scene/SceneLoader.h"

using namespace Engine;

namespace {

// Member order matters: Loader is built from World, Types and Folder, so they must be declared
// before it. Types is still empty at that moment and is filled in the constructor body, ahead of
// the first load.
struct PhysicsScenes : ::testing::Test {
    Testing::TempFolder Folder;
    TypeRegistry Types;
    Testing::TestWorld World;
    SceneLoader Loader{World.World(), Types, Folder.Path()};

    PhysicsScenes() { RegisterBuiltinTypes(Types); }
    // One problem per line, streamed into failure messages so a refused scene tells why.
    std::string Problems() const {
        std::string out;
        for (const auto& p : Loader.Problems()) out += p.ToString() + "\n";
        return out;
    }
};

TEST_F(PhysicsScenes, SceneFilesSetEveryPhysicsField) {
    const char* text = R"({"objects": [
      {"id": 1, "name": "Zone", "components": [
         {"type": "BoxCollider", "fields": {"Size": [4, 1, 4], "Center": [0, 0.5, 0], "IsTrigger": true}}]},
      {"id": 2, "name": "Ball", "transform": {"position": [0, 0.5, 0]}, "components": [
         {"type": "SphereCollider", "fields": {"Radius": 0.25}},
         {"type": "Rigidbody", "fields": {"Mass": 3, "Drag": 0.5, "UseGravity": false, "IsKinematic": true,
                                          "Constraints": 112, "CollisionDetectionMode": "Continuous"}}]},
      {"id": 3, "name": "Pill", "components": [
         {"type": "CapsuleCollider", "fields": {"Radius": 0.3, "Height": 1.8, "Direction": 2}},
         {"type": "MeshCollider", "fields": {"Points": [[0, 0, 0], [1, 0, 0], [0, 1, 0], [0, 0, 1]]}}]}
    ]})";
    Scene& scene = World.Scene();
    ASSERT_TRUE(Loader.LoadSceneText(text, "physics.scene.json", scene)) << Problems();
    // Roots are in the order of the file, so these indexes follow the objects in the text.
    SceneObject& zone = *scene.Roots()[0];
    SceneObject& ball = *scene.Roots()[1];
    SceneObject& pill = *scene.Roots()[2];
    auto* box = zone.GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Size(), (Vector3{4, 1, 4}));
    EXPECT_EQ(box->Center(), (Vector3{0, 0.5f, 0}));
    EXPECT_TRUE(box->IsTrigger());
    auto* body = ball.GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Mass(), 3.0f);
    EXPECT_EQ(body->Drag(), 0.5f);
    EXPECT_FALSE(body->UseGravity());
    EXPECT_TRUE(body->IsKinematic());
    // The file gives the constraints as a plain number: 112 is 16 + 32 + 64, and must equal the
    // FreezeRotation mask.
    EXPECT_EQ(body->Constraints(), uint32_t{FreezeRotation});
    EXPECT_EQ(body->DetectionMode(), CollisionDetectionMode::Continuous);
    EXPECT_EQ(ball.GetComponent<SphereCollider>()->Radius(), 0.25f);
    EXPECT_EQ(pill.GetComponent<CapsuleCollider>()->Direction(), 2);
    EXPECT_EQ(pill.GetComponent<MeshCollider>()->Points().size(), 4u);

    // Loaded objects take part at once: the ball sits in the zone.
    auto& probe = zone.AddComponent<PhysicsTesting::ContactProbe>();
    // The zone's box is 1 high around y = 0.5, so it spans 0 to 1, and the ball spans 0.25 to
    // 0.75, well inside. The pill is at the origin too but has no Rigidbody, and the single
    // overlap expected shows that it does not count.
    World.Step(1, 0.02f);
    EXPECT_EQ(probe.OverlapBegins, 1);
}

TEST_F(PhysicsScenes, BadValuesAreReportedAndNothingIsLoaded) {
    const char* text = R"({"objects": [
      {"name": "Capsule", "components": [{"type": "CapsuleCollider", "fields": {"Direction": "up"}}]},
      {"name": "Body", "components": [{"type": "Rigidbody", "fields": {"CollisionDetectionMode": "Sideways"}}]}
    ]})";
    LogCapture log;
    EXPECT_FALSE(Loader.LoadSceneText(text, "bad.scene.json", World.Scene()));
    // One problem for each bad field: loading goes on past the first, so both are reported
    // together.
    EXPECT_EQ(Loader.Problems().size(), 2u) << Problems();
    EXPECT_EQ(World.Scene().RootCount(), 0u);
}

TEST_F(PhysicsScenes, TooSmallSizesLoadRaisedWithAWarning) {
    LogCapture log;
    ASSERT_TRUE(Loader.LoadSceneText(R"({"objects": [{"name": "Flat", "components": [
        {"type": "BoxCollider", "fields": {"Size": [2, 0, 2]}}]}]})",
                                     "flat.scene.json", World.Scene()))
        << Problems();
    // Only y was below the minimum. Unlike an unreadable value, a size too small does not refuse
    // the scene; it is raised to MinSize with exactly one warning.
    EXPECT_EQ(World.Scene().Roots()[0]->GetComponent<BoxCollider>()->Size().y, Collider::MinSize);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
