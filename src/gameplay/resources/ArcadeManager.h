#pragma once
// The scene's game-side manager: the only path for changing a resource count (so the display and
// the flying icons follow every change), the heads-up display of the counts, the market panel
// that sells one kind for another, and the camera switch between the two gameplay views.
#include <vector>

#include "camera/CameraViewSwitch.h"
#include "gameplay/resources/ArcadeData.h"
#include "gameplay/resources/PlayerHelper.h"
#include "gameplay/resources/ResourceSo.h"
#include "gameplay/resources/ResourceType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include "platform/ui/Text.h"

namespace Engine {
class Image;
class SceneObject;
}  // namespace Engine
class OnResourceCollect;
class SmoothCamera;

class ArcadeManager : public Engine::Component, public ICameraViewSwitch {
public:
    // The current manager; with none (never enabled, or destroyed) a new object "IdleManager"
    // with a bare manager is made in the current world and becomes current. Null only when there
    // is no world at all.
    static ArcadeManager* Instance();

    Engine::Ref<::ArcadeData> ArcadeData;
    // Icon source for the display images: entry i gives the icon of image i.
    std::vector<Engine::Ref<Gameplay::Base::ResourceSo>> Resources;
    // Per kind (index = kind position): the display group, the icon (landing point of the flying
    // icons) and the count text.
    std::vector<Engine::Ref<Engine::SceneObject>> ResourceLabels;
    std::vector<Engine::Ref<Engine::Image>> ResourceImages;
    std::vector<Engine::Ref<Engine::Text>> ResourceTexts;
    Engine::Ref<SmoothCamera> CameraController;
    Engine::Ref<OnResourceCollect> coinsManager;
    Engine::Ref<Engine::SceneObject> MarketPanel;
    // Money paid for each unit the market sells (0: the sale only swaps kinds). Paid with a coin
    // burst of one coin per unit, at most MaxSaleCoins, from the middle of the screen.
    double MoneyPerSoldUnit = 0.0;
    static constexpr int MaxSaleCoins = 12;
    ResourceType FromWhichResourceType = ResourceType::Type0;
    ResourceType ToWhichResourceType = ResourceType::Type0;

    // Count up by exactly one (whatever `amount` is), refresh numbers and labels, then fly
    // `amount` icons of the kind.
    void IncreaseResource(int amount, ResourceType type);
    // Count down by exactly one; numbers refreshed, labels not.
    void DecreaseResource(int amount, ResourceType type);
    void OnUpdateResource();
    void CheckLabels();
    void SetIcons();
    void PlayGameAction();
    void GameplayCamera() override;
    // The player is the object that carries the back pile.
    bool IsPlayer(const Engine::SceneObject& object) const override;
    bool InAreaView() const override { return _areaState; }
    void LevelSucessCamera();
    void OpenMarketPanel();
    void CloseMarketPanel();
    void SellResourceButton();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool Clicked() const { return _onClicked; }
    bool AreaState() const { return _areaState; }

private:
    Gameplay::Base::ResourceSo* ResourceOf(ResourceType type);
    // The scene's PlayerHelper, found at set-up or, if it came later, on first use.
    PlayerHelper* Helper();
    void UseCameraEntry(size_t index);

    bool _onClicked = false;
    Engine::Ref<PlayerHelper> _playerHelper;
    bool _areaState = false;

    static Engine::Ref<ArcadeManager> instance;
};
