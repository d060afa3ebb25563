#pragma once
// The game scene's feedback on what the player achieves, in one place so that level templates
// need no bindings of their own:
// - every purchase made now (any purchase spot): camera shake, a vibration (when the setting is
//   on), a floating text over the spot and an optional money reward with coins flying from it;
// - collected units: "+N <kind>" floating texts over the player, one per kind and text interval
//   (a giver hands out a unit per physics step; one text each would be unreadable);
// - the arcade level: its label ("LEVEL N") and, when the level number rises, a reward, a text
//   and a vibration;
// - particle bursts (effect templates played from the world's pool): one where a tree or rock is
//   felled, one for each unit a giver makes, and one round the player when the level number
//   rises (the level before is done).
#include <array>
#include <string>
#include <vector>

#include "gameplay/resources/ResourceType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/ReferenceMap.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace Engine {
class Template;
class Text;
}  // namespace Engine
namespace Brindle::Scripts::Utilities {
class CameraShakeCaller;
}
class LevelManager;
class PlayerCollectable;
class PurchasableItem;

class ArcadeFeedback final : public Engine::Component {
public:
    Engine::Ref<Brindle::Scripts::Utilities::CameraShakeCaller> PurchaseShake;
    int PurchaseVibrationMs = 60;
    std::string PurchaseText = "UNLOCKED!";
    double PurchaseReward = 0.0;  // money per purchase (0: none)
    int PurchaseCoins = 8;
    double LevelReward = 0.0;  // money per finished level (0: none)
    int LevelCoins = 12;
    float CollectTextInterval = 0.35f;  // real seconds between collect texts
    float TextHeight = 2.6f;            // metres above the player or spot
    // Shows "LEVEL N" for the arcade level being played.
    Engine::Ref<Engine::Text> LevelText;
    // Colour of each kind's collect text, by kind position; missing entries are white.
    std::vector<Engine::Color> KindColors;
    // Effects: templates whose root has a ParticleSystem (played here; none: no effect). A copy
    // goes back to the pool when its system stops (a ParticleDespawner on it).
    Engine::Ref<Engine::Template> FelledEffect;
    Engine::Ref<Engine::Template> MadeEffect;
    Engine::Ref<Engine::Template> LevelDoneEffect;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::ReferenceMap& map) override;

    // Units collected since the last collect text, by kind position.
    int PendingCollected(ResourceType type) const;
    int ShownLevel() const { return _shownLevel; }

private:
    void OnPurchased(PurchasableItem& item);
    void OnCollected(ResourceType type, Engine::Vector3 from);
    void ShowCollectTexts();
    void FollowLevel();
    int CurrentLevelIndex();
    void OnUnitMade(const Engine::Component& at);
    void PlayEffect(const Engine::Ref<Engine::Template>& effect, Engine::Vector3 at);

    Engine::Connection _purchases;
    Engine::Connection _collects;
    Engine::Connection _made;
    // A felling makes its reward's units in one frame: one burst for them.
    const Engine::Component* _lastFelled = nullptr;
    int64_t _lastFelledFrame = -1;
    Engine::Ref<LevelManager> _levels;
    Engine::Ref<PlayerCollectable> _player;
    std::array<int, ResourceTypeCount> _pending{};
    float _sinceText = 0.0f;
    int _shownLevel = -1;
};
