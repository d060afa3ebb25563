/*
 * Builds the object tree and keeps each object's active-in-hierarchy flag in step with its own
 * flag, its parent and its scene. A change goes through RefreshActive, which compares the wanted
 * state with the stored one and, if they differ, updates the flags of the whole subtree before the
 * world runs any component hooks. Hooks may change or destroy objects, so the lists of affected
 * objects hold Refs that are looked up again after each call. Objects outside a world get their
 * flags but no hooks.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/ScratchVector.h"
#include "platform/core/World.h"

namespace Engine {
namespace {

// The transform takes one of these places, so three more components fit before the list grows.
constexpr std::size_t MinComponentRoom = 4;
constexpr std::size_t MinChildRoom = 4;

// A child looks only at its parent's flag, which already covers all ancestors and the scene, so
// parents must be updated before their children. A root depends on its scene being loaded.
bool ShouldBeActive(const SceneObject& o, bool deferred) {
    if (!o.ActiveSelf() || deferred) return false;
    if (o.Parent()) return o.Parent()->ActiveInHierarchy();
    return o.GetScene() && o.GetScene()->IsLoaded();
}

}  // namespace

SceneObject::SceneObject(std::string name) : Object(std::move(name)) {
    // Room for a few components from the start, so the list seldom has to grow.
    _components.reserve(MinComponentRoom);
    // The transform is set up directly, not through AddComponent, and is component 0. The list
    // owns it; _transform only points to it.
    auto transform = std::make_unique<Transform>();
    transform->_owner = this;
    transform->_type = &detail::ComponentTypeOf<Transform>();
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
    // Children first, then components, so nothing outlives what it belongs to.
    _children.clear();
    _components.clear();
}

World* SceneObject::GetWorld() const { return _scene ? &_scene->GetWorld() : nullptr; }

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer must be 0..31; got " + std::to_string(layer), this);
        return;
    }
    // The version moves only on a real change, so setting the same layer again does not make
    // caches refresh.
    if (_layer != layer) ++s_layerVersion;
    _layer = layer;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Under an inactive parent only this flag changes: RefreshActive finds nothing to do, and the
    // flag counts when the parent becomes active.
    _activeSelf = active;
    RefreshActive();
}

SceneObject& SceneObject::CreateChild(std::string name) {
    auto child = std::make_unique<SceneObject>(std::move(name));
    SceneObject& ref = *child;
    child->_parent = this;
    // Reserved with the first child, so objects without children hold no memory for the list.
    if (_children.capacity() < MinChildRoom) _children.reserve(MinChildRoom);
    _children.push_back(std::move(child));
    BumpStructure();
    // Parent, scene and transform are settled before activation, because hooks run inside
    // RefreshActive may read them.
    ref.SetSceneRecursive(_scene);
    ref._transform->MarkWorldDirty();
    World* world = GetWorld();
    if (world && world->ActivationSuspended()) {
        world->DeferActivation(ref);
    } else {
        ref.RefreshActive();
    }
    return ref;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component, const ComponentType& type) {
    Component& ref = *component;
    component->_owner = this;
    component->_type = &type;
    _components.push_back(std::move(component));
    BumpStructure();
    // On an inactive object the component just waits in the list; RunActivationHooks hands it to
    // the world when the object becomes active.
    if (_activeInHierarchy) {
        if (World* world = GetWorld()) world->ActivateComponent(ref);
    }
    return ref;
}

void SceneObject::Destroy() {
    if (World* world = GetWorld()) {
        world->Destroy(*this);
        return;
    }
    // Not in a world (a template's tree): children go at once; the root belongs to its template.
    if (_parent) {
        auto& siblings = _parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        BumpStructure();
        if (it != siblings.end()) siblings.erase(it);  // deletes this
    } else {
        Log::Error("The root of a template cannot be destroyed; remove the template instead", this);
    }
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& child : _children) child->SetSceneRecursive(scene);
}

void SceneObject::RefreshActive() {
    const bool desired = ShouldBeActive();
    if (desired == _activeInHierarchy) return;
    if (desired) {
        OnBecameActive();
    } else {
        OnBecameInactive();
    }
}

bool SceneObject::ShouldBeActive() const { return Engine::ShouldBeActive(*this, _activationDeferred); }

void SceneObject::MarkActiveSubtree(std::vector<Ref<SceneObject>>& activated) {
    // Flags first for the whole subtree, so Awake and OnEnable see a consistent hierarchy.
    _activeInHierarchy = true;
    activated.emplace_back(this);
    for (auto& child : _children) {
        // A child that is switched off keeps its whole branch out: if A has child B switched off,
        // and B has child C, activating A lists A alone.
        if (child->_activeSelf && !child->_activeInHierarchy) child->MarkActiveSubtree(activated);
    }
}

void SceneObject::RunActivationHooks(World& world, const std::vector<Ref<SceneObject>>& activated) {
    for (const auto& ref : activated) {
        SceneObject* o = ref.Get();
        // A hook may destroy the object, switch it off or add components. Hence the index instead
        // of an iterator, the size read on each pass, the flag check, and the new lookup of the
        // Ref after each call.
        for (size_t i = 0; o && i < o->_components.size(); ++i) {
            if (!o->_activeInHierarchy) break;
            world.ActivateComponent(*o->_components[i]);
            o = ref.Get();
        }
    }
}

void SceneObject::OnBecameActive() {
    ScratchVector<Ref<SceneObject>> activated;
    MarkActiveSubtree(*activated);
    if (World* world = GetWorld()) RunActivationHooks(*world, *activated);
}

void SceneObject::OnBecameInactive() {
    ScratchVector<Ref<SceneObject>> deactivated;
    // The lambda gets itself as an argument so that it can recurse. An object already inactive
    // ends the walk, as everything below it is inactive too.
    auto mark = [&](auto& self, SceneObject& o) -> void {
        if (!o._activeInHierarchy) return;
        o._activeInHierarchy = false;
        deactivated->emplace_back(&o);
        for (auto& child : o._children) self(self, *child);
    };
    // All flags are cleared before the first hook, so a hook that asks about any object in this
    // subtree sees it inactive.
    mark(mark, *this);
    World* world = GetWorld();
    if (!world) return;
    for (auto& ref : *deactivated) {
        SceneObject* o = ref.Get();
        for (size_t i = 0; o && i < o->_components.size(); ++i) {
            Component& c = *o->_components[i];
            // Routines stop before the world deactivates the component.
            c.StopAllRoutines();
            world->DeactivateComponent(c);
            o = ref.Get();
        }
    }
}

}  // namespace Engine
