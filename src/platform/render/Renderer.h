#pragma once
// Renderers draw a mesh with materials. The enabled flag is the component's (SetEnabled).
//
// Materials: each slot holds a shared material (an asset) until someone asks for Materials() or
// GetMaterial(): then every slot that still holds a shared material gets a copy owned by this
// renderer, made once; later calls return the same copies. SharedMaterials() never copies.
// Assigning materials (SetMaterials / SetSharedMaterials) puts the given ones in the slots as is;
// copies made earlier stay alive with the renderer, so a kept array can be assigned back.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace Engine {

class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer& other);
    ~Renderer() override;

    // Shared materials, one per slot (a slot whose material was destroyed reads null).
    std::vector<Material*> SharedMaterials() const;
    void SetSharedMaterials(const std::vector<Material*>& materials);
    Material* SharedMaterial() const;
    void SetSharedMaterial(Material* material);

    // The renderer's own copies (made on first use, see above).
    std::vector<Material*> Materials();
    void SetMaterials(const std::vector<Material*>& materials) { SetSharedMaterials(materials); }
    Material* GetMaterial();
    void SetMaterial(Material* material) { SetSharedMaterial(material); }
    size_t MaterialCount() const { return _slots.size(); }
    // True when the slot holds a copy made for this renderer.
    bool IsInstance(const Material* material) const;

    // What is drawn; the mesh filter's for mesh renderers, the skinned mesh for skinned ones.
    virtual std::shared_ptr<const Mesh> DrawMesh() const = 0;
    // Shadow/visibility flags the front end may honour.
    bool CastShadows = true;

private:
    std::vector<Ref<Material>> _slots;
    std::vector<std::unique_ptr<Material>> _instances;  // copies owned by this renderer
};

// The mesh of an object, drawn by the MeshRenderer next to it.
class MeshFilter final : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(PrimitiveType primitive) : Primitive(primitive) {}
    explicit MeshFilter(std::shared_ptr<const Mesh> mesh) : CustomMesh(std::move(mesh)) {}

    // Generated primitive used when no custom mesh is set.
    PrimitiveType Primitive = PrimitiveType::Cube;
    std::shared_ptr<const Mesh> CustomMesh;
    std::shared_ptr<const Mesh> SharedMesh() const { return CustomMesh ? CustomMesh : Mesh::Primitive(Primitive); }
};

class MeshRenderer final : public Renderer {
public:
    std::shared_ptr<const Mesh> DrawMesh() const override;
};

}  // namespace Engine
