#pragma once
// A scene object: name, tag, layer, active flag, a transform and its components, and the child
// objects it owns. Objects live in a scene (or, as templates, in none).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SmallBlocks.h"
#include "platform/core/Transform.h"

namespace Engine {

class Scene;
class SceneObject;
class World;

// The lists a scene object and a scene keep: their memory comes from small blocks, so making and
// destroying objects frame after frame does not ask the heap for lists.
using ObjectList = PooledVector<std::unique_ptr<SceneObject>>;
using ComponentList = PooledVector<std::unique_ptr<Component>>;

class SceneObject final : public Object {
public:
    explicit SceneObject(std::string name = "SceneObject");
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject() override;

    std::string Tag = "Untagged";

    int Layer() const { return _layer; }
    // Layers are 0..31; other values are refused (logged).
    void SetLayer(int layer);
    bool HasTag(std::string_view tag) const { return Tag == tag; }

    bool ActiveSelf() const { return _activeSelf; }
    // Active itself, every ancestor active, and in a loaded scene.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return *_transform; }
    const Transform& GetTransform() const { return *_transform; }
    Scene* GetScene() const { return _scene; }
    // The world of the scene this object is in; null for templates.
    World* GetWorld() const;
    SceneObject* Parent() const { return _parent; }
    const ObjectList& Children() const { return _children; }
    SceneObject& CreateChild(std::string name);

    // Adds a component; on an active object its Awake and OnEnable run before this returns.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        AddComponent(std::move(c), detail::ComponentTypeOf<T>());
        return ref;
    }
    // `type` is the record of the component's own type (lookups by type trust it).
    Component& AddComponent(std::unique_ptr<Component> component, const ComponentType& type);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* t = detail::ComponentCast<T>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T, class Alloc>
    void GetComponents(std::vector<T*, Alloc>& out) const {
        for (const auto& c : _components) {
            if (auto* t = detail::ComponentCast<T>(c.get())) out.push_back(t);
        }
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // This object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : _children) {
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T, class Alloc>
    void GetComponentsInChildren(std::vector<T*, Alloc>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        GetComponents(out);
        for (const auto& child : _children) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o; o = o->_parent) {
            if (!includeInactive && !o->_activeInHierarchy) continue;
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const ComponentList& Components() const { return _components; }

    // Moves on whenever any object gains or loses a child or a component, changes parent or
    // sibling order anywhere: caches of hierarchy lookups (UI layout, hit testing) compare it.
    static uint64_t StructureVersion() { return s_structureVersion; }
    static void BumpStructure() { ++s_structureVersion; }
    // Moves on whenever any object's layer changes (the physics world mirrors layers).
    static uint64_t LayerVersion() { return s_layerVersion; }

    // Marks this object (and its children) for destruction at the end of the frame.
    void Destroy();
    bool IsDestroyRequested() const { return _destroyRequested; }

private:
    friend class Transform;
    friend class Scene;
    friend class World;
    friend class Component;

    // Recomputes the active-in-hierarchy flags below this object and runs the hooks that follow.
    void RefreshActive();
    void OnBecameActive();
    void OnBecameInactive();
    bool ShouldBeActive() const;
    // Sets the active flags of this subtree and lists the objects that became active.
    void MarkActiveSubtree(std::vector<Ref<SceneObject>>& activated);
    // Awake and OnEnable for objects whose flags were set, in list order.
    static void RunActivationHooks(World& world, const std::vector<Ref<SceneObject>>& activated);
    void SetSceneRecursive(Scene* scene);

    static inline uint64_t s_structureVersion = 1;
    static inline uint64_t s_layerVersion = 1;

    ComponentList _components;
    ObjectList _children;
    Transform* _transform = nullptr;
    SceneObject* _parent = nullptr;
    Scene* _scene = nullptr;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyRequested = false;
    bool _activationDeferred = false;  // created while the world suspended activation
};

}  // namespace Engine
