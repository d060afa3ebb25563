/*
 * Records the contact callbacks an object receives and supplies a world to provoke them in. A test
 * creates objects through the fixture, adds a probe beside their colliders, advances with Steps
 * and then reads the counts and the call log. Overlap callbacks can also run a function set by the
 * test, which lets it change the world in the middle of delivery.
 */
#pragma once
// A component that counts the contact calls its object receives, with optional reactions.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "support/TestWorld.h"

namespace PhysicsTesting {

struct ContactProbe : Engine::Component {
    int OverlapBegins = 0, OverlapStays = 0, OverlapEnds = 0;
    int HitBegins = 0, HitStays = 0, HitEnds = 0;
    std::vector<std::string> Calls;  // "enter Other", "stay Other", ...
    Engine::Collision LastCollision, EnterCollision;
    std::function<void(Engine::Collider&)> OnEnter, OnStay, OnExit;

    void OnOverlapBegin(Engine::Collider& other) override {
        ++OverlapBegins;
        Calls.push_back("enter " + other.Owner().Name);
        // Runs after the count and the log are updated, so a reaction sees this call included. An
        // unset function is skipped, since calling an empty std::function throws.
        if (OnEnter) OnEnter(other);
    }
    void OnOverlapStay(Engine::Collider& other) override {
        ++OverlapStays;
        Calls.push_back("stay " + other.Owner().Name);
        if (OnStay) OnStay(other);
    }
    void OnOverlapEnd(Engine::Collider& other) override {
        ++OverlapEnds;
        Calls.push_back("exit " + other.Owner().Name);
        if (OnExit) OnExit(other);
    }
    void OnHitBegin(const Engine::Collision& c) override {
        ++HitBegins;
        // Later stays overwrite LastCollision, while EnterCollision keeps the latest begin for
        // comparison.
        LastCollision = EnterCollision = c;
        Calls.push_back("hit " + c.OtherObject().Name);
    }
    void OnHitStay(const Engine::Collision& c) override {
        ++HitStays;
        // Stays of solid contacts are counted but not logged in Calls, unlike overlap stays.
        LastCollision = c;
    }
    void OnHitEnd(const Engine::Collision& c) override {
        ++HitEnds;
        Calls.push_back("part " + c.OtherObject().Name);
    }
};

inline constexpr float Step = 0.02f;

// A test world whose frames each run exactly one physics step, with gravity off unless asked.
struct PhysicsWorldFixture {
    // Must be declared before Physics, which is bound from it during construction.
    Testing::TestWorld World;
    Engine::PhysicsWorld& Physics = Engine::Physics::Of(World.World());

    PhysicsWorldFixture() { Physics.SetGravity({0, 0, 0}); }
    void Steps(int n) { World.Step(n, Step); }
    Engine::SceneObject& Object(const std::string& name, Engine::Vector3 position = {}) {
        Engine::SceneObject& o = World.Create(name);
        o.GetTransform().SetPosition(position);
        return o;
    }
};

}  // namespace PhysicsTesting
