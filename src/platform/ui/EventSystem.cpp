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

void CollectGraphics(SceneObject& o, std::vector<Graphic*>& out) {
    if (!o.ActiveInHierarchy()) return;
    std::vector<Graphic*> here;
    o.GetComponents(here);
    for (Graphic* g : here) {
        if (g->Enabled()) out.push_back(g);
    }
    for (const auto& child : o.Children()) CollectGraphics(*child, out);
}

// First component on `o` or its ancestors implementing T, with the object that carries it.
template <class T>
T* FindHandler(SceneObject* o, SceneObject*& carrier) {
    for (; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            if (!c->IsActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<T*>(c.get())) {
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
std::vector<T*> HandlersOn(SceneObject* o) {
    std::vector<T*> out;
    if (!o) return out;
    for (const auto& c : o->Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<T*>(c.get())) out.push_back(h);
    }
    return out;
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
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<EventSystem>& r) { return !r || r.Get() == this; }),
               list.end());
}

std::vector<Graphic*> EventSystem::RaycastAll(const World& world, Vector2 screen) {
    std::vector<Graphic*> hits;
    for (Canvas* canvas : Canvas::RootCanvases(world)) {
        canvas->Refresh();
        std::vector<Graphic*> graphics;
        CollectGraphics(canvas->Owner(), graphics);
        for (Graphic* g : graphics) {
            if (!g->RaycastTarget || !CanvasGroup::AllowsRaycasts(g->Owner())) continue;
            if (g->ContainsScreenPoint(screen, *canvas)) hits.push_back(g);
        }
    }
    // Draw order runs bottom to top; the topmost is the last drawn.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Graphic* EventSystem::RaycastTopmost(const World& world, Vector2 screen) {
    std::vector<Graphic*> hits = RaycastAll(world, screen);
    return hits.empty() ? nullptr : hits.front();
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
    SceneObject* hitObject = hit ? &hit->Owner() : nullptr;
    _overUi = hit != nullptr;
    _data.Position = pos;
    _data.PointerEnter = hitObject;

    if (input.GetMouseButtonDown(0)) {
        _pressOnUi = _overUi;
        _data.PressPosition = pos;
        SceneObject* downObject = HandlerObject<IPointerDownHandler>(hitObject);
        _clickTarget = HandlerObject<IPointerClickHandler>(hitObject);
        _data.PointerPress = downObject ? downObject : _clickTarget.Get();
        // Every down handler on the object that takes the press hears it (a button and its
        // press feedback sit side by side).
        for (IPointerDownHandler* h : HandlersOn<IPointerDownHandler>(downObject)) h->OnPointerDown(_data);
    } else if (input.GetMouseButton(0) && _data.PointerPress) {
        for (IDragHandler* h : HandlersOn<IDragHandler>(_data.PointerPress.Get())) h->OnDrag(_data);
    }

    if (input.GetMouseButtonUp(0)) {
        SceneObject* pressed = _data.PointerPress.Get();
        for (IPointerUpHandler* h : HandlersOn<IPointerUpHandler>(pressed)) h->OnPointerUp(_data);
        SceneObject* clickNow = HandlerObject<IPointerClickHandler>(hitObject);
        if (_clickTarget && clickNow == _clickTarget.Get()) {
            for (IPointerClickHandler* h : HandlersOn<IPointerClickHandler>(clickNow)) h->OnPointerClick(_data);
        }
        _data.PointerPress.Reset();
        _clickTarget.Reset();
        if (!input.GetMouseButtonDown(0)) _pressOnUi = false;
    }
}

}  // namespace Engine
