/*
 * Slices a box into a grid of smaller boxes at slightly irregular positions and creates one cube
 * object per grid cell under the fragment root. Planes supplies the cut positions for one axis,
 * and Cut combines three such lists into cells and places them in the solid's position and scale.
 * The pieces get a mesh and a renderer but no body or collider, so FractureObject::Initialize has
 * to run after Cut to prepare them for breaking.
 */
#include "framework/physics/FractureCutter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/physics/FractureObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace Brindle::Scripts::Utilities {

namespace {

// Cut positions in 0..1 for `cuts` planes: even spacing, each moved by up to `jitter` of a cell.
std::vector<float> Planes(int cuts, float jitter, uint32_t& state) {
    // The result is ascending and has cuts + 2 entries, since both ends are included; zero cuts
    // give {0, 1}, one whole cell.
    std::vector<float> out{0.0f};
    const float cell = 1.0f / static_cast<float>(cuts + 1);
    for (int i = 1; i <= cuts; ++i) {
        state = state * 1664525u + 1013904223u;  // a local generator: the cut is content, not gameplay
        // The top 24 bits of the state give a value from -1 up to, but not including, 1.
        const float r = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
        // With 2 cuts and a jitter of 0.25 the first plane lands between 0.25 and 0.417. The 0.45
        // cap keeps neighbouring planes at least a tenth of a cell apart, so no piece gets a zero
        // or negative size.
        out.push_back(cell * (static_cast<float>(i) + r * std::clamp(jitter, 0.0f, 0.45f)));
    }
    out.push_back(1.0f);
    return out;
}

}  // namespace

void FractureCutter::Cut() {
    auto* fracture = Owner().GetComponent<FractureObject>();
    Engine::Transform* solid = fracture ? fracture->SolidModel.Get() : nullptr;
    Engine::Transform* root = fracture ? fracture->FracturesRoot.Get() : nullptr;
    // Checked before anything is destroyed, so a failed call leaves the existing fragments in
    // place.
    if (!solid || !root) {
        Engine::Log::Error("FractureCutter needs a FractureObject with SolidModel and FracturesRoot", &Owner());
        return;
    }
    // The pointers are copied first so that the destroying loop does not walk the root's own child
    // list.
    std::vector<Engine::SceneObject*> old;
    for (const auto& child : root->Owner().Children()) old.push_back(child.get());
    for (Engine::SceneObject* o : old) GetWorld().DestroyNow(*o);

    // The solid is a unit cube scaled by its transform; fragments share the root's space.
    const Engine::Vector3 size = solid->LocalScale();
    const Engine::Vector3 centre = solid->LocalPosition();
    // Unsigned arithmetic wraps, and the odd multiplier gives different seeds different start
    // states. The state runs on through the three calls, so changing CutsX also moves the y and z
    // planes.
    uint32_t state = static_cast<uint32_t>(Seed) * 2654435761u + 1u;
    const std::vector<float> xs = Planes(std::max(0, CutsX), Jitter, state);
    const std::vector<float> ys = Planes(std::max(0, CutsY), Jitter, state);
    const std::vector<float> zs = Planes(std::max(0, CutsZ), Jitter, state);
    int n = 0;
    // Neighbouring planes bound a cell, with z varying fastest in the numbering; the default 2
    // cuts per axis give 27 pieces, Fragment0 to Fragment26.
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        for (size_t j = 0; j + 1 < ys.size(); ++j) {
            for (size_t k = 0; k + 1 < zs.size(); ++k) {
                // Moves the 0..1 positions to a cube centred on its origin, matching the solid's
                // pivot.
                const Engine::Vector3 lo{xs[i] - 0.5f, ys[j] - 0.5f, zs[k] - 0.5f};
                const Engine::Vector3 hi{xs[i + 1] - 0.5f, ys[j + 1] - 0.5f, zs[k + 1] - 0.5f};
                Engine::SceneObject& piece = root->Owner().CreateChild("Fragment" + std::to_string(n++));
                const Engine::Vector3 mid = (lo + hi) * 0.5f;
                piece.GetTransform().SetLocalPosition(centre +
                                                      Engine::Vector3{mid.x * size.x, mid.y * size.y, mid.z * size.z});
                // For a solid 2 wide, an x cell from 0 to 1/3 gets a scale of 0.667 and sits 0.667
                // to the negative side of the centre.
                const Engine::Vector3 extent = hi - lo;
                piece.GetTransform().SetLocalScale({extent.x * size.x, extent.y * size.y, extent.z * size.z});
                piece.AddComponent<Engine::MeshFilter>(Engine::PrimitiveType::Cube);
                auto& renderer = piece.AddComponent<Engine::MeshRenderer>();
                if (Engine::Material* m = FragmentMaterial.Get()) renderer.SetSharedMaterial(m);
            }
        }
    }
}

}  // namespace Brindle::Scripts::Utilities
