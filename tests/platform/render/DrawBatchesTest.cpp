// Which of a pass's items share one instanced draw, and in what order the draws go.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/render/DrawBatches.h"
#include "platform/render/Material.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "support/TestWorld.h"

namespace {

using namespace Engine;

// Items seen from the origin looking along +z, in the order a pass hands them over.
class BatchScene : public ::testing::Test {
protected:
    // Builds seven items that differ from a plain cube in one respect each: place, mesh,
    // handedness, texture, size or colour. The tests can then tell which differences split a draw.
    void SetUp() override {
        checker.MainTexture = std::make_shared<Texture>(2, 2, Color::Red());
        Add("CubeNear", PrimitiveType::Cube, {0, 0, 3});
        Add("CubeFar", PrimitiveType::Cube, {1, 0, 6});
        Add("Ball", PrimitiveType::Sphere, {0, 0, 4});
        // A negative scale on one axis reverses the winding of the triangles, so this cube needs a
        // draw of its own although its mesh is the same.
        Add("Mirrored", PrimitiveType::Cube, {0, 0, 5}, {-1, 1, 1});
        Add("Textured", PrimitiveType::Cube, {0, 0, 2}).SetSharedMaterial(&checker);
        Add("Ground", PrimitiveType::Cube, {0, -0.5f, 0}, {200, 1, 200});
        // A recoloured cube still draws with the others: colour goes per instance.
        Add("Red", PrimitiveType::Cube, {-1, 0, 4}).SetSharedMaterial(&red);
        // Collected once, after the last Add: the indices in all, and those found by Index, refer
        // to this list.
        queue.Collect(tw.World());
        for (uint32_t i = 0; i < queue.Items().size(); ++i) all.push_back(i);
    }

    // Every item starts with the plain material; callers that need another replace it through the
    // returned renderer.
    Renderer& Add(const std::string& name, PrimitiveType shape, Vector3 at, Vector3 scale = {1, 1, 1}) {
        SceneObject& o = tw.Create(name);
        o.GetTransform().SetPosition(at);
        o.GetTransform().SetLocalScale(scale);
        o.AddComponent<MeshFilter>(shape);
        auto& r = o.AddComponent<MeshRenderer>();
        r.SetSharedMaterial(&plain);
        return r;
    }
    // Finds the first item whose owner has this name. An unknown name fails the test but still
    // returns 0, so the caller carries on with the first item.
    uint32_t Index(const std::string& name) const {
        for (uint32_t i = 0; i < queue.Items().size(); ++i) {
            if (queue.Items()[i].Source->Owner().Name == name) return i;
        }
        ADD_FAILURE() << "no item " << name;
        return 0;
    }
    std::vector<uint32_t> Order(const std::vector<std::string>& names) const {
        std::vector<uint32_t> out;
        for (const std::string& n : names) out.push_back(Index(n));
        return out;
    }
    // Each batch as its items' names, in drawing order.
    std::vector<std::vector<std::string>> Named(const DrawBatches& b) const {
        std::vector<std::vector<std::string>> out;
        for (const DrawBatch& batch : b.Batches()) {
            std::vector<std::string>& names = out.emplace_back();
            // A batch is a range of Instances(), whose entries are in turn indices into the
            // queue's items. Named therefore only fits batches grouped from this queue.
            for (uint32_t k = batch.Begin; k < batch.Begin + batch.Count; ++k) {
                const DrawItem& item = queue.Items()[b.Instances()[k]];
                names.push_back(item.Source->Owner().Name);
                EXPECT_EQ(item.DrawnMesh.get(), batch.BatchMesh) << "every instance draws the batch's mesh";
            }
        }
        return out;
    }

    Testing::TestWorld tw;
    Material plain{"Plain", Color::White()};
    Material red{"Red", Color::Red()};
    Material checker{"Checker", Color::White()};
    RenderQueue queue;
    // Every item's index in collection order, for grouping without a visibility pass.
    std::vector<uint32_t> all;
    DrawBatches batches;
};

using Names = std::vector<std::vector<std::string>>;

TEST_F(BatchScene, OpaqueItemsShareADrawByMeshTextureAndHandednessNearestBatchFirst) {
    RenderQueue::View view;
    // The identity stands for a camera at the origin looking along +z. All seven items must be in
    // view, as the expected batches name each of them: CubeFar, for example, is 1 m to the side at
    // depth 6, where the view reaches about 3.5 m.
    queue.Visible(Matrix4x4::Perspective(60, 1, 0.3f, 500) * Matrix4x4::Identity(), {0, 0, 0}, {0, 0, 1}, ~0u, view);
    // CubeNear at depth 3 would put the cubes before Ball at 4, yet Ground sends their batch to
    // the end. Ground also comes last within it, although its centre is at depth 0.
    batches.GroupOpaque(queue.Items(), view.Opaque, {0, 0, 0}, {0, 0, 1});
    // The ground shares the plain cubes' mesh: their batch goes last, after what stands on it.
    EXPECT_EQ(Named(batches), (Names{{"Textured"}, {"Ball"}, {"Mirrored"}, {"CubeNear", "Red", "CubeFar", "Ground"}}));
    EXPECT_TRUE(batches.Batches()[2].Mirrored);
    // Only the checker material has a texture. Plain and Red have none and differ just in colour,
    // which is why they can share the last batch.
    EXPECT_NE(batches.Batches()[0].BatchTexture, nullptr);
    EXPECT_EQ(batches.Batches()[3].BatchTexture, nullptr);
}

TEST_F(BatchScene, SeeThroughItemsShareADrawOnlyWithTheirNeighbours) {
    // Blending depends on drawing order, so the given order is kept even where it is not sorted by
    // depth. CubeNear cannot join the first two cubes past Ball, nor Ground join CubeNear past
    // Mirrored.
    batches.GroupInOrder(queue.Items(), Order({"CubeFar", "Red", "Ball", "CubeNear", "Mirrored", "Ground"}));
    EXPECT_EQ(Named(batches), (Names{{"CubeFar", "Red"}, {"Ball"}, {"CubeNear"}, {"Mirrored"}, {"Ground"}}));
}

TEST_F(BatchScene, ShadowCastersIgnoreTexturesAndOrder) {
    batches.GroupCasters(queue.Items(), all);
    size_t instances = 0;
    int cubes = 0;
    for (const auto& names : Named(batches)) {
        instances += names.size();
        // The five are CubeNear, CubeFar, Textured, Ground and Red; with Mirrored and Ball on
        // their own that makes all seven items.
        if (names.size() == 5) ++cubes;
    }
    EXPECT_EQ(instances, all.size()) << "every caster drawn once";
    EXPECT_EQ(batches.Batches().size(), 3u) << "cubes (the textured one too), the mirrored cube, the ball";
    EXPECT_EQ(cubes, 1);
}

// One DrawBatches object is reused with seven items, then one, then none, so anything left over
// from an earlier call would show up.
TEST_F(BatchScene, BatchesAreMadeAgainFromEachPassesItems) {
    batches.GroupOpaque(queue.Items(), all, {0, 0, 0}, {0, 0, 1});
    batches.GroupOpaque(queue.Items(), Order({"Ball"}), {0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(Named(batches), (Names{{"Ball"}}));
    batches.GroupOpaque(queue.Items(), {}, {0, 0, 0}, {0, 0, 1});
    EXPECT_TRUE(batches.Batches().empty());
    EXPECT_TRUE(batches.Instances().empty());
}

}  // namespace
