// Tweens of targets that are in no world (a template's tree, an object never put in a scene) are
// refused with one message and an inert handle; tweens of objects whose world goes away while they
// run stop without touching anything; a sequence takes only tweens of its own world.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/ColorTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace Engine;
using TweenTesting::TweenFixture;

namespace {

// A tree that belongs to no scene, like a template's, with the components the entry points take.
struct Worldless {
    // The tree is built by hand and not through a TestWorld, which is what leaves it without a
    // world. This member owns everything below it and must stay declared first: the references
    // that follow are initialised from it in declaration order.
    std::unique_ptr<SceneObject> root = std::make_unique<SceneObject>("Loose");
    SceneObject& child = root->CreateChild("Child");
    Image& image = child.AddComponent<Image>();
    CanvasGroup& group = child.AddComponent<CanvasGroup>();
    RectTransform& rect = child.AddComponent<RectTransform>();
    // Plain variables for the entry points that animate a value. They know nothing of a world, so
    // those calls pass an object or component of the tree as the owner.
    float value = 0.0f;
    double number = 0.0;
};

// One way of making a tween, as a test parameter. The name becomes part of the test's name, so it
// must be unique in the table and use only characters gtest accepts there.
struct EntryPoint {
    const char* name;
    // Takes the tree as an argument because the table is built once, while each test makes its own
    // tree.
    std::function<Tween(Worldless&)> make;
};

// gtest finds this by argument-dependent lookup and prints the name in its messages; otherwise it
// would fall back to dumping the bytes of the struct.
void PrintTo(const EntryPoint& c, std::ostream* os) { *os << c.name; }

// Each row becomes a test of its own through the instantiation below, so a new entry point needs
// only a new row here.
const EntryPoint EntryPoints[] = {
    {"Move",
     [](Worldless& w) {
         return Tweens::Move(w.root->GetTransform(), {1, 2, 3}, 1.0f);
     }},
    {"MoveX", [](Worldless& w) { return Tweens::MoveX(w.child.GetTransform(), 1, 1.0f); }},
    {"MoveY", [](Worldless& w) { return Tweens::MoveY(w.child.GetTransform(), 1, 1.0f); }},
    {"MoveZ", [](Worldless& w) { return Tweens::MoveZ(w.child.GetTransform(), 1, 1.0f); }},
    {"LocalMove",
     [](Worldless& w) {
         return Tweens::LocalMove(w.child.GetTransform(), {1, 0, 0}, 1.0f);
     }},
    {"LocalMoveX", [](Worldless& w) { return Tweens::LocalMoveX(w.child.GetTransform(), 1, 1.0f); }},
    {"LocalMoveY", [](Worldless& w) { return Tweens::LocalMoveY(w.child.GetTransform(), 1, 1.0f); }},
    {"LocalMoveZ", [](Worldless& w) { return Tweens::LocalMoveZ(w.child.GetTransform(), 1, 1.0f); }},
    {"Scale",
     [](Worldless& w) {
         return Tweens::Scale(w.root->GetTransform(), {2, 2, 2}, 1.0f);
     }},
    {"ScaleUniform", [](Worldless& w) { return Tweens::Scale(w.root->GetTransform(), 2.0f, 1.0f); }},
    {"ScaleX", [](Worldless& w) { return Tweens::ScaleX(w.root->GetTransform(), 2, 1.0f); }},
    {"ScaleY", [](Worldless& w) { return Tweens::ScaleY(w.root->GetTransform(), 2, 1.0f); }},
    {"ScaleZ", [](Worldless& w) { return Tweens::ScaleZ(w.root->GetTransform(), 2, 1.0f); }},
    {"RotateEuler",
     [](Worldless& w) {
         return Tweens::Rotate(w.root->GetTransform(), Vector3{0, 90, 0}, 1.0f);
     }},
    {"RotateQuaternion",
     [](Worldless& w) { return Tweens::Rotate(w.root->GetTransform(), Quaternion::Euler(0, 90, 0), 1.0f); }},
    {"LocalRotateEuler",
     [](Worldless& w) {
         return Tweens::LocalRotate(w.child.GetTransform(), Vector3{0, 90, 0}, 1.0f);
     }},
    {"LocalRotateQuaternion",
     [](Worldless& w) { return Tweens::LocalRotate(w.child.GetTransform(), Quaternion::Euler(0, 90, 0), 1.0f); }},
    {"PunchPosition",
     [](Worldless& w) {
         return Tweens::PunchPosition(w.root->GetTransform(), {1, 0, 0}, 1.0f);
     }},
    {"PunchScale",
     [](Worldless& w) {
         return Tweens::PunchScale(w.root->GetTransform(), {1, 0, 0}, 1.0f);
     }},
    {"PunchRotation",
     [](Worldless& w) {
         return Tweens::PunchRotation(w.root->GetTransform(), {0, 30, 0}, 1.0f);
     }},
    {"ShakePosition", [](Worldless& w) { return Tweens::ShakePosition(w.root->GetTransform(), 1.0f, 0.5f); }},
    {"ShakePositionAxes",
     [](Worldless& w) {
         return Tweens::ShakePosition(w.root->GetTransform(), 1.0f, Vector3{1, 0, 1});
     }},
    {"ShakeRotation", [](Worldless& w) { return Tweens::ShakeRotation(w.root->GetTransform(), 1.0f, 30.0f); }},
    {"ShakeRotationAxes",
     [](Worldless& w) {
         return Tweens::ShakeRotation(w.root->GetTransform(), 1.0f, Vector3{0, 30, 0});
     }},
    {"FloatOwned", [](Worldless& w) { return Tweens::To(w.value, 1.0f, 1.0f, &w.image); }},
    {"DoubleOwned", [](Worldless& w) { return Tweens::To(w.number, 1.0, 1.0f, &w.image); }},
    {"SetterOfObject",
     [](Worldless& w) {
         // The lambdas hold a pointer to the tree's value, so a setter that ran by mistake would
         // show up in the check that the value is still 0. The owner is the object itself here,
         // not one of its components.
         float* v = &w.value;
         return Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f, w.root.get());
     }},
    {"ValueOfComponent",
     [](Worldless& w) {
         float* v = &w.value;
         // Here the owner is a component, so its world has to be looked up through the object it
         // sits on.
         return Tweens::Value(
             0.0f, 1.0f, 1.0f, [v](float x) { *v = x; }, &w.group);
     }},
    {"AnchorPos",
     [](Worldless& w) {
         return Tweens::AnchorPos(w.rect, {10, 0}, 1.0f);
     }},
    {"AnchorPosX", [](Worldless& w) { return Tweens::AnchorPosX(w.rect, 10, 1.0f); }},
    {"AnchorPosY", [](Worldless& w) { return Tweens::AnchorPosY(w.rect, 10, 1.0f); }},
    {"GraphicColor",
     [](Worldless& w) {
         return Tweens::Color(w.image, Color{1, 0, 0, 1}, 1.0f);
     }},
    {"GraphicFade", [](Worldless& w) { return Tweens::Fade(w.image, 0.0f, 1.0f); }},
    {"GroupFade", [](Worldless& w) { return Tweens::Fade(w.group, 0.0f, 1.0f); }},
};

// Joins the fixture's live world with the parameter interface that TEST_P needs. That world is
// there to show that a refused tween does not end up in it instead.
class TweenTargetWorld : public TweenFixture, public ::testing::WithParamInterface<EntryPoint> {};

// Runs once per row of the table: the call must be refused with a single error, the handle must
// ignore whatever is done to it, and control by target must stay quiet.
TEST_P(TweenTargetWorld, TargetInNoWorldIsRefusedWithOneMessage) {
    Worldless loose;
    const Vector3 position = loose.child.GetTransform().LocalPosition();
    // Started after the tree is built, so only messages from the tween call and what follows are
    // counted.
    LogCapture log;
    Tween t = GetParam().make(loose);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(t.Manager(), nullptr);
    // An assertion and not an expectation, because the next lines index the first entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].Message.find("not in any world"), std::string::npos) << log.Lines()[0].Message;
    // The handle is inert: options, callbacks and control do nothing.
    t.SetEase(Ease::OutBack).SetDelay(0.1f).SetLoops(-1).OnComplete([&] { calls.push_back("complete"); });
    // On a live tween either call would jump to the end and record "complete", so the empty list
    // checked below covers both.
    t.Complete();
    t.Kill(true);
    // Longer than the 1 s duration plus the 0.1 s delay, so a tween that had slipped through would
    // have had time to finish and show its effect.
    Run(1.5f);
    EXPECT_TRUE(calls.empty());
    // Asks the fixture's manager, since falling back to the world at hand would be the likeliest
    // way to accept such a target.
    EXPECT_EQ(Manager().ActiveCount(), 0u);
    EXPECT_FLOAT_EQ(loose.value, 0.0f);
    TweenTesting::ExpectNear(loose.child.GetTransform().LocalPosition(), position);
    // Control by target has nothing to find and nothing to say.
    EXPECT_EQ(Tweens::Kill(*loose.root), 0);
    EXPECT_EQ(Tweens::Kill(loose.image, true), 0);
    EXPECT_EQ(Tweens::Complete(loose.child.GetTransform()), 0);
    EXPECT_FALSE(Tweens::IsTweening(loose.rect));
    // Still the one line from the refusal: neither the inert handle nor the lookups by target have
    // logged anything more.
    EXPECT_EQ(log.Lines().size(), 1u);
}

// Names each test after its row, so a failure shows the entry point instead of a bare index.
INSTANTIATE_TEST_SUITE_P(EveryEntryPoint, TweenTargetWorld, ::testing::ValuesIn(EntryPoints),
                         [](const ::testing::TestParamInfo<EntryPoint>& p) { return std::string(p.param.name); });

using TweenWorldLifetime = TweenFixture;

TEST_F(TweenWorldLifetime, ComponentNeverAddedToAnObjectIsRefused) {
    // Unlike the worldless tree above, this component has no object either, so the search for a
    // world ends one step earlier. The outcome must be the same.
    Image image;  // no owner at all
    LogCapture log;
    Tween t = Tweens::Fade(image, 0.0f, 1.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(Tweens::Kill(image), 0);
    EXPECT_FALSE(Tweens::IsTweening(image));
}

// A component whose hooks tween its own object, as feedback components do when they go away.
struct TweensOnTheWayOut : Component {
    // Set by the test once the component is added. The callbacks below copy this pointer and do
    // not capture the component, which may be gone by the time they would run.
    std::vector<std::string>* calls = nullptr;
    void OnDisable() override {
        // Ends the tweens already running on this transform before the new one is made, so
        // teardown meets both a kill by target and a fresh tween.
        Tweens::Kill(GetTransform());
        Tweens::Scale(GetTransform(), 0.0f, 0.25f).OnComplete([c = calls] { c->push_back("disable tween"); });
    }
    void OnDestroy() override {
        // The owner given here is already being destroyed, so the call must not outlive it and
        // fire later.
        Tweens::DelayedCall(0.1f, [c = calls] { c->push_back("destroy call"); }).SetOwner(*this);
        Tweens::Move(GetTransform(), {0, 5, 0}, 0.25f);
    }
};

TEST_F(TweenWorldLifetime, WorldTornDownWhileTransformTweensRun) {
    std::vector<Tween> handles;
    {
        // Declared inside the block, so its destructor runs at the closing brace while the handles
        // and the fixture's list live on.
        Testing::TestWorld other;
        SceneObject& unit = other.Create("unit");
        SceneObject& pile = unit.CreateChild("pile");
        pile.AddComponent<TweensOnTheWayOut>().calls = &calls;
        auto& image = pile.AddComponent<Image>();
        handles.push_back(Tweens::Move(unit.GetTransform(), {5, 0, 0}, 1.0f)
                              .OnUpdate(Record("update"))
                              .OnComplete(Record("complete"))
                              .OnKill(Record("kill")));
        // Endless, so it is certain to be running when the world goes.
        handles.push_back(Tweens::PunchScale(pile.GetTransform(), {1, 1, 1}, 1.0f).SetLoops(-1));
        handles.push_back(Tweens::Fade(image, 0.0f, 1.0f).OnComplete(Record("fade")));
        handles.push_back(Tweens::DelayedCall(0.5f, Record("call")).SetOwner(image));
        // The manager follows from the target or owner, also for the delayed call, which gets its
        // owner only after it is made.
        for (const Tween& h : handles) EXPECT_EQ(h.Manager(), &TweenManager::Of(other.World()));
        // Lets the tweens start and move, so the teardown catches them in the middle of their
        // work.
        other.Step(8);
        // Drops the updates recorded so far. Whatever is in the list after the block was put there
        // by the teardown.
        calls.clear();
    }
    // The world's manager went with it: nothing ran during or after the teardown (the sanitizers
    // would see a freed transform or image touched), and every handle reads empty.
    EXPECT_TRUE(calls.empty());
    for (Tween& h : handles) {
        EXPECT_FALSE(h.IsActive());
        h.Kill(true);
        h.Complete();
    }
    // Advances the surviving world past the 0.25 s tweens and the 0.1 s call made by the teardown
    // hooks. If one had landed in this world's manager, it would run here.
    Run(1.0f);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TweenWorldLifetime, TweensOfAnotherWorldsObjectRunThereAndNotInTheCurrentOne) {
    Testing::TestWorld other;
    SceneObject& there = other.Create("there");
    tw.Step();  // the fixture's world is now the current one
    ASSERT_EQ(World::Current(), &tw.World());
    Tween t = Tweens::MoveX(there.GetTransform(), 4, 1.0f).SetEase(Ease::Linear);
    EXPECT_EQ(t.Manager(), &TweenManager::Of(other.World()));
    EXPECT_TRUE(Tweens::IsTweening(there.GetTransform()));
    // A full second is the tween's whole duration, so had it been put in the current world it
    // would now stand at 4.
    Run(1.0f);  // only the current world moves: the tween waits for its own
    EXPECT_FLOAT_EQ(there.GetTransform().Position().x, 0.0f);
    // 32 frames of 1/64 s are 0.5 s: half of the way to 4 gives 2.
    other.Step(32, Frame);
    EXPECT_FLOAT_EQ(there.GetTransform().Position().x, 2.0f);
    EXPECT_EQ(Tweens::Kill(there.GetTransform()), 1);
}

TEST_F(TweenWorldLifetime, SequenceRefusesATweenOfAnotherWorld) {
    Testing::TestWorld other;
    SceneObject& there = other.Create("there");
    SceneObject& here = tw.Create("here");
    tw.Step();
    // Both managers hand out their first slots alike, so a slot of the other manager would name a
    // tween of this one.
    Tween foreign = Tweens::MoveX(there.GetTransform(), 4, 1.0f);
    Tween local = Tweens::MoveX(here.GetTransform(), 4, 1.0f);
    // The precondition of the test: with equal index and generation only the manager tells the two
    // handles apart. If they differed, a sequence that ignored the manager might still refuse the
    // tween for another reason.
    ASSERT_EQ(foreign.Index(), local.Index());
    ASSERT_EQ(foreign.Generation(), local.Generation());
    LogCapture log;
    Sequence s = Tweens::CreateSequence();
    s.Append(foreign);
    EXPECT_TRUE(log.Contains("another world"));
    // An accepted tween would have made the sequence 1 s long.
    EXPECT_FLOAT_EQ(s.Duration(), 0.0f);
    Run(0.5f);
    EXPECT_GT(here.GetTransform().Position().x, 0.0f);  // the local tween still runs on its own
    // The refused tween is not harmed: it goes on in its own world as if it had never been offered
    // to the sequence.
    other.Step(32, Frame);
    EXPECT_GT(there.GetTransform().Position().x, 0.0f);
}

}  // namespace
