#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <functional>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace Engine {

namespace {
std::vector<Ref<EventSystem>>& EnabledList() {
    static std::vector<Ref<EventSystem>> list;
    return list;
}

// A few handlers without allocating (more spill into a vector). Each is called only while its
// component lives: a handler may destroy objects at once, its own among them.
template <class T>
class HandlerList {
public:
    void Add(Component* c, T* h) {
        if (_count < Inline) {
            _inline[_count++] = {c, h};
        } else {
            _more.push_back({c, h});
        }
    }
    template <class F>
    void ForEach(F&& f) const {
        for (size_t i = 0; i < _count; ++i) {
            if (_inline[i].Owner) f(_inline[i].Handler);
        }
        for (const Entry& e : _more) {
            if (e.Owner) f(e.Handler);
        }
    }

private:
    struct Entry {
        Ref<Component> Owner;
        T* Handler = nullptr;
    };
    static constexpr size_t Inline = 8;
    Entry _inline[Inline] = {};
    size_t _count = 0;
    std::vector<Entry> _more;
};

// First component on `o` or its ancestors implementing T, with the object that carries it.
template <class T>
T* FindHandler(SceneObject* o, SceneObject*& carrier) {
    for (; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            if (!c->IsActiveAndEnabled()) continue;
            if (auto* h = detail::ComponentCast<T>(c.get())) {
                carrier = o;
                return h;
            }
        }
    }
    carrier = nullptr;
    return nullptr;
}

// Every enabled component implementing T on one object.
template <class T>
HandlerList<T> HandlersOn(SceneObject* o) {
    HandlerList<T> out;
    if (!o) return out;
    for (const auto& c : o->Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* h = detail::ComponentCast<T>(c.get())) out.Add(c.get(), h);
    }
    return out;
}

// Root canvases of the last query, in reused storage.
std::vector<Canvas*>& CanvasScratch() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

template <class T>
SceneObject* HandlerObject(SceneObject* from) {
    SceneObject* carrier = nullptr;
    FindHandler<T>(from, carrier);
    return carrier;
}
}  // namespace

EventSystem* EventSystem::Current() {
    auto& list = EnabledList();
    while (!list.empty() && !list.back()) list.pop_back();
    return list.empty() ? nullptr : list.back().Get();
}

void EventSystem::OnEnable() { EnabledList().emplace_back(this); }

void EventSystem::OnDisable() {
    auto& list = EnabledList();
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const Ref<EventSystem>& r) { return !r || r.Get() == this; }),
        list.end());
}

template <class F>
void EventSystem::VisitHits(const World& world, Vector2 screen, F&& visit) {
    std::vector<Canvas*>& canvases = CanvasScratch();
    Canvas::RootCanvases(world, canvases);
    for (Canvas* canvas : canvases) canvas->Refresh();
    // Canvases by sort order, each in draw order; the topmost is the last drawn.
    for (size_t ci = canvases.size(); ci-- > 0;) {
        Canvas& canvas = *canvases[ci];
        canvas.RefreshHitCandidates();
        const bool cached = canvas.RenderMode == CanvasRenderMode::ScreenSpaceOverlay;
        auto& candidates = canvas._hitCandidates;
        for (size_t k = candidates.size(); k-- > 0;) {
            Canvas::HitCandidate& h = candidates[k];
            Graphic* g = h.Element;
            if (!g->Enabled() || !g->RaycastTarget || !g->Owner().ActiveInHierarchy()) continue;
            bool inside;
            if (cached) {
                if (!h.QuadValid || h.Placement->WorldVersion() != h.PlacementVersion) {
                    h.QuadValid = g->ScreenQuad(canvas, h.Quad);
                    h.PlacementVersion = h.Placement->WorldVersion();
                }
                inside = h.QuadValid && Graphic::QuadContains(h.Quad, screen);
            } else {
                inside = g->ContainsScreenPoint(screen, canvas);
            }
            // Groups are looked up only under the point (the walk up costs more than the test).
            if (!inside || !CanvasGroup::AllowsRaycasts(g->Owner())) continue;
            if (!visit(g)) return;
        }
    }
}

std::vector<Graphic*> EventSystem::RaycastAll(const World& world, Vector2 screen) {
    std::vector<Graphic*> hits;
    VisitHits(world, screen, [&](Graphic* g) {
        hits.push_back(g);
        return true;
    });
    return hits;
}

Graphic* EventSystem::RaycastTopmost(const World& world, Vector2 screen) {
    Graphic* top = nullptr;
    VisitHits(world, screen, [&](Graphic* g) {
        top = g;
        return false;
    });
    return top;
}

void EventSystem::Update() { Process(); }

void EventSystem::Process() {
    // With several routers (a scene's own and the front end's), only the current one routes, so
    // a press is never delivered twice.
    if (Current() != this) return;
    World& world = GetWorld();
    if (_processedFrame == world.FrameCount()) return;
    _processedFrame = world.FrameCount();
    const Input& input = world.GetInput();
    const Vector2 pos = input.MousePosition();
    // Hit testing costs about a microsecond per UI element: only do it while the pointer is in use.
    const bool pointerBusy = input.GetMouseButtonDown(0) || input.GetMouseButton(0) || input.GetMouseButtonUp(0);
    Graphic* hit = pointerBusy ? RaycastTopmost(world, pos) : nullptr;
    // Handlers may destroy objects at once (this router's among them): what is used after one has
    // run is read through weak handles.
    const Ref<EventSystem> self(this);
    const Ref<SceneObject> hitObject(hit ? &hit->Owner() : nullptr);
    _data.Position = pos;
    _data.PointerEnter = hitObject;

    if (input.GetMouseButtonDown(0)) {
        _pressOnUi = hit != nullptr;
        _data.PressPosition = pos;
        SceneObject* downObject = HandlerObject<IPointerDownHandler>(hitObject.Get());
        _clickTarget = HandlerObject<IPointerClickHandler>(hitObject.Get());
        _data.PointerPress = downObject ? downObject : _clickTarget.Get();
        // Every down handler on the object that takes the press hears it (a button and its
        // press feedback sit side by side).
        HandlersOn<IPointerDownHandler>(downObject).ForEach([&](IPointerDownHandler* h) { h->OnPointerDown(_data); });
        if (!self) return;
    } else if (input.GetMouseButton(0) && _data.PointerPress) {
        HandlersOn<IDragHandler>(_data.PointerPress.Get()).ForEach([&](IDragHandler* h) { h->OnDrag(_data); });
        if (!self) return;
    }

    if (input.GetMouseButtonUp(0)) {
        SceneObject* pressed = _data.PointerPress.Get();
        HandlersOn<IPointerUpHandler>(pressed).ForEach([&](IPointerUpHandler* h) { h->OnPointerUp(_data); });
        if (!self) return;
        SceneObject* clickNow = HandlerObject<IPointerClickHandler>(hitObject.Get());
        if (_clickTarget && clickNow == _clickTarget.Get()) {
            HandlersOn<IPointerClickHandler>(clickNow).ForEach(
                [&](IPointerClickHandler* h) { h->OnPointerClick(_data); });
            if (!self) return;
        }
        _data.PointerPress.Reset();
        _clickTarget.Reset();
        if (!input.GetMouseButtonDown(0)) _pressOnUi = false;
    }
}

}  // namespace Engine
