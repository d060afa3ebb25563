#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ReferenceMap.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/PortableMath.h"
#include "platform/render/Camera.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

namespace {

// Enabled canvases on active objects, of every world, in the order they were enabled.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

void Unregister(Canvas* c) {
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

// True when `a` comes before `b` in hierarchy order (scene order, then depth first).
bool HierarchyBefore(const World& world, const SceneObject& a, const SceneObject& b) {
    auto chain = [](const SceneObject& o, const SceneObject* out[], int& n) {
        n = 0;
        for (const SceneObject* p = &o; p && n < 64; p = p->Parent()) out[n++] = p;
    };
    const SceneObject* ca[64];
    const SceneObject* cb[64];
    int na = 0, nb = 0;
    chain(a, ca, na);
    chain(b, cb, nb);
    if (ca[na - 1] != cb[nb - 1]) {
        // Different roots: by scene, then by position among the roots.
        const Scene* sa = ca[na - 1]->GetScene();
        const Scene* sb = cb[nb - 1]->GetScene();
        if (sa != sb) {
            int ia = 1 << 30, ib = 1 << 30, i = 0;
            for (const auto& s : world.Scenes()) {
                if (s.get() == sa) ia = i;
                if (s.get() == sb) ib = i;
                ++i;
            }
            return ia < ib;  // the survivors' scene comes last
        }
        return ca[na - 1]->GetTransform().GetSiblingIndex() < cb[nb - 1]->GetTransform().GetSiblingIndex();
    }
    // The same root: the first ancestors that differ share a parent.
    int i = na - 1, j = nb - 1;
    while (i > 0 && j > 0 && ca[i - 1] == cb[j - 1]) {
        --i;
        --j;
    }
    if (i == 0) return true;   // a is an ancestor of b (or b itself)
    if (j == 0) return false;  // b is an ancestor of a
    return ca[i - 1]->GetTransform().GetSiblingIndex() < cb[j - 1]->GetTransform().GetSiblingIndex();
}

}  // namespace

Canvas::~Canvas() {
    if (_registered) Unregister(this);
}

void Canvas::OnEnable() {
    if (_registered) return;
    _registered = true;
    Registry().push_back(this);
}

void Canvas::OnDisable() {
    if (!_registered) return;
    _registered = false;
    Unregister(this);
}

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
    // After the hierarchy changed, settle every element (new ones take their anchored place even
    // before anyone reads them); between frames elements settle lazily when read. Changes of size,
    // anchors or pivot re-lay the elements below at once, so nothing else needs the pass.
    const uint64_t structure = SceneObject::StructureVersion();
    if (HasOwner() && structure != _settledStructure) {
        if (auto* rt = Owner().GetComponent<RectTransform>()) rt->RefreshLayout();
        _settledStructure = SceneObject::StructureVersion();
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

    const ScaleInputs inputs{screen, ReferenceResolution, MatchWidthOrHeight, ConstantScaleFactor, ScaleMode};
    if (!(inputs == _scaleInputs)) {
        _scaleInputs = inputs;
        if (ScaleMode == CanvasScaleMode::ScaleWithScreenSize && ReferenceResolution.x > 0 &&
            ReferenceResolution.y > 0) {
            const float logW = std::log2(screen.x / ReferenceResolution.x);
            const float logH = std::log2(screen.y / ReferenceResolution.y);
            _scaleFactor = std::exp2(Engine::Lerp(logW, logH, Engine::Clamp01(MatchWidthOrHeight)));
        } else {
            _scaleFactor = ConstantScaleFactor > 0 ? ConstantScaleFactor : 1.0f;
        }
    }

    Place(screen);
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(screen / _scaleFactor);  // re-lays the elements out when the size changed
    // The root's placement is the canvas's to decide, whatever the anchoring says.
    Place(screen);
}

void Canvas::Place(Vector2 screen) {
    // Written only when it differs: a write marks the whole UI below as moved.
    Transform& t = Owner().GetTransform();
    Camera* cam = WorldCamera.Get();
    Vector3 position, scale;
    Quaternion rotation = Quaternion::Identity();
    if (RenderMode == CanvasRenderMode::ScreenSpaceCamera && cam && cam->HasOwner()) {
        const Transform& ct = cam->GetTransform();
        const float halfH = cam->Orthographic
                                ? cam->OrthographicSize
                                : PlaneDistance * Engine::PortableMath::Tan(cam->FieldOfView * Engine::DegToRad * 0.5f);
        const float s = 2.0f * halfH / screen.y * _scaleFactor;
        position = ct.Position() + ct.Forward() * PlaneDistance;
        rotation = ct.Rotation();
        scale = {s, s, s};
    } else {
        position = {screen.x * 0.5f, screen.y * 0.5f, 0};
        scale = {_scaleFactor, _scaleFactor, 1};
    }
    if (!(t.Position() == position) || !(t.Rotation() == rotation)) t.SetPositionAndRotation(position, rotation);
    if (!(t.LocalScale() == scale)) t.SetLocalScale(scale);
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

void Canvas::RefreshHitCandidates() {
    const uint64_t structure = SceneObject::StructureVersion();
    if (_hitStructure != structure) {
        _hitCandidates.clear();
        auto collect = [&](auto& self, SceneObject& o) -> void {
            for (const auto& c : o.Components()) {
                if (auto* g = detail::ComponentCast<Graphic>(c.get())) {
                    _hitCandidates.push_back({g, &o.GetTransform(), 0, false, {}});
                }
            }
            for (const auto& child : o.Children()) self(self, *child);
        };
        if (HasOwner()) collect(collect, Owner());
        _hitStructure = structure;
        _hitLayout = RectTransform::LayoutVersion();
    }
    if (_hitLayout != RectTransform::LayoutVersion()) {
        for (HitCandidate& h : _hitCandidates) h.QuadValid = false;
        _hitLayout = RectTransform::LayoutVersion();
    }
}

std::vector<Canvas*> Canvas::RootCanvases(const World& world) {
    std::vector<Canvas*> out;
    RootCanvases(world, out);
    return out;
}

void Canvas::RootCanvases(const World& world, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Registry()) {
        if (c->HasOwner() && c->Owner().GetWorld() == &world && c->IsRootCanvas()) out.push_back(c);
    }
    // Insertion sort (few canvases, no allocation): sort order, then hierarchy order.
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        size_t j = i;
        auto before = [&](const Canvas* a, const Canvas* b) {
            if (a->SortOrder != b->SortOrder) return a->SortOrder < b->SortOrder;
            return HierarchyBefore(world, a->Owner(), b->Owner());
        };
        while (j > 0 && before(c, out[j - 1])) {
            out[j] = out[j - 1];
            --j;
        }
        out[j] = c;
    }
}

}  // namespace Engine
