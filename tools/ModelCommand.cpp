/*
 * Builds a fixed set of low-poly models in code and writes each one as a .gltf file. The shape
 * helpers all end in Face, which appends coloured, flat-shaded polygons to a Mesh. AddPart hangs a
 * finished mesh on a named node and returns the node's index, which later parts use as their
 * parent, so a parent is added before its children. AllModels gathers the builders' results under
 * their file stems, and RunModelCommand turns them into text and writes them. Sizes and seeds are
 * constants, so the geometry does not vary between runs.
 */
#include "ModelCommand.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <utility>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Scalar.h"
#include "platform/persist/JsonFile.h"
#include "platform/render/Model.h"

namespace Tools {

using Engine::Color;
using Engine::Matrix4x4;
using Engine::Mesh;
using Engine::Model;
using Engine::ModelNode;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

// ---- the palette: one set of colours for every model ----
Color Hex(uint32_t rgb) {
    // Each 8-bit channel is shifted down, masked and scaled to 0..1, with alpha fixed at 1. For
    // 0x8BCF6E red is 0x8B = 139, so 139 / 255 is about 0.545.
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, 1.0f};
}
namespace Palette {
const Color Grass = Hex(0x8BCF6E), GrassDark = Hex(0x7FC465), Soil = Hex(0x9C7A55);
const Color Sand = Hex(0xEAD7A4), SandDark = Hex(0xD6BE84);
const Color Bark = Hex(0x8A5A3B), BarkLight = Hex(0xD9A86C);
const Color Leaf = Hex(0x4FA651), LeafLight = Hex(0x79C95B), Pine = Hex(0x2E8B5C), PineLight = Hex(0x43A86B);
const Color Stone = Hex(0x9BA4AE), StoneDark = Hex(0x7C8692);
const Color Skin = Hex(0xF4C7A1), Hair = Hex(0x5B3A24), Shirt = Hex(0x3E7FE0), Pants = Hex(0x2F3B5C),
            Shoe = Hex(0x3A2E2A);
const Color Eye = Hex(0x222222), Cheek = Hex(0xF09A8A);
const Color Metal = Hex(0x6B7A8A), MetalDark = Hex(0x4B5563), Accent = Hex(0xF2A93B), Teal = Hex(0x2BB3A3);
const Color Wall = Hex(0xF3E6CC), Roof = Hex(0xD1495B), Window = Hex(0x8FD3F5), Door = Hex(0x8A5A3B);
const Color Plank = Hex(0xDDA465), PlankDark = Hex(0xB97F45), Brick = Hex(0xC8553D), Mortar = Hex(0xE9D9C3);
const Color Gold = Hex(0xF5C332), GoldDark = Hex(0xD9A21B), White = Hex(0xF7F3EA);
}  // namespace Palette

// ---- flat-shaded building blocks ----

// Adds one flat polygon (a fan from its first corner), its normal pointing away from `inside`.
void Face(Mesh& m, const Matrix4x4& place, std::vector<Vector3> corners, Vector3 inside, Color c) {
    // Corners and inside point are moved first, so the normal below is taken from the final shape.
    // A stretched placement therefore needs no separate correction of its normals.
    for (Vector3& p : corners) p = place.MultiplyPoint3x4(p);
    inside = place.MultiplyPoint3x4(inside);
    // The first three corners alone set the plane, so they must not lie on one line, and any
    // further corners must lie in the same plane.
    Vector3 n = Vector3::Cross(corners[1] - corners[0], corners[2] - corners[0]).Normalized();
    Vector3 centre{};
    for (const Vector3& p : corners) centre = centre + p;
    centre = centre * (1.0f / static_cast<float>(corners.size()));
    // The dot product is negative when the normal points back towards the inside point. Flipping
    // it here lets callers list corners in either direction, as long as `inside` is really behind
    // the face.
    if (Vector3::Dot(n, centre - inside) < 0) n = n * -1.0f;
    // Taken before the corners are appended, because indices count from the start of the whole
    // mesh. Each face gets its own copies of its corners: sharing them with a neighbour would
    // force one normal on both and lose the hard edge.
    const auto base = static_cast<uint32_t>(m.Vertices.size());
    for (const Vector3& p : corners) {
        m.Vertices.push_back(p);
        m.Normals.push_back(n);
        m.Colors.push_back(c);
    }
    // Four corners give the triangles 0-1-2 and 0-2-3, n corners give n - 2. A fan from one corner
    // fills the outline correctly only when the polygon is convex.
    for (uint32_t i = 1; i + 1 < corners.size(); ++i) {
        m.Indices.insert(m.Indices.end(), {base, base + i, base + i + 1});
    }
}

// A box from `lo` to `hi`; `top` colours the upward face when given.
void Box(Mesh& m, const Matrix4x4& place, Vector3 lo, Vector3 hi, Color c, const Color* top = nullptr) {
    // The middle of the box serves as the inside point for all six faces, so the corner lists
    // below need not agree on a direction.
    const Vector3 mid = (lo + hi) * 0.5f;
    // Picks one corner of the box: 0 takes the low value on that axis and 1 the high one, so P(1,
    // 0, 1) is {hi.x, lo.y, hi.z}.
    auto P = [&](int x, int y, int z) { return Vector3{x ? hi.x : lo.x, y ? hi.y : lo.y, z ? hi.z : lo.z}; };
    Face(m, place, {P(0, 0, 0), P(1, 0, 0), P(1, 0, 1), P(0, 0, 1)}, mid, c);
    Face(m, place, {P(0, 1, 0), P(1, 1, 0), P(1, 1, 1), P(0, 1, 1)}, mid, top ? *top : c);
    Face(m, place, {P(0, 0, 0), P(0, 1, 0), P(0, 1, 1), P(0, 0, 1)}, mid, c);
    Face(m, place, {P(1, 0, 0), P(1, 1, 0), P(1, 1, 1), P(1, 0, 1)}, mid, c);
    Face(m, place, {P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), P(0, 1, 0)}, mid, c);
    Face(m, place, {P(0, 0, 1), P(1, 0, 1), P(1, 1, 1), P(0, 1, 1)}, mid, c);
}

// A prism or frustum standing on y = 0 with `sides` sides (radiusTop 0 gives a cone).
void Prism(Mesh& m, const Matrix4x4& place, int sides, float radiusBottom, float radiusTop, float height, Color c,
           const Color* caps = nullptr, float turn = 0.0f) {
    std::vector<Vector3> bottom, top;
    for (int i = 0; i < sides; ++i) {
        // The radius reaches the corners, not the flat sides, and with no turn the first corner
        // lies on +x. Four sides thus give a diamond seen from above, which needs a 45 degree turn
        // to line up with the axes. `turn` is in radians, unlike the angles given to At.
        const float a = turn + static_cast<float>(i) * 2.0f * Engine::Pi / static_cast<float>(sides);
        bottom.push_back({std::cos(a) * radiusBottom, 0, std::sin(a) * radiusBottom});
        top.push_back({std::cos(a) * radiusTop, height, std::sin(a) * radiusTop});
    }
    const Vector3 mid{0, height * 0.5f, 0};
    for (int i = 0; i < sides; ++i) {
        // The modulo joins the last side back to the first corner: with 6 sides, i = 5 pairs
        // corner 5 with corner 0.
        const size_t j = static_cast<size_t>((i + 1) % sides), k = static_cast<size_t>(i);
        // With a top radius of practically zero the top corners fall on one point. A single
        // triangle up to the tip avoids a degenerate edge, and the top cap further down is left
        // out for the same reason.
        if (radiusTop > 1e-4f) {
            Face(m, place, {bottom[k], bottom[j], top[j], top[k]}, mid, c);
        } else {
            Face(m, place, {bottom[k], bottom[j], {0, height, 0}}, mid, c);
        }
    }
    // The bottom is always closed, and `caps` colours both ends, not just the top.
    Face(m, place, bottom, mid, caps ? *caps : c);
    if (radiusTop > 1e-4f) Face(m, place, top, mid, caps ? *caps : c);
}

// A lumpy low-poly blob (rocks, tree crowns): an octahedron split once, each corner pushed in or
// out by a fixed pattern, inside the box `radius` around `centre`.
void Blob(Mesh& m, const Matrix4x4& place, Vector3 centre, Vector3 radius, Color c, uint32_t seed,
          float lumpiness = 0.18f) {
    // The six tips of a unit octahedron, followed by its eight faces as indices into them. The
    // shape stays on the unit sphere until the corners are bumped, so the midpoint search can
    // compare plain positions.
    std::vector<Vector3> v{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    std::vector<std::array<int, 3>> f{{0, 2, 4}, {4, 2, 1}, {1, 2, 5}, {5, 2, 0},
                                      {0, 4, 3}, {4, 1, 3}, {1, 5, 3}, {5, 0, 3}};
    std::vector<std::array<int, 3>> split;
    auto mid = [&](int a, int b) {
        const Vector3 p = ((v[static_cast<size_t>(a)] + v[static_cast<size_t>(b)]) * 0.5f).Normalized();
        // Neighbouring faces share an edge, so its midpoint is asked for twice and must come back
        // as the same index. Two copies would get different bumps below and open a crack. The 12
        // edges add 12 points to the first 6, making 18.
        for (size_t i = 0; i < v.size(); ++i)
            if ((v[i] - p).Magnitude() < 1e-4f) return static_cast<int>(i);
        v.push_back(p);
        return static_cast<int>(v.size() - 1);
    };
    // Each face becomes three corner triangles and one in the middle, so 8 faces turn into 32.
    // `mid` adds to `v` during this loop, but the loop walks `f`, which does not change.
    for (const auto& t : f) {
        const int a = mid(t[0], t[1]), b = mid(t[1], t[2]), d = mid(t[2], t[0]);
        split.push_back({t[0], a, d});
        split.push_back({a, t[1], b});
        split.push_back({d, b, t[2]});
        split.push_back({a, b, d});
    }
    // A small generator in wrapping 32-bit arithmetic: the same seed gives the same lumps on each
    // run, while different seeds keep the blobs of one model from looking alike.
    uint32_t state = seed * 2654435761u + 12345u;
    for (Vector3& p : v) {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits become a value from 0 to just under 1, then -1 to 1, then a factor
        // around 1. With lumpiness 0.18 a corner lands between 0.82 and about 1.18 times its
        // radius.
        const float bump =
            1.0f + lumpiness * (static_cast<float>(state >> 8) / static_cast<float>(1u << 24) - 0.5f) * 2.0f;
        // One factor scales all three axes, so a corner slides along its line from the centre and
        // never sideways. Every corner takes exactly one step of the generator, so changing the
        // order or number of corners changes the shape.
        p = centre + Vector3{p.x * radius.x, p.y * radius.y, p.z * radius.z} * bump;
    }
    for (const auto& t : split) {
        Face(m, place, {v[static_cast<size_t>(t[0])], v[static_cast<size_t>(t[1])], v[static_cast<size_t>(t[2])]},
             centre, c);
    }
}

// The placement for a shape: a position, a turn in degrees and a scale. With the defaults, At(p)
// is a plain shift.
Matrix4x4 At(Vector3 p, Vector3 eulerDeg = {}, Vector3 scale = {1, 1, 1}) {
    return Matrix4x4::TRS(p, Quaternion::Euler(eulerDeg), scale);
}
// For shapes whose numbers are already in the space of their node.
const Matrix4x4 Here = Matrix4x4::Identity();

// Adds one node and returns its index for use as the parent of later parts; -1 as parent marks the
// top of the tree. `position` is relative to the parent, and the mesh's numbers are relative to
// this node, so the node's origin is the point it turns about.
int AddPart(Model& model, const std::string& name, int parent, Vector3 position, Mesh mesh) {
    ModelNode node;
    node.Name = name;
    node.Parent = parent;
    node.Position = position;
    // A part may have no geometry, such as the character's Root, which only carries a position. No
    // mesh is added to the model for it.
    if (!mesh.Indices.empty()) {
        mesh.Name = name;
        node.MeshIndex = model.AddMesh(std::move(mesh));
    }
    return model.AddNode(std::move(node));
}

// A model of one part.
std::unique_ptr<Model> Single(const std::string& name, Mesh mesh) {
    auto model = std::make_unique<Model>(name);
    AddPart(*model, name, -1, {}, std::move(mesh));
    return model;
}

// ---- the models ----

// The player: origin at the middle of a 2 m tall capsule, feet at y = -1, facing +z. Limbs hang
// from their joints (hips, shoulders, neck) so rotating a node swings the limb.
std::unique_ptr<Model> Character() {
    using namespace Palette;
    auto model = std::make_unique<Model>("Character");
    // Lowers everything by 1 m, so the parts below can be measured up from the ground while the
    // model's origin stays at the middle of the capsule.
    const int root = AddPart(*model, "Root", -1, {0, -1, 0}, {});
    // The same leg is built for both sides, and only the sign of x and the name differ. The hip is
    // at 0.58 and the sole at -0.58 below it, so the feet stand exactly at the root's height.
    for (int side : {-1, 1}) {
        Mesh leg;
        Box(leg, Here, {-0.11f, -0.46f, -0.12f}, {0.11f, 0.02f, 0.12f}, Pants);
        Box(leg, Here, {-0.12f, -0.58f, -0.14f}, {0.12f, -0.46f, 0.17f}, Shoe);
        AddPart(*model, side < 0 ? "LeftLeg" : "RightLeg", root, {0.14f * static_cast<float>(side), 0.58f, 0},
                std::move(leg));
    }
    Mesh body;
    Prism(body, At({0, 0, 0}, {0, 45, 0}, {1.0f, 1, 0.72f}), 4, 0.46f, 0.5f, 0.62f, Shirt);
    // Reaches 0.02 below the body's origin, while the legs rise 0.02 above their hips, so the two
    // overlap and a swinging leg opens no gap.
    Box(body, Here, {-0.33f, -0.02f, -0.24f}, {0.33f, 0.08f, 0.24f}, Pants);
    Box(body, Here, {-0.18f, 0.18f, -0.36f}, {0.18f, 0.56f, -0.2f}, Accent);  // backpack
    // Head and arms are added under this node, so moving or leaning the body takes them along; the
    // legs stay with the root.
    const int bodyNode = AddPart(*model, "Body", root, {0, 0.56f, 0}, std::move(body));
    Mesh head;
    Box(head, Here, {-0.3f, 0.0f, -0.28f}, {0.3f, 0.54f, 0.3f}, Skin);
    // The hair is 0.02 wider than the head on each side, so its faces do not coincide with the
    // skin and flicker.
    Box(head, Here, {-0.32f, 0.4f, -0.31f}, {0.32f, 0.62f, 0.24f}, Hair);
    Box(head, Here, {-0.32f, 0.12f, -0.31f}, {0.32f, 0.42f, -0.14f}, Hair);
    // Eyes and cheeks start at z = 0.295, just inside the face at 0.3, and stick out a little, so
    // they sit on the head without a gap.
    Box(head, Here, {-0.18f, 0.22f, 0.295f}, {-0.08f, 0.34f, 0.32f}, Eye);
    Box(head, Here, {0.08f, 0.22f, 0.295f}, {0.18f, 0.34f, 0.32f}, Eye);
    Box(head, Here, {-0.25f, 0.1f, 0.295f}, {-0.16f, 0.16f, 0.31f}, Cheek);
    Box(head, Here, {0.16f, 0.1f, 0.295f}, {0.25f, 0.16f, 0.31f}, Cheek);
    // The neck joint is at 0.62, the height of the body prism, so the head rests on its top.
    AddPart(*model, "Head", bodyNode, {0, 0.62f, 0.01f}, std::move(head));
    for (int side : {-1, 1}) {
        Mesh arm;
        Box(arm, Here, {-0.09f, -0.3f, -0.1f}, {0.09f, 0.04f, 0.1f}, Shirt);
        Box(arm, Here, {-0.085f, -0.5f, -0.095f}, {0.085f, -0.3f, 0.095f}, Skin);
        // The shoulder is at y = 0.56 in the body, and the arm runs from 0.04 above it to 0.5
        // below.
        AddPart(*model, side < 0 ? "LeftArm" : "RightArm", bodyNode, {0.43f * static_cast<float>(side), 0.56f, 0},
                std::move(arm));
    }
    return model;
}

std::unique_ptr<Model> TreeRound() {
    using namespace Palette;
    auto model = std::make_unique<Model>("TreeRound");
    Mesh trunk;
    Prism(trunk, Here, 6, 0.2f, 0.14f, 1.3f, Bark, &BarkLight);
    const int root = AddPart(*model, "Trunk", -1, {}, std::move(trunk));
    Mesh crown;
    // The crown's node is at 1.2 and the trunk ends at 1.3. This blob's lowest corner lies below
    // the node even with the smallest bump (0.55 - 0.8 * 0.82 is about -0.11), so the trunk's end
    // stays buried.
    Blob(crown, Here, {0, 0.55f, 0}, {0.95f, 0.8f, 0.95f}, Leaf, 1);
    Blob(crown, Here, {0.35f, 1.05f, 0.1f}, {0.6f, 0.55f, 0.6f}, LeafLight, 2);
    Blob(crown, Here, {-0.3f, 0.95f, -0.2f}, {0.55f, 0.5f, 0.55f}, Leaf, 3);
    AddPart(*model, "Crown", root, {0, 1.2f, 0}, std::move(crown));
    return model;
}

std::unique_ptr<Model> TreePine() {
    using namespace Palette;
    auto model = std::make_unique<Model>("TreePine");
    Mesh trunk;
    Prism(trunk, Here, 6, 0.16f, 0.12f, 0.8f, Bark, &BarkLight);
    const int root = AddPart(*model, "Trunk", -1, {}, std::move(trunk));
    Mesh crown;
    // Three cones, each narrower and starting below the tip of the one before: the second begins
    // at 0.65 while the first ends at 1.2. The different turns keep their edges from lining up.
    Prism(crown, At({0, 0, 0}), 7, 0.95f, 0, 1.2f, Pine, nullptr, 0.3f);
    Prism(crown, At({0, 0.65f, 0}), 7, 0.75f, 0, 1.05f, PineLight, nullptr, 0.7f);
    Prism(crown, At({0, 1.25f, 0}), 7, 0.52f, 0, 0.9f, Pine, nullptr, 0.1f);
    AddPart(*model, "Crown", root, {0, 0.7f, 0}, std::move(crown));
    return model;
}

// Rocks fill the unit cube around their origin (scaled per placement like the old cube stand-ins).
std::unique_ptr<Model> RockModel() {
    using namespace Palette;
    Mesh m;
    // Two overlapping blobs in one mesh, with different seeds and greys, read as a single uneven
    // rock.
    Blob(m, Here, {-0.1f, -0.08f, 0}, {0.42f, 0.42f, 0.44f}, Stone, 7, 0.22f);
    Blob(m, Here, {0.24f, -0.2f, 0.12f}, {0.26f, 0.3f, 0.3f}, StoneDark, 8, 0.25f);
    return Single("Rock", std::move(m));
}

std::unique_ptr<Model> RockTall() {
    using namespace Palette;
    Mesh m;
    Blob(m, Here, {0, -0.05f, 0}, {0.36f, 0.48f, 0.34f}, StoneDark, 11, 0.2f);
    Blob(m, Here, {0.22f, -0.28f, -0.18f}, {0.22f, 0.22f, 0.22f}, Stone, 12, 0.25f);
    return Single("RockTall", std::move(m));
}

// A crate in the unit cube around its origin: planked sides inside a darker frame.
std::unique_ptr<Model> Crate() {
    using namespace Palette;
    Mesh m;
    // The planked core stops at 0.46, so it lies 0.04 behind the frame, whose outside is at 0.5.
    Box(m, Here, {-0.46f, -0.46f, -0.46f}, {0.46f, 0.46f, 0.46f}, Plank);
    const float e = 0.5f, t = 0.1f;
    for (int a = -1; a <= 1; a += 2) {
        for (int b = -1; b <= 1; b += 2) {
            const float fa = static_cast<float>(a), fb = static_cast<float>(b);
            // Each pair of signs gives one beam along y, one along x and one along z, 12 in all.
            // The comparisons count as 0 or 1 and put the thickness on the inner side: for fa = 1
            // the beam runs from 0.4 to 0.5, for fa = -1 from -0.5 to -0.4, so the frame stays
            // within the unit cube.
            Box(m, Here, {fa * e - t * (fa > 0), -e, fb * e - t * (fb > 0)},
                {fa * e + t * (fa < 0), e, fb * e + t * (fb < 0)}, PlankDark);
            Box(m, Here, {-e, fa * e - t * (fa > 0), fb * e - t * (fb > 0)},
                {e, fa * e + t * (fa < 0), fb * e + t * (fb < 0)}, PlankDark);
            Box(m, Here, {fa * e - t * (fa > 0), fb * e - t * (fb > 0), -e},
                {fa * e + t * (fa < 0), fb * e + t * (fb < 0), e}, PlankDark);
        }
    }
    return Single("Crate", std::move(m));
}

// The ground: the unit cube around its origin with a softly checked grass top (20 x 20 squares).
std::unique_ptr<Model> Ground() {
    using namespace Palette;
    Mesh m;
    const int cells = 20;
    for (int x = 0; x < cells; ++x) {
        for (int z = 0; z < cells; ++z) {
            // Each square is 1 / 20 = 0.05 wide, so x = 0 covers -0.5 to -0.45 and x = 19 ends at
            // the far edge.
            const float x0 = -0.5f + static_cast<float>(x) / cells, x1 = x0 + 1.0f / cells;
            const float z0 = -0.5f + static_cast<float>(z) / cells, z1 = z0 + 1.0f / cells;
            // The cube's centre is below the top, so the normals point up. An odd x + z takes the
            // other green, which makes the checks.
            Face(m, Here, {{x0, 0.5f, z0}, {x1, 0.5f, z0}, {x1, 0.5f, z1}, {x0, 0.5f, z1}}, {0, 0, 0},
                 (x + z) % 2 ? Grass : GrassDark);
        }
    }
    // The soil's top stops at 0.499, just under the grass. At 0.5 the two surfaces would coincide
    // and flicker.
    Box(m, Here, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.499f, 0.5f}, Soil);
    return Single("Ground", std::move(m));
}

std::unique_ptr<Model> GeneratorStation() {
    using namespace Palette;
    auto model = std::make_unique<Model>("GeneratorStation");
    Mesh base;
    Box(base, Here, {-1.2f, 0, -1.0f}, {1.2f, 0.2f, 1.0f}, MetalDark);
    // The machine hangs under the base at 0.2, the height of the slab, so its own numbers start
    // from the slab's top.
    const int root = AddPart(*model, "Base", -1, {}, std::move(base));
    Mesh machine;
    Box(machine, Here, {-0.9f, 0, -0.8f}, {0.9f, 1.3f, 0.5f}, Metal, &MetalDark);
    Box(machine, Here, {-0.7f, 0.35f, 0.5f}, {0.7f, 0.95f, 0.56f}, MetalDark);  // hatch
    Box(machine, Here, {-1.0f, 1.3f, -0.9f}, {1.0f, 1.45f, 0.6f}, Accent);
    Prism(machine, At({0.55f, 1.45f, -0.4f}), 8, 0.16f, 0.16f, 0.7f, MetalDark, &Accent);
    // The tray starts where the hatch ends at z = 0.56 and stops at 1.0, level with the front of
    // the base.
    Box(machine, Here, {-0.6f, 0.0f, 0.56f}, {0.6f, 0.12f, 1.0f}, Accent);  // output tray
    AddPart(*model, "Machine", root, {0, 0.2f, 0}, std::move(machine));
    return model;
}

std::unique_ptr<Model> ConverterStation() {
    using namespace Palette;
    auto model = std::make_unique<Model>("ConverterStation");
    Mesh base;
    Box(base, Here, {-1.2f, 0, -1.0f}, {1.2f, 0.2f, 1.0f}, MetalDark);
    const int root = AddPart(*model, "Base", -1, {}, std::move(base));
    Mesh body;
    Box(body, Here, {-0.8f, 0, -0.7f}, {0.8f, 1.0f, 0.7f}, Teal);
    // The 45 degree turn brings the square hopper's sides parallel to the body. Its radii are
    // measured to the corners, so it widens from a half width of 0.75 / 1.414, about 0.53, to
    // about 0.74.
    Prism(body, At({0, 1.0f, 0}, {0, 45, 0}), 4, 0.75f, 1.05f, 0.55f, Metal, &MetalDark);  // hopper
    Box(body, Here, {-1.15f, 0.1f, -0.35f}, {-0.8f, 0.3f, 0.35f}, MetalDark);              // chute in
    Box(body, Here, {0.8f, 0.1f, -0.35f}, {1.15f, 0.3f, 0.35f}, MetalDark);                // chute out
    Box(body, Here, {-0.5f, 0.45f, 0.7f}, {0.5f, 0.75f, 0.76f}, White);                    // panel
    const int bodyNode = AddPart(*model, "Body", root, {0, 0.2f, 0}, std::move(body));
    Mesh gear;
    // The quarter turn about z lays the prism's axis along x, so the disc reaches 0.12 towards -x.
    // With the node at x = 0.92 it fills 0.8 to 0.92, flat against the body's side, and turning
    // the node about x spins it in place.
    Prism(gear, At({0, 0, 0}, {0, 0, 90}), 8, 0.34f, 0.34f, 0.12f, Accent, &GoldDark);
    AddPart(*model, "Gear", bodyNode, {0.92f, 0.62f, 0}, std::move(gear));
    return model;
}

// A square slab with bevelled edges on y = 0: `half` is the half width at the bottom, `bevel` how
// much the top is drawn in.
void BevelSlab(Mesh& m, Vector3 centre, float half, float bevel, float height, Color sides, Color top) {
    // Prism measures its radius to the corners, so the half width is multiplied by the square root
    // of 2, and the eighth turn squares the slab to the axes. For half = 1.2 the radius is about
    // 1.697 and the sides lie at 1.2. `bevel` must stay below `half`, or no top remains.
    const float r = half * std::sqrt(2.0f);
    Prism(m, At(centre), 4, r, (half - bevel) * std::sqrt(2.0f), height, sides, &top, Engine::Pi / 4.0f);
}

// The purchase spot's pad: 2.4 x 2.4 m, origin at the bottom centre. A raised rim round a light
// plate, with a round plate in the middle where the kind to bring stands.
std::unique_ptr<Model> PurchasePad() {
    using namespace Palette;
    Mesh m;
    BevelSlab(m, {}, 1.2f, 0.05f, 0.06f, GoldDark, GoldDark);
    Box(m, Here, {-0.98f, 0.06f, -0.98f}, {0.98f, 0.08f, 0.98f}, White);
    const float in = 0.98f, out = 1.12f, lo = 0.06f, hi = 0.15f;
    // The two strips along x run the full width and fill the corners; the two along z fit between
    // them, so the rim's tops do not overlap. The outer edge at 1.12 stays on the slab, whose top
    // reaches 1.15.
    Box(m, Here, {-out, lo, -out}, {out, hi, -in}, Accent, &Gold);
    Box(m, Here, {-out, lo, in}, {out, hi, out}, Accent, &Gold);
    Box(m, Here, {-out, lo, -in}, {-in, hi, in}, Accent, &Gold);
    Box(m, Here, {in, lo, -in}, {out, hi, in}, Accent, &Gold);
    // The layers stack without gaps: slab to 0.06, plate to 0.08, this disc to 0.11 and the white
    // one on it to 0.115. The white disc's radius of 0.42 leaves a gold ring 0.04 wide.
    Prism(m, At({0, 0.08f, 0}), 16, 0.5f, 0.46f, 0.03f, Gold, &Gold);
    Prism(m, At({0, 0.11f, 0}), 16, 0.42f, 0.42f, 0.005f, White, &White);
    return Single("PurchasePad", std::move(m));
}

std::unique_ptr<Model> Building() {
    using namespace Palette;
    auto model = std::make_unique<Model>("Building");
    Mesh walls;
    Box(walls, Here, {-2.0f, 0, -1.6f}, {2.0f, 2.4f, 1.6f}, Wall);
    Box(walls, Here, {-2.1f, 0, -1.7f}, {2.1f, 0.25f, 1.7f}, StoneDark);  // footing
    Box(walls, Here, {-0.45f, 0, 1.6f}, {0.45f, 1.5f, 1.66f}, Door);
    for (float x : {-1.3f, 1.3f}) Box(walls, Here, {x - 0.35f, 1.0f, 1.6f}, {x + 0.35f, 1.7f, 1.66f}, Window);
    const int root = AddPart(*model, "Walls", -1, {}, std::move(walls));
    Mesh roof;
    const float w = 2.3f, d = 1.9f, h = 1.4f;
    // The two slopes rise from the eaves at z = -1.9 and 1.9 to a ridge at height 1.4, and stick
    // out 0.3 beyond the walls on every side. The inside point lies under the ridge, which turns
    // both normals outwards.
    Face(roof, Here, {{-w, 0, -d}, {w, 0, -d}, {w, h, 0}, {-w, h, 0}}, {0, 0.3f, 0}, Roof);
    Face(roof, Here, {{-w, 0, d}, {w, 0, d}, {w, h, 0}, {-w, h, 0}}, {0, 0.3f, 0}, Roof);
    // The end triangles are as wide as the walls, and their height of 1.4 * 1.6 / 1.9, about 1.18,
    // gives them the same pitch as the slopes. Changing h or d keeps the two parallel.
    Face(roof, Here, {{-2.0f, 0, -1.6f}, {-2.0f, 0, 1.6f}, {-2.0f, h * 1.6f / d, 0}}, {0, 0.3f, 0}, Wall);
    Face(roof, Here, {{2.0f, 0, -1.6f}, {2.0f, 0, 1.6f}, {2.0f, h * 1.6f / d, 0}}, {0, 0.3f, 0}, Wall);
    // The chimney starts at 0.6, below the roof surface even at its lower side (about 0.74 at z =
    // -0.9), so no gap shows under it.
    Box(roof, Here, {1.0f, 0.6f, -0.9f}, {1.4f, 1.6f, -0.5f}, Brick);  // chimney
    AddPart(*model, "Roof", root, {0, 2.4f, 0}, std::move(roof));
    return model;
}

// A floor tile: 1.5 x 1.5 m, 0.12 m thick, origin at the bottom centre, with bevelled edges and an
// inset top. Light greys, so the tile's material colour (unpainted, painted) tints it.
std::unique_ptr<Model> FloorTile() {
    using namespace Palette;
    const Color edge = Hex(0xC9CCD1), face = Hex(0xE4E6E9), inset = Hex(0xFFFFFF);
    Mesh m;
    // The top of this slab has a half width of 0.69 and the inset 0.6, which leaves a border of
    // 0.09. The heights 0.1 and 0.02 add up to the tile's thickness.
    BevelSlab(m, {}, 0.75f, 0.06f, 0.1f, edge, face);
    BevelSlab(m, {0, 0.1f, 0}, 0.6f, 0.03f, 0.02f, face, inset);
    return Single("FloorTile", std::move(m));
}

// The market stall at the market door: 2.2 m wide, 2.4 m tall, its front at +z, origin at the
// bottom centre. Two posts, a counter with crates of goods, a striped awning and a sign board.
std::unique_ptr<Model> MarketStall() {
    using namespace Palette;
    Mesh m;
    for (float x : {-1.0f, 1.0f}) Box(m, Here, {x - 0.08f, 0, -0.08f}, {x + 0.08f, 2.1f, 0.08f}, Bark);
    Box(m, Here, {-1.05f, 0, -0.25f}, {1.05f, 0.85f, 0.2f}, Plank, &PlankDark);  // counter
    Box(m, Here, {-0.8f, 0.85f, -0.15f}, {-0.35f, 1.1f, 0.15f}, Gold, &GoldDark);
    Box(m, Here, {-0.2f, 0.85f, -0.15f}, {0.25f, 1.05f, 0.15f}, Brick, &Mortar);
    Box(m, Here, {0.4f, 0.85f, -0.15f}, {0.85f, 1.08f, 0.15f}, Stone, &StoneDark);
    const int stripes = 8;
    for (int i = 0; i < stripes; ++i) {
        // The awning's 2.3 m are cut into 8 stripes of 0.2875, so the first runs from -1.15 to
        // -0.8625. Even stripes take the roof colour.
        const float x0 = -1.15f + 2.3f * static_cast<float>(i) / stripes, x1 = x0 + 2.3f / stripes;
        const Color& c = i % 2 ? White : Roof;
        // Each stripe is a sloping panel and a short flap hanging from its front edge. The inside
        // points differ on purpose: one below the slope turns its normal up, one behind the flap
        // turns that normal to the front.
        Face(m, Here, {{x0, 2.1f, -0.2f}, {x1, 2.1f, -0.2f}, {x1, 1.85f, 0.55f}, {x0, 1.85f, 0.55f}}, {0, 1.5f, 0}, c);
        Face(m, Here, {{x0, 1.85f, 0.55f}, {x1, 1.85f, 0.55f}, {x1, 1.7f, 0.55f}, {x0, 1.7f, 0.55f}}, {0, 1.9f, 0}, c);
    }
    Box(m, Here, {-0.7f, 2.1f, -0.12f}, {0.7f, 2.45f, -0.04f}, Accent, &GoldDark);  // sign
    return Single("MarketStall", std::move(m));
}

// A station's zone pad: 1 x 1 m (scaled to the zone), 0.06 m thick, origin at the bottom centre:
// a bevelled slab with an inset top. Light greys, so the pad's material colour tints it.
std::unique_ptr<Model> ZonePad() {
    Mesh m;
    // The slab's top reaches 0.47 and the inset 0.42, so a rim of 0.05 stays visible before the
    // pad is scaled.
    BevelSlab(m, {}, 0.5f, 0.03f, 0.05f, Hex(0xCFCFCF), Hex(0xE8E8E8));
    BevelSlab(m, {0, 0.05f, 0}, 0.42f, 0.01f, 0.01f, Hex(0xE8E8E8), Hex(0xFFFFFF));
    return Single("ZonePad", std::move(m));
}

// Resource units: about 0.5 m across, origin at the bottom centre so they stack.
std::unique_ptr<Model> Log() {
    using namespace Palette;
    Mesh m;
    // Turning by -90 degrees about z lays the prism along +x. Starting at x = -0.3 with length 0.6
    // centres it, and lifting it by its radius of 0.14 puts its lowest edge on y = 0.
    Prism(m, At({-0.3f, 0.14f, 0}, {0, 0, -90}), 6, 0.14f, 0.14f, 0.6f, Bark, &BarkLight);
    return Single("Log", std::move(m));
}

std::unique_ptr<Model> StoneUnit() {
    using namespace Palette;
    Mesh m;
    // The centre is as high as the vertical radius, so the stone rests at about y = 0, give or
    // take the bump of its lowest corner.
    Blob(m, Here, {0, 0.16f, 0}, {0.26f, 0.16f, 0.22f}, Stone, 21, 0.2f);
    return Single("Stone", std::move(m));
}

std::unique_ptr<Model> PlankUnit() {
    using namespace Palette;
    Mesh m;
    Box(m, Here, {-0.32f, 0, -0.16f}, {0.32f, 0.1f, 0.16f}, Plank);
    // A thin strip 0.002 above the plank and 0.01 longer at each end, so no face of it coincides
    // with the plank's.
    Box(m, Here, {-0.33f, 0.1f, -0.05f}, {0.33f, 0.102f, 0.05f}, PlankDark);
    return Single("Plank", std::move(m));
}

std::unique_ptr<Model> BrickUnit() {
    using namespace Palette;
    Mesh m;
    Box(m, Here, {-0.26f, 0, -0.13f}, {0.26f, 0.16f, 0.13f}, Brick, &Mortar);
    return Single("Brick", std::move(m));
}

std::unique_ptr<Model> GoldBar() {
    using namespace Palette;
    Mesh m;
    Prism(m, At({0, 0, 0}, {0, 45, 0}, {1.9f, 1, 0.9f}), 4, 0.22f, 0.15f, 0.14f, Gold, &GoldDark);
    return Single("GoldBar", std::move(m));
}

// The list of what gets written: a new builder produces no file until it is added here. The first
// string becomes the file name, so it must be unique, or a later model would overwrite an earlier
// one.
std::vector<std::pair<std::string, std::unique_ptr<Model>>> AllModels() {
    std::vector<std::pair<std::string, std::unique_ptr<Model>>> out;
    out.emplace_back("Character", Character());
    out.emplace_back("TreeRound", TreeRound());
    out.emplace_back("TreePine", TreePine());
    out.emplace_back("Rock", RockModel());
    out.emplace_back("RockTall", RockTall());
    out.emplace_back("Crate", Crate());
    out.emplace_back("Ground", Ground());
    out.emplace_back("GeneratorStation", GeneratorStation());
    out.emplace_back("ConverterStation", ConverterStation());
    out.emplace_back("PurchasePad", PurchasePad());
    out.emplace_back("Building", Building());
    out.emplace_back("FloorTile", FloorTile());
    out.emplace_back("ZonePad", ZonePad());
    out.emplace_back("MarketStall", MarketStall());
    out.emplace_back("Log", Log());
    out.emplace_back("Stone", StoneUnit());
    out.emplace_back("Plank", PlankUnit());
    out.emplace_back("Brick", BrickUnit());
    out.emplace_back("GoldBar", GoldBar());
    return out;
}

}  // namespace

int RunModelCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::filesystem::path folder = "assets/models";
    for (size_t i = 0; i < args.size(); ++i) {
        // A trailing --out without a folder falls through to the usage text. When the option is
        // repeated, the last folder wins.
        if (args[i] == "--out" && i + 1 < args.size()) {
            folder = args[++i];
        } else {
            err << "usage: arcade-tool models [--out DIR]   (writes the generated glTF models; default "
                   "assets/models)\n";
            return 2;
        }
    }
    std::error_code ec;
    // A folder that already exists is not an error, so the command can be repeated over its
    // earlier output.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        err << "cannot create " << folder.string() << ": " << ec.message() << "\n";
        return 1;
    }
    int written = 0;
    // All models are built before the first is written. A failure stops the loop at once, and
    // files written before it stay in place.
    for (const auto& [stem, model] : AllModels()) {
        std::string error;
        const std::string text = model->ToGltf(error);
        // An empty text means the conversion failed and `error` holds the reason.
        if (text.empty()) {
            err << stem << ": " << error << "\n";
            return 1;
        }
        const std::filesystem::path file = folder / (stem + ".gltf");
        // Atomic like every other file the tool writes: a crash leaves the old model, and a model
        // replaced keeps its file mode.
        if (const Engine::JsonFile::WriteResult result = Engine::JsonFile::WriteAtomically(file, text + "\n");
            !result.Ok) {
            err << result.Error << "\n";
            return 1;
        }
        ++written;
    }
    out << "wrote " << written << " models to " << folder.string() << "\n";
    return 0;
}

}  // namespace Tools
