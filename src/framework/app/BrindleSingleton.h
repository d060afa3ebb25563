#pragma once
// Singleton bases for scene components.
//
// BrindleSingleton<T>: the one live T of the loaded scenes, found on first use (duplicates are
// removed with an error line) or, with none in the scenes, made on demand on a new object named
// after T. It lives and dies with its scene; the next read after a scene change resolves again.
// An instance made on demand has none of the scene references a placed one is authored with:
// derived operations check `IsCreatedOnDemand()` / their references and do nothing (one warning,
// see `WarnOnce`). Nothing is made while no scene is loaded or a scene is unloading (Instance()
// is then null), so teardown code cannot leave a stray object behind.
//
// BrindleSingleton_DontDestroyOnLoad<T>: the first copy set up keeps the role and survives scene
// loads; every later copy destroys its own object at set-up.
//
//   class CoinSpawner : public BrindleSingleton<CoinSpawner> { ... };
//   if (CoinSpawner* spawner = CoinSpawner::Instance()) spawner->SpawnCoins(5, source);
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SmallBlocks.h"
#include "platform/core/World.h"

namespace Brindle::Scripts::Utilities {

namespace detail {
// The world a singleton may be resolved or created in: the current world with a loaded active
// scene. Null while there is no world, no scene, or the active scene is unloading.
Engine::World* SingletonWorld();
// A component that may (still) serve as the singleton: on an object of a loaded scene that is not
// about to be destroyed.
bool IsUsableInstance(const Engine::Component& component);
// The type's own name without namespaces ("CoinSpawner").
std::string ShortTypeName(const std::type_info& type);
void DestroyDuplicate(Engine::World& world, Engine::Component& duplicate);
void LogDuplicates(const std::string& shortName);
void WarnOnce(bool& warned, std::string_view message, const Engine::Object* context);
}  // namespace detail

template <class T>
class BrindleSingleton : public Engine::Component {
public:
    // The one live T, resolved on the first read after it was gone. Null only when no scene is
    // loaded or a scene is unloading.
    static T* Instance() {
        if (T* current = _instance.Get(); current && detail::IsUsableInstance(*current)) return current;
        _instance.Reset();
        Engine::World* world = detail::SingletonWorld();
        if (!world) return nullptr;

        Engine::PooledVector<T*> found;  // small blocks: the first use may come mid-game
        world->FindAll(found);
        std::erase_if(found, [](T* t) { return !detail::IsUsableInstance(*t); });
        if (!found.empty()) {
            _instance = found.front();
            for (size_t i = 1; i < found.size(); ++i) detail::DestroyDuplicate(*world, *found[i]);
            if (found.size() > 1) detail::LogDuplicates(detail::ShortTypeName(typeid(T)));
            return found.front();
        }

        Engine::SceneObject& object = world->CreateObject(detail::ShortTypeName(typeid(T)));
        _creatingOnDemand = true;  // read by the constructor, so the derived Awake already knows
        T& made = object.template AddComponent<T>();
        _creatingOnDemand = false;
        _instance = &made;
        return &made;
    }

    // True for an instance Instance() made because the scenes had none.
    bool IsCreatedOnDemand() const { return _createdOnDemand; }

protected:
    BrindleSingleton() : _createdOnDemand(_creatingOnDemand) { _creatingOnDemand = false; }
    // A copy (template instantiation) is a placed instance, never one made on demand.
    BrindleSingleton(const BrindleSingleton& other) : Engine::Component(other) {}

    // Logs `message` as a warning the first time it is called on this instance; later calls are
    // silent. For operations that cannot run without their scene references.
    void WarnOnce(std::string_view message) const {
        detail::WarnOnce(_warned, message, HasOwner() ? &Owner() : nullptr);
    }

private:
    static inline Engine::Ref<T> _instance;
    static inline bool _creatingOnDemand = false;
    bool _createdOnDemand = false;
    mutable bool _warned = false;
};

template <class T>
class BrindleSingleton_DontDestroyOnLoad : public Engine::Component {
public:
    // The copy that holds the role; null before the first set-up or once it is destroyed.
    static T* Instance() { return _instance.Get(); }
    static void SetInstance(T* instance) { _instance = instance; }

    // Keeps the first copy (moved to the scene that survives loads) and removes the object of every
    // later one. A derived Awake must call this first and return when `IsDuplicate()`.
    void Awake() override {
        T* current = _instance.Get();
        if (current && current != static_cast<T*>(this) && !current->Owner().IsDestroyRequested()) {
            _isDuplicate = true;
            Owner().Destroy();
            return;
        }
        _instance = static_cast<T*>(this);
        if (Engine::World* world = Owner().GetWorld()) world->KeepAcrossLoads(Owner());
    }

    // True for a later copy that gave up its object at set-up.
    bool IsDuplicate() const { return _isDuplicate; }

protected:
    BrindleSingleton_DontDestroyOnLoad() = default;
    BrindleSingleton_DontDestroyOnLoad(const BrindleSingleton_DontDestroyOnLoad& other) : Engine::Component(other) {}

private:
    static inline Engine::Ref<T> _instance;
    bool _isDuplicate = false;
};

}  // namespace Brindle::Scripts::Utilities
