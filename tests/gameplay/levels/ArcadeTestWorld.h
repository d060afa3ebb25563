#pragma once
// A headless arcade world for the station and level tests: five resource kinds (Type1 has unit
// objects on the back, the others are counted only), the scene's PlayerHelper and ArcadeManager,
// and a player (carried stack, movement marker, floating body, small sphere) at the origin.
#include <memory>
#include <string>
#include <vector>

#include "gameplay/AllTypes.h"
#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/player/PlayerMovement.h"
#include "gameplay/resources/ArcadeManager.h"
#include "gameplay/resources/PlayerHelper.h"
#include "gameplay/resources/ResourceSo.h"
#include "gameplay/stations/Resource.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "platform/scene/TypeRegistry.h"
#include "support/TestWorld.h"

namespace Testing {

class ArcadeTestWorld {
public:
    Engine::TypeRegistry types;  // outlives the world: copies of templates remap their references
    TestWorld tw;
    std::vector<Gameplay::Base::ResourceSo*> kinds;
    Engine::Template unit{"Unit"};
    PlayerHelper* helper = nullptr;
    ArcadeManager* manager = nullptr;
    Engine::SceneObject* player = nullptr;
    PlayerCollectable* carry = nullptr;
    Engine::Rigidbody* body = nullptr;

    explicit ArcadeTestWorld(Engine::SaveStore* saves = nullptr, Engine::PreferenceStore* prefs = nullptr) {
        Engine::World& w = tw.World();
        RegisterAllTypes(types);
        types.InstallReferenceRemapper(w);
        w.SetSaves(saves);
        w.SetPreferences(prefs);
        unit.Root().AddComponent<Resource>();
        unit.Root().AddComponent<Engine::MeshFilter>();
        for (int i = 0; i < 5; ++i) {
            auto* r = w.Assets().Create<Gameplay::Base::ResourceSo>("Kind" + std::to_string(i));
            r->UniqueSaveKey = "Kind" + std::to_string(i);
            r->Type = static_cast<ResourceType>(i);
            if (i == 1) {
                r->IsRealWorldResource = true;
                r->ResourcePrefab = unit.Root().GetComponent<Resource>();
            }
            r->Load();
            kinds.push_back(r);
        }
        auto& managers = tw.Create("Managers");
        helper = &managers.AddComponent<PlayerHelper>();
        for (auto* k : kinds) helper->Resources.emplace_back(k);
        manager = &managers.AddComponent<ArcadeManager>();

        player = &tw.Create("Player");
        player->Tag = "Player";
        player->AddComponent<Engine::Rigidbody>(Engine::Rigidbody::Def{.UseGravity = false});
        player->AddComponent<Engine::SphereCollider>(Engine::SphereCollider::Def{.Radius = 0.4f});
        body = player->GetComponent<Engine::Rigidbody>();
        carry = &player->AddComponent<PlayerCollectable>();
        player->AddComponent<PlayerMovement>();
        Step();  // the managers start
    }

    Engine::World& World() { return tw.World(); }
    void Step(int frames = 1, float dt = 1.0f / 60.0f) { tw.Step(frames, dt); }
    int Count(ResourceType type) const { return kinds[static_cast<size_t>(type)]->Level(); }
    void SetCount(ResourceType type, int count) {
        for (int i = Count(type); i < count; ++i) carry->CollectResource(type, Engine::Vector3{0, 0, 0});
    }
    // Teleports the player (the physics sees it at the next step).
    void MovePlayer(Engine::Vector3 position) {
        player->GetTransform().SetPosition(position);
        body->SetVelocity(Engine::Vector3::Zero());
    }
};

}  // namespace Testing
