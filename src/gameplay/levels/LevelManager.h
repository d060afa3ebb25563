#pragma once
// The arcade level manager: plays one level at a time from an ordered list of level templates,
// counts the level's floor tiles as they are painted, shows the level's building once few
// enough are left, advances to the next level and keeps the level number across runs (the save
// store's "Level", beside the level's progress, so that a level change is one write; a number
// that older games kept in the preference store is moved over at start). It also keeps the player inside the level's bounds and puts a
// player who fell below the kill height back at the spawn point.
//
// Registered for content files as "ArcadeLevelManager" (the framework's level flow, a different
// class, is "LevelFlowManager").
//
// Rules kept here:
// - a stored level number outside the list plays the last level; an empty list plays none (one
//   error line);
// - the building and the tiles are found in inactive children of the level too; tiles without a
//   box collider, and tiles restored as painted, are not counted;
// - a tile leaves the count when it is painted (Tile calls RemoveTile), and the threshold is
//   tested only after a tile really left the count: from then on OnTilesDone is raised once per
//   removal; a level spawned with no tiles to paint is done at once (the building shows and
//   OnTilesDone is raised once, on the next frame, so a NextLevel bound to it never runs inside
//   the spawn);
// - NextLevel advances at most once per frame, so a level is never skipped by several bindings
//   answering the same event.
// - progress inside a level (purchases, painted tiles) is kept in the save store (LevelProgress)
//   and restored when the level spawns (station piles included); a finished level's keys are
//   removed when it is left, in the same write of the save store as the new level number.
// - the game never ends: after the last level the list starts over as the next round (the
//   save store's "Round", written with the level number), every purchase price raised by PriceRisePerRound per round; the
//   level number a player sees keeps counting (round 2's first level of three is level 4).
// - walking into the building completes the level: with a CompleteScreen it shows (time, money
//   earned, the finale after the last level) and its Continue goes on; without one the next
//   level starts at once.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ResponseList.h"
#include "platform/math/Vector3.h"

namespace Brindle::Scripts::ReferenceValue {
class IntRef;
}
namespace Engine {
class PreferenceStore;
class SaveStore;
class SceneObject;
class Template;
class Text;
class TypeRegistry;
}  // namespace Engine
class Building;
class LevelBounds;
class LevelCompleteScreen;
class Tile;

class LevelManager : public Engine::Component {
public:
    static constexpr const char* LevelKey = "Level";
    static constexpr const char* RoundKey = "Round";
    // The level's time and the balance it started with (save store), so the complete screen
    // counts a level played over several runs of the game.
    static constexpr const char* LevelSecondsKey = "LevelSeconds";
    static constexpr const char* LevelStartBalanceKey = "LevelStartBalance";

    Engine::Ref<Engine::Text> LevelText;
    // Optional: the level number as the player sees it (1 for the first level), kept equal to this
    // manager's level every frame, for displays bound to the reference.
    Engine::Ref<Brindle::Scripts::ReferenceValue::IntRef> LevelNumber;
    std::vector<Engine::Ref<Engine::Template>> LevelPrefabs;
    Engine::ResponseList OnTilesDone;
    // Once per tile of the level painted (before OnTilesDone, when that tile finishes the level).
    Engine::ResponseList OnTilePainted;
    // Tiles left (or fewer) at which the level's tiles are done.
    int TilesLeftWhenDone = 5;
    // Bounds for levels without a LevelBounds: a box of BoundsSize (x, z) around BoundsCenter.
    bool UseBounds = true;
    Engine::Vector3 BoundsCenter{0, 0, 0};
    Engine::Vector3 BoundsSize{40, 0, 40};
    float KillHeight = -10.0f;
    // Shown when the player walks into the building; empty: the next level starts at once.
    Engine::Ref<LevelCompleteScreen> CompleteScreen;
    // Each round after the first raises every purchase price by this part of it (0.5: round 2
    // costs 1.5 times round 1, round 3 twice).
    float PriceRisePerRound = 0.5f;

    void Start() override;
    void Update() override;
    // Writes the shown level number into LevelNumber when it differs.
    void ShowLevelNumber();
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDisable() override;

    void Load();
    void Save();
    // The level number a run starts on: the save store's, else (an older game's) the preference
    // store's, else 0. Either store may be null.
    static int StoredLevel(const Engine::SaveStore* saves, const Engine::PreferenceStore* prefs);
    void SetLevel();
    void GetTiles();
    void GetBuilding();
    void DisableBuilding();
    void EnableBuilding();
    void NextLevel();
    // The player reached the building: the complete screen shows, or the next level starts.
    void CompleteLevel();
    // Starts the current level over: its purchases and painted tiles are forgotten, the player
    // goes back to the spawn point (what is carried stays carried).
    void RestartLevel();
    // Takes a painted tile off the count (nothing for a tile that is not counted).
    void RemoveTile(Tile& tile);

    int CurrentLevel() const { return _currentLevel; }
    // Rounds finished (0 in the first pass through the list).
    int Round() const { return _round; }
    // Levels played before this one over every round: the level a player sees is this plus one.
    int PlayedLevel() const { return _round * static_cast<int>(LevelPrefabs.size()) + _currentLevel; }
    bool IsLastLevel() const { return _currentLevel == static_cast<int>(LevelPrefabs.size()) - 1; }
    // Game time spent in this level, and the money balance gained in it, since it spawned.
    float LevelSeconds() const { return _levelSeconds; }
    double LevelMoneyEarned() const;
    int TotalTileCount() const { return _totalTileCount; }
    int CurrentTileCount() const { return _currentTileCount; }
    bool LevelSpawned() const { return _levelSpawned; }
    Engine::SceneObject* CurrentLevelObject() const { return _currentLevelObject.Get(); }
    Building* CurrentBuilding() const;
    Engine::SceneObject* Player() const { return _player.Get(); }
    Engine::Vector3 PlayerSpawnPosition() const { return _playerSpawnPosition; }
    // Puts the player at the spawn point, at rest.
    void ReturnPlayerToSpawn();
    // Keeps `body` (the player, a helper) inside the level's bounds; one fallen below the kill
    // height is put at `fallback`, at rest.
    void KeepInBounds(Engine::SceneObject& body, Engine::Vector3 fallback);

private:
    // Restores the level's purchases and painted tiles; false when no tile was restored painted.
    int BindProgress(Engine::SceneObject& level);
    void ForgetProgress(Engine::SceneObject& level);
    void KeepPlayerInBounds();
    // Moves an older game's level number from the preference store into the save store: written
    // there first (on disk), removed from the preferences after.
    void MoveStoredLevel();
    void SaveLevelTime();

    Engine::Ref<Engine::SceneObject> _player;
    Engine::Vector3 _playerSpawnPosition{};
    int _currentLevel = 0;
    int _round = 0;
    float _levelSeconds = 0.0f;
    double _levelStartBalance = 0.0;
    bool _resumeLevelStats = false;  // the next spawn continues the stored time and balance
    Engine::Ref<Engine::SceneObject> _currentLevelObject;
    int _totalTileCount = 0;
    int _currentTileCount = 0;
    std::vector<Engine::Ref<Tile>> _currentTiles;
    Engine::Ref<Building> _building;
    Engine::Ref<LevelBounds> _bounds;
    bool _levelSpawned = false;
    bool _doneAtSpawn = false;  // raise OnTilesDone on the next frame
    int64_t _advancedFrame = -1;
    bool _reportedNoLevels = false;
};
