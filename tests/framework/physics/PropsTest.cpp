// Fracture, nine-slice cube and modular road.
#include <gtest/gtest.h>

#include "framework/physics/FractureObject.h"
#include "framework/physics/ModularRoad.h"
#include "framework/physics/NineSliceCube.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "support/TestWorld.h"

using namespace Engine;
using namespace Brindle::Scripts::Utilities;

namespace {

// Builds three kinds of prop in code and checks them: a crate that breaks into physics fragments,
// a box resized by moving its corner bones, and a road scaled from its width and length. MakeCrate
// and MakeRoad create the scene objects, connect them to the component's fields and return plain
// pointers, which are good only while the world keeps those objects. The fracture tests have to
// step the world before velocities and clean-up show, while the box and road tests read their
// results right after the update call.
struct Crate {
    SceneObject* Root = nullptr;
    FractureObject* Fracture = nullptr;
    std::vector<SceneObject*> Pieces;
};

// A crate cut into a row of three fragments, prepared by the authoring step.
Crate MakeCrate(Testing::TestWorld& tw) {
    Crate c;
    c.Root = &tw.Create("Crate");
    // Kept inactive until the fragments are prepared, so the component never becomes active with
    // its fields unset.
    c.Root->SetActive(false);
    SceneObject& solid = c.Root->CreateChild("Solid");
    solid.AddComponent<MeshFilter>(PrimitiveType::Cube);
    SceneObject& pieces = c.Root->CreateChild("Pieces");
    for (int i = 0; i < 3; ++i) {
        SceneObject& piece = pieces.CreateChild("Piece" + std::to_string(i));
        // Centres at -0.34, 0 and 0.34 with a width of 0.32 leave gaps of 0.02, and the row spans
        // -0.5 to 0.5, as wide as the solid unit cube.
        piece.GetTransform().SetLocalPosition({-0.34f + 0.34f * static_cast<float>(i), 0, 0});
        piece.GetTransform().SetLocalScale({0.32f, 1, 1});
        piece.AddComponent<MeshFilter>(PrimitiveType::Cube);
        c.Pieces.push_back(&piece);
    }
    c.Fracture = &c.Root->AddComponent<FractureObject>();
    c.Fracture->SolidModel = &solid.GetTransform();
    c.Fracture->FracturesRoot = &pieces.GetTransform();
    // Must follow the two assignments above, which tell it where the solid model and the fragments
    // are.
    c.Fracture->Initialize();
    c.Root->SetActive(true);
    return c;
}

TEST(Fracture, InitializePreparesEveryFragmentAndTheCheckFollowsThem) {
    Testing::TestWorld tw;
    Crate c = MakeCrate(tw);
    EXPECT_TRUE(c.Fracture->IsInitialized());
    EXPECT_EQ(c.Fracture->InitializationStatus(), "OK");
    for (SceneObject* p : c.Pieces) {
        ASSERT_NE(p->GetComponent<Rigidbody>(), nullptr);
        EXPECT_TRUE(p->GetComponent<Rigidbody>()->IsKinematic());
        ASSERT_NE(p->GetComponent<MeshCollider>(), nullptr);
        // The collider takes one point for every vertex of the fragment's own mesh.
        EXPECT_EQ(p->GetComponent<MeshCollider>()->Points().size(),
                  p->GetComponent<MeshFilter>()->SharedMesh()->Vertices.size());
    }
    EXPECT_FALSE(c.Fracture->FracturesRoot->Owner().ActiveSelf());
    // The fragments are hidden, yet the set-up found their bodies.
    EXPECT_EQ(c.Fracture->FragmentCount(), 3u);

    // One missing collider among three fragments is enough to turn the whole prop to NOT READY.
    tw.World().Destroy(*c.Pieces[1]->GetComponent<MeshCollider>());
    tw.Step(1);
    c.Fracture->CheckIfInitialized();
    EXPECT_FALSE(c.Fracture->IsInitialized());
    EXPECT_EQ(c.Fracture->InitializationStatus(), "NOT READY");
}

TEST(Fracture, ExplodingFreesTheFragmentsAndPushesOnlyThoseInReach) {
    Testing::TestWorld tw;
    // Without gravity any velocity comes from the blast, so the far fragment can be compared with
    // exactly 0.
    Physics::Of(tw.World()).SetGravity({0, 0, 0});
    Crate c = MakeCrate(tw);
    // A fourth fragment far away from the blast.
    SceneObject& far = c.Fracture->FracturesRoot->Owner().CreateChild("Far");
    far.GetTransform().SetLocalPosition({10, 0, 0});
    far.AddComponent<MeshFilter>(PrimitiveType::Cube);
    // Run a second time to take in the new fragment, which did not exist when MakeCrate prepared
    // the others.
    c.Fracture->Initialize();
    tw.Step(1);
    // The blast sits at the crate's centre with a reach of 3: the crate's own fragments lie within
    // 0.5 of it, the far one is at 10.
    c.Fracture->Explode({0, 0, 0}, 500.0f, 3.0f);
    EXPECT_FALSE(c.Fracture->SolidModel->Owner().ActiveSelf());
    tw.Step(5);
    for (size_t i = 0; i < c.Pieces.size(); ++i) {
        SCOPED_TRACE(i);
        // Freed fragments have no parent, so they no longer depend on the prop.
        EXPECT_EQ(c.Pieces[i]->GetTransform().Parent(), nullptr);
        EXPECT_FALSE(c.Pieces[i]->GetComponent<Rigidbody>()->IsKinematic());
    }
    EXPECT_LT(c.Pieces[0]->GetComponent<Rigidbody>()->Velocity().x, -0.5f);  // outward, to the left
    EXPECT_GT(c.Pieces[2]->GetComponent<Rigidbody>()->Velocity().x, 0.5f);   // and to the right
    EXPECT_EQ(far.GetComponent<Rigidbody>()->Velocity().SqrMagnitude(), 0.0f);
}

TEST(Fracture, FreedFragmentsAreCleanedUpAfterTheirTimeEvenWhenThePropGoesFirst) {
    for (const bool destroyProp : {false, true}) {
        SCOPED_TRACE(destroyProp ? "prop destroyed after the break" : "prop kept");
        Testing::TestWorld tw;
        Crate c = MakeCrate(tw);
        // The 1 s delay falls between the two checks: the fragments must still exist after 31
        // steps and be gone after 71.
        c.Fracture->CleanupDelay = 1.0f;
        // A Ref turns false once its object is destroyed, so it can be tested afterwards, which a
        // plain pointer cannot.
        std::vector<Ref<SceneObject>> pieces(c.Pieces.begin(), c.Pieces.end());
        c.Fracture->Fracture();
        tw.Step(30);
        if (destroyProp) c.Root->Destroy();
        tw.Step(1);
        for (const Ref<SceneObject>& p : pieces) EXPECT_TRUE(p) << "freed: not gone with the prop";
        tw.Step(40);
        for (const Ref<SceneObject>& p : pieces) EXPECT_FALSE(p);
    }
}

TEST(NineSlice, CornersFollowTheSizeAndTheColliderMatchesIt) {
    Testing::TestWorld tw;
    SceneObject& o = tw.Create("Box");
    NineSliceCube& cube = BuildNineSliceCube(o, nullptr);
    // Width and depth are centred and the height starts at 0, so the bones belong at x -1 and 1, z
    // -2 and 2, y 0 and 1. That is also why the collider's centre lies at y 0.5.
    cube.Size = {2, 1, 4};
    cube.LFrontUp->SetLocalPosition({7, 7, 7});  // moved by hand: the next run puts it back
    cube.UpdateBonePositions();
    for (Transform* t : cube.GetLeftBones()) EXPECT_FLOAT_EQ(t->LocalPosition().x, -1.0f);
    for (Transform* t : cube.GetRightBones()) EXPECT_FLOAT_EQ(t->LocalPosition().x, 1.0f);
    for (Transform* t : cube.GetFrontBones()) EXPECT_FLOAT_EQ(t->LocalPosition().z, 2.0f);
    for (Transform* t : cube.GetBackBones()) EXPECT_FLOAT_EQ(t->LocalPosition().z, -2.0f);
    for (Transform* t : cube.GetUpBones()) EXPECT_FLOAT_EQ(t->LocalPosition().y, 1.0f);
    for (Transform* t : cube.GetDownBones()) EXPECT_FLOAT_EQ(t->LocalPosition().y, 0.0f);
    auto* box = o.GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Center(), (Vector3{0, 0.5f, 0}));
    EXPECT_EQ(box->Size(), (Vector3{2, 1, 4}));

    // The skinned model keeps its bevel: corners move, the rounded edge stays as wide.
    auto* model = cube.Small->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(model, nullptr);
    Vector3 lo, hi;
    // A temporary mesh, used only to get the bounds of the skinned vertices.
    Mesh skinned;
    skinned.Vertices = model->SkinnedVertices();
    skinned.Bounds(lo, hi);
    // Measured on the skinned surface rather than the bones, so the visible model must be exactly
    // as wide as Size.
    EXPECT_NEAR(hi.x - lo.x, 2.0f, 1e-3f);
    EXPECT_NEAR(hi.z - lo.z, 4.0f, 1e-3f);
    EXPECT_NEAR(lo.y, 0.0f, 1e-3f);
}

TEST(NineSlice, SizeIsKeptAtTwiceTheBevelAndOneVariantShows) {
    Testing::TestWorld tw;
    SceneObject& o = tw.Create("Box");
    NineSliceCube& cube = BuildNineSliceCube(o, nullptr);
    cube.BevelType = NineSliceCube::BevelSize::Large;
    cube.ApplyBevelSize();
    EXPECT_FALSE(cube.Small->ActiveSelf());
    EXPECT_FALSE(cube.Medium->ActiveSelf());
    EXPECT_TRUE(cube.Large->ActiveSelf());
    // 0.1 and -3 are too small and count as twice the bevel. The x of a corner is half of that,
    // one bevel, while y is measured from the bottom and gets all of it. The 5 is large enough and
    // gives z 2.5.
    cube.Size = {0.1f, -3, 5};
    cube.UpdateBonePositions();
    EXPECT_FLOAT_EQ(cube.RFrontUp->LocalPosition().x, cube.LargeBevel);
    EXPECT_FLOAT_EQ(cube.RFrontUp->LocalPosition().y, 2.0f * cube.LargeBevel);
    EXPECT_FLOAT_EQ(cube.RFrontUp->LocalPosition().z, 2.5f);
}

struct Road {
    SceneObject* Root = nullptr;
    ModularRoad* Component = nullptr;
    // These have no initial value, so a Road is usable only after MakeRoad has filled it in.
    SceneObject *Middle, *Depth, *CurbL, *CurbR, *RadialL, *RadialR, *StraightL, *StraightR;
};

Road MakeRoad(Testing::TestWorld& tw) {
    Road r;
    r.Root = &tw.Create("Road");
    r.Middle = &r.Root->CreateChild("Middle");
    r.Depth = &r.Root->CreateChild("Depth");
    // Each side style has a parent of its own for its left and right piece, and the style is shown
    // or hidden through that parent.
    SceneObject& curbs = r.Root->CreateChild("Curbs");
    SceneObject& radials = r.Root->CreateChild("Radials");
    SceneObject& straights = r.Root->CreateChild("Straights");
    r.CurbL = &curbs.CreateChild("L");
    r.CurbR = &curbs.CreateChild("R");
    r.RadialL = &radials.CreateChild("L");
    r.RadialR = &radials.CreateChild("R");
    r.StraightL = &straights.CreateChild("L");
    r.StraightR = &straights.CreateChild("R");
    r.Component = &r.Root->AddComponent<ModularRoad>();
    r.Component->MiddlePart = r.Middle;
    r.Component->DepthPiece = r.Depth;
    r.Component->CurbSideL = r.CurbL;
    r.Component->CurbSideR = r.CurbR;
    r.Component->RadialSideL = r.RadialL;
    r.Component->RadialSideR = r.RadialR;
    r.Component->StraightSideL = r.StraightL;
    r.Component->StraightSideR = r.StraightR;
    return r;
}

TEST(ModularRoadTest, ScalesAndPlacesThePiecesForTheSize) {
    Testing::TestWorld tw;
    Road r = MakeRoad(tw);
    r.Component->Width = 9;
    r.Component->Length = 10;
    r.Component->Side = ModularRoad::SideType::Curb;
    r.Component->HasDepth = true;
    r.Component->Apply();
    // A width of 9 gives 1.5 and a length of 10 gives 2, so at scale 1 the middle piece stands for
    // 6 by 5.
    EXPECT_EQ(r.Middle->GetTransform().LocalScale(), (Vector3{1.5f, 1, 2}));
    EXPECT_TRUE(r.Depth->ActiveSelf());
    // The depth piece is one unit wider than the road: (9 + 1) / 7.
    EXPECT_NEAR(r.Depth->GetTransform().LocalScale().x, 10.0f / 7.0f, 1e-6f);
    EXPECT_EQ(r.Depth->GetTransform().LocalScale().z, 2.0f);
    // The pieces of the hidden styles are stretched along the length too, not just the curbs on
    // show.
    for (SceneObject* side : {r.CurbL, r.CurbR, r.RadialL, r.RadialR, r.StraightL, r.StraightR}) {
        EXPECT_EQ(side->GetTransform().LocalScale(), (Vector3{1, 1, 2}));
    }
    // The sides sit at half the width from the middle: 9 / 2 = 4.5, negative on the left.
    for (SceneObject* left : {r.CurbL, r.RadialL, r.StraightL})
        EXPECT_EQ(left->GetTransform().LocalPosition().x, -4.5f);
    for (SceneObject* right : {r.CurbR, r.RadialR, r.StraightR})
        EXPECT_EQ(right->GetTransform().LocalPosition().x, 4.5f);
    // Only the parents' active state is compared; of the three styles just the chosen one is on.
    EXPECT_TRUE(r.CurbL->GetTransform().Parent()->Owner().ActiveSelf());
    EXPECT_FALSE(r.RadialL->GetTransform().Parent()->Owner().ActiveSelf());
    EXPECT_FALSE(r.StraightL->GetTransform().Parent()->Owner().ActiveSelf());
}

TEST(ModularRoadTest, DefaultsKeepUnitScalesAndMissingPiecesAreSkipped) {
    Testing::TestWorld tw;
    Road r = MakeRoad(tw);
    // Applied without setting a field: the middle and depth pieces stay at scale 1, and the depth
    // piece is switched off.
    r.Component->Apply();
    EXPECT_EQ(r.Middle->GetTransform().LocalScale(), (Vector3{1, 1, 1}));
    EXPECT_FALSE(r.Depth->ActiveSelf());
    EXPECT_FLOAT_EQ(r.Depth->GetTransform().LocalScale().x, 1.0f);
    SceneObject& bare = tw.Create("Bare");
    auto& empty = bare.AddComponent<ModularRoad>();
    empty.Width = 12;
    empty.Apply();  // nothing assigned: nothing to scale
    // The component must not scale its own object in place of the missing pieces, nor create any
    // children.
    EXPECT_EQ(bare.GetTransform().LocalScale(), (Vector3{1, 1, 1}));
    EXPECT_TRUE(bare.Children().empty());
}

}  // namespace
