// Which clock each station's timer runs on under a time scale (tree regrowth and the attack loop
// on game time, a converter's steps on real time), and the lengths of the stations' feedback: the
// counter's pop and the converter's shake.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "StationFixture.h"
#include "gameplay/stations/GiverHelper.h"
#include "gameplay/stations/GiverWithSpesificPositions.h"
#include "gameplay/stations/ObjectTrigger.h"
#include "gameplay/stations/PlayerAttack.h"
#include "gameplay/stations/Taker.h"
#include "gameplay/stations/TreeHealth.h"
#include "platform/core/World.h"
#include "platform/physics/Colliders.h"

using namespace Engine;
using StationTesting::Frame;
using StationTesting::StationWorld;

namespace {

struct TimingWorld : StationWorld {
    FloatVariable* Seconds(const std::string& name, float value) {
        auto* v = World.World().Assets().Create<FloatVariable>(name);
        v->SetDefaultValue(value);
        v->OnEnable();
        return v;
    }
    // A converter of kind 0 feeding a giver of kind 1 with room for five.
    Taker& Converter(float speed) {
        auto& giverObject = Zone("Out", {0, 0, 10});
        giverObject.SetActive(false);
        auto& out = giverObject.AddComponent<GiverWithSpesificPositions>();
        out.CollectableType = ResourceType::Type1;
        out.isGeneratingWithResource = true;
        for (int i = 0; i < 5; ++i) {
            auto& m = giverObject.CreateChild("M" + std::to_string(i));
            m.GetTransform().SetLocalPosition({static_cast<float>(i), 0, 0});
            out.SpesificPositionsList.emplace_back(&m.GetTransform());
        }
        giverObject.SetActive(true);
        auto& o = Zone("Taker", {0, 0, 0});
        o.SetActive(false);
        o.AddComponent<ObjectTrigger>();
        auto& t = o.AddComponent<Taker>();
        t.TakerType = ResourceType::Type0;
        t.IsTakerAndGiver = true;
        t.ConvertingSpeed = speed;
        t.Giver = &out;
        t.TakerPositions.emplace_back(&o.CreateChild("Slot").GetTransform());
        t.ConverterObj = &o.CreateChild("Converter");
        o.SetActive(true);
        Steps(1);
        return t;
    }
};

struct StationTiming : ::testing::Test, TimingWorld {};

// At time scale 0.5 each timer of 0.4 s fires after 0.8 real seconds on game time, after 0.4 on
// real time. `Arm` sets the timer going and hooks `fired` to it; the count is what it has done
// when armed (the attack's first search runs at once).
TEST(StationTimers, EachTimerRunsOnItsClock) {
    struct Case {
        const char* Name;
        std::function<void(TimingWorld&, int&)> Arm;
        int AtOnce;
        bool GameTime;
    };
    const Case cases[] = {
        {"tree regrowth",
         [](TimingWorld& s, int& fired) {
             auto& tree = s.World.Create("Tree").AddComponent<TreeHealth>();
             tree.regenerateTime = s.Seconds("Regrow", 0.4f);
             s.Steps(1);
             tree.RegenerateSuccessful.AddListener([&fired] { ++fired; });
             tree.StartRegeneration();
         },
         0, true},
        {"attack loop",
         [](TimingWorld& s, int& fired) {
             SceneObject& tree = s.World.Create("Tree");
             tree.GetTransform().SetPosition(s.PlayerObject->GetTransform().Position() + Vector3{0, 0, 1});
             tree.SetLayer(8);
             tree.AddComponent<SphereCollider>(SphereCollider::Def{.Radius = 0.3f});
             auto& health = tree.AddComponent<TreeHealth>();
             health.maxHealth = s.Seconds("Health", 1000.0f);
             health.OnDamage.AddListener([&fired] { ++fired; });
             s.Steps(2);  // the body is in the physics world before the first search
             auto& attack = s.PlayerObject->AddComponent<PlayerAttack>();
             attack.AttackMask = LayerMask::Of(8);
             attack.AttackRange = 2.0f;
             attack.AttackDelay = 0.4f;
             attack.Damage = 1.0f;
             s.Steps(1);
         },
         1, true},
        {"converter's first step",
         [](TimingWorld& s, int& fired) {
             Taker& t = s.Converter(0.4f);
             t.OnConverted.AddListener([&fired] { ++fired; });
             t.OnTakedResource();
         },
         0, false},
    };
    for (const Case& c : cases) {
        TimingWorld s;
        s.World.World().GetTime().SetTimeScale(0.5f);
        int fired = 0;
        c.Arm(s, fired);
        ASSERT_EQ(fired, c.AtOnce) << c.Name;
        const float due = c.GameTime ? 0.8f : 0.4f;
        s.Steps(static_cast<int>(due / Frame) - 3);
        EXPECT_EQ(fired, c.AtOnce) << c.Name << ": not before " << due << " real s";
        s.Steps(4);
        EXPECT_EQ(fired, c.AtOnce + 1) << c.Name << ": at " << due << " real s";
    }
}

TEST_F(StationTiming, TheCounterPopsInHalfASecond) {
    SceneObject& station = Zone("Station", {0, 0, 0});
    auto& helper = station.AddComponent<GiverHelper>();
    SceneObject& canvas = station.CreateChild("Canvas");
    canvas.GetTransform().SetLocalScale({0, 0, 0});
    canvas.SetActive(false);
    helper.Canvas = &canvas;
    helper.EnableCounterGUI();
    EXPECT_TRUE(canvas.ActiveSelf());
    Steps(22);  // 0.44 s
    EXPECT_LT(canvas.GetTransform().LocalScale().x, 1.0f);
    EXPECT_GT(canvas.GetTransform().LocalScale().x, 0.9f);
    Steps(3);
    EXPECT_EQ(canvas.GetTransform().LocalScale(), (Vector3{1, 1, 1}));
    helper.DisableCounterGUI();
    Steps(22);
    EXPECT_TRUE(canvas.ActiveSelf()) << "still shrinking";
    Steps(4);
    EXPECT_FALSE(canvas.ActiveSelf());
}

TEST_F(StationTiming, TheConverterShakesForHalfASecondEachStep) {
    Taker& t = Converter(2.0f);
    Transform& converter = t.ConverterObj->GetTransform();
    t.OnTakedResource();
    Steps(static_cast<int>(2.0f / Frame));  // the first step: the shake starts
    float turned = 0.0f;
    for (int i = 0; i < 20; ++i) {  // 0.4 s in
        Steps(1);
        turned = std::max(turned, Quaternion::Angle(converter.LocalRotation(), Quaternion::Identity()));
    }
    EXPECT_GT(turned, 5.0f) << "shaking";
    EXPECT_GT(Quaternion::Angle(converter.LocalRotation(), Quaternion::Identity()), 0.01f) << "still at 0.4 s";
    Steps(6);
    EXPECT_LT(Quaternion::Angle(converter.LocalRotation(), Quaternion::Identity()), 1e-3f) << "at rest after 0.5 s";
}

}  // namespace
