#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ReferenceMap.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

bool Canvas::IsRootCanvas() const {
    if (!HasOwner()) return true;
    const SceneObject* parent = Owner().Parent();
    return !parent || !parent->GetComponentInParent<Canvas>(true);
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    if (!HasOwner()) return root;
    for (SceneObject* o = Owner().Parent(); o; o = o->Parent()) {
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    }
    return root;
}

void Canvas::Awake() { LateUpdate(); }

void Canvas::LateUpdate() {
    Refresh();
    // Once a frame, settle every element (new ones take their anchored place even before anyone
    // reads them); between frames elements settle lazily when read.
    if (HasOwner()) {
        if (auto* rt = Owner().GetComponent<RectTransform>()) rt->RefreshLayout();
    }
}

void Canvas::Refresh() {
    if (!HasOwner()) return;
    SceneObject& owner = Owner();
    RectTransform* rt = owner.GetComponent<RectTransform>();
    if (!rt) rt = &owner.AddComponent<RectTransform>();
    if (!IsRootCanvas()) return;
    World* world = owner.GetWorld();
    Vector2 screen{1080, 1920};
    if (world) screen = {world->GetInput().ScreenWidth(), world->GetInput().ScreenHeight()};
    screen.x = std::max(screen.x, 1.0f);
    screen.y = std::max(screen.y, 1.0f);

    if (ScaleMode == CanvasScaleMode::ScaleWithScreenSize && ReferenceResolution.x > 0 && ReferenceResolution.y > 0) {
        const float logW = std::log2(screen.x / ReferenceResolution.x);
        const float logH = std::log2(screen.y / ReferenceResolution.y);
        _scaleFactor = std::exp2(Engine::Lerp(logW, logH, Engine::Clamp01(MatchWidthOrHeight)));
    } else {
        _scaleFactor = ConstantScaleFactor > 0 ? ConstantScaleFactor : 1.0f;
    }

    Transform& t = owner.GetTransform();
    Camera* cam = WorldCamera.Get();
    if (RenderMode == CanvasRenderMode::ScreenSpaceCamera && cam && cam->HasOwner()) {
        const Transform& ct = cam->GetTransform();
        const float halfH = cam->Orthographic ? cam->OrthographicSize
                                              : PlaneDistance * std::tan(cam->FieldOfView * Engine::DegToRad * 0.5f);
        const float worldPerPixel = 2.0f * halfH / screen.y;
        t.SetPositionAndRotation(ct.Position() + ct.Forward() * PlaneDistance, ct.Rotation());
        const float s = worldPerPixel * _scaleFactor;
        t.SetLocalScale({s, s, s});
    } else {
        t.SetPositionAndRotation({screen.x * 0.5f, screen.y * 0.5f, 0}, Quaternion::Identity());
        t.SetLocalScale({_scaleFactor, _scaleFactor, 1});
    }
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(screen / _scaleFactor);  // re-lays the elements out when the size changed
    // The root's placement is the canvas's to decide, whatever the anchoring says.
    if (RenderMode == CanvasRenderMode::ScreenSpaceCamera && cam && cam->HasOwner()) {
        const Transform& ct = cam->GetTransform();
        t.SetPosition(ct.Position() + ct.Forward() * PlaneDistance);
    } else {
        t.SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
    }
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
    if (RenderMode == CanvasRenderMode::ScreenSpaceCamera) {
        if (Camera* cam = WorldCamera.Get()) {
            const Vector3 s = cam->WorldToScreenPoint(world);
            return {s.x, s.y};
        }
    }
    return {world.x, world.y};
}

void Canvas::RemapReferences(const ReferenceMap& map) { map.RemapInPlace(WorldCamera); }

std::vector<Canvas*> Canvas::RootCanvases(const World& world) {
    std::vector<Canvas*> out;
    for (Canvas* c : world.FindAll<Canvas>()) {
        if (c->Enabled() && c->IsRootCanvas()) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->SortOrder < b->SortOrder; });
    return out;
}

}  // namespace Engine
