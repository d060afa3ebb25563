// Models: glTF read and written back without losing placement, colours or facing; a designer's
// file (matrix nodes, byte colours, short indices, a neighbouring .bin) reads as drawn; damaged or
// hostile files are refused with a reason; the shipped models hold what the game needs; the model
// renderer poses nodes, and the character pose answers the animator's parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/animation/Animator.h"
#include "platform/animation/CharacterPose.h"
#include "platform/core/Log.h"
#include "platform/render/Model.h"
#include "platform/render/ModelRenderer.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

// A one-triangle-per-face tetrahedron-ish mesh with a colour per vertex and flat normals.
Mesh Triangle(Color c, Vector3 offset = {}) {
    // Lies flat in the plane y = offset.y. With indices 0, 2, 1 and no offset, the edges from the
    // first corner are (0, 0, 1) and (1, 0, 0); their cross product is (0, 1, 0), the same as the
    // stored normals.
    Mesh m;
    m.Vertices = {offset + Vector3{0, 0, 0}, offset + Vector3{1, 0, 0}, offset + Vector3{0, 0, 1}};
    m.Normals = {Vector3::Up(), Vector3::Up(), Vector3::Up()};
    m.Colors = {c, c, c};
    // Wound so that (b - a) x (c - a) points along the normal in the engine's left-handed axes.
    m.Indices = {0, 2, 1};
    return m;
}

// Here t is a position in Indices, not a triangle's number: the third triangle starts at t = 6.
Vector3 FaceNormal(const Mesh& m, size_t t) {
    const Vector3 a = m.Vertices[m.Indices[t]], b = m.Vertices[m.Indices[t + 1]], c = m.Vertices[m.Indices[t + 2]];
    return Vector3::Cross(b - a, c - a).Normalized();
}

void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error, so callers must notice that themselves.
std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(Model, WrittenAndReadBackKeepsNodesColoursAndFacing) {
    Model model("Sample");
    const int mesh = model.AddMesh(Triangle(Color{0.8f, 0.2f, 0.4f, 1.0f}));
    // AddNode returns the new node's index, which the child names as its Parent, so the parent has
    // to be added first. AddMesh's index serves MeshIndex in the same way.
    const int root = model.AddNode({.Name = "Root", .Position = {1, 2, 3}, .Rotation = Quaternion::Euler(0, 30, 0)});
    model.AddNode({.Name = "Arm",
                   .Parent = root,
                   .Position = {-0.5f, 0, 0.25f},
                   .Rotation = Quaternion::Euler(20, 0, 10),
                   .Scale = {1, 2, 1},
                   .MeshIndex = mesh});
    std::string error;
    const std::string text = model.ToGltf(error);
    ASSERT_FALSE(text.empty()) << error;

    Model back;
    // No folder is given, so the written text has to carry its mesh data inside itself.
    ASSERT_TRUE(back.Parse(text, "", error)) << error;
    ASSERT_EQ(back.Nodes().size(), 2u);
    const ModelNode& arm = back.Nodes()[static_cast<size_t>(back.FindNode("Arm"))];
    EXPECT_EQ(arm.Parent, back.FindNode("Root"));
    ExpectNear(arm.Position, {-0.5f, 0, 0.25f}, "position");
    ExpectNear(arm.Scale, {1, 2, 1}, "scale");
    // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
    // above 0.9999 allows a difference of about 1.6 degrees.
    EXPECT_GT(std::fabs(Quaternion::Dot(arm.Rotation, Quaternion::Euler(20, 0, 10))), 0.9999f);
    EXPECT_GT(std::fabs(Quaternion::Dot(back.Nodes()[0].Rotation, Quaternion::Euler(0, 30, 0))), 0.9999f);
    ASSERT_EQ(back.Meshes().size(), 1u);
    const Mesh& m = *back.Meshes()[0];
    ASSERT_EQ(m.TriangleCount(), 1u);
    EXPECT_EQ(m.Colors[0], (Color{0.8f, 0.2f, 0.4f, 1.0f}));
    for (size_t v = 0; v < m.VertexCount(); ++v) ExpectNear(m.Normals[v], Vector3::Up(), "normal");
    // The triangle still faces the way its normal says (mirroring x twice must not turn it over).
    ExpectNear(FaceNormal(m, 0), Vector3::Up(), "winding");

    // In the file the axes are glTF's: x mirrored.
    EXPECT_NE(text.find("\"translation\""), std::string::npos);
    Model again;
    ASSERT_TRUE(again.Parse(back.ToGltf(error), "", error)) << error;
    // Compared without a tolerance: the first trip may round a value, but the second must give
    // back the very same positions.
    EXPECT_EQ(again.Meshes()[0]->Vertices, m.Vertices) << "a second round trip changes nothing";
}

TEST(Model, AModelOfNodesAloneWritesAndReadsBack) {
    // No mesh, so no bytes: the writer once named an empty buffer that no reader takes back.
    Model model("Empty");
    // One node without a mesh is enough: the writer has nothing to put in a buffer, and what it
    // writes must still parse.
    model.AddNode({.Name = "Pivot"});
    std::string error;
    const std::string text = model.ToGltf(error);
    ASSERT_FALSE(text.empty()) << error;
    Model back;
    ASSERT_TRUE(back.Parse(text, "", error)) << error;
    ASSERT_EQ(back.Nodes().size(), 1u);
    EXPECT_EQ(back.Nodes()[0].Name, "Pivot");
}

TEST(Model, ADesignersFileWithMatricesByteColoursAndABinaryNeighbourReads) {
    Testing::TempFolder folder;
    // Two triangles: positions (float), COLOR_0 as normalised bytes, indices as shorts.
    std::vector<unsigned char> bin;
    // Appends raw bytes with no padding, so the order of the calls fixes the offsets named in the
    // JSON: positions take 48 bytes at 0, colours 16 at 48 and indices 12 at 64, 76 in all.
    auto put = [&](const void* p, size_t n) {
        bin.insert(bin.end(), static_cast<const unsigned char*>(p), static_cast<const unsigned char*>(p) + n);
    };
    const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
    put(positions, sizeof positions);
    const unsigned char colours[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    put(colours, sizeof colours);
    const uint16_t indices[] = {0, 1, 2, 1, 3, 2};
    put(indices, sizeof indices);
    // The unnamed stream closes at the end of this statement, so the whole file is on disk before
    // the model is loaded.
    std::ofstream(folder.Path() / "crate.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(bin.data()), static_cast<std::streamsize>(bin.size()));
    // A glTF matrix is listed column by column: the 2s on its diagonal are the scale, and the last
    // four numbers hold the translation, 5 along x.
    const std::string gltf = R"({
      "asset": {"version": "2.0", "generator": "some modelling tool"},
      "scene": 0, "scenes": [{"nodes": [0]}],
      "nodes": [{"name": "Crate", "matrix": [2,0,0,0, 0,2,0,0, 0,0,2,0, 5,0,0,1], "children": [1]},
                {"name": "Lid", "mesh": 0, "translation": [0, 1, 0]}],
      "meshes": [{"name": "LidMesh", "primitives": [{"attributes": {"POSITION": 0, "COLOR_0": 1}, "indices": 2, "material": 0}]}],
      "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [0.5, 1, 1, 1]}}],
      "buffers": [{"uri": "crate.bin", "byteLength": 60}],
      "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 48},
                      {"buffer": 0, "byteOffset": 48, "byteLength": 16},
                      {"buffer": 0, "byteOffset": 64, "byteLength": 12}],
      "accessors": [{"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3", "min": [0,0,0], "max": [1,1,0]},
                    {"bufferView": 1, "componentType": 5121, "normalized": true, "count": 4, "type": "VEC4"},
                    {"bufferView": 2, "componentType": 5123, "count": 6, "type": "SCALAR"}]
    })";
    // The .bin is 76 bytes: say so (the views above must fit in it).
    std::string text = gltf;
    // The text searched for is 16 characters long and occurs once, in the buffer's entry; the
    // views have other lengths.
    text.replace(text.find("\"byteLength\": 60"), 16, "\"byteLength\": 76");
    std::ofstream(folder.Path() / "crate.gltf") << text;

    Model model;
    // LoadFile, unlike the Parse calls elsewhere, is given no folder: crate.bin has to be found
    // from the model's own path.
    model.LoadFile((folder.Path() / "crate.gltf").string());
    ASSERT_FALSE(model.Failed());
    ASSERT_EQ(model.Nodes().size(), 2u);
    const ModelNode& crate = model.Nodes()[0];
    ExpectNear(crate.Position, {-5, 0, 0}, "matrix translation, x mirrored");
    ExpectNear(crate.Scale, {2, 2, 2}, "matrix scale");
    const Mesh& m = *model.Meshes()[0];
    ASSERT_EQ(m.TriangleCount(), 2u);
    // Base colour times vertex colour.
    EXPECT_NEAR(m.Colors[0].r, 0.5f, 1e-6f);
    // Vertex 1 is pure green, a byte of 255 that reads as 1.0, times the material's green of 1.
    // Vertices 0 and 3 have full red, which the material's 0.5 halves.
    EXPECT_NEAR(m.Colors[1].g, 1.0f, 1e-6f);
    EXPECT_NEAR(m.Colors[3].r, 0.5f, 1e-6f);
    // The vertex is in the mesh's own space: x = 1 becomes -1, and the crate node's scale of 2 is
    // not worked into it.
    ExpectNear(m.Vertices[1], {-1, 0, 0}, "vertex x mirrored");
    EXPECT_FALSE(m.Normals.empty()) << "normals are made when the file has none";
}

TEST(Model, DamagedOrHostileFilesAreRefusedWithAReason) {
    Testing::TempFolder folder;
    // The file really exists one level above the folder, so the case naming it cannot be refused
    // merely because nothing is there.
    std::ofstream(folder.Path().parent_path() / "outside.bin") << "0123456789abcdef";
    // The text from which most cases are made by one change. Three positions of 12 bytes fill the
    // first view of 36, three short indices need 6 of the second view's 8, and 36 + 8 is the
    // buffer's 44.
    const std::string valid = R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
      "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
      "buffers": [{"uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAAAAAAIA/AAABAAIAAAA=", "byteLength": 44}],
      "bufferViews": [{"buffer": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 8}],
      "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0,0,0], "max": [1,0,1]},
                    {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}]})";
    {
        // Without this check, a mistake in the base text would make every case derived from it
        // pass for the wrong reason.
        Model ok;
        std::string error;
        ASSERT_TRUE(ok.Parse(valid, folder.Path().string(), error)) << "the base case must read: " << error;
        ASSERT_EQ(ok.Meshes().size(), 1u);
    }
    // Returns a copy of the base text with the first match replaced. A pattern that is not found
    // fails the test, since the unchanged text would test nothing.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string s = valid;
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) s.replace(at, from.size(), to);
        return s;
    };
    // The sizes are chosen to overrun: 300 positions need 3600 bytes from a view of 36, and a view
    // of 8 bytes at 40 ends at 48 in a buffer of 44. The missing mesh is number 4 where only mesh
    // 0 exists.
    const struct {
        const char* What;
        std::string Text;
    } cases[] = {
        {"not JSON", "{\"asset\": "},
        {"JSON of another kind", R"({"objects": []})"},
        {"an accessor longer than its view",
         with("\"count\": 3, \"type\": \"VEC3\"", "\"count\": 300, \"type\": \"VEC3\"")},
        {"an index naming no vertex", with("AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAAAAAAIA/AAABAAIAAAA=",
                                           "AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAAAAAAIA/AAABAAkAAAA=")},
        {"a view past the buffer",
         with("\"byteOffset\": 36, \"byteLength\": 8", "\"byteOffset\": 40, \"byteLength\": 8")},
        {"a node that is its own child",
         with("\"nodes\": [{\"mesh\": 0}]", "\"nodes\": [{\"mesh\": 0, \"children\": [0]}]")},
        {"a missing mesh", with("\"nodes\": [{\"mesh\": 0}]", "\"nodes\": [{\"mesh\": 4}]")},
        {"a buffer outside the folder",
         with("data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAAAAAAIA/AAABAAIAAAA=",
              "../outside.bin")},
        {"an absolute buffer path",
         with("data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAAAAAAIA/AAABAAIAAAA=",
              "/etc/hostname")},
        {"a position of two numbers", with("\"count\": 3, \"type\": \"VEC3\"", "\"count\": 3, \"type\": \"VEC2\"")},
    };
    for (const auto& c : cases) {
        Model m;
        std::string error;
        EXPECT_FALSE(m.Parse(c.Text, folder.Path().string(), error)) << c.What;
        EXPECT_FALSE(error.empty()) << c.What;
        EXPECT_TRUE(m.Nodes().empty() && m.Meshes().empty()) << c.What << ": a refused file leaves the model empty";
    }
    // A file that is not there: one warning, an empty model, no crash when drawn.
    LogCapture log;
    // Declared before the world, so it is destroyed after it and the renderer's model outlives the
    // renderer.
    auto missing = std::make_unique<Model>("Missing");
    missing->LoadFile((folder.Path() / "nothing.gltf").string());
    EXPECT_TRUE(missing->Nodes().empty());
    EXPECT_TRUE(missing->Failed());
    // The capture began after the loop above, so this counts only what loading the absent file
    // logged.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    Testing::TestWorld world;
    auto& r = world.Create("Thing").AddComponent<ModelRenderer>();
    r.ModelAsset = missing.get();
    // An empty model gives no mesh at all, so whoever draws has to accept null.
    EXPECT_EQ(r.DrawMesh(), nullptr);
}

TEST(Model, TheShippedModelsHoldWhatTheGameNeeds) {
    // Reads the models from the source tree, so the test needs that tree in place when it runs.
    const std::filesystem::path folder = std::filesystem::path(ARCADE_SOURCE_DIR) / "assets/models";
    std::set<std::string> stems;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Passes over the asset files beside the models: the extension of Rock.asset.json is
        // .json.
        if (entry.path().extension() != ".gltf") continue;
        Model m;
        std::string error;
        ASSERT_TRUE(m.Parse(Read(entry.path()), folder.string(), error)) << entry.path() << ": " << error;
        EXPECT_FALSE(m.Meshes().empty()) << entry.path();
        stems.insert(entry.path().stem().string());
        // Every model is referenced by an asset file of the same stem.
        EXPECT_TRUE(std::filesystem::exists(folder / (entry.path().stem().string() + ".asset.json"))) << entry.path();
    }
    for (const char* needed : {"Character", "TreeRound", "TreePine", "Rock", "GeneratorStation", "ConverterStation",
                               "PurchasePad", "Building", "FloorTile", "Log", "Stone", "Plank", "Brick", "GoldBar"}) {
        EXPECT_TRUE(stems.count(needed)) << needed << " is missing";
    }

    Model character;
    std::string error;
    ASSERT_TRUE(character.Parse(Read(folder / "Character.gltf"), folder.string(), error)) << error;
    for (const char* limb : {"Head", "Body", "LeftArm", "RightArm", "LeftLeg", "RightLeg"}) {
        const int i = character.FindNode(limb);
        // Must stop the test here: an unknown node gives -1, which the cast below would turn into
        // a huge index.
        ASSERT_GE(i, 0) << limb;
        EXPECT_GE(character.Nodes()[static_cast<size_t>(i)].MeshIndex, 0) << limb << " has its own mesh";
    }
    EXPECT_EQ(character.Nodes()[static_cast<size_t>(character.FindNode("Head"))].Parent, character.FindNode("Body"))
        << "the head moves with the body";

    // The five resource units differ in colour and in shape.
    std::set<std::array<int, 3>> colours;
    std::set<size_t> shapes;
    for (const char* unit : {"Log", "Stone", "Plank", "Brick", "GoldBar"}) {
        Model m;
        ASSERT_TRUE(m.Parse(Read(folder / (std::string(unit) + ".gltf")), folder.string(), error)) << error;
        // Only the first mesh is looked at, and its first vertex stands for the colour of the
        // whole unit.
        const Mesh& mesh = *m.Meshes()[0];
        const Color c = mesh.Colors[0];
        // Whole steps of 0 to 255, cut and not rounded: 0.5 becomes 127. Units whose colours
        // differ by less than a step may count as the same.
        colours.insert({static_cast<int>(c.r * 255), static_cast<int>(c.g * 255), static_cast<int>(c.b * 255)});
        // Packs both counts into one number: 24 vertices and 12 triangles give 24012. Two shapes
        // cannot be confused while each has fewer than 1000 triangles.
        shapes.insert(mesh.VertexCount() * 1000 + mesh.TriangleCount());
        Vector3 lo, hi;
        mesh.Bounds(lo, hi);
        // The lowest point has to be near y = 0, because a unit set down at the top of another
        // would otherwise float or sink in.
        EXPECT_NEAR(lo.y, 0.0f, 0.02f) << unit << " stands on its origin (units stack)";
        EXPECT_LT(hi.x - lo.x, 0.8f) << unit;
    }
    // A set keeps equal entries once, so five entries mean that no two units share a colour.
    EXPECT_EQ(colours.size(), 5u);
    EXPECT_GE(shapes.size(), 4u) << "plank and brick may both be boxes; the others differ";
}

TEST(ModelRenderer, PosingANodeMovesItsMeshAndCopiesPoseApart) {
    Model model("Arm");
    const int shoulder = model.AddNode({.Name = "Shoulder"});
    const int mesh = model.AddMesh(Triangle(Color::White(), {0, -1, 0}));
    // The triangle's first corner is at y = -1 in the mesh and the node stands at y = 2, so it is
    // drawn at y = 1. This puts the joint one unit above the corner.
    model.AddNode({.Name = "Arm", .Parent = shoulder, .Position = {0, 2, 0}, .MeshIndex = mesh});
    Testing::TestWorld world;
    auto& r = world.Create("A").AddComponent<ModelRenderer>();
    r.ModelAsset = &model;
    const auto rest = r.DrawMesh();
    ASSERT_NE(rest, nullptr);
    // A copy of the position, kept to compare with meshes drawn after the pose has changed.
    const Vector3 restFirst = rest->Vertices[0];
    ExpectNear(restFirst, {0, 1, 0}, "node placement applied");
    const uint32_t version = rest->Version;

    r.SetNodeRotation(model.FindNode("Arm"), Quaternion::Euler(0, 0, 90));
    const auto posed = r.DrawMesh();
    EXPECT_NE(posed->Version, version) << "a new pose is uploaded again";
    // Taking away the joint's place leaves only the rotated arm. Turning about the model's origin
    // instead would move the joint too and fail here.
    ExpectNear(posed->Vertices[0] - Vector3{0, 2, 0}, Quaternion::Euler(0, 0, 90) * Vector3{0, -1, 0},
               "rotated about the joint");

    // Copy-constructed from r, so it starts with the same model and the turned arm; resetting it
    // must leave r's pose alone, as the last rotation check confirms.
    auto& copy = world.Create("B").AddComponent<ModelRenderer>(r);
    copy.ResetPose();
    ExpectNear(copy.DrawMesh()->Vertices[0], restFirst, "the copy's pose is its own");
    EXPECT_NE(copy.DrawMesh().get(), r.DrawMesh().get());
    EXPECT_GT(std::fabs(Quaternion::Dot(r.NodeRotation(model.FindNode("Arm")), Quaternion::Euler(0, 0, 90))), 0.9999f);
    EXPECT_EQ(r.NodeIndex("Nope"), -1);
    // -1 is what NodeIndex gives for an unknown name, so a caller may pass its result on
    // unchecked. 99 tries the other end of the range.
    r.SetNodeRotation(-1, Quaternion::Identity());  // unknown nodes are ignored
    r.SetNodeRotation(99, Quaternion::Identity());
}

TEST(CharacterPose, SpeedSwingsTheLegsAndTheAttackTriggerPlaysOnce) {
    Model model("Character");
    const int root = model.AddNode({.Name = "Root"});
    const int mesh = model.AddMesh(Triangle(Color::White()));
    // The parts share one mesh and stand at the root's origin; only their names matter, as the
    // test looks at rotations and not at places.
    for (const char* n : {"Body", "LeftLeg", "RightLeg", "LeftArm", "RightArm"}) {
        model.AddNode({.Name = n, .Parent = root, .MeshIndex = mesh});
    }  // no head: missing nodes are left alone
    Testing::TestWorld world;
    SceneObject& o = world.Create("Player");
    auto& animator = o.AddComponent<Animator>();
    auto& r = o.AddComponent<ModelRenderer>();
    r.ModelAsset = &model;
    auto& pose = o.AddComponent<CharacterPose>();
    auto pitch = [&](const char* node) {
        // Turns the direction of a hanging limb, (0, -1, 0), and measures it in the y-z plane.
        // Unturned it gives atan2(0, 1) = 0; pointing straight along +z it gives atan2(1, 0),
        // which is 90 degrees after the factor 180 / pi.
        const Vector3 down = r.NodeRotation(model.FindNode(node)) * Vector3{0, -1, 0};
        return std::atan2(down.z, -down.y) * 57.29578f;  // forward swing of a hanging limb, degrees
    };

    animator.SetFloat("Speed", 0.0f);
    world.Step(30);
    // Compared exactly, here and with 1 below: the blend has to arrive at its end value and not
    // merely come close to it.
    EXPECT_EQ(pose.RunBlend(), 0.0f);
    EXPECT_LT(std::fabs(pitch("LeftLeg")), 0.5f) << "standing still, the legs hang";

    animator.SetFloat("Speed", 1.0f);
    float most = 0.0f;
    // The largest swing over 30 steps is kept, because a leg passes through zero on its way and a
    // single sample could catch it there.
    for (int i = 0; i < 30; ++i) {
        world.Step();
        most = std::max(most, std::fabs(pitch("LeftLeg")));
        EXPECT_NEAR(pitch("LeftLeg"), -pitch("RightLeg"), 0.01f) << "the legs swing against each other";
    }
    EXPECT_EQ(pose.RunBlend(), 1.0f);
    EXPECT_GT(most, pose.SwingDegrees * 0.8f);

    animator.SetTrigger("Attack");
    // One step is enough for the pose to take the trigger. Were it left set, the attack could
    // start again after it ended.
    world.Step();
    EXPECT_FALSE(animator.IsTriggerSet(Animator::ParameterId("Attack"))) << "the pose takes the trigger";
    // Zero or more means an attack is under way; -1 means there is none.
    EXPECT_GE(pose.AttackProgress(), 0.0f);
    float lowest = 0.0f;
    for (int i = 0; i < 12; ++i) {
        world.Step();
        const Vector3 hand = r.NodeRotation(model.FindNode("RightArm")) * Vector3{0, -1, 0};
        // Despite its name, this keeps the greatest height reached. The hand's y is -1 when the
        // arm hangs, 0 when it is level and 1 when it points straight up, so passing 0.5 means
        // more than 30 degrees above level.
        lowest = std::max(lowest, hand.y);
    }
    EXPECT_GT(lowest, 0.5f) << "the arm is raised overhead during the swing";
    world.Step(30);
    EXPECT_EQ(pose.AttackProgress(), -1.0f) << "one swing, then back to running";
}

TEST(Model, RandomDamageToAShippedModelIsRefusedOrReadNeverACrash) {
    const std::filesystem::path folder = std::filesystem::path(ARCADE_SOURCE_DIR) / "assets/models";
    const std::string original = Read(folder / "GoldBar.gltf");
    ASSERT_FALSE(original.empty());
    // A fixed seed makes every run damage the file in the same way, so a failing round can be
    // repeated.
    uint32_t state = 12345;
    auto next = [&] {
        // Unsigned arithmetic wraps at 32 bits, as this kind of generator needs. Its lowest bits
        // repeat after a few calls, so eight are shifted away; otherwise the % 3 and % 2 choices
        // would follow a short pattern.
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    int refused = 0;
    for (int round = 0; round < 2000; ++round) {
        // Each round damages a fresh copy, so damage never adds up from one round to the next.
        std::string text = original;
        switch (next() % 3) {
            case 0:  // a few bytes changed
                for (int k = 0; k < 4; ++k) text[next() % text.size()] = static_cast<char>(next() & 0xff);
                break;
            case 1:  // cut short
                // The remainder is always below the size, so at least one byte is lost, and the
                // text may be cut to nothing.
                text.resize(next() % text.size());
                break;
            default: {  // a number made huge or negative
                // Takes the first digit at or after a random place. 12 becomes 9999999912 or -12;
                // if no digit follows, the text stays whole and should simply read.
                const size_t at = text.find_first_of("0123456789", next() % text.size());
                if (at != std::string::npos) text.insert(at, next() % 2 ? "99999999" : "-");
            }
        }
        Model m;
        std::string error;
        if (!m.Parse(text, folder.string(), error)) {
            ++refused;
            EXPECT_FALSE(error.empty());
            // A refusal may come after some of the file has been read, and none of that may remain
            // in the model.
            EXPECT_TRUE(m.Meshes().empty());
            continue;
        }
        // What reads must be drawable: every index names a vertex.
        for (const auto& mesh : m.Meshes()) {
            // ASSERT ends the test at the first bad index, as a mesh that holds one could make
            // drawing read past its vertices.
            for (uint32_t i : mesh->Indices) ASSERT_LT(i, mesh->VertexCount());
        }
    }
    // A fifth of the 2000 rounds is the least accepted: much of the damage falls where the text
    // still parses, such as a changed digit, but a reader that took nearly everything would fail.
    EXPECT_GT(refused, 400) << "most damage is noticed";
}

namespace {

TEST(ModelRenderer, UnposedRenderersOfOneModelDrawOneMeshUntilPosed) {
    Model model("Arm");
    const int mesh = model.AddMesh(Triangle(Color::White(), {0, -1, 0}));
    model.AddNode({.Name = "Arm", .Position = {0, 2, 0}, .MeshIndex = mesh});
    Testing::TestWorld world;
    auto& a = world.Create("A").AddComponent<ModelRenderer>();
    auto& b = world.Create("B").AddComponent<ModelRenderer>();
    a.ModelAsset = &model;
    b.ModelAsset = &model;
    ASSERT_NE(a.DrawMesh(), nullptr);
    // Compares the pointers, so it has to be the same mesh object and not an equal one.
    EXPECT_EQ(a.DrawMesh(), b.DrawMesh()) << "one shared rest mesh";

    // Node 0 is the model's only node. An offset counts as a pose, so b has to leave the shared
    // mesh and may not alter it, or a would move as well.
    b.SetNodeOffset(0, {1, 0, 0});
    EXPECT_NE(a.DrawMesh(), b.DrawMesh());
    ExpectNear(b.DrawMesh()->Vertices[0], a.DrawMesh()->Vertices[0] + Vector3{1, 0, 0}, "the posed one moved alone");
    b.ResetPose();
    EXPECT_EQ(a.DrawMesh(), b.DrawMesh()) << "back to the rest mesh";

    // Holding this pointer keeps the old mesh alive through the change, as a draw still in
    // progress would.
    const auto before = a.DrawMesh();
    // The model changes after its rest mesh was built and handed out, so the next DrawMesh has to
    // notice that the mesh is out of date.
    model.AddNode({.Name = "Second", .Position = {3, 0, 0}, .MeshIndex = mesh});
    const auto after = a.DrawMesh();
    EXPECT_NE(after, before) << "a changed model builds a new rest mesh";
    // The second node places the same triangle again, and each placement gets its own vertices: 3
    // + 3 = 6.
    EXPECT_EQ(after->Vertices.size(), 2 * before->Vertices.size());
    EXPECT_EQ(before->Vertices.size(), 3u) << "a mesh still held by a draw is left as it was";
}

}  // namespace
