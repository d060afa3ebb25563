// Serialised fields and argument-free methods of the levels area: the level manager, bounds,
// exit, building and the painted tiles.
#include "gameplay/levels/LevelTypes.h"

#include <algorithm>
#include <vector>

#include "framework/binding/RefValue.h"
#include "gameplay/levels/Building.h"
#include "gameplay/levels/LevelBounds.h"
#include "gameplay/levels/LevelCompleteScreen.h"
#include "gameplay/levels/LevelExit.h"
#include "gameplay/levels/LevelManager.h"
#include "gameplay/levels/Tile.h"
#include "gameplay/levels/TileDetector.h"
#include "gameplay/levels/TileManager.h"
#include "gameplay/levels/TileType.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

// Field, Method and Range chain onto the component registered just before them, and Range limits
// the field right above it: 0 to 100000 belongs to TilesLeftWhenDone and 0 to 10 to
// PriceRisePerRound. The quoted names are plain strings, so renaming a member in C++ leaves the
// registered name as it was.
void RegisterLevels(Engine::TypeRegistry& r) {
    // Pairs each text name with its enum value, so a kind added to TileType needs its own pair
    // here.
    r.Enum<TileType>("TileType", {{"Type1", TileType::Type1},
                                  {"Type2", TileType::Type2},
                                  {"Type3", TileType::Type3},
                                  {"Type4", TileType::Type4}});
    // Building and LevelExit are registered by name alone, with no fields or methods.
    r.Component<Building>("Building");
    r.Component<LevelExit>("LevelExit");
    r.Component<LevelBounds>("LevelBounds")
        .Field("Size", &LevelBounds::Size)
        .Field("KillHeight", &LevelBounds::KillHeight);
    // StampPart and StampPartDefault can be registered because they take no arguments; the overlap
    // handler takes a collider and is left out.
    r.Component<TileDetector>("TileDetector")
        .Field("Tiles", &TileDetector::Tiles)
        .Field("StamperPart", &TileDetector::StamperPart)
        .Method("StampPart", &TileDetector::StampPart)
        .Method("StampPartDefault", &TileDetector::StampPartDefault);
    r.Component<TileManager>("TileManager")
        .Field("TileCount", &TileManager::TileCount)
        .Field("Tiles", &TileManager::Tiles)
        .Method("AddTile", &TileManager::AddTile);
    // The registered name is "ArcadeLevelManager", not the class name LevelManager, so a search
    // for the class name alone misses this string.
    r.Component<LevelManager>("ArcadeLevelManager")
        .Validate([](LevelManager& m, Engine::AuthoringContext& ctx) {
            // The manager spawns its level under its own object at run time and removes only what
            // it spawned: a level held in the file (a running game saved as the scene) stays under
            // every level for good. A level is told by its bounds or its exit, parts only levels have.
            std::vector<const Engine::SceneObject*> found;  // children of the manager's object holding a level
            // Climbs from a bounds or exit to the child directly below the manager's object and
            // records that child. With manager > "Level2" > "Doors" > exit, the walk goes from the
            // exit over "Doors" and stops at "Level2", whose parent is the manager.
            auto note = [&](const Engine::Component& part) {
                const Engine::Transform* at = &part.Owner().GetTransform();
                // A part on the manager's own object is not a held level. Without this return the
                // climb would start at the manager, miss its stop condition and run up to the
                // scene's root.
                if (at == &m.Owner().GetTransform()) return;
                while (at->Parent() && at->Parent() != &m.Owner().GetTransform()) at = at->Parent();
                // A level with both a bounds and an exit leads here twice; the search keeps it to
                // one entry and so to one reported problem.
                if (std::find(found.begin(), found.end(), &at->Owner()) == found.end()) found.push_back(&at->Owner());
            };
            // Either part is enough to tell a level, so both kinds are collected before the
            // problems are written.
            for (const LevelBounds* bounds : m.Owner().GetComponentsInChildren<LevelBounds>(true)) note(*bounds);
            for (const LevelExit* exit : m.Owner().GetComponentsInChildren<LevelExit>(true)) note(*exit);
            // Reports one problem per held child, naming both the child and the manager's object
            // so it can be found in the scene.
            for (const Engine::SceneObject* o : found) {
                ctx.Problem("\"" + o->Name + "\" under the level manager's object \"" + m.Owner().Name +
                            "\" is a level held in the scene file (a saved running game?); the manager spawns " +
                            "its levels at run time, so this one would show over every level: remove it");
            }
        })
        .Field("LevelText", &LevelManager::LevelText)
        .Field("LevelNumber", &LevelManager::LevelNumber)
        .Field("LevelPrefabs", &LevelManager::LevelPrefabs)
        .Field("OnTilesDone", &LevelManager::OnTilesDone)
        .Field("OnTilePainted", &LevelManager::OnTilePainted)
        .Field("TilesLeftWhenDone", &LevelManager::TilesLeftWhenDone)
        .Range(0, 100000)
        .Field("UseBounds", &LevelManager::UseBounds)
        .Field("BoundsCenter", &LevelManager::BoundsCenter)
        .Field("BoundsSize", &LevelManager::BoundsSize)
        .Field("KillHeight", &LevelManager::KillHeight)
        .Field("CompleteScreen", &LevelManager::CompleteScreen)
        .Field("PriceRisePerRound", &LevelManager::PriceRisePerRound)
        .Range(0, 10)
        .Method("Load", &LevelManager::Load)
        .Method("Save", &LevelManager::Save)
        .Method("SetLevel", &LevelManager::SetLevel)
        .Method("GetTiles", &LevelManager::GetTiles)
        .Method("GetBuilding", &LevelManager::GetBuilding)
        .Method("DisableBuilding", &LevelManager::DisableBuilding)
        .Method("EnableBuilding", &LevelManager::EnableBuilding)
        .Method("NextLevel", &LevelManager::NextLevel)
        .Method("ReturnPlayerToSpawn", &LevelManager::ReturnPlayerToSpawn)
        .Method("CompleteLevel", &LevelManager::CompleteLevel)
        .Method("RestartLevel", &LevelManager::RestartLevel);
    // Continue is registered here as a method without arguments, next to the panel, texts and
    // button the screen works with.
    r.Component<LevelCompleteScreen>("LevelCompleteScreen")
        .Field("Panel", &LevelCompleteScreen::Panel)
        .Field("Title", &LevelCompleteScreen::Title)
        .Field("Details", &LevelCompleteScreen::Details)
        .Field("ContinueLabel", &LevelCompleteScreen::ContinueLabel)
        .Field("ContinueButton", &LevelCompleteScreen::ContinueButton)
        .Field("FinaleTitle", &LevelCompleteScreen::FinaleTitle)
        .Method("Continue", &LevelCompleteScreen::Continue);
}

}  // namespace

// Single entry point of the area: the helper above registers the types whose registered members it
// can reach, and Tile follows here.
void RegisterLevelTypes(Engine::TypeRegistry& registry) {
    RegisterLevels(registry);
    // Tile keeps _isEffected and _amount private and names RegisterLevelTypes as its friend. Its
    // chain has to stay in this function, as moving it into RegisterLevels would not compile.
    registry.Component<Tile>("Tile")
        .Field("ResourceType", &Tile::ResourceType)
        .Field("Point", &Tile::Point)
        .Field("OnEffectMaterial", &Tile::OnEffectMaterial)
        .Field("_isEffected", &Tile::_isEffected)
        .Field("_amount", &Tile::_amount)
        .Field("SaveId", &Tile::SaveId)
        .Method("OnEffect", &Tile::OnEffect);
}
