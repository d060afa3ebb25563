#pragma once
// The running game world: loaded scenes, time, input, the frame loop and everything that runs
// inside it. One frame (Step) runs, in this order:
//   1. poll input;
//   2. the physics steps that are due (fixed step from an accumulator of game time, bounded
//      catch-up); each step: FixedUpdate calls, then the physics system (simulation, contacts);
//   3. Start for components that have not started yet;
//   4. Update calls;
//   5. timed routines resume; tweens and delayed calls advance (timer systems);
//   6. LateUpdate calls;
//   7. draw (draw systems);
//   8. end-of-frame waits resume;
//   9. deferred destruction; then a requested scene load, then the stores flush.
// Awake and OnEnable run when a component becomes active (at once when it is added to an active
// object). A component gets FixedUpdate, Update and LateUpdate only once it has started and only
// while it is enabled on an active object.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Input.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/TickList.h"
#include "platform/time/Time.h"

namespace Engine {

class AssetRegistry;
class ObjectPool;
class SaveStore;
class PreferenceStore;

// Engine services that join the frame loop (physics, tweens, drawing).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Inside each physics step, after the FixedUpdate calls.
    virtual void PhysicsStep(World& /*world*/, float /*step*/) {}
    // Step 5, after the routines.
    virtual void AdvanceTimers(World& /*world*/) {}
    // Step 7.
    virtual void Draw(World& /*world*/) {}
    // Called when an object is about to be destroyed (before its components' OnDestroy).
    virtual void OnObjectDestroyed(World& /*world*/, SceneObject& /*object*/) {}
};

struct SceneBuildEntry {
    std::string Name;
    // Fills a fresh scene with its objects. Activation is deferred until it returns.
    std::function<bool(Scene&)> Populate;
};

class World {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // The world most recently created or stepped; for the few static entry points (singletons).
    static World* Current();
    // Makes this the world Current() returns (after a check that made and dropped a world of its own).
    void MakeCurrent();

    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    Input& GetInput() { return _input; }
    const Input& GetInput() const { return _input; }
    Application& GetApplication() { return _application; }
    AssetRegistry& Assets() { return *_assets; }
    ObjectPool& Pool() { return *_pool; }
    RoutineScheduler& Routines() { return _routines; }
    // The enabled components by type: what a frame asks for instead of walking the scene.
    ComponentRegistry& Registry() const { return _registry; }

    // Stores are owned by the front end (or a test); null until set.
    SaveStore* Saves() const { return _saves; }
    void SetSaves(SaveStore* store) { _saves = store; }
    PreferenceStore* Preferences() const { return _preferences; }
    void SetPreferences(PreferenceStore* store) { _preferences = store; }

    // Runs one frame of `realDelta` real seconds.
    void Step(float realDelta);
    int64_t FrameCount() const { return _time.FrameCount(); }

    void AddSystem(WorldSystem& system);
    void RemoveSystem(WorldSystem& system);
    // An engine service the world owns, made on first use and added to the systems (the tween
    // manager is reached this way). It lives until the world's scenes are gone.
    template <class T>
    T& OwnedSystem() {
        for (const auto& s : _ownedSystems) {
            if (auto* t = dynamic_cast<T*>(s.get())) return *t;
        }
        auto made = std::make_unique<T>();
        T& ref = *made;
        _ownedSystems.push_back(std::move(made));
        AddSystem(ref);
        return ref;
    }

    // Scenes.
    void SetBuildList(std::vector<SceneBuildEntry> entries) { _buildList = std::move(entries); }
    const std::vector<SceneBuildEntry>& BuildList() const { return _buildList; }
    // Replaces the loaded scenes with the build entry at the end of this frame; survivors stay.
    // Returns false (logged) for an index outside the build list.
    bool LoadScene(int buildIndex);
    // The same, at once (start-up, tools and tests; not from inside a hook).
    bool LoadSceneNow(int buildIndex);
    // Room for the objects' memory to double before it grows mid-game: done after a scene load;
    // a game that spawns a scene's worth of objects later (a level) calls it then.
    void ReserveMemoryForGrowth();
    // Name of the last scene whose load failed (its problems are logged); empty when the last
    // load succeeded. A failed load leaves no scene loaded but the survivors.
    const std::string& FailedScene() const { return _failedScene; }
    // An empty scene that replaces nothing (tests and tools).
    Scene& CreateScene(std::string name);
    Scene* ActiveScene() const;
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return _scenes; }
    // Moves a root object into the scene that survives scene loads.
    void KeepAcrossLoads(SceneObject& object);
    Scene& SurvivorScene() { return *_survivors; }

    // A root object in the active scene.
    SceneObject& CreateObject(std::string name);

    // Copies an object tree (components and field values) into the scene of `parent`, or the
    // active scene. References inside the tree are pointed at the copies.
    SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);
    SceneObject& Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                             Transform* parent = nullptr);
    // Extra remapping run on every copied component after its own RemapReferences (the scene
    // module installs one that walks the Ref fields the type registry knows).
    using ReferenceRemapper = std::function<void(Component&, const ReferenceMap&)>;
    void SetReferenceRemapper(ReferenceRemapper remapper) { _referenceRemapper = std::move(remapper); }

    // Deferred to the end of the frame. Destroying a Transform is refused (logged).
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // At once, for authoring operations and tools; never from inside a hook.
    void DestroyNow(SceneObject& object);
    // Carries out every destroy deferred so far, at once (tools, after an authoring operation that
    // destroyed things and before its result is written); never from inside a hook.
    void DestroyPendingNow() { FlushDestroys(); }

    // Lookups over every loaded scene (survivors included), in scene and hierarchy order. They
    // walk the scene: for set-up, tools and tests; a frame asks Registry() instead.
    template <class T>
    T* FindFirst(bool includeInactive = false) const {
        T* found = nullptr;
        VisitObjects([&](SceneObject& o) {
            if (!includeInactive && !o.ActiveInHierarchy()) return true;
            for (const auto& c : o.Components()) {
                if (auto* t = detail::ComponentCast<T>(c.get())) {
                    found = t;
                    return false;
                }
            }
            return true;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> out;
        FindAll(out, includeInactive);
        return out;
    }
    // The same, appended to `out` (whose storage the caller may keep or pool).
    template <class T, class Alloc>
    void FindAll(std::vector<T*, Alloc>& out, bool includeInactive = false) const {
        VisitObjects([&](SceneObject& o) {
            if (!includeInactive && !o.ActiveInHierarchy()) return true;
            for (const auto& c : o.Components()) {
                if (auto* t = detail::ComponentCast<T>(c.get())) {
                    out.push_back(t);
                }
            }
            return true;
        });
    }
    // First active object with the tag, or null.
    SceneObject* FindWithTag(const std::string& tag) const;
    // Visits every object depth first; the visitor returns false to stop.
    void VisitObjects(const std::function<bool(SceneObject&)>& visit) const;

    // Activation batching used by scene and template loading: while suspended, new objects stay
    // inactive; Resume activates them (Awake, OnEnable) in creation order.
    void SuspendActivation() { ++_activationSuspended; }
    void ResumeActivation();
    bool ActivationSuspended() const { return _activationSuspended > 0; }

    // Counts for tests and the overlay.
    size_t TickCount(TickPhase phase) const { return _ticks[static_cast<int>(phase)].Size(); }

private:
    friend class SceneObject;
    friend class Component;
    friend class Scene;
    friend class Transform;

    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void AddTicks(Component& c);
    void RemoveTicks(Component& c);
    void ScheduleStart(Component& c);
    void RunStarts();
    void RunTick(TickPhase phase);
    void FlushDestroys();
    void DestroyTreeNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void UnloadScene(Scene& scene);
    bool PopulateScene(int buildIndex);
    void DeferActivation(SceneObject& object);
    SceneObject& CloneTree(const SceneObject& original, SceneObject* parent, Scene& scene, ReferenceMap& map);

    Time _time;
    Input _input;
    Application _application;
    RoutineScheduler _routines;
    std::unique_ptr<AssetRegistry> _assets;
    std::unique_ptr<ObjectPool> _pool;
    SaveStore* _saves = nullptr;
    PreferenceStore* _preferences = nullptr;
    mutable ComponentRegistry _registry;  // const lookups sort new types into their queries
    TickList _ticks[TickPhaseCount] = {TickList(TickPhase::Fixed), TickList(TickPhase::Update),
                                       TickList(TickPhase::Late)};
    std::vector<Ref<Component>> _pendingStart;
    std::vector<Ref<SceneObject>> _pendingDestroyObjects;
    std::vector<Ref<Component>> _pendingDestroyComponents;
    std::vector<Ref<SceneObject>> _deferredActivation;
    std::vector<WorldSystem*> _systems;
    std::vector<SceneBuildEntry> _buildList;
    std::vector<std::unique_ptr<Scene>> _scenes;  // loaded scenes; the last one is active
    std::unique_ptr<Scene> _survivors;
    int _requestedScene = -1;
    std::string _failedScene;
    int _activationSuspended = 0;
    ReferenceRemapper _referenceRemapper;
    std::vector<std::unique_ptr<WorldSystem>> _ownedSystems;  // destroyed after ~World has unloaded the scenes
};

}  // namespace Engine
