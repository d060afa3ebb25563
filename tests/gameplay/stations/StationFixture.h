#pragma once
// A headless world for station tests: five resource kinds (0 and 1 real-world, 2 counted only,
// 3 real-world without a template, 4 counted only without a template), a unit template, the
// scene's PlayerHelper and ArcadeManager, and a player (kinematic body, 1 m box, carried stack)
// moved by the test. Every frame runs exactly one physics step.
#include <string>
#include <vector>

#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/resources/ArcadeManager.h"
#include "gameplay/resources/PlayerHelper.h"
#include "gameplay/resources/ResourceSo.h"
#include "gameplay/stations/ITaker.h"
#include "gameplay/stations/Resource.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "support/TestWorld.h"

namespace StationTesting {

inline constexpr float Frame = 0.02f;  // one physics step per frame

// A station with a fixed answer set that records what it was told.
struct ProbeTaker : Engine::Component, ITaker {
    ResourceType Kind = ResourceType::Type0;
    int Capacity = 10;
    int Taken = 0;
    int Announced = 0;  // units told to be on their way (OnUnitIncoming)
    Engine::Vector3 Point{0, 0, 0};
    void OnUnitIncoming() override { ++Announced; }
    void OnTakedResource() override { ++Taken; }
    bool IsThereFreeSpace() override { return Taken < Capacity; }
    ResourceType GetResourceType() override { return Kind; }
    int GetFreeResourceAmount() override { return Capacity - Taken; }
    Engine::Vector3 GetFreePoint() override { return Point; }
};

struct StationWorld {
    Testing::TestWorld World;
    Engine::PhysicsWorld& Physics = Engine::Physics::Of(World.World());
    Engine::Template UnitTemplate{"Unit"};
    std::vector<Gameplay::Base::ResourceSo*> Kinds;
    PlayerHelper* Helper = nullptr;
    ArcadeManager* Manager = nullptr;
    Engine::SceneObject* PlayerObject = nullptr;
    PlayerCollectable* Player = nullptr;
    IntVariable* Limit = nullptr;

    StationWorld() {
        Physics.SetGravity({0, 0, 0});
        UnitTemplate.Root().AddComponent<Resource>();
        auto& assets = World.World().Assets();
        for (int i = 0; i < 5; ++i) {
            auto* r = assets.Create<Gameplay::Base::ResourceSo>("Kind" + std::to_string(i));
            r->UniqueSaveKey = "Kind" + std::to_string(i);
            r->Name = r->UniqueSaveKey;
            r->Type = static_cast<ResourceType>(i);
            r->IsRealWorldResource = i == 0 || i == 1 || i == 3;
            if (i <= 2) r->ResourcePrefab = UnitTemplate.Root().GetComponent<Resource>();
            Kinds.push_back(r);
        }
        Limit = assets.Create<IntVariable>("Limit");
        Limit->SetDefaultValue(20);
        Limit->SetValue(20);

        auto& managers = World.Create("Managers");
        Helper = &managers.AddComponent<PlayerHelper>();
        for (auto* k : Kinds) Helper->Resources.emplace_back(k);
        Manager = &managers.AddComponent<ArcadeManager>();

        PlayerObject = &World.Create("Player");
        PlayerObject->GetTransform().SetPosition({-20, 0, 0});
        PlayerObject->AddComponent<Engine::BoxCollider>();
        PlayerObject->AddComponent<Engine::Rigidbody>(Engine::Rigidbody::Def{.IsKinematic = true});
        Player = &PlayerObject->AddComponent<PlayerCollectable>();
        Player->StackParent = &PlayerObject->CreateChild("Anchor").GetTransform();
        Player->MaxCollectableCount = Limit;
    }

    void Steps(int n = 1) { World.Step(n, Frame); }
    void MovePlayer(Engine::Vector3 p) { PlayerObject->GetTransform().SetPosition(p); }
    Gameplay::Base::ResourceSo& Kind(int i) { return *Kinds[static_cast<size_t>(i)]; }
    int Count(int i) { return Kind(i).Level(); }

    // A station object with a 2 m trigger box at `position`.
    Engine::SceneObject& Zone(const std::string& name, Engine::Vector3 position) {
        auto& o = World.Create(name);
        o.GetTransform().SetPosition(position);
        o.AddComponent<Engine::BoxCollider>(Engine::BoxCollider::Def{.Size = {2, 2, 2}, .IsTrigger = true});
        return o;
    }
    // Unit objects alive in the world (pile objects, flying copies, station units).
    int LiveUnits() {
        int n = 0;
        for (auto* r : World.World().FindAll<Resource>(true)) n += r->Owner().IsDestroyRequested() ? 0 : 1;
        return n;
    }
};

}  // namespace StationTesting
