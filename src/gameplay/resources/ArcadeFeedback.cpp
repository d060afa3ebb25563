/*
 * Turns purchases, collected units, made units and level changes into texts, bursts, vibration and
 * money. The first three arrive through connections opened in Start, while the level number is
 * polled in each Update. Collected units are only counted on arrival; Update shows and clears the
 * counts once the text interval has passed. Start also looks up the player and the level manager,
 * and later methods allow for either being absent.
 */
#include "gameplay/resources/ArcadeFeedback.h"

#include <algorithm>

#include "camera/shake/CameraShake.h"
#include "framework/app/GameSettings.h"
#include "framework/economy/BalanceManager.h"
#include "framework/effects/FloatingText.h"
#include "gameplay/levels/LevelManager.h"
#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/records/PlayEvents.h"
#include "gameplay/resources/PlayerHelper.h"
#include "gameplay/resources/ResourceSo.h"
#include "gameplay/stations/PurchasableItem.h"
#include "gameplay/stations/TreeHealth.h"
#include "platform/assets/ObjectPool.h"
#include "platform/assets/Template.h"
#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"

using Brindle::Scripts::Manager::BalanceManager;
using Brindle::Scripts::UI::FloatingTexts;
using Brindle::Scripts::Utilities::GameSettings;

namespace {
const Engine::Color PurchaseColor{1.0f, 0.85f, 0.2f, 1.0f};
// Metres above the station's (or player's) origin where a burst starts: out of the ground, about
// the middle of a tree or a pile, the player's chest.
constexpr float FelledEffectHeight = 0.8f;
constexpr float MadeEffectHeight = 0.5f;
constexpr float LevelDoneEffectHeight = 1.2f;
}  // namespace

// Lists all the public references; a new one needs its own line to be remapped with them. The
// player and level manager are looked up in Start instead.
void ArcadeFeedback::RemapReferences(const Engine::ReferenceMap& map) {
    map.RemapInPlace(PurchaseShake);
    map.RemapInPlace(LevelText);
    map.RemapInPlace(FelledEffect);
    map.RemapInPlace(MadeEffect);
    map.RemapInPlace(LevelDoneEffect);
}

// The player is looked up once, here. Without one, no collection is counted and the level burst is
// left out. FollowLevel comes last because it reads the level manager found just before, and it
// can set the label ahead of the first Update.
void ArcadeFeedback::Start() {
    _purchases = PurchasableItem::AnyPurchasedNow().Connect([this](PurchasableItem& item) { OnPurchased(item); }, this);
    if (PlayerCollectable* player = PlayerCollectable::FindPlayer(GetWorld())) {
        _player = player;
        _collects = player->Collected.Connect([this](ResourceType t, Engine::Vector3 p) { OnCollected(t, p); }, this);
    }
    _made = PlayEvents::UnitMade().Connect([this](const Engine::Component& at, ResourceType) { OnUnitMade(at); }, this);
    _levels = GetWorld().FindFirst<LevelManager>();
    FollowLevel();
}

// The handlers hold a raw pointer to this component, so the connections must end before it goes
// away.
void ArcadeFeedback::OnDestroy() {
    _purchases.Disconnect();
    _collects.Disconnect();
    _made.Disconnect();
}

int ArcadeFeedback::PendingCollected(ResourceType type) const {
    return _pending[static_cast<size_t>(ResourceIndexOf(type))];
}

void ArcadeFeedback::OnPurchased(PurchasableItem& item) {
    // A spot of another world (a test running two) is not ours to celebrate.
    if (&item.GetWorld() != &GetWorld()) return;
    if (auto* shake = PurchaseShake.Get()) shake->Shake();
    GameSettings::Vibrate(GetWorld(), PurchaseVibrationMs);
    Engine::Transform& spot = item.GetTransform();
    if (!PurchaseText.empty()) {
        FloatingTexts::ShowFloatingText(spot.Position() + Engine::Vector3{0, TextHeight, 0}, PurchaseText,
                                        PurchaseColor);
    }
    // A negative coin count becomes 0; the money is still paid.
    if (PurchaseReward > 0.0) BalanceManager::AddToBalance(PurchaseReward, std::max(0, PurchaseCoins), spot);
}

void ArcadeFeedback::OnCollected(ResourceType type, Engine::Vector3) {
    ++_pending[static_cast<size_t>(ResourceIndexOf(type))];
}

// The timer restarts even when nothing was pending, so a collected unit waits at most about one
// interval for its text.
void ArcadeFeedback::Update() {
    _sinceText += GetWorld().GetTime().RealDeltaTime();
    if (_sinceText >= CollectTextInterval) ShowCollectTexts();
    FollowLevel();
}

void ArcadeFeedback::ShowCollectTexts() {
    PlayerCollectable* player = _player.Get();
    bool shown = false;
    for (size_t i = 0; i < _pending.size(); ++i) {
        const int n = _pending[i];
        if (n <= 0) continue;
        // Cleared before the player check, so counts are dropped rather than saved up when the
        // player is gone.
        _pending[i] = 0;
        if (!player) continue;
        std::string name;
        if (auto* helper = GetWorld().Registry().First<PlayerHelper>()) {
            if (auto* so = helper->ReturnResourceSo(static_cast<ResourceType>(i))) name = so->Name;
        }
        const Engine::Color color = i < KindColors.size() ? KindColors[i] : Engine::Color::White();
        // Kinds collected in the same interval stack upwards instead of overlapping.
        const float lift = TextHeight + (shown ? 0.6f : 0.0f);
        FloatingTexts::ShowFloatingText(player->GetTransform().Position() + Engine::Vector3{0, lift, 0},
                                        "+" + std::to_string(n) + (name.empty() ? "" : " " + name), color);
        shown = true;
    }
    _sinceText = 0.0f;
}

// While a manager exists but its level is not spawned, the number already shown is returned, so
// FollowLevel sees no change between levels. At the start that number is -1, which leaves the
// label untouched. Without a manager the stored level counts, raised to 0 if negative.
int ArcadeFeedback::CurrentLevelIndex() {
    // Levels played over every round, so a new round's first level counts as an advance.
    if (const LevelManager* levels = _levels.Get()) return levels->LevelSpawned() ? levels->PlayedLevel() : _shownLevel;
    return std::max(0, LevelManager::StoredLevel(GetWorld().Saves(), GetWorld().Preferences()));
}

void ArcadeFeedback::FollowLevel() {
    const int level = CurrentLevelIndex();
    if (level == _shownLevel) return;
    // Only a rise from a known level is celebrated. Going from -1 to 4 just writes "LEVEL 5";
    // going from 4 to 5 writes "LEVEL 6" and carries on to the reward. A fall changes the label
    // alone.
    const bool advanced = _shownLevel >= 0 && level > _shownLevel;
    // Stored before the reward, so the next Update finds no change and pays nothing more.
    _shownLevel = level;
    if (Engine::Text* text = LevelText.Get()) text->SetText("LEVEL " + std::to_string(level + 1));
    if (!advanced) return;
    GameSettings::Vibrate(GetWorld(), PurchaseVibrationMs);
    // The level before is done: a burst round the player as the next one begins (behind the
    // complete screen nothing of the world shows).
    if (PlayerCollectable* player = _player.Get()) {
        PlayEffect(LevelDoneEffect, player->GetTransform().Position() + Engine::Vector3{0, LevelDoneEffectHeight, 0});
    }
    const Engine::Input& input = GetWorld().GetInput();
    FloatingTexts::ShowFloatingText(Engine::Vector2{input.ScreenWidth() * 0.5f, input.ScreenHeight() * 0.58f},
                                    "LEVEL " + std::to_string(level + 1) + "!", PurchaseColor);
    if (LevelReward > 0.0) {
        BalanceManager::AddToBalance(LevelReward, std::max(0, LevelCoins), Engine::Vector2{0.5f, 0.5f});
    }
}

void ArcadeFeedback::OnUnitMade(const Engine::Component& at) {
    // The events are process-wide: another world's stations are not this scene's.
    if (!at.HasOwner() || at.Owner().GetWorld() != &GetWorld()) return;
    if (dynamic_cast<const TreeHealth*>(&at)) {
        // Tree and frame must both match to skip a burst, so the same tree felled again in a later
        // frame gets a new one. The stored pointer is only compared, never followed, so it may
        // outlive the tree.
        const int64_t frame = GetWorld().FrameCount();
        if (&at == _lastFelled && frame == _lastFelledFrame) return;
        _lastFelled = &at;
        _lastFelledFrame = frame;
        PlayEffect(FelledEffect, at.GetTransform().Position() + Engine::Vector3{0, FelledEffectHeight, 0});
        return;
    }
    PlayEffect(MadeEffect, at.GetTransform().Position() + Engine::Vector3{0, MadeEffectHeight, 0});
}

void ArcadeFeedback::PlayEffect(const Engine::Ref<Engine::Template>& effect, Engine::Vector3 at) {
    Engine::Template* templ = effect.Get();
    if (!templ) return;
    Engine::SceneObject& copy = GetWorld().Pool().Spawn(templ->Root(), at, Engine::Quaternion::Identity());
    // A reused copy plays again from the start.
    if (auto* particles = copy.GetComponent<Engine::ParticleSystem>()) particles->Play();
}
