#include "gameplay/resources/ArcadeFeedback.h"

#include <algorithm>

#include "camera/shake/CameraShake.h"
#include "framework/app/GameSettings.h"
#include "framework/economy/BalanceManager.h"
#include "framework/effects/FloatingText.h"
#include "gameplay/levels/LevelManager.h"
#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/resources/PlayerHelper.h"
#include "gameplay/resources/ResourceSo.h"
#include "gameplay/stations/PurchasableItem.h"
#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/ui/Text.h"

using Brindle::Scripts::Manager::BalanceManager;
using Brindle::Scripts::UI::FloatingTexts;
using Brindle::Scripts::Utilities::GameSettings;

namespace {
const Engine::Color PurchaseColor{1.0f, 0.85f, 0.2f, 1.0f};
}

void ArcadeFeedback::RemapReferences(const Engine::ReferenceMap& map) {
    map.RemapInPlace(PurchaseShake);
    map.RemapInPlace(LevelText);
}

void ArcadeFeedback::Start() {
    _purchases = PurchasableItem::AnyPurchasedNow().Connect([this](PurchasableItem& item) { OnPurchased(item); }, this);
    if (PlayerCollectable* player = PlayerCollectable::FindPlayer(GetWorld())) {
        _player = player;
        _collects = player->Collected.Connect([this](ResourceType t, Engine::Vector3 p) { OnCollected(t, p); }, this);
    }
    _levels = GetWorld().FindFirst<LevelManager>();
    FollowLevel();
}

void ArcadeFeedback::OnDestroy() {
    _purchases.Disconnect();
    _collects.Disconnect();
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
    if (PurchaseReward > 0.0) BalanceManager::AddToBalance(PurchaseReward, std::max(0, PurchaseCoins), spot);
}

void ArcadeFeedback::OnCollected(ResourceType type, Engine::Vector3) {
    ++_pending[static_cast<size_t>(ResourceIndexOf(type))];
}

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

int ArcadeFeedback::CurrentLevelIndex() {
    // Levels played over every round, so a new round's first level counts as an advance.
    if (const LevelManager* levels = _levels.Get()) return levels->LevelSpawned() ? levels->PlayedLevel() : _shownLevel;
    return std::max(0, LevelManager::StoredLevel(GetWorld().Saves(), GetWorld().Preferences()));
}

void ArcadeFeedback::FollowLevel() {
    const int level = CurrentLevelIndex();
    if (level == _shownLevel) return;
    const bool advanced = _shownLevel >= 0 && level > _shownLevel;
    _shownLevel = level;
    if (Engine::Text* text = LevelText.Get()) text->SetText("LEVEL " + std::to_string(level + 1));
    if (!advanced) return;
    GameSettings::Vibrate(GetWorld(), PurchaseVibrationMs);
    const Engine::Input& input = GetWorld().GetInput();
    FloatingTexts::ShowFloatingText(Engine::Vector2{input.ScreenWidth() * 0.5f, input.ScreenHeight() * 0.58f},
                                    "LEVEL " + std::to_string(level + 1) + "!", PurchaseColor);
    if (LevelReward > 0.0) {
        BalanceManager::AddToBalance(LevelReward, std::max(0, LevelCoins), Engine::Vector2{0.5f, 0.5f});
    }
}
