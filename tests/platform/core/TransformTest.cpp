// Hierarchy and placement.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "platform/core/ReferenceMap.h"
#include "platform/core/World.h"
#include "support/Expect.h"
#include "support/TestWorld.h"

using namespace Engine;

using Testing::ExpectNear;

// Builds small object trees in a TestWorld and checks placement, parenting, searching and copying.
// Most placement tests set a local or world value on one object and read the other kind back,
// which exercises the conversion through the parent in both directions. Refused operations are
// checked twice: by the logged error count and by the state that must be left as it was. The last
// tests use the same trees to look up components and to clone a whole object with its references.
TEST(Transform, WorldPlacementComposesDownTheHierarchy) {
    Testing::TestWorld tw;
    auto& parent = tw.Create("parent");
    auto& child = parent.CreateChild("child");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    parent.GetTransform().SetLocalScale({2, 2, 2});
    child.GetTransform().SetLocalPosition({0, 0, 1});
    // Parent turned 90 degrees about y: its forward is world +x; scale 2 doubles the offset.
    ExpectNear(child.GetTransform().Position(), {12, 0, 0});
    ExpectNear(child.GetTransform().LossyScale(), {2, 2, 2});
    ExpectNear(child.GetTransform().Forward(), {1, 0, 0});
    child.GetTransform().SetPosition({10, 5, 0});
    // The conversion runs backwards: (10, 5, 0) minus the parent's position is (0, 5, 0), the turn
    // about y leaves that alone, and dividing by the scale of 2 gives 2.5.
    ExpectNear(child.GetTransform().LocalPosition(), {0, 2.5f, 0});
    // Moving the parent moves the child's world position.
    ExpectNear(child.GetTransform().LocalPosition(), {0, 2.5f, 0});
    child.GetTransform().Position();  // a reader takes the pose, then remembers the version
    const uint32_t version = child.GetTransform().WorldVersion();
    parent.GetTransform().SetPosition({0, 0, 0});
    // Only the parent was moved, yet the child's version must differ, or a reader that remembers
    // the version would keep a stale pose.
    EXPECT_NE(child.GetTransform().WorldVersion(), version);
    // The local offset of 2.5 is kept and doubled by the parent's scale, now measured from the
    // origin.
    ExpectNear(child.GetTransform().Position(), {0, 5, 0});
}

TEST(Transform, ReparentKeepsOrKeepsNotTheWorldPlacement) {
    Testing::TestWorld tw;
    auto& a = tw.Create("a");
    auto& b = tw.Create("b");
    auto& c = tw.Create("c");
    a.GetTransform().SetPosition({5, 0, 0});
    b.GetTransform().SetPosition({1, 1, 1});
    c.GetTransform().SetPosition({1, 1, 1});

    // With true the world position is held and the local one recomputed: 1 - 5 = -4 on x.
    ASSERT_TRUE(b.GetTransform().SetParent(&a.GetTransform(), true));
    ExpectNear(b.GetTransform().Position(), {1, 1, 1});
    ExpectNear(b.GetTransform().LocalPosition(), {-4, 1, 1});

    // With false the local values are held instead, so the object jumps to 5 + 1 = 6 on x.
    ASSERT_TRUE(c.GetTransform().SetParent(&a.GetTransform(), false));
    ExpectNear(c.GetTransform().LocalPosition(), {1, 1, 1});
    ExpectNear(c.GetTransform().Position(), {6, 1, 1});
    EXPECT_EQ(a.GetTransform().ChildCount(), 2);
    // Parented objects leave the scene's root list, so only a remains; detaching b below makes it
    // a root again.
    EXPECT_EQ(tw.Scene().RootCount(), 1u);

    ASSERT_TRUE(b.GetTransform().SetParent(nullptr, true));
    ExpectNear(b.GetTransform().Position(), {1, 1, 1});
    EXPECT_EQ(tw.Scene().RootCount(), 2u);
}

TEST(Transform, ReparentUnderOwnDescendantIsRefused) {
    Testing::TestWorld tw;
    LogCapture log;
    auto& a = tw.Create("a");
    auto& b = a.CreateChild("b");
    // Accepting this would make a loop in the tree, and a walk up or down it would never end. An
    // object as its own parent is the shortest such loop.
    EXPECT_FALSE(a.GetTransform().SetParent(&b.GetTransform()));
    EXPECT_FALSE(a.GetTransform().SetParent(&a.GetTransform()));
    EXPECT_EQ(b.Parent(), &a);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// An object stays in its world: moving it under a template's tree (no scene) or under another
// world's object is refused, and it keeps running where it was, even once the template is gone.
TEST(Transform, ReparentOutOfItsWorldIsRefused) {
    struct Ticker : Component {
        int Updates = 0;
        void Update() override { ++Updates; }
    };
    Testing::TestWorld tw;
    Testing::TestWorld other;
    // Held by pointer so that the template can be destroyed in the middle of the test.
    auto templ = std::make_unique<Template>("Unit");
    SceneObject& templChild = templ->Root().CreateChild("Part");
    SceneObject& elsewhere = other.Create("elsewhere");
    auto& o = tw.Create("o");
    auto& child = o.CreateChild("child");
    auto& ticker = child.AddComponent<Ticker>();
    tw.Step(2);
    LogCapture log;
    // Covers a template's root, a child deeper in the template and an object of another world.
    // After each refusal both the parent and the world must be the old ones.
    for (Transform* parent : {&templ->Root().GetTransform(), &templChild.GetTransform(), &elsewhere.GetTransform()}) {
        EXPECT_FALSE(child.GetTransform().SetParent(parent, false)) << parent->Owner().Name;
        EXPECT_EQ(child.Parent(), &o);
        EXPECT_EQ(child.GetWorld(), &tw.World());
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    templ.reset();
    // Compared with a count taken here, after the template is gone, so the two earlier steps do
    // not matter and only continued ticking can pass.
    const int before = ticker.Updates;
    tw.Step(2);
    EXPECT_EQ(ticker.Updates, before + 2);
    EXPECT_TRUE(child.ActiveInHierarchy());
}

TEST(Transform, SiblingOrder) {
    Testing::TestWorld tw;
    auto& root = tw.Create("root");
    auto& x = root.CreateChild("x");
    auto& y = root.CreateChild("y");
    auto& z = root.CreateChild("z");
    EXPECT_EQ(z.GetTransform().GetSiblingIndex(), 2);
    // The order goes from x, y, z to z, x, y, and moving x last then gives z, y, x. The others
    // close up and keep their relative order.
    z.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(root.GetTransform().GetChild(0), &z.GetTransform());
    EXPECT_EQ(x.GetTransform().GetSiblingIndex(), 1);
    x.GetTransform().SetAsLastSibling();
    EXPECT_EQ(root.GetTransform().GetChild(1), &y.GetTransform());
    EXPECT_EQ(root.GetTransform().GetChild(2), &x.GetTransform());
    EXPECT_EQ(root.GetTransform().Find("y"), &y.GetTransform());
    EXPECT_EQ(root.GetTransform().Find("missing"), nullptr);
}

TEST(Transform, NonFiniteValuesAreRefused) {
    Testing::TestWorld tw;
    LogCapture log;
    auto& a = tw.Create("a");
    a.GetTransform().SetPosition({1, 2, 3});
    // One bad component refuses the whole vector: y and z stay 2 and 3 instead of becoming 0.
    a.GetTransform().SetPosition({NAN, 0, 0});
    a.GetTransform().SetLocalScale({INFINITY, 1, 1});
    ExpectNear(a.GetTransform().Position(), {1, 2, 3});
    ExpectNear(a.GetTransform().LocalScale(), {1, 1, 1});
    // One error for the position and one for the scale; the valid call before them logs nothing.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(Transform, LookAtAndRotateAround) {
    Testing::TestWorld tw;
    auto& a = tw.Create("a");
    // The argument is a point, not a direction. Seen from the origin it lies straight behind, so
    // forward comes out as the unit vector (0, 0, -1).
    a.GetTransform().LookAt(Vector3{0, 0, -5});
    ExpectNear(a.GetTransform().Forward(), {0, 0, -1});
    a.GetTransform().SetPosition({1, 0, 0});
    a.GetTransform().RotateAround({0, 0, 0}, Vector3::Up(), 90);
    // A positive quarter turn about up takes +x to -z, the same sense in which the first test's
    // parent turned +z to +x.
    ExpectNear(a.GetTransform().Position(), {0, 0, -1});
}

TEST(Finding, ComponentsByTypeTagAndHierarchy) {
    struct Marker : Component {};
    struct Other : Component {};
    Testing::TestWorld tw;
    auto& root = tw.Create("root");
    auto& mid = root.CreateChild("mid");
    auto& leaf = mid.CreateChild("leaf");
    auto& leafMarker = leaf.AddComponent<Marker>();
    auto& rootOther = root.AddComponent<Other>();
    leaf.Tag = "Player";

    // The marker sits two levels down, so the search has to go past direct children; the upward
    // search likewise passes through mid.
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &leafMarker);
    EXPECT_EQ(leaf.GetComponentInParent<Other>(), &rootOther);
    EXPECT_EQ(tw.World().FindFirst<Marker>(), &leafMarker);
    EXPECT_EQ(tw.World().FindWithTag("Player"), &leaf);

    // Only mid is switched off, yet leaf counts as inactive through its parent. Searches skip it
    // unless their argument asks for inactive objects too.
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &leafMarker);
    EXPECT_EQ(tw.World().FindFirst<Marker>(), nullptr);
    EXPECT_EQ(tw.World().FindFirst<Marker>(true), &leafMarker);
    EXPECT_EQ(tw.World().FindWithTag("Player"), nullptr);
}

TEST(Instantiate, CopiesTreeFieldsAndRemapsInnerReferences) {
    struct Holder : Component {
        int Count = 0;
        Ref<SceneObject> Inner;
        Ref<SceneObject> Outer;
        int Awakes = 0;
        void Awake() override { ++Awakes; }
        // Copied fields still point at the original's objects. This hook passes each reference
        // through the map, which swaps those inside the copied tree and leaves the others.
        void RemapReferences(const ReferenceMap& map) override {
            map.RemapInPlace(Inner);
            map.RemapInPlace(Outer);
        }
    };
    Testing::TestWorld tw;
    auto& outside = tw.Create("outside");
    auto& original = tw.Create("original");
    original.Tag = "Unit";
    auto& child = original.CreateChild("child");
    child.GetTransform().SetLocalPosition({0, 1, 0});
    auto& h = original.AddComponent<Holder>();
    h.Count = 7;
    h.Inner = &child;
    h.Outer = &outside;

    auto& copy = tw.World().Instantiate(original, Vector3{5, 0, 0}, Quaternion::Identity());
    auto* ch = copy.GetComponent<Holder>();
    // Must be an ASSERT, since the checks below dereference the pointer.
    ASSERT_NE(ch, nullptr);
    EXPECT_NE(ch, &h);
    EXPECT_EQ(ch->Count, 7);
    // The counter is copied along with the other fields before Awake runs, so it continues from
    // the original's value instead of starting at 0.
    EXPECT_EQ(ch->Awakes, h.Awakes + 1) << "field values are copied, then the copy wakes once";
    EXPECT_EQ(copy.Tag, "Unit");
    ASSERT_EQ(copy.GetTransform().ChildCount(), 1);
    // Inner must name the copy's own child; still naming the original's would tie the two trees
    // together.
    EXPECT_EQ(ch->Inner.Get(), &copy.GetTransform().GetChild(0)->Owner());
    EXPECT_EQ(ch->Outer.Get(), &outside);
    // The requested position applies to the copy's root, and the child keeps its local offset: (5,
    // 0, 0) plus (0, 1, 0).
    ExpectNear(copy.GetTransform().GetChild(0)->Position(), {5, 1, 0});
}
