#pragma once
// A paintable floor tile: it takes one unit of its kind from the player (ITaker), then lifts,
// changes material and leaves the level's count; at the end of its lift the Tile component
// removes itself and the painted floor piece stays.
//
// The tile is counted off when it is painted, not when it is stepped on. Once a unit is on its
// way to it (whoever sent it), it reports no more room, so the tile detector and the carried
// stack (both of which see the player step on it) never send two units; a unit that still
// reaches a painted tile goes back to the player. Its painted state is kept in the save store
// when the tile belongs to a level (see LevelProgress), from the moment its unit leaves the
// player (a unit in flight is saved as arrived), and restored, without the lift, when the level
// spawns.
//
// The painted material goes to the tile's renderer: any renderer (a mesh or a model) on the
// tile's own object, else the first one below it.
#include <string>

#include "gameplay/levels/LevelProgress.h"
#include "gameplay/resources/ResourceType.h"
#include "gameplay/stations/ITaker.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace Engine {
class Material;
class Renderer;
class TypeRegistry;
}  // namespace Engine

class Tile : public Engine::Component, public ITaker {
public:
    static constexpr float LiftHeight = 0.15f;  // Point.y, set at set-up
    static constexpr float LiftSeconds = 0.1f;
    static constexpr int VibrationMilliseconds = 200;

    ::ResourceType ResourceType = ::ResourceType::Type0;
    // Offset of the landing point from the tile; its y (0.15) is also the lift.
    Engine::Vector3 Point{0, LiftHeight, 0};
    Engine::Ref<Engine::Material> OnEffectMaterial;
    // Stable id in the level for saving; empty: the object's path in the level.
    std::string SaveId;

    void Awake() override;

    // ITaker.
    void OnUnitIncoming() override;
    void OnTakedResource() override;
    bool IsThereFreeSpace() override { return _isEffected && !_unitIncoming; }
    ::ResourceType GetResourceType() override { return ResourceType; }
    int GetFreeResourceAmount() override { return IsThereFreeSpace() ? _amount : 0; }
    Engine::Vector3 GetFreePoint() override;

    // Paints the tile (once): counted off, vibration, material, lift, then the component goes.
    void OnEffect();

    // True while unpainted.
    bool IsEffected() const { return _isEffected; }
    int Amount() const { return _amount; }

    // Set by the level manager at spawn.
    void BindProgress(LevelProgress progress) { _progress = std::move(progress); }
    bool SavedAsPainted() const;
    // Shows the painted state at once (material, lifted) and removes the component; no count,
    // no vibration.
    void RestorePainted();

private:
    friend void RegisterLevelTypes(Engine::TypeRegistry&);

    void ShowPainted();
    void GiveUnitBack();
    void FindRenderer();

    Engine::Ref<Engine::Renderer> _meshRenderer;
    bool _isEffected = true;
    int _amount = 1;
    bool _unitIncoming = false;
    LevelProgress _progress;
};
