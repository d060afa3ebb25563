/*
 * Resizes a bevelled box by moving eight corner bones instead of scaling it, so the bevels keep
 * their size. BuildNineSliceCube creates the bones and three skinned models, one per bevel size,
 * which share those bones. ApplyBevelSize shows the model for the current BevelType, and
 * UpdateBonePositions places the bones and fits the box collider to the clamped Size. A change of
 * BevelType calls for both, because the smallest allowed size depends on the bevel.
 */
#include "framework/physics/NineSliceCube.h"

#include <algorithm>

#include "platform/core/ReferenceMap.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace Brindle::Scripts::Utilities {

namespace {

// Changes one coordinate and keeps the other two, so the passes over the x, y and z faces add up
// to a corner position. Missing bones are skipped.
void SetX(Engine::Transform* t, float x) {
    if (!t) return;
    Engine::Vector3 p = t->LocalPosition();
    p.x = x;
    t->SetLocalPosition(p);
}
void SetY(Engine::Transform* t, float y) {
    if (!t) return;
    Engine::Vector3 p = t->LocalPosition();
    p.y = y;
    t->SetLocalPosition(p);
}
void SetZ(Engine::Transform* t, float z) {
    if (!t) return;
    Engine::Vector3 p = t->LocalPosition();
    p.z = z;
    t->SetLocalPosition(p);
}

}  // namespace

// Each bone appears in three of the six face lists, one per axis. Entries may be null, which the
// setters accept.
std::vector<Engine::Transform*> NineSliceCube::GetLeftBones() const {
    return {LFrontUp.Get(), LBackUp.Get(), LFrontDown.Get(), LBackDown.Get()};
}
std::vector<Engine::Transform*> NineSliceCube::GetRightBones() const {
    return {RFrontUp.Get(), RBackUp.Get(), RFrontDown.Get(), RBackDown.Get()};
}
std::vector<Engine::Transform*> NineSliceCube::GetFrontBones() const {
    return {LFrontUp.Get(), LFrontDown.Get(), RFrontUp.Get(), RFrontDown.Get()};
}
std::vector<Engine::Transform*> NineSliceCube::GetBackBones() const {
    return {LBackUp.Get(), LBackDown.Get(), RBackUp.Get(), RBackDown.Get()};
}
std::vector<Engine::Transform*> NineSliceCube::GetUpBones() const {
    return {LFrontUp.Get(), LBackUp.Get(), RFrontUp.Get(), RBackUp.Get()};
}
std::vector<Engine::Transform*> NineSliceCube::GetDownBones() const {
    return {LFrontDown.Get(), LBackDown.Get(), RFrontDown.Get(), RBackDown.Get()};
}

float NineSliceCube::BevelWidth() const {
    switch (BevelType) {
        case BevelSize::Medium: return MediumBevel;
        case BevelSize::Large: return LargeBevel;
        // Small and any unlisted value share this width.
        default: return SmallBevel;
    }
}

Engine::Vector3 NineSliceCube::ClampedSize() const {
    // Each axis needs room for a bevel at both ends, or opposite corners would cross. With a bevel
    // of 0.1, a size of (1, 0.15, 2) becomes (1, 0.2, 2); a negative bevel counts as zero.
    const float least = 2.0f * std::max(0.0f, BevelWidth());
    return {std::max(Size.x, least), std::max(Size.y, least), std::max(Size.z, least)};
}

// The pivot is at the bottom centre: x and z spread half the size to either side, while y runs
// from 0 to the full height.
void NineSliceCube::UpdateBonePositions() {
    const Engine::Vector3 size = ClampedSize();
    for (Engine::Transform* t : GetLeftBones()) SetX(t, -0.5f * size.x);
    for (Engine::Transform* t : GetRightBones()) SetX(t, 0.5f * size.x);
    for (Engine::Transform* t : GetFrontBones()) SetZ(t, 0.5f * size.z);
    for (Engine::Transform* t : GetBackBones()) SetZ(t, -0.5f * size.z);
    for (Engine::Transform* t : GetUpBones()) SetY(t, size.y);
    for (Engine::Transform* t : GetDownBones()) SetY(t, 0.0f);
    // The collider uses the clamped size too, so it matches the visible box, and its centre is
    // raised by half the height to suit the pivot.
    auto* box = Owner().GetComponent<Engine::BoxCollider>();
    if (!box) box = &Owner().AddComponent<Engine::BoxCollider>();
    box->SetCenter({0.0f, 0.5f * size.y, 0.0f});
    box->SetSize(size);
}

void NineSliceCube::ApplyBevelSize() {
    if (Engine::SceneObject* o = Small.Get()) o->SetActive(BevelType == BevelSize::Small);
    if (Engine::SceneObject* o = Medium.Get()) o->SetActive(BevelType == BevelSize::Medium);
    if (Engine::SceneObject* o = Large.Get()) o->SetActive(BevelType == BevelSize::Large);
}

void NineSliceCube::RemapReferences(const Engine::ReferenceMap& map) {
    Component::RemapReferences(map);
    for (Engine::Ref<Engine::Transform>* r :
         {&LFrontUp, &LFrontDown, &LBackUp, &LBackDown, &RFrontUp, &RFrontDown, &RBackUp, &RBackDown}) {
        *r = map.Remap(*r);
    }
    for (Engine::Ref<Engine::SceneObject>* r : {&Small, &Medium, &Large}) *r = map.Remap(*r);
}

void NineSliceCube::BuildModels() {
    // Either reference being set counts as built, which keeps a second call from adding another
    // set of bones and models.
    if (LFrontUp || Small) return;  // already built
    BuildNineSliceCube(Owner(), Material.Get(), this);
}

NineSliceCube& BuildNineSliceCube(Engine::SceneObject& root, Engine::Material* material, NineSliceCube* existing) {
    // BuildModels passes itself as `existing`, so the component is added here just for callers
    // that have none.
    NineSliceCube& cube = existing ? *existing : root.AddComponent<NineSliceCube>();
    // Bones at the corners of a unit box standing on the origin, in the mesh's bone numbering
    // (x + 2z + 4y, each 1 on the +x, +z, +y side).
    struct Corner {
        Engine::Ref<Engine::Transform> NineSliceCube::*Field;
        const char* Name;
    };
    // The row order is the bone numbering. Index 6 is binary 110, so +y and +z but not +x:
    // LFrontUp at (-0.5, 1, 0.5). Reordering the rows would bind vertices to the wrong corners.
    const Corner corners[] = {
        {&NineSliceCube::LBackDown, "LBackDown"},   {&NineSliceCube::RBackDown, "RBackDown"},
        {&NineSliceCube::LFrontDown, "LFrontDown"}, {&NineSliceCube::RFrontDown, "RFrontDown"},
        {&NineSliceCube::LBackUp, "LBackUp"},       {&NineSliceCube::RBackUp, "RBackUp"},
        {&NineSliceCube::LFrontUp, "LFrontUp"},     {&NineSliceCube::RFrontUp, "RFrontUp"},
    };
    std::vector<Engine::Ref<Engine::Transform>> bones;
    for (int i = 0; i < 8; ++i) {
        Engine::SceneObject& bone = root.CreateChild(corners[i].Name);
        bone.GetTransform().SetLocalPosition({(i & 1) ? 0.5f : -0.5f, (i & 4) ? 1.0f : 0.0f, (i & 2) ? 0.5f : -0.5f});
        cube.*(corners[i].Field) = &bone.GetTransform();
        bones.emplace_back(&bone.GetTransform());
    }
    // One model per bevel: every vertex follows the corner bone of its octant, so moving the bones
    // moves whole corners (bevels included) and stretches only the flat faces between them.
    const float bevels[] = {cube.SmallBevel, cube.MediumBevel, cube.LargeBevel};
    // The bevel widths, member pointers and names are parallel arrays, so their order must stay in
    // step.
    Engine::Ref<Engine::SceneObject> NineSliceCube::*variants[] = {&NineSliceCube::Small, &NineSliceCube::Medium,
                                                                   &NineSliceCube::Large};
    const char* names[] = {"Small", "Medium", "Large"};
    for (int v = 0; v < 3; ++v) {
        // The bevelled box is weighted to the corners already, pivot at the bottom centre.
        Engine::SceneObject& model = root.CreateChild(names[v]);
        auto& renderer = model.AddComponent<Engine::SkinnedMeshRenderer>();
        renderer.SetPrimitive(Engine::PrimitiveType::BevelledBox);
        renderer.SetBevel(bevels[v]);
        // The models share the same bones, so one move of the bones reshapes the hidden variants
        // as well.
        renderer.Bones = bones;
        if (material) renderer.SetSharedMaterial(material);
        // Has to run while the bones still stand at the unit box corners, since that pose is the
        // one the mesh is bound to; moving them first would make the resized pose the rest pose.
        renderer.CaptureBindPoses();
        cube.*(variants[v]) = &model;
    }
    // With the bind poses captured, the bones can now leave the unit box for the component's
    // actual Size.
    cube.ApplyBevelSize();
    cube.UpdateBonePositions();
    return cube;
}

}  // namespace Brindle::Scripts::Utilities
