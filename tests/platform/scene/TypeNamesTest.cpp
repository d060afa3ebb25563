// Type names shown to people are registered names, or readable C++ names, never mangled ones.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/core/SceneObject.h"

using namespace Engine;
using namespace SceneTest;

namespace {

// Left out of the registry on purpose of the test below; its place in an unnamed namespace is why
// the expected name starts with "(anonymous namespace)".
class Unlisted : public Component {};

class TypeNames : public SceneFixture {};

TEST_F(TypeNames, UnregisteredComponentIsNamedReadably) {
    Scene& scene = NewScene();
    SceneObject& o = scene.CreateObject("Holder");
    o.AddComponent<Unlisted>();
    o.AddComponent<Counter>();
    // The returned document is not needed, only the problems that saving records. Counter is
    // registered and adds none, so exactly one is expected.
    loader.SaveScene(scene);
    ASSERT_EQ(loader.Problems().size(), 1u);
    EXPECT_EQ(loader.Problems()[0].Reason,
              "a component of unregistered type (anonymous namespace)::Unlisted was not written");
    EXPECT_EQ(types.NameOf(*o.GetComponent<Counter>()), "Counter");
    EXPECT_EQ(types.NameOf(*o.GetComponent<Unlisted>()), "(anonymous namespace)::Unlisted");
}

}  // namespace
