// Lifecycle hooks and the documented frame order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/ReferenceMap.h"
#include "platform/core/World.h"
#include "support/AssertRecorder.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

// The shared log: hooks append to it and tests compare it whole, so both the order and the absence
// of calls are checked. It lives outside the components because OnDestroy entries must outlast
// them.
std::vector<std::string> g_calls;

// Logs each hook as "Tag.Hook". The tag tells probes apart when a test has several, and as it
// overrides the per-frame hooks it is ticked in every phase.
struct Probe : Component {
    std::string Tag;
    explicit Probe(std::string tag = "p") : Tag(std::move(tag)) {}
    void Awake() override { g_calls.push_back(Tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(Tag + ".OnEnable"); }
    void Start() override { g_calls.push_back(Tag + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(Tag + ".FixedUpdate"); }
    void Update() override { g_calls.push_back(Tag + ".Update"); }
    void LateUpdate() override { g_calls.push_back(Tag + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(Tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(Tag + ".OnDestroy"); }
};

// Has no per-frame hooks at all.
struct Quiet : Component {};

// Logs the world's own stages without a tag, which places them among the component hooks in the
// frame order.
struct SystemProbe : WorldSystem {
    void PhysicsStep(World&, float) override { g_calls.push_back("physics"); }
    void AdvanceTimers(World&) override { g_calls.push_back("timers"); }
    void Draw(World&) override { g_calls.push_back("draw"); }
};

// Its first act is to wait for the next frame, so a routine begun in Start logs nothing in that
// frame. The endless loop then logs twice a frame, until its object is destroyed.
struct RoutineProbe : Component {
    Routine Run() {
        for (;;) {
            co_await NextFrame{};
            g_calls.push_back("routine");
            co_await EndOfFrame{};
            g_calls.push_back("endofframe");
        }
    }
    void Start() override { StartRoutine(Run()); }
};

struct DestroyInUpdate : Component {
    void Update() override {
        // Asks for the destroy in the middle of the second frame, so the later stages of that
        // frame show that the object lives on until its end.
        if (GetWorld().FrameCount() == 2) GetWorld().Destroy(Owner());
    }
    void OnDestroy() override { g_calls.push_back("destroyed"); }
};

class Lifecycle : public ::testing::Test {
protected:
    // Each test gets a fresh world, but the log is global: entries left by an earlier test, or by
    // the teardown of its world, must go first.
    void SetUp() override { g_calls.clear(); }
    Testing::TestWorld tw;
};

}  // namespace

// No step is taken, so both calls must come from within AddComponent; Start is absent because it
// waits for a frame.
TEST_F(Lifecycle, AddingToActiveObjectRunsAwakeAndEnableAtOnce) {
    auto& o = tw.Create("a");
    o.AddComponent<Probe>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
}

TEST_F(Lifecycle, InactiveObjectWaitsForActivation) {
    auto& o = tw.Create("a");
    o.SetActive(false);
    o.AddComponent<Probe>();
    EXPECT_TRUE(g_calls.empty());
    // A frame passing must not wake it either; only activation does.
    tw.Step();
    EXPECT_TRUE(g_calls.empty());
    o.SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
}

TEST_F(Lifecycle, FrameOrderIsTheDocumentedOne) {
    SystemProbe system;
    tw.World().AddSystem(system);
    auto& o = tw.Create("a");
    o.AddComponent<Probe>();
    o.AddComponent<RoutineProbe>();
    o.AddComponent<DestroyInUpdate>();
    // Drops the Awake and OnEnable entries from the set-up, so the expected list holds frames
    // only.
    g_calls.clear();
    tw.Step(1, 0.02f);                         // frame 1: start, no fixed update yet for unstarted components
    tw.Step(1, 0.02f);                         // frame 2: the full order, then the destroy
    // In frame 1 physics steps, but the probe has not started and gets no FixedUpdate. In frame 2
    // the destroy requested during Update takes effect only after "endofframe", and the components
    // then go in the order they were added.
    const std::vector<std::string> expected = {// frame 1
                                               "physics", "p.Start", "p.Update", "timers", "p.LateUpdate", "draw",
                                               // frame 2
                                               "p.FixedUpdate", "physics", "p.Update", "routine", "timers",
                                               "p.LateUpdate", "draw", "endofframe", "p.OnDisable", "p.OnDestroy",
                                               "destroyed"};
    EXPECT_EQ(g_calls, expected);
    // The local system dies before the fixture's world does, so it must be unregistered here.
    tw.World().RemoveSystem(system);
}

TEST_F(Lifecycle, DisabledComponentGetsNoFrameCallsAndStartWaits) {
    auto& o = tw.Create("a");
    auto& p = o.AddComponent<Probe>();
    p.SetEnabled(false);
    // Adding and then disabling have already logged Awake, OnEnable and OnDisable; clearing leaves
    // only what the frames add.
    g_calls.clear();
    tw.Step(3, 0.02f);
    EXPECT_TRUE(g_calls.empty());
    p.SetEnabled(true);
    tw.Step(1, 0.02f);
    // Start was held back, not lost: it runs in the first frame after enabling. Awake does not
    // come again, and FixedUpdate is missing because the component had not started when that stage
    // ran.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(Lifecycle, ReactivationEnablesAgainWithoutSecondAwakeOrStart) {
    auto& o = tw.Create("a");
    o.AddComponent<Probe>();
    // One frame so that Start is already behind it; otherwise the later frame would rightly show a
    // Start.
    tw.Step(1, 0.02f);
    g_calls.clear();
    o.SetActive(false);
    o.SetActive(true);
    tw.Step(1, 0.02f);
    // Unlike a newly enabled component, this one has started before, so it gets FixedUpdate in its
    // first frame back.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"p.OnDisable", "p.OnEnable", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
}

TEST_F(Lifecycle, ParentDeactivationDisablesChildrenAndAwakeSeesActiveChildren) {
    struct FindsChild : Component {
        bool Found = false;
        void Awake() override { Found = Owner().GetComponentInChildren<Quiet>() != nullptr; }
    };
    auto& parent = tw.Create("parent");
    // The parent is made inactive before anything is added, which holds back Awake on both objects
    // until the whole tree is built.
    parent.SetActive(false);
    auto& child = parent.CreateChild("child");
    child.AddComponent<Probe>("child");
    child.AddComponent<Quiet>();
    auto& finder = parent.AddComponent<FindsChild>();
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(true);
    // The parent's Awake runs during SetActive, and by then its child must already be found.
    EXPECT_TRUE(finder.Found);
    EXPECT_TRUE(child.ActiveInHierarchy());
    g_calls.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's own flag is untouched by its parent, which is what lets it come back when the
    // parent does.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child.OnDisable"}));
}

// Only components that override a phase's hook are counted for it: of Quiet and Probe, just Probe,
// and the object's Transform adds nothing either.
TEST_F(Lifecycle, ComponentsWithoutFrameHooksAreNotTicked) {
    auto& o = tw.Create("a");
    o.AddComponent<Quiet>();
    o.AddComponent<Probe>();
    tw.Step();
    EXPECT_EQ(tw.World().TickCount(TickPhase::Update), 1u);
    EXPECT_EQ(tw.World().TickCount(TickPhase::Fixed), 1u);
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        void Update() override {
            // Spawns once only; without the flag each frame would add another probe and the second
            // list would not match.
            if (!Done) {
                Done = true;
                Owner().AddComponent<Probe>("late");
            }
        }
        bool Done = false;
    };
    auto& o = tw.Create("a");
    o.AddComponent<Spawner>();
    tw.Step(1, 0.01f);
    // Added in mid-frame, the newcomer is awake at once but gets no Start, Update or LateUpdate in
    // the frame that created it.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    g_calls.clear();
    tw.Step(1, 0.01f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyIsDeferredAndReferencesReadEmptyAfterward) {
    auto& o = tw.Create("a");
    auto& child = o.CreateChild("child");
    auto& p = child.AddComponent<Probe>();
    Ref<SceneObject> objectRef(&o);
    Ref<SceneObject> childRef(&child);
    Ref<Probe> probeRef(&p);
    struct Destroyer : Component {
        Ref<SceneObject> Victim;
        bool SawVictimAfterDestroy = false;
        void Update() override {
            // The reference reads null once the victim is gone, so a further frame would do
            // nothing here.
            if (auto* v = Victim.Get()) {
                GetWorld().Destroy(*v);
                SawVictimAfterDestroy = Victim.Get() != nullptr;  // still there until the frame ends
            }
        }
    };
    auto& killer = tw.Create("killer").AddComponent<Destroyer>();
    killer.Victim = &o;
    tw.Step();
    EXPECT_TRUE(killer.SawVictimAfterDestroy);
    EXPECT_FALSE(objectRef);
    // The child was not named in the destroy; it goes with its parent, and its components go with
    // it.
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    // An empty reference can still tell that it once had an object that was destroyed.
    EXPECT_TRUE(probeRef.WasDestroyed());
    // Only the killer is left as a root.
    EXPECT_EQ(tw.Scene().RootCount(), 1u);
}

// OnDestroy that destroys at once what is already going (its own object, its parent): every
// other component still gets its OnDestroy once, and nothing freed is touched afterwards.
TEST_F(Lifecycle, DestroyNowFromInsideOnDestroy) {
    // Starts a second destroy while the first is still walking the same objects.
    struct DestroysNow : Component {
        Ref<SceneObject> Victim;
        void OnDestroy() override {
            // Logged before the destroy, while the owner can still be read.
            g_calls.push_back(Owner().Name + ".DestroysNow");
            if (SceneObject* v = Victim.Get()) GetWorld().DestroyNow(*v);
        }
    };
    // Two ways in: destroying the root while the child's hook destroys the child, then destroying
    // the child while its hook destroys the root above it.
    for (const bool victimIsParent : {false, true}) {
        g_calls.clear();
        auto& root = tw.Create("root");
        auto& child = root.CreateChild("child");
        auto& first = child.AddComponent<DestroysNow>();
        // Added after the destroyer, so its OnDestroy is still to come when the nested destroy
        // begins.
        child.AddComponent<Probe>("after");
        first.Victim = victimIsParent ? &root : &child;
        Ref<SceneObject> rootRef(&root);
        Ref<SceneObject> childRef(&child);
        tw.World().DestroyNow(victimIsParent ? child : root);
        tw.Step();
        EXPECT_FALSE(childRef);
        EXPECT_FALSE(rootRef);
        // Exactly one: zero would mean a skipped hook, two that the nested destroy ran it again.
        EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "child.DestroysNow"), 1) << victimIsParent;
        EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "after.OnDestroy"), 1) << victimIsParent;
    }
}

// A component destroyed on its own whose OnDestroy destroys its object at once: OnDestroy runs
// once for each component, and the freed object is not touched afterwards.
TEST_F(Lifecycle, ComponentDestroyThatTakesItsObjectAlong) {
    struct TakesObjectAlong : Component {
        // Points at a counter in the test, which can still be read when the component is gone. It
        // must be set before the destroy, as OnDestroy uses it unchecked.
        int* Total = nullptr;
        void OnDestroy() override {
            ++*Total;
            GetWorld().DestroyNow(Owner());
        }
    };
    int total = 0;
    auto& o = tw.Create("o");
    auto& c = o.AddComponent<TakesObjectAlong>();
    c.Total = &total;
    o.AddComponent<Probe>("other");
    Ref<SceneObject> ref(&o);
    // Only the component is named; its object, and the other probe on it, go because of the nested
    // call made during the step.
    tw.World().Destroy(c);
    tw.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(total, 1);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "other.OnDestroy"), 1);
    EXPECT_EQ(tw.Scene().RootCount(), 0u);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    auto& o = tw.Create("a");
    auto& p = o.AddComponent<Probe>();
    Ref<Probe> ref(&p);
    tw.World().Destroy(p);
    tw.World().Destroy(o.GetTransform());  // refused
    tw.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
    // Every object keeps its Transform, so the refused request must have no effect at the end of
    // the frame either.
    EXPECT_NE(o.GetComponent<Transform>(), nullptr);
}

TEST_F(Lifecycle, ThrowingHookIsLoggedAssertedAndOthersStillRun) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    LogCapture log;
    Testing::AssertRecorder asserts;  // a hook that throws is a bug: debug builds assert
    auto& o = tw.Create("a");
    // Added before the probe, so the exception comes first and the probe's Update shows that the
    // loop went on.
    o.AddComponent<Thrower>();
    o.AddComponent<Probe>();
    g_calls.clear();
    tw.Step(1, 0.001f);
    EXPECT_TRUE(log.Contains("boom"));
    // Expected adjusts the count to the build, since without asserts there is nothing to record.
    // The log entry is required in both.
    EXPECT_EQ(asserts.Failures().size(), Testing::AssertRecorder::Expected(1));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(Lifecycle, SurvivorsStayAcrossSceneLoads) {
    World& w = tw.World();
    w.SetBuildList({{"one",
                     [](Scene& s) {
                         s.CreateObject("in-one");
                         return true;
                     }},
                    {"two", [](Scene& s) {
                         s.CreateObject("in-two").AddComponent<Probe>("two");
                         return true;
                     }}});
    ASSERT_TRUE(w.LoadSceneNow(0));
    auto& keeper = w.CreateObject("keeper");
    keeper.AddComponent<Probe>("keeper");
    w.KeepAcrossLoads(keeper);
    Ref<SceneObject> keeperRef(&keeper);
    // Relies on the loader's object being the first root; the keeper was created after it.
    SceneObject* inOne = w.ActiveScene()->Roots().front().get();
    // The raw pointer dangles once the scene is replaced; the reference can still be asked.
    Ref<SceneObject> inOneRef(inOne);
    EXPECT_TRUE(w.LoadScene(1));
    // The list has two entries, so 5 is refused, and the refusal must not disturb the load of
    // scene 1 already requested. That load happens in the step below.
    EXPECT_FALSE(w.LoadScene(5));
    tw.Step();
    EXPECT_FALSE(inOneRef);
    // Must stop the test on failure, as the next line dereferences the reference.
    ASSERT_TRUE(keeperRef);
    EXPECT_TRUE(keeperRef->ActiveInHierarchy());
    EXPECT_EQ(w.ActiveScene()->Name(), "two");
    EXPECT_EQ(w.ActiveScene()->BuildIndex(), 1);
}

TEST_F(Lifecycle, FailedSceneLeavesNothingHalfLoaded) {
    World& w = tw.World();
    w.SetBuildList({{"bad", [](Scene& s) {
                         s.CreateObject("partial").AddComponent<Probe>("partial");
                         // Returning false rejects the scene after an object was already made in
                         // it, so the half-built content has to be taken away again.
                         return false;
                     }}});
    EXPECT_FALSE(w.LoadSceneNow(0));
    EXPECT_EQ(w.FindFirst<Probe>(true), nullptr);
    // Never activated, so never awoken.
    EXPECT_TRUE(g_calls.empty());
}

// While a loader runs, AddComponent does not call Awake at once as it does on an active object.
// Awake waits until the loader has returned, so the first object can find one created after it.
TEST_F(Lifecycle, LoaderSetUpFindsObjectsCreatedLaterInTheSameScene) {
    struct Finder : Component {
        bool Found = false;
        void Awake() override { Found = GetWorld().FindFirst<Quiet>() != nullptr; }
    };
    World& w = tw.World();
    // The loader writes here through a captured reference, so this local must still exist when the
    // loader runs.
    Finder* finder = nullptr;
    w.SetBuildList({{"s", [&](Scene& s) {
                         finder = &s.CreateObject("first").AddComponent<Finder>();
                         s.CreateObject("second").AddComponent<Quiet>();
                         return true;
                     }}});
    ASSERT_TRUE(w.LoadSceneNow(0));
    ASSERT_NE(finder, nullptr);
    EXPECT_TRUE(finder->Found);
}
