// Serialised fields and argument-free methods of the purchase spots, trees, levels and tiles.
#include "gameplay/levels/LevelTypes.h"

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
#include "gameplay/stations/CollectableItem.h"
#include "gameplay/stations/ContactEvents.h"
#include "gameplay/stations/DoorTrigger.h"
#include "gameplay/stations/OnRegenerate.h"
#include "gameplay/stations/OnResourceHit.h"
#include "gameplay/stations/PatchUnlocker.h"
#include "gameplay/stations/PlayerAttack.h"
#include "gameplay/stations/PurchasableItem.h"
#include "gameplay/stations/TreeHealth.h"
#include "platform/assets/Template.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Material.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

void RegisterEase(Engine::TypeRegistry& r) {
    if (r.Find<Engine::Ease>()) return;  // another library may have named it already
    using E = Engine::Ease;
    r.Enum<E>("Ease", {{"Unset", E::Unset},           {"Linear", E::Linear},
                       {"InSine", E::InSine},         {"OutSine", E::OutSine},
                       {"InOutSine", E::InOutSine},   {"InQuad", E::InQuad},
                       {"OutQuad", E::OutQuad},       {"InOutQuad", E::InOutQuad},
                       {"InCubic", E::InCubic},       {"OutCubic", E::OutCubic},
                       {"InOutCubic", E::InOutCubic}, {"InQuart", E::InQuart},
                       {"OutQuart", E::OutQuart},     {"InOutQuart", E::InOutQuart},
                       {"InQuint", E::InQuint},       {"OutQuint", E::OutQuint},
                       {"InOutQuint", E::InOutQuint}, {"InExpo", E::InExpo},
                       {"OutExpo", E::OutExpo},       {"InOutExpo", E::InOutExpo},
                       {"InCirc", E::InCirc},         {"OutCirc", E::OutCirc},
                       {"InOutCirc", E::InOutCirc},   {"InElastic", E::InElastic},
                       {"OutElastic", E::OutElastic}, {"InOutElastic", E::InOutElastic},
                       {"InBack", E::InBack},         {"OutBack", E::OutBack},
                       {"InOutBack", E::InOutBack},   {"InBounce", E::InBounce},
                       {"OutBounce", E::OutBounce},   {"InOutBounce", E::InOutBounce}});
}

template <class T>
void ContactFields(Engine::TypeBuilder<T>& b) {
    b.Field("useTag", static_cast<bool T::*>(&ContactSound::useTag))
        .Field("targetTag", static_cast<std::string T::*>(&ContactSound::targetTag))
        .Field("tagetLayer", static_cast<Engine::LayerMask T::*>(&ContactSound::tagetLayer))
        .Field("sounds", static_cast<Sounds T::*>(&ContactSound::sounds));
}

void RegisterPurchases(Engine::TypeRegistry& r) {
    r.Struct<Sounds>("Sounds")
        .Field("clip", &Sounds::clip)
        .Field("volume", &Sounds::volume)
        .Range(0, 1)
        .Field("pitch", &Sounds::pitch)
        .Range(-3, 3);
    auto trigger = r.Component<TriggerEvents>("TriggerEvents");
    ContactFields(trigger);
    auto collision = r.Component<CollisionEvents>("CollisionEvents");
    ContactFields(collision);
    r.Component<DoorTrigger>("DoorTrigger")
        .Base<TriggerEvents>()
        .Field("sendMe", &DoorTrigger::sendMe)
        .Field("MyObject", &DoorTrigger::MyObject);
    r.Component<PatchUnlocker>("PatchUnlocker").Base<CollisionEvents>();

    r.Component<PurchasableItem>("PurchasableItem")
        .Field("TargetTag", &PurchasableItem::TargetTag)
        .Field("PurchasableType", &PurchasableItem::PurchasableType)
        .Field("Price", &PurchasableItem::Price)
        .Range(0, 1000000)
        .Field("ShowMeshOnStart", &PurchasableItem::ShowMeshOnStart)
        .Field("SaleMaterial", &PurchasableItem::SaleMaterial)
        .Field("PurchasedMaterial", &PurchasableItem::PurchasedMaterial)
        .Field("Mesh", &PurchasableItem::Mesh)
        .Field("TextPrefix", &PurchasableItem::TextPrefix)
        .Field("TextSuffix", &PurchasableItem::TextSuffix)
        .Field("Text", &PurchasableItem::Text)
        .Field("ResourceImage", &PurchasableItem::ResourceImage)
        .Field("SaleLook", &PurchasableItem::SaleLook)
        .Field("PriceTag", &PurchasableItem::PriceTag)
        .Field("OnStayEvent", &PurchasableItem::OnStayEvent)
        .Field("OnPurchasedEvent", &PurchasableItem::OnPurchasedEvent)
        .Field("OnPurchasedFeedback", &PurchasableItem::OnPurchasedFeedback)
        .Field("SaveId", &PurchasableItem::SaveId)
        .Method("OnPurchased", &PurchasableItem::OnPurchased)
        .Method("UpdateText", &PurchasableItem::UpdateText)
        .Method("DecreasePrice", &PurchasableItem::DecreasePrice);
}

void RegisterTrees(Engine::TypeRegistry& r) {
    r.Component<TreeHealth>("TreeHealth")
        .Field("collectableType", &TreeHealth::collectableType)
        .Field("maxHealth", &TreeHealth::maxHealth)
        .Field("currentHealth", &TreeHealth::currentHealth)
        .Field("resourceAmount", &TreeHealth::resourceAmount)
        .Field("_mesh", &TreeHealth::MeshRef,
               [](TreeHealth& t, Engine::Ref<Engine::SceneObject> m) { t.SetMesh(m.Get()); })
        .Field("OnDamage", &TreeHealth::OnDamage)
        .Field("OnDeath", &TreeHealth::OnDeath)
        .Field("OnRespawn", &TreeHealth::OnRespawn)
        .Field("regenerateTime", &TreeHealth::regenerateTime)
        .Field("RegenerateSuccessful", &TreeHealth::RegenerateSuccessful)
        .Field("KeepClearRadius", &TreeHealth::KeepClearRadius)
        .Range(0, 20)
        .Method("Dead", &TreeHealth::Dead)
        .Method("Respawn", &TreeHealth::Respawn)
        .Method("StartRegeneration", &TreeHealth::StartRegeneration)
        .Method("WaitInvoke", &TreeHealth::WaitInvoke)
        .Method("Init", &TreeHealth::Init)
        .Method("RegenerateStart", &TreeHealth::RegenerateStart);
    r.Component<PlayerAttack>("PlayerAttack")
        .Field("AttackMask", &PlayerAttack::AttackMask)
        .Field("AttackRange", &PlayerAttack::AttackRange)
        .Range(0, 1000)
        .Field("AttackDelay", &PlayerAttack::AttackDelay)
        .Field("Damage", &PlayerAttack::Damage)
        .Field("HarvestUpgrade", &PlayerAttack::HarvestUpgrade)
        .Method("FindTargets", [](PlayerAttack& a) { a.FindTargets(); });
    r.Component<OnResourceHit>("OnResourceHit")
        .Field("duration", &OnResourceHit::duration)
        .Field("strength", &OnResourceHit::strength)
        .Field("vibration", &OnResourceHit::vibration)
        .Field("randomness", &OnResourceHit::randomness)
        .Field("fadeOut", &OnResourceHit::fadeOut)
        .Field("useVibration", &OnResourceHit::useVibration)
        .Method("StartFX", &OnResourceHit::StartFX)
        .Method("Tween", &OnResourceHit::Tween);
    RegisterEase(r);
    r.Component<OnRegenerate>("OnRegenerate")
        .Field("tweenTime", &OnRegenerate::tweenTime)
        .Field("_easeType", &OnRegenerate::_easeType)
        .Method("Tween", &OnRegenerate::Tween);
    r.Component<CollectableItem>("CollectableItem")
        .Field("Mesh", &CollectableItem::Mesh)
        .Field("targetTag", &CollectableItem::targetTag)
        .Field("collectableType", &CollectableItem::collectableType);
}

void RegisterLevels(Engine::TypeRegistry& r) {
    r.Enum<TileType>("TileType", {{"Type1", TileType::Type1},
                                  {"Type2", TileType::Type2},
                                  {"Type3", TileType::Type3},
                                  {"Type4", TileType::Type4}});
    r.Component<Building>("Building");
    r.Component<LevelExit>("LevelExit");
    r.Component<LevelBounds>("LevelBounds")
        .Field("Size", &LevelBounds::Size)
        .Field("KillHeight", &LevelBounds::KillHeight);
    r.Component<TileDetector>("TileDetector")
        .Field("Tiles", &TileDetector::Tiles)
        .Field("StamperPart", &TileDetector::StamperPart)
        .Method("StampPart", &TileDetector::StampPart)
        .Method("StampPartDefault", &TileDetector::StampPartDefault);
    r.Component<TileManager>("TileManager")
        .Field("TileCount", &TileManager::TileCount)
        .Field("Tiles", &TileManager::Tiles)
        .Method("AddTile", &TileManager::AddTile);
    r.Component<LevelManager>("ArcadeLevelManager")
        .Field("LevelText", &LevelManager::LevelText)
        .Field("LevelNumber", &LevelManager::LevelNumber)
        .Field("LevelPrefabs", &LevelManager::LevelPrefabs)
        .Field("OnTilesDone", &LevelManager::OnTilesDone)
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

void RegisterLevelTypes(Engine::TypeRegistry& registry) {
    RegisterPurchases(registry);
    RegisterTrees(registry);
    RegisterLevels(registry);
    registry.Component<Tile>("Tile")
        .Field("ResourceType", &Tile::ResourceType)
        .Field("Point", &Tile::Point)
        .Field("OnEffectMaterial", &Tile::OnEffectMaterial)
        .Field("_isEffected", &Tile::_isEffected)
        .Field("_amount", &Tile::_amount)
        .Field("SaveId", &Tile::SaveId)
        .Method("OnEffect", &Tile::OnEffect);
}
