/*
 * Changes resource counts, shows them on the display, switches camera views and sells one kind for
 * another. Counts are read from the resource assets reached through the scene's PlayerHelper;
 * after a change OnUpdateResource copies them into the texts, and IncreaseResource also has
 * CheckLabels show or hide the groups. The manager enabled last is the shared instance. Camera
 * changes all pass through UseCameraEntry, which picks a view by its place in the rig's list.
 */
#include "gameplay/resources/ArcadeManager.h"

#include <algorithm>
#include <string>

#include "camera/SmoothCamera.h"
#include "framework/economy/BalanceManager.h"
#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/resources/OnResourceCollect.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

Engine::Ref<ArcadeManager> ArcadeManager::instance;

ArcadeManager* ArcadeManager::Instance() {
    if (ArcadeManager* current = instance.Get()) return current;
    Engine::World* world = Engine::World::Current();
    if (!world) return nullptr;
    // Enabling makes it current (OnEnable).
    return &world->CreateObject("IdleManager").AddComponent<ArcadeManager>();
}

void ArcadeManager::OnEnable() { instance = this; }

// A newer manager may already be current; destroying an older one must not clear it.
void ArcadeManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void ArcadeManager::Awake() { _playerHelper = GetWorld().FindFirst<PlayerHelper>(true); }

PlayerHelper* ArcadeManager::Helper() {
    if (!_playerHelper && HasOwner()) _playerHelper = GetWorld().FindFirst<PlayerHelper>(true);
    return _playerHelper.Get();
}

void ArcadeManager::Start() {
    SetIcons();
    CheckLabels();
    OnUpdateResource();
}

// Only the first press moves the camera; later ones are ignored because the flag is never reset.
void ArcadeManager::Update() {
    if (!_onClicked && GetWorld().GetInput().GetMouseButtonDown(0)) {
        PlayGameAction();
        _onClicked = true;
    }
}

Gameplay::Base::ResourceSo* ArcadeManager::ResourceOf(ResourceType type) {
    PlayerHelper* helper = Helper();
    if (!helper) {
        Engine::Log::Error("ArcadeManager has no PlayerHelper in the scene", &Owner());
        return nullptr;
    }
    return helper->ReturnResourceSo(type);
}

// With an amount of 5 the count rises by 1 and 5 icons fly.
void ArcadeManager::IncreaseResource(int amount, ResourceType type) {
    if (auto* r = ResourceOf(type)) r->Upgrade();
    OnUpdateResource();
    CheckLabels();
    if (auto* coins = coinsManager.Get()) coins->OnCollect(amount, type);
}

void ArcadeManager::DecreaseResource(int /*amount*/, ResourceType type) {
    if (auto* r = ResourceOf(type)) r->Decrease();
    OnUpdateResource();
}

void ArcadeManager::OnUpdateResource() {
    PlayerHelper* helper = Helper();
    if (!helper) return;
    // Texts pair by index with the helper's resources, not with this manager's own Resources list,
    // which only supplies icons. The shorter list ends the loop.
    for (size_t i = 0; i < helper->Resources.size() && i < ResourceTexts.size(); ++i) {
        auto* resource = helper->Resources[i].Get();
        auto* text = ResourceTexts[i].Get();
        if (resource && text) text->SetText(std::to_string(resource->Level()));
    }
}

// A group shows while its count is above 0. DecreaseResource does not call this, so a group whose
// count falls to 0 stays visible until the next call.
void ArcadeManager::CheckLabels() {
    PlayerHelper* helper = Helper();
    if (!helper) return;
    // Type0's group is never changed: it stays as authored.
    for (int k = 1; k < ResourceTypeCount; ++k) {
        const auto index = static_cast<size_t>(k);
        if (index >= ResourceLabels.size() || index >= helper->Resources.size()) continue;
        auto* label = ResourceLabels[index].Get();
        auto* resource = helper->Resources[index].Get();
        if (label && resource) label->SetActive(resource->Level() > 0);
    }
}

void ArcadeManager::SetIcons() {
    for (size_t i = 0; i < ResourceImages.size(); ++i) {
        auto* image = ResourceImages[i].Get();
        auto* resource = i < Resources.size() ? Resources[i].Get() : nullptr;
        if (image && resource) image->SetSprite(resource->Icon.Get());
    }
}

void ArcadeManager::UseCameraEntry(size_t index) {
    SmoothCamera* rig = CameraController.Get();
    if (!rig) return;
    // A bad index logs an error and keeps the current view; entry 2 needs a list of at least
    // three.
    if (index >= rig->cameraStates.size()) {
        Engine::Log::Error("The camera rig has no view " + std::to_string(index), &Owner());
        return;
    }
    rig->cameraState = rig->cameraStates[index].cameraState;
}

void ArcadeManager::PlayGameAction() { UseCameraEntry(1); }

void ArcadeManager::GameplayCamera() {
    if (!_areaState) {
        UseCameraEntry(2);
        _areaState = true;
    } else {
        UseCameraEntry(1);
        _areaState = false;
    }
}

bool ArcadeManager::IsPlayer(const Engine::SceneObject& object) const {
    const auto* carrier = object.GetComponent<PlayerCollectable>();
    return carrier && carrier->IsPlayer();
}

// Clearing the flag makes the next GameplayCamera call go to entry 2, whichever view was active
// before.
void ArcadeManager::LevelSucessCamera() {
    _areaState = false;
    UseCameraEntry(1);
}

void ArcadeManager::OpenMarketPanel() {
    if (auto* panel = MarketPanel.Get()) panel->SetActive(true);
}

void ArcadeManager::CloseMarketPanel() {
    if (auto* panel = MarketPanel.Get()) panel->SetActive(false);
}

void ArcadeManager::SellResourceButton() {
    Gameplay::Base::ResourceSo* sold = ResourceOf(FromWhichResourceType);
    if (!sold) return;
    // Read once before the loop, since the loop itself lowers this count.
    const int n = sold->Level();
    if (auto* coins = coinsManager.Get()) coins->OnCollect(n, ToWhichResourceType);
    // One call per unit, because IncreaseResource adds exactly 1 whatever amount it is given.
    for (int i = 0; i < n; ++i) {
        sold->Decrease();
        IncreaseResource(1, ToWhichResourceType);
    }
    OnUpdateResource();
    // Twenty units at 1.5 each pay 30 with 12 coins; five units pay 7.5 with 5 coins.
    if (n > 0 && MoneyPerSoldUnit > 0.0) {
        Brindle::Scripts::Manager::BalanceManager::AddToBalance(MoneyPerSoldUnit * n, std::min(n, MaxSaleCoins),
                                                                Engine::Vector2{0.5f, 0.5f});
    }
}
