#pragma once
// The world's enabled components, listed by type as they are enabled and unlisted as they are
// disabled or destroyed, so that nothing run each frame has to walk the scene to find the main
// camera, the renderers or a game's stations. A component is listed exactly while its OnEnable
// has run and its OnDisable has not (enabled, on an object active in its hierarchy).
//
// A query names any type: a component type, a base class or an interface. It joins the lists of
// every component type that is one, each in the order its components were enabled; which types
// those are is found once per (query, type) from a component of the type. Only types some query
// has asked for are listed: the first time a query is asked, the world's objects are walked once
// to list what is already enabled (in hierarchy order); from then on the lists are kept.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace Engine {

class World;

class ComponentRegistry {
public:
    explicit ComponentRegistry(World& world);
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // Called by the world on enable and on disable or destroy; a component without a type
    // record (never added by type) is not listed.
    void Add(Component& c);
    void Remove(Component& c);

    // Calls f(T&) on every listed T; f returns false to stop. Components may be enabled,
    // disabled or destroyed from inside f: the ones unlisted are skipped, the ones listed during
    // the pass may or may not be visited.
    template <class T, class F>
    void ForEach(F&& f) {
        const Family& family = FamilyOf(FamilyIndex<T>(), Classifier<T>);
        ++_running;
        bool go = true;
        for (size_t m = 0; go && m < family.Members.size(); ++m) {
            const Member member = family.Members[m];
            for (Component* c = _lists[static_cast<size_t>(member.Slot)].Head; c; c = c->_listNext) {
                if (c->_listed && !f(*reinterpret_cast<T*>(reinterpret_cast<char*>(c) + member.Offset))) {
                    go = false;
                    break;
                }
            }
        }
        if (--_running == 0 && !_unlinkLater.empty()) UnlinkLater();
    }
    // The first listed T that meets `pred`, or null.
    template <class T, class P>
    T* Find(P&& pred) {
        T* found = nullptr;
        ForEach<T>([&](T& t) {
            if (!pred(t)) return true;
            found = &t;
            return false;
        });
        return found;
    }
    template <class T>
    T* First() {
        return Find<T>([](const T&) { return true; });
    }
    // Appends every listed T to `out`.
    template <class T, class Alloc>
    void Collect(std::vector<T*, Alloc>& out) {
        ForEach<T>([&](T& t) {
            out.push_back(&t);
            return true;
        });
    }
    // Changes whenever a T is listed or unlisted (a cheap test for "rebuild what I keep").
    template <class T>
    uint64_t Version() {
        const Family& family = FamilyOf(FamilyIndex<T>(), Classifier<T>);
        uint64_t v = family.Members.size();
        for (const Member& m : family.Members) v += _lists[static_cast<size_t>(m.Slot)].Version;
        return v;
    }
    // Listed components of every type asked for (tests and the overlay).
    size_t Count() const { return _count; }

private:
    // A type's listed components, linked through the components themselves (in the order they
    // were listed), so listing and unlisting never allocate.
    struct TypeList {
        Component* Head = nullptr;
        Component* Tail = nullptr;
        bool Asked = false;  // a member of some family asked for: its components are listed
        uint64_t Version = 0;
        size_t FamiliesChecked = 0;  // families this type has been classified against
    };
    struct Member {
        int32_t Slot;
        std::ptrdiff_t Offset;  // from the component to its T
    };
    // Answers "is this component a T, and where is its T?": ComponentType::NoCast when it is not.
    using ClassifyFn = std::ptrdiff_t (*)(Component&);
    struct Family {
        ClassifyFn Classify = nullptr;
        std::vector<Member> Members;
    };

    template <class T>
    static std::ptrdiff_t Classifier(Component& c) {
        T* t = detail::ComponentCast<T>(&c);
        return t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(&c) : ComponentType::NoCast;
    }
    static size_t NextFamilyIndex();
    template <class T>
    static size_t FamilyIndex() {
        static const size_t index = NextFamilyIndex();
        return index;
    }
    static int32_t SlotOf(const ComponentType& type);

    const Family& FamilyOf(size_t index, ClassifyFn classify);
    TypeList& ListOf(const ComponentType& type, Component& sample);
    void Classify(int32_t slot, Component& sample);
    void Append(TypeList& list, Component& c);
    void Unlink(Component& c);
    void UnlinkLater();

    World& _world;
    std::vector<TypeList> _lists;          // by type slot
    std::vector<Family> _families;         // by family index; Classify null: not asked yet
    std::vector<size_t> _asked;            // family indices asked so far, in the order first asked
    std::vector<Component*> _unlinkLater;  // unlisted during a pass, still linked until it ends
    size_t _count = 0;
    int _running = 0;
};

}  // namespace Engine
