/*
 * Fits the pieces of a road segment to a chosen width and length and shows the selected kind of
 * side. Apply scales the surface and depth pieces relative to the size they were modelled at,
 * stretches the sides along the road and moves them to its edges. It has to be called after a
 * field changes, as nothing here reacts to the change itself.
 */
#include "framework/physics/ModularRoad.h"

#include "platform/core/ReferenceMap.h"
#include "platform/core/Transform.h"

namespace Brindle::Scripts::Utilities {

namespace {

// Switches the parent, so a left and right piece that share one appear together; Apply passes just
// the left piece.
void ShowParentOf(Engine::SceneObject* piece, bool show) {
    if (!piece) return;
    if (Engine::Transform* parent = piece->GetTransform().Parent()) parent->Owner().SetActive(show);
}

}  // namespace

void ModularRoad::Apply() {
    const float lengthScale = Length / ORIGINAL_ROAD_LENGTH;
    if (Engine::SceneObject* middle = MiddlePart.Get()) {
        middle->GetTransform().SetLocalScale({Width / ORIGINAL_ROAD_WIDTH, 1.0f, lengthScale});
    }
    if (Engine::SceneObject* depth = DepthPiece.Get()) {
        depth->SetActive(HasDepth);
        // The extra 1 keeps the overhang constant: at width 9 the scale is 10/7, so a piece
        // modelled 7 wide becomes 10 wide.
        depth->GetTransform().SetLocalScale({(Width + 1.0f) / (ORIGINAL_ROAD_WIDTH + 1.0f), 1.0f, lengthScale});
    }
    Engine::SceneObject* lefts[] = {CurbSideL.Get(), RadialSideL.Get(), StraightSideL.Get()};
    Engine::SceneObject* rights[] = {CurbSideR.Get(), RadialSideR.Get(), StraightSideR.Get()};
    for (int i = 0; i < 3; ++i) {
        // Sides stretch in length alone, so their profile keeps its shape at any road width.
        for (Engine::SceneObject* side : {lefts[i], rights[i]}) {
            if (side) side->GetTransform().SetLocalScale({1.0f, 1.0f, lengthScale});
        }
        if (lefts[i]) lefts[i]->GetTransform().SetLocalPosition({-0.5f * Width, 0.0f, 0.0f});
        if (rights[i]) rights[i]->GetTransform().SetLocalPosition({0.5f * Width, 0.0f, 0.0f});
    }
    ShowParentOf(CurbSideL.Get(), Side == SideType::Curb);
    ShowParentOf(RadialSideL.Get(), Side == SideType::Radial);
    ShowParentOf(StraightSideL.Get(), Side == SideType::Straight);
}

void ModularRoad::RemapReferences(const Engine::ReferenceMap& map) {
    Component::RemapReferences(map);
    // A new piece reference has to join this list to be remapped.
    for (Engine::Ref<Engine::SceneObject>* r : {&MiddlePart, &DepthPiece, &RadialSideL, &RadialSideR, &CurbSideL,
                                                &CurbSideR, &StraightSideL, &StraightSideR}) {
        *r = map.Remap(*r);
    }
}

}  // namespace Brindle::Scripts::Utilities
