/*
 * Keeps the material slots and makes private copies on demand. A slot only refers to a material,
 * while _instances owns the copies; a material counts as private when its address is found in
 * _instances. Copies are not removed from there when slots are reassigned.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace Engine {

Renderer::Renderer(const Renderer& other) : Component(other), CastShadows(other.CastShadows) {
    // A copied renderer gets copies of the original's own materials, never shared ownership.
    for (const Ref<Material>& slot : other._slots) {
        Material* m = slot.Get();
        // Copies that the original owns but no longer has in a slot are not carried over.
        if (m && other.IsInstance(m)) {
            _instances.push_back(std::make_unique<Material>(*m));
            _slots.emplace_back(_instances.back().get());
        } else {
            _slots.push_back(slot);
        }
    }
}

Renderer::~Renderer() = default;

std::vector<Material*> Renderer::SharedMaterials() const {
    std::vector<Material*> out;
    out.reserve(_slots.size());
    for (const auto& s : _slots) out.push_back(s.Get());
    return out;
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials) {
    _slots.clear();
    for (Material* m : materials) _slots.emplace_back(m);
}

Material* Renderer::SharedMaterial() const { return _slots.empty() ? nullptr : _slots[0].Get(); }

// Changes the first slot only, creating it if there is none; the other slots keep their materials.
void Renderer::SetSharedMaterial(Material* material) {
    if (_slots.empty()) {
        _slots.emplace_back(material);
    } else {
        _slots[0] = material;
    }
}

bool Renderer::IsInstance(const Material* material) const {
    return material && std::any_of(_instances.begin(), _instances.end(),
                                   [&](const std::unique_ptr<Material>& i) { return i.get() == material; });
}

std::vector<Material*> Renderer::Materials() {
    std::vector<Material*> out;
    out.reserve(_slots.size());
    for (auto& slot : _slots) {
        Material* m = slot.Get();
        if (m && !IsInstance(m)) {
            // A shared material sitting in two slots gets two separate copies, one per slot.
            auto copy = std::make_unique<Material>(*m);
            copy->Name = Material::InstanceName(m->Name);
            m = copy.get();
            _instances.push_back(std::move(copy));
            // Pointing the slot at the copy is what makes the next call find it through IsInstance
            // and not copy again.
            slot = m;
        }
        out.push_back(m);
    }
    return out;
}

Material* Renderer::GetMaterial() {
    if (_slots.empty()) return nullptr;
    return Materials()[0];
}

std::shared_ptr<const Mesh> MeshRenderer::DrawMesh() const {
    // A null mesh makes RenderQueue::Collect skip this renderer.
    if (!HasOwner()) return nullptr;
    const MeshFilter* filter = Owner().GetComponent<MeshFilter>();
    return filter ? filter->SharedMesh() : nullptr;
}

}  // namespace Engine
