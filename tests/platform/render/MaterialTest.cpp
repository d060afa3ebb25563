/*
 * Checks how renderers share materials and when they get copies of their own, then the names of a
 * material's colours and a box resized by its bones. The fixture gives each renderer the same two
 * registered materials. Materials() and GetMaterial() replace the slots with copies, while
 * SharedMaterials() and SharedMaterial() only read what the slots hold, so the order of these
 * calls decides whom a colour change reaches. The skinned test likewise depends on order: bones
 * are placed, their bind poses captured, and only then are they moved.
 */
#include <gtest/gtest.h>

#include "platform/assets/AssetRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

class RendererMaterials : public ::testing::Test {
protected:
    // Must stay above the two materials: members are initialised in the order they are declared,
    // and both are created in this world's registry.
    Testing::TestWorld tw;
    Material* wood = tw.World().Assets().Create<Material>("Wood", "Wood", Color::Red());
    Material* stone = tw.World().Assets().Create<Material>("Stone", "Stone", Color::Gray());

    // The returned reference belongs to the new object, so it ends when that object is destroyed.
    MeshRenderer& MakeRenderer(const std::string& name) {
        SceneObject& o = tw.Create(name);
        o.AddComponent<MeshFilter>(PrimitiveType::Cube);
        auto& r = o.AddComponent<MeshRenderer>();
        // Wood is slot 0 and stone slot 1; the tests index the slots by these positions.
        r.SetSharedMaterials({wood, stone});
        return r;
    }
};

TEST_F(RendererMaterials, OwnMaterialsAreCopiesMadeOnce) {
    MeshRenderer& a = MakeRenderer("A");
    MeshRenderer& b = MakeRenderer("B");
    // This first call makes the copies and puts them in a's slots; b is never asked, so it goes on
    // sharing.
    std::vector<Material*> own = a.Materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], wood);
    EXPECT_NE(own[1], stone);
    EXPECT_EQ(own[0]->Name, "Wood (Instance)");
    EXPECT_EQ(a.Materials(), own) << "asking again returns the same copies";
    EXPECT_EQ(a.SharedMaterials(), own) << "the copies now fill the slots";

    own[0]->SetColor(Color::Green());
    EXPECT_EQ(wood->GetColor(), Color::Red()) << "the shared asset is untouched";
    EXPECT_EQ(b.SharedMaterial(), wood) << "other renderers keep the shared material";
    EXPECT_EQ(b.SharedMaterial()->GetColor(), Color::Red());

    // Changing the shared asset reaches renderers that never asked for copies, not the copies.
    wood->SetColor(Color::Blue());
    EXPECT_EQ(b.SharedMaterial()->GetColor(), Color::Blue());
    EXPECT_EQ(own[0]->GetColor(), Color::Green());
}

TEST_F(RendererMaterials, AssigningKeepsGivenMaterialsAndAKeptArrayCanBeRestored) {
    MeshRenderer& r = MakeRenderer("R");
    // These are plain pointers, so the renderer has to keep its copies alive while flash fills the
    // slots, or restoring them would bring back dead materials.
    std::vector<Material*> kept = r.Materials();
    Material* flash = tw.World().Assets().Create<Material>("Flash", "Flash", Color::White());
    // Materials set this way are used as given: no copy is made of flash, and it does not count as
    // an instance.
    r.SetMaterials({flash, flash});
    EXPECT_EQ(r.SharedMaterials(), (std::vector<Material*>{flash, flash}));
    r.SetMaterials(kept);
    EXPECT_EQ(r.SharedMaterials(), kept);
    EXPECT_EQ(r.Materials(), kept) << "restored copies are still this renderer's own: no new copies";
    EXPECT_TRUE(r.IsInstance(kept[0]));
    EXPECT_FALSE(r.IsInstance(flash));
}

TEST_F(RendererMaterials, CopiedRendererGetsItsOwnCopies) {
    MeshRenderer& r = MakeRenderer("Original");
    Material* own = r.GetMaterial();
    own->SetColor(Color::Yellow());
    SceneObject& copy = tw.World().Instantiate(r.Owner());
    auto* cr = copy.GetComponent<MeshRenderer>();
    ASSERT_NE(cr, nullptr);
    // Read through SharedMaterial, because GetMaterial could make the copy on the spot and hide
    // that Instantiate had not.
    Material* copyOwn = cr->SharedMaterial();
    ASSERT_NE(copyOwn, nullptr);
    EXPECT_NE(copyOwn, own);
    EXPECT_EQ(copyOwn->GetColor(), Color::Yellow());
    EXPECT_NE(cr->SharedMaterials()[1], stone) << "GetMaterial made copies of every slot, and so does the copy";
    EXPECT_EQ(cr->SharedMaterials()[1]->GetColor(), Color::Gray());
    // From here own may no longer be used, as it belonged to the renderer that goes with this
    // object.
    tw.World().DestroyNow(r.Owner());
    EXPECT_EQ(cr->SharedMaterial()->GetColor(), Color::Yellow()) << "the copy does not depend on the original";
}

TEST_F(RendererMaterials, DestroyedSharedMaterialReadsNull) {
    MeshRenderer& r = MakeRenderer("R");
    // Only the asset goes: the renderer keeps its two slots, and the second reads as null rather
    // than as a dangling pointer.
    ASSERT_TRUE(tw.World().Assets().Remove("Stone"));
    EXPECT_EQ(r.SharedMaterials()[1], nullptr);
    EXPECT_EQ(r.Materials()[1], nullptr) << "no copy of a missing material";
}

TEST(Material, NamedColourProperties) {
    Material m("M", Color::Red());
    EXPECT_EQ(m.GetColor("_Color"), Color::Red());
    EXPECT_EQ(m.GetColor("_BaseColor"), Color::Red());
    m.SetColor("_BaseColor", Color::Blue());
    EXPECT_EQ(m.GetColor(), Color::Blue()) << "the main colour's names are one property";
    EXPECT_FALSE(m.HasProperty("_EmissionColor"));
    // An unset emission reads as black, so HasProperty is what tells unset from set to black.
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::Black());
    m.SetColor("_EmissionColor", Color::White());
    EXPECT_TRUE(m.HasProperty("_EmissionColor"));
    EXPECT_EQ(m.Emission(), Color::White());
    EXPECT_EQ(m.GetColor(), Color::Blue());
}

// Moving the corner bones of a skinned bevelled box resizes it without moving its bevel shape.
TEST(SkinnedMeshRenderer, CornerBonesResizeTheBevelledBox) {
    Testing::TestWorld tw;
    SceneObject& box = tw.Create("Box");
    auto& skinned = box.AddComponent<SkinnedMeshRenderer>();
    auto mesh = std::make_shared<Mesh>(Mesh::MakeBevelledBox(0.1f));
    skinned.SharedMesh = mesh;
    for (int i = 0; i < 8; ++i) {
        SceneObject& bone = box.CreateChild("Bone" + std::to_string(i));
        // The bits of i choose the corner: bit 0 is x, bit 1 is z and bit 2 is y. Bone 5 (binary
        // 101) stands at x 0.5, y 1, z -0.5. The box stands on its origin, so y runs from 0 to 1.
        const float x = (i & 1) ? 0.5f : -0.5f, z = (i & 2) ? 0.5f : -0.5f, y = (i & 4) ? 1.0f : 0.0f;
        bone.GetTransform().SetLocalPosition({x, y, z});
        skinned.Bones.emplace_back(&bone.GetTransform());
    }
    // Must follow the placing of all eight bones and come before any is moved: the captured pose
    // is the one in which the vertices stay where the mesh has them.
    skinned.CaptureBindPoses();
    std::vector<Vector3> rest = skinned.SkinnedVertices();
    ASSERT_EQ(rest.size(), mesh->Vertices.size());
    for (size_t i = 0; i < rest.size(); ++i) EXPECT_LT(Vector3::Distance(rest[i], mesh->Vertices[i]), 1e-4f);

    // Widen to 3 along x: right bones (odd) move by +1, left by -1.
    for (int i = 0; i < 8; ++i) {
        Transform& t = *skinned.Bones[static_cast<size_t>(i)];
        Vector3 p = t.LocalPosition();
        p.x = (i & 1) ? 1.5f : -1.5f;
        t.SetLocalPosition(p);
    }
    Vector3 mn, mx;
    Mesh moved;
    moved.Vertices = skinned.SkinnedVertices();
    moved.Bounds(mn, mx);
    EXPECT_NEAR(mn.x, -1.5f, 1e-4f);
    EXPECT_NEAR(mx.x, 1.5f, 1e-4f);
    EXPECT_NEAR(mn.y, 0.0f, 1e-4f);
    EXPECT_NEAR(mx.y, 1.0f, 1e-4f);
    EXPECT_NEAR(mx.z, 0.5f, 1e-4f);
}

}  // namespace
