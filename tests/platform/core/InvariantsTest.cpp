// Our own invariants: each is asserted where it lives (debug builds), and the call that broke it
// then fails safe, changing nothing (every build).
#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "support/AssertRecorder.h"
#include "support/TestWorld.h"

using namespace Engine;
using Testing::AssertRecorder;

namespace {

struct Marker final : Component {};

TEST(Invariants, DestroyingThroughAnotherWorldIsAssertedAndChangesNothing) {
    Testing::TestWorld home, other;
    SceneObject& object = home.Create("Object");
    Marker& marker = home.Create("Holder").AddComponent<Marker>();
    Ref<SceneObject> objectRef(&object);
    Ref<Marker> markerRef(&marker);
    {
        AssertRecorder asserts;
        other.World().Destroy(object);
        other.World().Destroy(marker);
        EXPECT_EQ(asserts.Failures().size(), AssertRecorder::Expected(2));
    }
    other.Step();
    home.Step();
    EXPECT_TRUE(objectRef) << "the other world must not destroy an object it does not hold";
    EXPECT_TRUE(markerRef);
    home.World().Destroy(object);  // its own world still can
    home.Step();
    EXPECT_FALSE(objectRef);
}

TEST(Invariants, AHandleSlotReleasedTwiceIsAssertedAndNotHandedOutTwice) {
    AssertRecorder asserts;
    uint32_t released = 0;
    {
        Object first("first");
        released = first.HandleIndex();
        detail::HandleTable::Release(released);  // the fault: a second release follows in ~Object
    }
    EXPECT_EQ(asserts.Failures().size(), AssertRecorder::Expected(1));
    // Released twice, the slot would sit twice on the free list and two live objects would share it.
    Object a("a"), b("b");
    EXPECT_NE(a.HandleIndex(), b.HandleIndex());
}

#if ENGINE_ASSERTS_ENABLED
// Where no safe value exists (a reference), debug builds stop at the assert.
TEST(InvariantsDeathTest, AnEmptyHandleOrAnOwnerlessComponentIsNotDereferenced) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Testing::TestWorld tw;
    Ref<SceneObject> gone(&tw.Create("gone"));
    tw.World().Destroy(*gone);
    tw.Step();
    EXPECT_DEATH(static_cast<void>(*gone), "dereferenced while empty or after its object was destroyed");
    Marker loose;
    EXPECT_DEATH(static_cast<void>(loose.Owner()), "owner is read before it has one");
}
#endif

}  // namespace
