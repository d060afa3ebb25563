/*
 * Runs the game frame and owns the scenes and the lives of their objects. Step goes through input,
 * fixed steps, starts, updates, routines and drawing in a set order; Destroy and LoadScene only
 * record a request, which Step carries out near the end of the frame. Flags on each component
 * track how far it has come from Awake to OnDestroy and keep one-time hooks from running twice.
 * Cloning and scene loading suspend activation, so nothing wakes in a half-built tree. Hooks may
 * destroy objects, so much of the code holds references and checks them again after a hook.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <string>

#include "platform/assets/AssetRegistry.h"
#include "platform/assets/ObjectPool.h"
#include "platform/core/Check.h"
#include "platform/core/Log.h"
#include "platform/core/ReferenceMap.h"
#include "platform/core/ScratchVector.h"
#include "platform/core/SmallBlocks.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/persist/SaveStore.h"

namespace Engine {
namespace {

World* g_current = nullptr;

// A hook that throws is a bug of the hook: it is logged with its object and asserted (debug builds
// stop there); a release build goes on with the frame.
template <class F>
void Guarded(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (...) {
        detail::HookFailed(c, hook);
    }
}

}  // namespace

// Must be called from inside a catch block: the bare throw raises the exception being handled
// again, so it can be sorted by type here instead of in every instance of Guarded.
void detail::HookFailed(Component& c, const char* hook) {
    SceneObject* owner = c.HasOwner() ? &c.Owner() : nullptr;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string(hook) + " failed: " + e.what(), owner);
        ENGINE_ASSERT(false, "a hook threw (logged above); hooks must not throw");
    } catch (...) {
        Log::Error(std::string(hook) + " failed with an unknown error", owner);
        ENGINE_ASSERT(false, "a hook threw (logged above); hooks must not throw");
    }
}

World::World()
    : _assets(std::make_unique<AssetRegistry>()),
      _pool(std::make_unique<ObjectPool>(*this)),
      _registry(*this),
      _survivors(std::make_unique<Scene>(*this, "KeepAcrossLoads", -1)) {
    g_current = this;
}

// Objects go first, newest scene to oldest and survivors last, while assets, pool and registry
// still stand for their OnDisable and OnDestroy hooks. The current pointer is cleared at the end,
// and only if no other world has taken over since.
World::~World() {
    for (auto it = _scenes.rbegin(); it != _scenes.rend(); ++it) UnloadScene(**it);
    UnloadScene(*_survivors);
    _scenes.clear();
    _survivors.reset();
    _assets->DisableAll();
    if (g_current == this) g_current = nullptr;
}

World* World::Current() { return g_current; }

void World::MakeCurrent() { g_current = this; }

void World::AddSystem(WorldSystem& system) {
    if (std::find(_systems.begin(), _systems.end(), &system) == _systems.end()) _systems.push_back(&system);
}

void World::RemoveSystem(WorldSystem& system) {
    _systems.erase(std::remove(_systems.begin(), _systems.end(), &system), _systems.end());
}

void World::Step(float realDelta) {
    g_current = this;
    _input.Poll();  // 1
    const int steps = _time.BeginFrame(realDelta);
    for (int i = 0; i < steps; ++i) {  // 2
        _time.BeginFixedStep();
        RunTick(TickPhase::Fixed);
        for (size_t s = 0; s < _systems.size(); ++s) _systems[s]->PhysicsStep(*this, _time.FixedDeltaTime());
        _time.EndFixedStep();
    }
    // Comes before the Update pass, so a component started here joins the tick lists in time for
    // its first Update in this same frame.
    RunStarts();                   // 3
    RunTick(TickPhase::Update);    // 4
    _routines.ResumeFrame(_time);  // 5
    for (size_t s = 0; s < _systems.size(); ++s) _systems[s]->AdvanceTimers(*this);
    RunTick(TickPhase::Late);                                               // 6
    for (size_t s = 0; s < _systems.size(); ++s) _systems[s]->Draw(*this);  // 7
    _routines.ResumeEndOfFrame(_time);                                      // 8
    FlushDestroys();                                                        // 9
    // The request is cleared before loading, so a LoadScene called from an Awake of the new scene
    // is kept for the next frame.
    if (_requestedScene >= 0) {
        const int index = _requestedScene;
        _requestedScene = -1;
        LoadSceneNow(index);
    }
    if (_saves) _saves->FlushSoon();
    if (_preferences) _preferences->FlushSoon();
}

// ---- component lifecycle ----

void World::ActivateComponent(Component& c) {
    // Awake runs once in a component's life and needs only its object to be active, not the
    // component to be enabled; OnEnable needs both. A hook may disable the component, deactivate
    // its object or ask for its destruction, so the state is read again after each one.
    if (!c._owner || !c._owner->ActiveInHierarchy()) return;
    if (!c._awoken) {
        c._awoken = true;
        Guarded(c, "Awake", [&] { c.Awake(); });
        if (!c._owner || !c._owner->ActiveInHierarchy()) return;
    }
    if (!c._enabled || c._enableCalled || c._destroyRequested) return;
    c._enableCalled = true;
    _registry.Add(c);
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    if (!c._enableCalled) return;  // disabled again from inside OnEnable
    // A component that has had its Start ticks again at once. A new one joins the tick lists only
    // after Start, so it gets no Update before it.
    if (c._started) {
        AddTicks(c);
    } else {
        ScheduleStart(c);
    }
}

void World::DeactivateComponent(Component& c) {
    if (!c._enableCalled) return;
    // Cleared before the hook, so a second call from inside OnDisable returns at once and the hook
    // runs once per enabling.
    c._enableCalled = false;
    _registry.Remove(c);
    RemoveTicks(c);
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

// RunTick picks its list by the number of the phase, so these indices and the TickPhase values
// must agree. A component without type data gets no ticks.
void World::AddTicks(Component& c) {
    const uint8_t hooks = c._type ? c._type->Hooks : 0;
    if (hooks & HookFixedUpdate) _ticks[0].Add(c);
    if (hooks & HookUpdate) _ticks[1].Add(c);
    if (hooks & HookLateUpdate) _ticks[2].Add(c);
}

void World::RemoveTicks(Component& c) {
    for (auto& list : _ticks) list.Remove(c);
}

void World::ScheduleStart(Component& c) {
    if (c._pendingStart) return;
    c._pendingStart = true;
    _pendingStart.emplace_back(&c);
}

void World::RunStarts() {
    // Components created by a Start run their own Start in this same pass.
    for (size_t i = 0; i < _pendingStart.size(); ++i) {
        // Entries are reached by index, and the reference is looked up again after Start, because
        // a Start may grow this list or destroy its own component.
        Component* c = _pendingStart[i].Get();
        if (!c) continue;
        c->_pendingStart = false;
        if (c->_started || !c->_enableCalled) continue;  // disabled before it could start: starts when enabled
        c->_started = true;
        Guarded(*c, "Start", [&] { c->Start(); });
        c = _pendingStart[i].Get();
        if (c && c->_enableCalled) AddTicks(*c);
    }
    _pendingStart.clear();
}

void World::RunTick(TickPhase phase) { _ticks[static_cast<int>(phase)].Run(); }

// ---- objects ----

SceneObject& World::CreateObject(std::string name) {
    Scene* scene = ActiveScene();
    if (!scene) scene = &CreateScene("Untitled");
    return scene->CreateObject(std::move(name));
}

void World::DeferActivation(SceneObject& object) {
    object._activationDeferred = true;
    _deferredActivation.emplace_back(&object);
}

void World::ResumeActivation() {
    // Suspensions nest: only the outermost resume activates, and a resume without a suspend does
    // nothing. After two suspends the count goes 2, 1, 0, and the objects wake at 0.
    if (_activationSuspended == 0) return;
    if (--_activationSuspended > 0) return;
    ScratchVector<Ref<SceneObject>> batch;
    batch->swap(_deferredActivation);
    for (auto& ref : *batch) {
        if (SceneObject* o = ref.Get()) o->_activationDeferred = false;
    }
    // Every object of the batch gets its flags before any Awake runs, so a set-up that looks
    // for something by type finds it wherever it is in the batch.
    ScratchVector<Ref<SceneObject>> activated;
    for (auto& ref : *batch) {
        SceneObject* o = ref.Get();
        if (o && !o->_activeInHierarchy && o->ShouldBeActive()) o->MarkActiveSubtree(*activated);
    }
    SceneObject::RunActivationHooks(*this, *activated);
}

// Pairs each original with its copy in the map, parents before children. References are not
// redirected here: a component may refer to one that is cloned later, so Instantiate does that
// once the whole tree is in the map.
SceneObject& World::CloneTree(const SceneObject& original, SceneObject* parent, Scene& scene, ReferenceMap& map) {
    SceneObject& copy = parent ? parent->CreateChild(original.Name) : scene.CreateObject(original.Name);
    map.Add(original, copy);
    copy.Tag = original.Tag;
    copy._layer = original._layer;
    copy._activeSelf = original._activeSelf;
    Transform& t = copy.GetTransform();
    const Transform& ot = original.GetTransform();
    map.Add(ot, t);
    t.SetLocalPosition(ot.LocalPosition());
    t.SetLocalRotation(ot.LocalRotation());
    t.SetLocalScale(ot.LocalScale());
    for (size_t i = 1; i < original._components.size(); ++i) {
        const Component& oc = *original._components[i];
        if (!oc._type || !oc._type->Clone) {
            Log::Error(std::string("A component of type ") + (oc._type ? oc._type->Name : "?") +
                           " cannot be copied and was left out of the copy",
                       &original);
            continue;
        }
        std::unique_ptr<Component> cc = oc._type->Clone(oc);
        map.Add(oc, *cc);
        copy.AddComponent(std::move(cc), *oc._type);
    }
    for (const auto& child : original._children) CloneTree(*child, &copy, scene, map);
    return copy;
}

SceneObject& World::Instantiate(const SceneObject& original, Transform* parent) {
    Scene* scene = parent && parent->Owner().GetScene() ? parent->Owner().GetScene() : ActiveScene();
    if (!scene) scene = &CreateScene("Untitled");
    ReferenceMap map;
    SuspendActivation();
    // Built as a root and moved afterwards: if the new parent lies inside the original, creating
    // the copy there at once would add to the very children CloneTree is walking.
    SceneObject& copy = CloneTree(original, nullptr, *scene, map);
    if (parent) copy.GetTransform().SetParent(parent, false);
    // Point references inside the copy at the copies before anything wakes up.
    ScratchVector<SceneObject*> stack;
    stack->push_back(&copy);
    while (!stack->empty()) {
        SceneObject* o = stack->back();
        stack->pop_back();
        for (auto& c : o->_components) {
            c->RemapReferences(map);
            if (_referenceRemapper) _referenceRemapper(*c, map);
        }
        for (auto& ch : o->_children) stack->push_back(ch.get());
    }
    ResumeActivation();
    return copy;
}

SceneObject& World::Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    // This outer suspension keeps the inner Instantiate from waking the copy, so an Awake already
    // sees the final placement.
    SuspendActivation();
    SceneObject& copy = Instantiate(original, parent);
    copy.GetTransform().SetPositionAndRotation(position, rotation);
    ResumeActivation();
    return copy;
}

// Only marks and queues; the object lives on until FlushDestroys unless something destroys it
// sooner. The mark makes a second request do nothing.
void World::Destroy(SceneObject& object) {
    ENGINE_ASSERT(object.GetWorld() == this, "an object is destroyed through a world it is not in");
    if (object.GetWorld() != this) return;
    if (object._destroyRequested) return;
    object._destroyRequested = true;
    _pendingDestroyObjects.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (detail::ComponentCast<Transform>(&component)) {
        Log::Error("A transform cannot be destroyed; destroy its object instead",
                   component.HasOwner() ? &component.Owner() : nullptr);
        return;
    }
    ENGINE_ASSERT(component.HasOwner() && component.Owner().GetWorld() == this,
                  "a component is destroyed through a world it is not in");
    if (!component.HasOwner() || component.Owner().GetWorld() != this) return;
    if (component._destroyRequested) return;
    component._destroyRequested = true;
    _pendingDestroyComponents.emplace_back(&component);
}

void World::DestroyNow(SceneObject& object) { DestroyTreeNow(object); }

// Each round swaps the queues out, so what an OnDestroy adds goes into empty ones and is handled
// in the next round. Components go before objects, and an entry whose target is already gone reads
// as null and is skipped.
void World::FlushDestroys() {
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!_pendingDestroyObjects.empty() || !_pendingDestroyComponents.empty()) {
        ScratchVector<Ref<Component>> components;
        components->swap(_pendingDestroyComponents);
        for (auto& ref : *components) {
            if (Component* c = ref.Get()) DestroyComponentNow(*c);
        }
        ScratchVector<Ref<SceneObject>> objects;
        objects->swap(_pendingDestroyObjects);
        for (auto& ref : *objects) {
            if (SceneObject* o = ref.Get()) DestroyTreeNow(*o);
        }
    }
}

// OnDisable comes before OnDestroy, and OnDestroy is only for a component that was woken. The
// component's place in the list is searched for at the end, since the hooks may have changed the
// list.
void World::DestroyComponentNow(Component& component) {
    SceneObject& owner = component.Owner();
    Ref<SceneObject> ownerRef(&owner);
    component.StopAllRoutines();
    DeactivateComponent(component);
    if (component._awoken && !component._destroyedCalled) {
        component._destroyedCalled = true;
        Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
        if (!ownerRef) return;  // OnDestroy destroyed the object at once, this component with it
    }
    auto& list = owner._components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != list.end()) list.erase(it);
    SceneObject::BumpStructure();
}

// Works in three stages: switch the subtree off so that OnDisable runs, call OnDestroy parents
// first, then drop the one owning pointer, which frees the subtree. A hook can destroy the object
// itself, so the reference to it is checked between stages.
void World::DestroyTreeNow(SceneObject& object) {
    Ref<SceneObject> self(&object);
    if (object._activeInHierarchy) {
        object._activeSelf = false;
        object.RefreshActive();  // OnDisable below, routines stopped
    }
    if (!self) return;
    // OnDestroy for the whole subtree, parents first.
    ScratchVector<Ref<SceneObject>> order;
    auto collect = [&](auto& rec, SceneObject& o) -> void {
        order->emplace_back(&o);
        for (auto& ch : o._children) rec(rec, *ch);
    };
    collect(collect, object);
    for (auto& ref : *order) {
        SceneObject* o = ref.Get();
        if (!o) continue;
        for (size_t s = 0; s < _systems.size(); ++s) _systems[s]->OnObjectDestroyed(*this, *o);
        for (size_t i = 0; i < o->_components.size(); ++i) {
            Component& c = *o->_components[i];
            c.StopAllRoutines();
            _registry.Remove(c);
            RemoveTicks(c);
            if (c._awoken && !c._destroyedCalled) {
                c._destroyedCalled = true;
                Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
                if (!ref.Get()) break;  // OnDestroy destroyed this object at once (directly or with an ancestor)
            }
        }
    }
    if (!self) return;
    // Unlink and free.
    auto* container = object._parent ? &object._parent->_children : (object._scene ? &object._scene->_roots : nullptr);
    if (!container) return;
    // Searched from the back: unloading destroys the last root first, and the objects a game
    // destroys are mostly the ones it made last, so this stays short whatever the list's length.
    auto it = std::find_if(container->rbegin(), container->rend(), [&](const auto& c) { return c.get() == &object; });
    // A reverse iterator's base lies one past its element: for index 3, it.base() is at index 4
    // and std::next(it).base() is at 3, the entry to erase.
    if (it != container->rend()) container->erase(std::next(it).base());
    SceneObject::BumpStructure();
}

// ---- scenes ----

Scene& World::CreateScene(std::string name) {
    _scenes.push_back(std::make_unique<Scene>(*this, std::move(name), -1));
    return *_scenes.back();
}

Scene* World::ActiveScene() const { return _scenes.empty() ? nullptr : _scenes.back().get(); }

bool World::LoadScene(int buildIndex) {
    ENGINE_CHECK_OR_RETURN(buildIndex >= 0 && buildIndex < static_cast<int>(_buildList.size()),
                           "No scene at build index " + std::to_string(buildIndex), nullptr, false);
    _requestedScene = buildIndex;
    return true;
}

// The old scenes are gone before the new one is built, so a failed load leaves just the survivors.
bool World::LoadSceneNow(int buildIndex) {
    ENGINE_CHECK_OR_RETURN(buildIndex >= 0 && buildIndex < static_cast<int>(_buildList.size()),
                           "No scene at build index " + std::to_string(buildIndex), nullptr, false);
    // Unload what is loaded (survivors stay), newest first.
    while (!_scenes.empty()) {
        UnloadScene(*_scenes.back());
        _scenes.pop_back();
    }
    return PopulateScene(buildIndex);
}

bool World::PopulateScene(int buildIndex) {
    const SceneBuildEntry& entry = _buildList[static_cast<size_t>(buildIndex)];
    _scenes.push_back(std::make_unique<Scene>(*this, entry.Name, buildIndex));
    Scene& scene = *_scenes.back();
    // Objects made by Populate stay asleep until the scene is complete, so an Awake can look up
    // anything in it.
    SuspendActivation();
    bool ok = true;
    try {
        ok = entry.Populate ? entry.Populate(scene) : true;
    } catch (const std::exception& e) {
        Log::Error("Loading scene \"" + entry.Name + "\" failed: " + e.what());
        ok = false;
    }
    _failedScene = ok ? std::string() : entry.Name;
    if (!ok) {
        // Nothing of a failed scene stays half-loaded.
        _deferredActivation.clear();
        // Lowered by hand because ResumeActivation would go on to activation. Objects that were
        // never woken get no OnDestroy when the scene is unloaded below.
        --_activationSuspended;
        UnloadScene(scene);
        _scenes.pop_back();
        return false;
    }
    // Assets are enabled before activation resumes, since the Awakes that run then may use them.
    _assets->EnableAll();
    ResumeActivation();
    ReserveMemoryForGrowth();
    return true;
}

void World::ReserveMemoryForGrowth() {
    Component::ReserveStorageForGrowth();
    SmallBlocks::ReserveForGrowth();
}

// Looks at the last root afresh each time instead of iterating, because hooks may add or destroy
// roots; a root that an OnDestroy adds to this scene is destroyed too.
void World::UnloadScene(Scene& scene) {
    scene._loaded = false;
    while (!scene._roots.empty()) DestroyTreeNow(*scene._roots.back());
}

// A child is swapped for its topmost ancestor, since the survivors' list takes over a root
// together with its whole subtree. Calling this again for a survivor does nothing.
void World::KeepAcrossLoads(SceneObject& object) {
    if (object._parent) {
        Log::Warning("Only root objects can survive scene loads; moving its root instead", &object);
        KeepAcrossLoads(object.GetTransform().Root().Owner());
        return;
    }
    if (!object._scene || object._scene == _survivors.get()) return;
    auto& roots = object._scene->_roots;
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& c) { return c.get() == &object; });
    if (it == roots.end()) return;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    roots.erase(it);
    _survivors->_roots.push_back(std::move(owned));
    SceneObject::BumpStructure();
    object.SetSceneRecursive(_survivors.get());
}

// ---- lookups ----

void World::VisitObjects(const std::function<bool(SceneObject&)>& visit) const {
    // Visits an object before its children, scenes oldest first and survivors last; a false from
    // the visitor ends the whole walk. Roots and children are reached by index, so one appended
    // during a visit does not upset the loop.
    auto walk = [&](auto& rec, SceneObject& o) -> bool {
        if (!visit(o)) return false;
        for (size_t i = 0; i < o._children.size(); ++i) {
            if (!rec(rec, *o._children[i])) return false;
        }
        return true;
    };
    for (const auto& scene : _scenes) {
        for (size_t i = 0; i < scene->_roots.size(); ++i) {
            if (!walk(walk, *scene->_roots[i])) return;
        }
    }
    for (size_t i = 0; i < _survivors->_roots.size(); ++i) {
        if (!walk(walk, *_survivors->_roots[i])) return;
    }
}

// Inactive objects are passed over. With several matches the first in VisitObjects order is
// returned, so an object of a loaded scene wins over a survivor.
SceneObject* World::FindWithTag(const std::string& tag) const {
    SceneObject* found = nullptr;
    VisitObjects([&](SceneObject& o) {
        if (o.ActiveInHierarchy() && o.Tag == tag) {
            found = &o;
            return false;
        }
        return true;
    });
    return found;
}

}  // namespace Engine
