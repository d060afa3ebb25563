/*
 * Start finds the player and loads the stored level number and round; SetLevel then replaces the
 * spawned level, restores its saved progress and counts the tiles left to paint. Painted tiles
 * come in through RemoveTile, which shows the building at the threshold, and CompleteLevel leads
 * on to NextLevel, directly or through the complete screen. NextLevel and RestartLevel both clear
 * the old level's keys before they call SetLevel, because those keys are built from the current
 * level number. Apart from this flow, the player is held inside the bounds in both the fixed and
 * the late update.
 */
#include "gameplay/levels/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/binding/RefValue.h"
#include "framework/economy/BalanceManager.h"
#include "gameplay/customers/CoinPile.h"
#include "gameplay/helpers/HelperSpot.h"
#include "gameplay/levels/Building.h"
#include "gameplay/levels/LevelBounds.h"
#include "gameplay/levels/LevelCompleteScreen.h"
#include "gameplay/levels/Tile.h"
#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/player/PlayerMovement.h"
#include "gameplay/records/PlayEvents.h"
#include "gameplay/stations/Giver.h"
#include "gameplay/stations/PurchasableItem.h"
#include "gameplay/stations/Taker.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/persist/SaveStore.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"

namespace {
std::string LevelLabel(int played) { return "LEVEL " + std::to_string(played + 1); }
using Brindle::Scripts::Manager::BalanceManager;
}  // namespace

void LevelManager::Start() {
    // The player's body: the one with the player's carrier (helpers walk with the same motor).
    const PlayerCollectable* carrier = PlayerCollectable::FindPlayer(GetWorld());
    PlayerMovement* movement = carrier ? carrier->Owner().GetComponent<PlayerMovement>() : nullptr;
    if (!movement) movement = GetWorld().FindFirst<PlayerMovement>();
    if (movement) {
        _player = &movement->Owner();
        // The spawn point is where the player stands at Start; falls, level changes and restarts
        // all lead back to it.
        _playerSpawnPosition = movement->GetTransform().Position();
    }
    Load();
}

int LevelManager::StoredLevel(const Engine::SaveStore* saves, const Engine::PreferenceStore* prefs) {
    if (saves && saves->HasKey(LevelKey)) return saves->LoadInt(LevelKey, 0);
    return prefs ? prefs->GetInt(LevelKey, 0) : 0;
}

void LevelManager::MoveStoredLevel() {
    Engine::SaveStore* saves = GetWorld().Saves();
    Engine::PreferenceStore* prefs = GetWorld().Preferences();
    if (!saves || !prefs || !prefs->HasKey(LevelKey)) return;
    // A number already in the save store wins; the preference is then just deleted.
    if (!saves->HasKey(LevelKey)) {
        saves->SaveInt(LevelKey, prefs->GetInt(LevelKey, 0));
        // The preference goes only once the save store holds the number on disk.
        if (!saves->Flush()) return;
    }
    prefs->DeleteKey(LevelKey);
}

void LevelManager::Load() {
    MoveStoredLevel();
    const int stored = StoredLevel(GetWorld().Saves(), GetWorld().Preferences());
    // A damaged round number starts the first round; a huge one is capped (prices stay finite).
    const Engine::SaveStore* saves = GetWorld().Saves();
    _round = std::clamp(saves ? saves->LoadInt(RoundKey, 0) : 0, 0, 100000);
    const int count = static_cast<int>(LevelPrefabs.size());
    if (count == 0) {
        if (!_reportedNoLevels) Engine::Log::Error("ArcadeLevelManager has no levels to play", &Owner());
        // Load is public and may run again; the error is still logged once.
        _reportedNoLevels = true;
        _currentLevel = 0;
        return;
    }
    // A number outside the list (a shortened list, a damaged file) plays the last level.
    _currentLevel = (stored >= 0 && stored < count) ? stored : count - 1;
    // Only the spawn that follows a Load continues the stored time and balance. SetLevel clears
    // the flag, so a next or restarted level counts from zero seconds and the balance of that
    // moment.
    _resumeLevelStats = true;
    if (Engine::Text* text = LevelText.Get()) text->SetText(LevelLabel(PlayedLevel()));
    ShowLevelNumber();
    SetLevel();
}

void LevelManager::Save() {
    if (Engine::SaveStore* saves = GetWorld().Saves()) {
        saves->SaveInt(LevelKey, _currentLevel);
        saves->SaveInt(RoundKey, _round);
    }
}

void LevelManager::SetLevel() {
    // A number outside the list leaves the present level standing, since nothing has been torn
    // down yet.
    if (_currentLevel < 0 || _currentLevel >= static_cast<int>(LevelPrefabs.size())) return;
    if (Engine::SceneObject* old = _currentLevelObject.Get()) {
        // Hidden at once: the frame that spawns the new level must not draw the old one over it
        // (destruction waits for the end of the frame).
        old->SetActive(false);
        GetWorld().Destroy(*old);
    }
    _currentLevelObject.Reset();
    _currentTiles.clear();
    _totalTileCount = _currentTileCount = 0;
    _building.Reset();
    _bounds.Reset();
    // A "done" still waiting for the next Update belonged to the old level and must not be raised
    // for the new one.
    _doneAtSpawn = false;

    Engine::Template* level = LevelPrefabs[static_cast<size_t>(_currentLevel)].Get();
    if (!level) {
        Engine::Log::Error("ArcadeLevelManager: level " + std::to_string(_currentLevel + 1) + " has no template",
                           &Owner());
        return;
    }
    Engine::SceneObject& spawned =
        GetWorld().Instantiate(level->Root(), Engine::Vector3::Zero(), Engine::Quaternion::Identity(), &GetTransform());
    _currentLevelObject = &spawned;
    _levelSpawned = true;
    _levelSeconds = 0.0f;
    _levelStartBalance = BalanceManager::CurrentBalance();
    if (Engine::SaveStore* store = GetWorld().Saves()) {
        if (_resumeLevelStats) {
            // Damaged values (negative, beyond a day of play, above the balance) start afresh.
            const double seconds = store->LoadDouble(LevelSecondsKey, 0.0);
            // Without a stored start the present balance is used, so the earnings begin at zero.
            const double start = store->LoadDouble(LevelStartBalanceKey, _levelStartBalance);
            if (seconds >= 0.0 && seconds < 86400.0) _levelSeconds = static_cast<float>(seconds);
            if (start >= 0.0 && start <= _levelStartBalance) _levelStartBalance = start;
        }
        // Written back in every case: a fresh level overwrites the figures of the one before, and
        // refused values are replaced by the ones now in use.
        store->SaveDouble(LevelStartBalanceKey, _levelStartBalance);
        store->SaveDouble(LevelSecondsKey, _levelSeconds);
    }
    _resumeLevelStats = false;
    if (_round > 0) {
        // The rise is worked out from the round number on a fresh copy of the template, so it does
        // not compound from spawn to spawn. With a rise of 0.5 and _round 1 the factor is 1.5, and
        // a price of 25 becomes 37.5, rounded up to 38. The clamp keeps the result inside an int
        // and makes a free spot cost 1 from the second round on.
        const float factor = 1.0f + PriceRisePerRound * static_cast<float>(_round);
        for (PurchasableItem* spot : spawned.GetComponentsInChildren<PurchasableItem>(true)) {
            const double raised = std::ceil(static_cast<double>(spot->Price) * factor);
            spot->Price = static_cast<int>(std::clamp(raised, 1.0, 1.0e9));
        }
    }
    _bounds = spawned.GetComponentInChildren<LevelBounds>(true);
    // Finds the building and hides it; the check below shows it again when the tiles are already
    // done.
    GetBuilding();
    // Must run before GetTiles, so that tiles restored as painted are out of the count.
    const int restoredTiles = BindProgress(spawned);
    GetTiles();
    // Nothing left to paint at spawn: done at once when the level has no tiles, or when the
    // painting was finished in an earlier run.
    if (_currentTileCount == 0 || (restoredTiles > 0 && _currentTileCount <= TilesLeftWhenDone)) {
        // With a threshold of 5, a level of 20 tiles with 15 restored has 5 left and is done here.
        // A level made with just 5 tiles and none restored is not: the player has to paint one
        // first, and RemoveTile then tests the threshold.
        EnableBuilding();
        _doneAtSpawn = true;
    }
    // A level is a scene's worth of objects: room for it to grow, as after a scene load.
    GetWorld().ReserveMemoryForGrowth();
    // Raised last, so listeners find prices, progress, tile count and building settled.
    PlayEvents::LevelStarted().Invoke(*this);
}

// Hands each saving component the store and its own key prefix, and returns how many tiles were
// restored as painted. The prefixes must stay the same from run to run, or the saved progress is
// no longer found.
int LevelManager::BindProgress(Engine::SceneObject& level) {
    Engine::SaveStore* store = GetWorld().Saves();
    for (PurchasableItem* spot : level.GetComponentsInChildren<PurchasableItem>(true)) {
        spot->BindProgress({store, LevelProgress::PrefixFor(_currentLevel, spot->SaveId, spot->Owner(), level)});
    }
    for (Giver* giver : level.GetComponentsInChildren<Giver>(true)) {
        giver->BindProgress({store, LevelProgress::PrefixFor(_currentLevel, giver->SaveId, giver->Owner(), level)});
    }
    for (Taker* taker : level.GetComponentsInChildren<Taker>(true)) {
        taker->BindProgress({store, LevelProgress::PrefixFor(_currentLevel, taker->SaveId, taker->Owner(), level)});
    }
    for (CoinPile* pile : level.GetComponentsInChildren<CoinPile>(true)) {
        pile->BindProgress({store, LevelProgress::PrefixFor(_currentLevel, pile->SaveId, pile->Owner(), level)});
    }
    for (HelperSpot* spot : level.GetComponentsInChildren<HelperSpot>(true)) {
        spot->BindProgress({store, LevelProgress::PrefixFor(_currentLevel, spot->SaveId, spot->Owner(), level)});
    }
    // Carriers of the level (helpers) keep what they carry like a station keeps its pile.
    for (PlayerCollectable* carrier : level.GetComponentsInChildren<PlayerCollectable>(true)) {
        if (!carrier->OwnCounts) continue;
        carrier->BindProgress({store, LevelProgress::PrefixFor(_currentLevel, "", carrier->Owner(), level)});
    }
    int restored = 0;
    for (Tile* tile : level.GetComponentsInChildren<Tile>(true)) {
        tile->BindProgress({store, LevelProgress::PrefixFor(_currentLevel, tile->SaveId, tile->Owner(), level)});
        if (tile->SavedAsPainted()) {
            tile->RestorePainted();
            ++restored;
        }
    }
    return restored;
}

// The prefixes hold the level's index but not the round, so keys left behind would bring this
// level back already played when a later round reaches it. Call it while _currentLevel still names
// the level being left, as the tile keys are rebuilt from that number.
void LevelManager::ForgetProgress(Engine::SceneObject& level) {
    Engine::SaveStore* store = GetWorld().Saves();
    if (!store) return;
    for (PurchasableItem* spot : level.GetComponentsInChildren<PurchasableItem>(true)) spot->ForgetProgress();
    for (Giver* giver : level.GetComponentsInChildren<Giver>(true)) giver->ForgetProgress();
    for (Taker* taker : level.GetComponentsInChildren<Taker>(true)) taker->ForgetProgress();
    for (PlayerCollectable* carrier : level.GetComponentsInChildren<PlayerCollectable>(true)) carrier->ForgetProgress();
    for (HelperSpot* spot : level.GetComponentsInChildren<HelperSpot>(true)) spot->ForgetProgress();
    for (CoinPile* pile : level.GetComponentsInChildren<CoinPile>(true)) pile->ForgetProgress();
    // Painted tiles have removed their component; their keys are found from the level template.
    Engine::Template* templ = LevelPrefabs[static_cast<size_t>(_currentLevel)].Get();
    if (!templ) return;
    // Paths are taken below the root and leave out its name, so a tile in the template gives the
    // same key as its spawned copy.
    for (Tile* tile : templ->Root().GetComponentsInChildren<Tile>(true)) {
        const LevelProgress p{store,
                              LevelProgress::PrefixFor(_currentLevel, tile->SaveId, tile->Owner(), templ->Root())};
        store->DeleteKey(p.Key("Painted"));
    }
}

void LevelManager::GetBuilding() {
    Engine::SceneObject* level = _currentLevelObject.Get();
    _building = level ? level->GetComponentInChildren<Building>(true) : nullptr;
    DisableBuilding();
}

void LevelManager::DisableBuilding() {
    if (Building* b = _building.Get()) b->Owner().SetActive(false);
}

void LevelManager::EnableBuilding() {
    Building* b = _building.Get();
    if (!b) return;
    // Shown means seen: parents inside the level that were authored hidden are shown with it.
    const Engine::SceneObject* level = _currentLevelObject.Get();
    // The walk ends below the level object, whose own active state is left alone.
    for (Engine::SceneObject* o = &b->Owner(); o && o != level; o = o->Parent()) o->SetActive(true);
}

Building* LevelManager::CurrentBuilding() const { return _building.Get(); }

void LevelManager::GetTiles() {
    _currentTiles.clear();
    if (Engine::SceneObject* level = _currentLevelObject.Get()) {
        for (Tile* tile : level->GetComponentsInChildren<Tile>(true)) {
            // Tiles without a box collider remove themselves; painted ones are done.
            if (!tile->IsEffected() || tile->Owner().IsDestroyRequested()) continue;
            if (!tile->Owner().GetComponent<Engine::BoxCollider>()) continue;
            _currentTiles.emplace_back(tile);
        }
    }
    // The total is what was left to paint at this spawn, not what the level was made with: 20
    // tiles with 8 restored give a total of 12.
    _totalTileCount = _currentTileCount = static_cast<int>(_currentTiles.size());
}

void LevelManager::RemoveTile(Tile& tile) {
    if (!_levelSpawned) return;
    const auto it = std::find_if(_currentTiles.begin(), _currentTiles.end(),
                                 [&](const Engine::Ref<Tile>& t) { return t.Get() == &tile; });
    if (it == _currentTiles.end()) return;  // not counted: no threshold test
    _currentTiles.erase(it);
    // Updated before the events below, so their listeners read the new count.
    _currentTileCount = static_cast<int>(_currentTiles.size());
    // Storing the time at each painted tile, not each frame, keeps writes few while a resumed
    // level still continues near where it stopped.
    SaveLevelTime();
    OnTilePainted.Invoke();
    if (_currentTileCount <= TilesLeftWhenDone) {
        EnableBuilding();
        // Nothing here touches the level after this call, because a NextLevel bound to the event
        // clears the tile list and replaces the level.
        OnTilesDone.Invoke();
    }
}

void LevelManager::NextLevel() {
    const int64_t frame = GetWorld().FrameCount();
    if (_advancedFrame == frame) return;  // several bindings answering one event: one level
    _currentTiles.clear();
    _currentTileCount = 0;
    const int count = static_cast<int>(LevelPrefabs.size());
    if (count == 0) return;
    // Set before the work begins, so a call made from inside it, for example by a LevelStarted
    // listener, also returns at once.
    _advancedFrame = frame;
    if (Engine::SceneObject* old = _currentLevelObject.Get()) {
        // Units flying into the level's stations come back to their carriers, and the level's
        // keys go, in the frame that stores the new level number: all in one write of the save
        // store, so a quit or a kill at any moment finds either the old level whole or the new one.
        for (PlayerCollectable* carrier : GetWorld().FindAll<PlayerCollectable>()) carrier->ReturnFlightsInto(*old);
        ForgetProgress(*old);
    }
    // After the last level the next round starts with the first one.
    if (++_currentLevel >= count) {
        // With five levels, index 4 in round 1 is played level 9, labelled LEVEL 10. Index 0 in
        // round 2 is played level 10, so the label moves on to LEVEL 11 without a jump. The cap on
        // the round matches the one in Load.
        _currentLevel = 0;
        _round = std::min(_round + 1, 100000);
    }
    if (Engine::Text* text = LevelText.Get()) text->SetText(LevelLabel(PlayedLevel()));
    ShowLevelNumber();
    Save();
    SetLevel();
    ReturnPlayerToSpawn();
}

void LevelManager::SaveLevelTime() {
    if (Engine::SaveStore* store = GetWorld().Saves(); store && _levelSpawned) {
        store->SaveDouble(LevelSecondsKey, _levelSeconds);
    }
}

// Keeps the time played since the last painted tile when the scene is left.
void LevelManager::OnDisable() { SaveLevelTime(); }

// The tile count is not tested here: an exit normally sits on the building, which stays hidden
// until the tiles are done.
void LevelManager::CompleteLevel() {
    if (!_levelSpawned) return;
    SaveLevelTime();
    PlayEvents::LevelCompleted().Invoke(*this);
    LevelCompleteScreen* screen = CompleteScreen.Get();
    if (!screen) {
        NextLevel();
        return;
    }
    if (!screen->IsShown()) screen->Show(*this);
}

// The same steps as NextLevel with the level number and round left as they are, so Save is not
// needed. Time starts again at zero, and earnings count from the balance at the restart.
void LevelManager::RestartLevel() {
    if (!_levelSpawned) return;
    if (Engine::SceneObject* old = _currentLevelObject.Get()) {
        for (PlayerCollectable* carrier : GetWorld().FindAll<PlayerCollectable>()) carrier->ReturnFlightsInto(*old);
        ForgetProgress(*old);
    }
    SetLevel();
    ReturnPlayerToSpawn();
}

// A net figure: money spent in the level comes off it. From a start of 100, a balance of 250 gives
// 150, and a balance of 60 gives 0 rather than -40.
double LevelManager::LevelMoneyEarned() const {
    return std::max(0.0, BalanceManager::CurrentBalance() - _levelStartBalance);
}

void LevelManager::ReturnPlayerToSpawn() {
    Engine::SceneObject* player = _player.Get();
    if (!player) return;
    player->GetTransform().SetPosition(_playerSpawnPosition);
    if (auto* body = player->GetComponent<Engine::Rigidbody>()) {
        // Speed from a fall or a run must not carry on at the spawn point.
        body->SetVelocity(Engine::Vector3::Zero());
        body->SetAngularVelocity(Engine::Vector3::Zero());
    }
}

void LevelManager::ShowLevelNumber() {
    auto* number = LevelNumber.Get();
    // Compared first, because Update calls this every frame and the reference should be written
    // only on a change.
    if (number && number->Value() != PlayedLevel() + 1) number->SetValue(PlayedLevel() + 1);
}

void LevelManager::Update() {
    ShowLevelNumber();
    // This is game time, so the count stands still while the complete screen holds the time scale
    // at zero.
    if (_levelSpawned) _levelSeconds += GetWorld().GetTime().DeltaTime();
    if (!_doneAtSpawn) return;
    // Cleared before the event: a NextLevel bound to OnTilesDone may spawn another level without
    // tiles, which sets the flag again, and clearing it afterwards would lose that.
    _doneAtSpawn = false;
    EnableBuilding();
    OnTilesDone.Invoke();
}

// The fixed update corrects the body in step with physics; the late update catches moves made
// during the frame.
void LevelManager::FixedUpdate() { KeepPlayerInBounds(); }
void LevelManager::LateUpdate() { KeepPlayerInBounds(); }

void LevelManager::KeepPlayerInBounds() {
    if (Engine::SceneObject* player = _player.Get()) KeepInBounds(*player, _playerSpawnPosition);
}

// A LevelBounds in the level replaces the manager's own box and kill height, and holds even when
// UseBounds is off.
void LevelManager::KeepInBounds(Engine::SceneObject& object, Engine::Vector3 fallback) {
    Engine::SceneObject* player = &object;
    const LevelBounds* bounds = _bounds.Get();
    const float killHeight = bounds ? bounds->KillHeight : KillHeight;
    Engine::Transform& t = player->GetTransform();
    Engine::Vector3 p = t.Position();
    // Tested before UseBounds, so a fall is caught in levels without side limits too.
    if (p.y < killHeight) {
        t.SetPosition(fallback);
        if (auto* rb = player->GetComponent<Engine::Rigidbody>()) {
            rb->SetVelocity(Engine::Vector3::Zero());
            rb->SetAngularVelocity(Engine::Vector3::Zero());
        }
        // The fallback is taken as given; the box applies to it from the next call on.
        return;
    }
    if (!bounds && !UseBounds) return;
    const Engine::Vector3 centre = bounds ? bounds->GetTransform().Position() : BoundsCenter;
    const Engine::Vector3 size = bounds ? bounds->Size : BoundsSize;
    // Size is the full width, so half goes to each side: centre 10 and size 40 give -10 to 30, and
    // an x of 31.5 is put back to 30. Sizes must not be negative, as std::clamp needs the lower
    // limit first.
    const float minX = centre.x - size.x * 0.5f, maxX = centre.x + size.x * 0.5f;
    const float minZ = centre.z - size.z * 0.5f, maxZ = centre.z + size.z * 0.5f;
    const Engine::Vector3 clamped{std::clamp(p.x, minX, maxX), p.y, std::clamp(p.z, minZ, maxZ)};
    auto* body = player->GetComponent<Engine::Rigidbody>();
    if (body) {
        // At an edge, the part of the velocity that leads out goes.
        Engine::Vector3 v = body->Velocity();
        // The clamped position is compared, so this holds both on the edge and beyond it. Speed
        // along the edge or back inside stays: at maxX a velocity of (3, 0, 2) becomes (0, 0, 2),
        // and the player slides along the border.
        const bool outX = (clamped.x >= maxX && v.x > 0.0f) || (clamped.x <= minX && v.x < 0.0f);
        const bool outZ = (clamped.z >= maxZ && v.z > 0.0f) || (clamped.z <= minZ && v.z < 0.0f);
        if (outX) v.x = 0.0f;
        if (outZ) v.z = 0.0f;
        if (outX || outZ) body->SetVelocity(v);
    }
    // Inside the box the transform is not written, which leaves the movement to physics.
    if (clamped.x != p.x || clamped.z != p.z) t.SetPosition(clamped);
}
