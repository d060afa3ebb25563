// Serialised fields and argument-free methods of the gameplay library's components and assets.
#include "gameplay/GameplayTypes.h"
#include "camera/SmoothCamera.h"
#include "camera/shake/CameraShake.h"
#include "gameplay/levels/LevelTypes.h"
#include "gameplay/player/AnimationMotor.h"
#include "gameplay/player/GroundDetect.h"
#include "gameplay/player/InputReader.h"
#include "gameplay/player/PileFullLabel.h"
#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/player/PlayerInput.h"
#include "gameplay/player/PlayerMotor.h"
#include "gameplay/player/PlayerUpgrades.h"
#include "gameplay/resources/ArcadeData.h"
#include "gameplay/resources/ArcadeFeedback.h"
#include "gameplay/resources/ArcadeManager.h"
#include "gameplay/resources/GiverPrefabs_Data.h"
#include "gameplay/resources/IncrementalValue.h"
#include "gameplay/resources/OnResourceCollect.h"
#include "gameplay/resources/PlayerHelper.h"
#include "gameplay/resources/ResourceSo.h"
#include "gameplay/resources/SaveKeyCheck.h"
#include "gameplay/resources/Variables.h"
#include "gameplay/resources/WelcomeGift.h"
#include "gameplay/stations/GiverHelper.h"
#include "gameplay/stations/GiverWithGrid.h"
#include "gameplay/stations/GiverWithSpesificPositions.h"
#include "gameplay/stations/GiverWithWaitDelay.h"
#include "gameplay/stations/ObjectTrigger.h"
#include "gameplay/stations/Resource.h"
#include "gameplay/stations/StackHolder.h"
#include "gameplay/stations/Taker.h"
#include "platform/assets/Template.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"

namespace {

using Gameplay::Base::IncrementalValue;
using Gameplay::Base::ResourceSo;

template <class V>
void RegisterVariable(Engine::TypeRegistry& r, const char* name) {
    r.Asset<V>(name)
        .Field("DeveloperDescription", static_cast<std::string V::*>(&V::DeveloperDescription))
        .Field("_defaultValue", &V::DefaultValue, &V::SetDefaultValue);
}

void RegisterResources(Engine::TypeRegistry& r) {
    r.Enum<ResourceType>("ResourceType", {{"Type0", ResourceType::Type0},
                                          {"Type1", ResourceType::Type1},
                                          {"Type2", ResourceType::Type2},
                                          {"Type3", ResourceType::Type3},
                                          {"Type4", ResourceType::Type4}});
    RegisterVariable<BoolVariable>(r, "BoolVariable");
    RegisterVariable<ColorVariable>(r, "ColorVariable");
    RegisterVariable<FloatVariable>(r, "FloatVariable");
    RegisterVariable<GameObjectVariable>(r, "GameObjectVariable");
    RegisterVariable<IntVariable>(r, "IntVariable");
    RegisterVariable<MaterialVariable>(r, "MaterialVariable");
    RegisterVariable<QuaternionVariable>(r, "QuaternionVariable");
    RegisterVariable<TransformVariable>(r, "TransformVariable");
    RegisterVariable<Vector2Variable>(r, "Vector2Variable");
    RegisterVariable<Vector3Variable>(r, "Vector3Variable");

    r.Asset<ResourceSo>("ResourceSo")
        .Field("IsRealWorldResource", &ResourceSo::IsRealWorldResource)
        .Field("Type", &ResourceSo::Type)
        .Field("ResourcePrefab", &ResourceSo::PrefabTemplate, &ResourceSo::SetPrefabTemplate)
        .Field("EditSaveKey", &ResourceSo::EditSaveKey)
        .Field("UniqueSaveKey", &ResourceSo::UniqueSaveKey)
        .Field("Name", &ResourceSo::Name)
        .Field("Icon", &ResourceSo::Icon)
        .Field("DefaultValue", &ResourceSo::DefaultValue)
        .Field("MaximumLevel", &ResourceSo::MaximumLevel)
        .Field("IsMaxedOut", &ResourceSo::IsMaxedOut)
        .Field("_level", &ResourceSo::RawLevel, &ResourceSo::SetRawLevel)
        .Method("Load", [](ResourceSo& s) { s.Load(); })
        .Method("Upgrade", &ResourceSo::Upgrade)
        .Method("Decrease", &ResourceSo::Decrease)
        .Method("CheckIfMaxedOut", &ResourceSo::CheckIfMaxedOut)
        .Method("Save", [](ResourceSo& s) { s.Save(); });
    r.Asset<ArcadeData>("ArcadeData").Field("ResourceToCoinMultiply", &ArcadeData::ResourceToCoinMultiply);
    r.Asset<GiverPrefabs_Data>("GiverPrefabs_Data").Field("Prefabs", &GiverPrefabs_Data::Prefabs);

    r.Enum<IncrementalValue::IncrementType>("IncrementalValue.IncrementType",
                                            {{"ManualEntry", IncrementalValue::IncrementType::ManualEntry},
                                             {"Linear", IncrementalValue::IncrementType::Linear},
                                             {"Exponential", IncrementalValue::IncrementType::Exponential}});
    r.Struct<IncrementalValue>("IncrementalValue")
        .Field("UseType", &IncrementalValue::UseType)
        .Field("ManualValues", &IncrementalValue::ManualValues)
        .Field("BaseValueLinear", &IncrementalValue::BaseValueLinear)
        .Field("IncrementLinear", &IncrementalValue::IncrementLinear)
        .Field("BaseValueExpo", &IncrementalValue::BaseValueExpo)
        .Field("IncrementExpo", &IncrementalValue::IncrementExpo);

    r.Component<PlayerHelper>("PlayerHelper")
        .Field("Resources", &PlayerHelper::Resources)
        .Validate([&r](PlayerHelper&, Engine::AuthoringContext& ctx) {
            // Every asset the scene loaded: resource kinds and upgrades must not share a save key.
            if (Engine::World* world = ctx.GetWorld()) {
                for (auto& problem : Gameplay::Base::SaveKeyClashes(*world, r)) ctx.Problem(problem);
            }
        });

    r.Component<ArcadeManager>("ArcadeManager")
        .Field("ArcadeData", &ArcadeManager::ArcadeData)
        .Field("Resources", &ArcadeManager::Resources)
        .Field("ResourceLabels", &ArcadeManager::ResourceLabels)
        .Field("ResourceImages", &ArcadeManager::ResourceImages)
        .Field("ResourceTexts", &ArcadeManager::ResourceTexts)
        .Field("CameraController", &ArcadeManager::CameraController)
        .Field("coinsManager", &ArcadeManager::coinsManager)
        .Field("MarketPanel", &ArcadeManager::MarketPanel)
        .Field("MoneyPerSoldUnit", &ArcadeManager::MoneyPerSoldUnit)
        .Field("FromWhichResourceType", &ArcadeManager::FromWhichResourceType)
        .Field("ToWhichResourceType", &ArcadeManager::ToWhichResourceType)
        .Method("OnUpdateResource", &ArcadeManager::OnUpdateResource)
        .Method("CheckLabels", &ArcadeManager::CheckLabels)
        .Method("SetIcons", &ArcadeManager::SetIcons)
        .Method("PlayGameAction", &ArcadeManager::PlayGameAction)
        .Method("GameplayCamera", &ArcadeManager::GameplayCamera)
        .Method("LevelSucessCamera", &ArcadeManager::LevelSucessCamera)
        .Method("OpenMarketPanel", &ArcadeManager::OpenMarketPanel)
        .Method("CloseMarketPanel", &ArcadeManager::CloseMarketPanel)
        .Method("SellResourceButton", &ArcadeManager::SellResourceButton);
    r.Asset<MoneyGift>("MoneyGift")
        .Base<Brindle::Scripts::RewardSystem::RewardItemNonConsumable>()
        .Field("Amount", &MoneyGift::Amount)
        .Field("Key", &MoneyGift::Key);
    r.Component<GiftButton>("GiftButton")
        .Field("Gift", &GiftButton::Gift)
        .Field("CoinCount", &GiftButton::CoinCount)
        .Method("Collect", &GiftButton::Collect);
    r.Component<OnResourceCollect>("OnResourceCollect")
        .Field("duration", &OnResourceCollect::duration)
        .Field("delay", &OnResourceCollect::delay)
        .Field("maxAmount", &OnResourceCollect::maxAmount)
        .Field("ResourceParent", &OnResourceCollect::ResourceParent)
        .Field("ResourcePrefab", &OnResourceCollect::ResourcePrefab)
        .Field("ResourceList", &OnResourceCollect::ResourceList)
        .Method("OnCompleted", &OnResourceCollect::OnCompleted);
}

void RegisterPlayer(Engine::TypeRegistry& r) {
    r.Enum<PlayerState>("PlayerState", {{"MainMenu", PlayerState::MainMenu},
                                        {"Running", PlayerState::Running},
                                        {"FinalMomentum", PlayerState::FinalMomentum},
                                        {"Falling", PlayerState::Falling},
                                        {"Complete", PlayerState::Complete},
                                        {"Fail", PlayerState::Fail}});
    r.Component<PlayerMovement>("PlayerMovement").Field("playerState", &PlayerMovement::playerState);
    r.Component<ArcadeFeedback>("ArcadeFeedback")
        .Field("PurchaseShake", &ArcadeFeedback::PurchaseShake)
        .Field("PurchaseVibrationMs", &ArcadeFeedback::PurchaseVibrationMs)
        .Field("PurchaseText", &ArcadeFeedback::PurchaseText)
        .Field("PurchaseReward", &ArcadeFeedback::PurchaseReward)
        .Field("PurchaseCoins", &ArcadeFeedback::PurchaseCoins)
        .Field("LevelReward", &ArcadeFeedback::LevelReward)
        .Field("LevelCoins", &ArcadeFeedback::LevelCoins)
        .Field("CollectTextInterval", &ArcadeFeedback::CollectTextInterval)
        .Field("TextHeight", &ArcadeFeedback::TextHeight)
        .Field("LevelText", &ArcadeFeedback::LevelText)
        .Field("KindColors", &ArcadeFeedback::KindColors);
    r.Component<PlayerUpgrades>("PlayerUpgrades")
        .Field("SpeedUpgrade", &PlayerUpgrades::SpeedUpgrade)
        .Field("CarryUpgrade", &PlayerUpgrades::CarryUpgrade)
        .Field("HarvestUpgrade", &PlayerUpgrades::HarvestUpgrade)
        .Method("Apply", [](PlayerUpgrades& u) { u.Apply(); });
    r.Component<PlayerMotor>("PlayerMotor")
        .Base<PlayerMovement>()
        .Field("TurnSpeed", &PlayerMotor::GetTurnSpeed, &PlayerMotor::SetTurnSpeed)
        .Field("MoveSpeed", &PlayerMotor::GetMoveSpeed, &PlayerMotor::SetMoveSpeed)
        .Field("SpeedUpgrade", &PlayerMotor::SpeedUpgrade);
    r.Component<PlayerInput>("PlayerInput")
        .Field("Input", &PlayerInput::Input)
        .Field("FreezeOnUnHold", &PlayerInput::FreezeOnUnHold, &PlayerInput::SetFreezeOnUnHold);
    r.Component<InputReader>("InputReader")
        .Field("_dynamicJoystick", &InputReader::_dynamicJoystick)
        .Field("playerInput", &InputReader::playerInput);

    r.Struct<BaseParameter>("BaseParameter").Field("_parameterName", &BaseParameter::_parameterName);
    r.Struct<FloatParameter>("FloatParameter")
        .Field("_parameterName", static_cast<std::string FloatParameter::*>(&FloatParameter::_parameterName))
        .Field("_smoothTime", &FloatParameter::_smoothTime);
    r.Struct<TriggerParameter>("TriggerParameter")
        .Field("_parameterName", static_cast<std::string TriggerParameter::*>(&TriggerParameter::_parameterName));
    r.Component<AnimationMotor>("AnimationMotor")
        .Field(
            "_moveParameter", [](const AnimationMotor& m) { return m.MoveParameter(); },
            [](AnimationMotor& m, FloatParameter p) { m.SetMoveParameter(p); })
        .Field(
            "_triggerParameter", [](const AnimationMotor& m) { return m.AttackParameter(); },
            [](AnimationMotor& m, TriggerParameter p) { m.SetAttackParameter(p); })
        .Method("Attack", &AnimationMotor::Attack);
    r.Component<GroundDetect>("GroundDetect");
    r.Struct<PlayerCollectable::CollectedClasse>("PlayerCollectable.CollectedClasse")
        .Field("Objects", &PlayerCollectable::CollectedClasse::Objects);
    r.Component<PileFullLabel>("PileFullLabel")
        .Field("Carry", &PileFullLabel::Carry)
        .Field("Above", &PileFullLabel::Above)
        .Range(0, 10);
    r.Component<PlayerCollectable>("PlayerCollectable")
        .Field("CollectedList", &PlayerCollectable::CollectedList)
        .Field("StackParent", &PlayerCollectable::StackParent)
        .Field("CollectMoveDuration", &PlayerCollectable::CollectMoveDuration)
        .Field("CollectedItemZPosition", &PlayerCollectable::CollectedItemZPosition)
        .Field("CollectedItemsOffset", &PlayerCollectable::CollectedItemsOffset)
        .Field("MaxCollectableCount", &PlayerCollectable::MaxCollectableCount)
        .Field("PileColumns", &PlayerCollectable::PileColumns)
        .Range(1, 16)
        .Field("PileRows", &PlayerCollectable::PileRows)
        .Range(1, 16)
        .Field("PileSpacing", &PlayerCollectable::PileSpacing)
        .Field("CarryUpgrade", &PlayerCollectable::CarryUpgrade)
        .Field("OnCollect", &PlayerCollectable::OnCollect)
        .Field("OnResourcePlaced", &PlayerCollectable::OnResourcePlaced)
        .Method("StopGivingResource", &PlayerCollectable::StopGivingResource)
        .Method("SetPositionsRight", &PlayerCollectable::SetPositionsRight);
}

void RegisterStations(Engine::TypeRegistry& r) {
    r.Component<Resource>("Resource");
    r.Component<StackHolder>("StackHolder").Field("Resources", &StackHolder::Resources);
    r.Component<ObjectTrigger>("ObjectTrigger")
        .Field("targetTag", &ObjectTrigger::targetTag)
        .Field("TriggerExit", &ObjectTrigger::TriggerExit)
        .Field("TriggerEnter", &ObjectTrigger::TriggerEnter)
        .Field("TriggerStay", &ObjectTrigger::TriggerStay);
    r.Component<GiverHelper>("GiverHelper")
        .Field("Canvas", &GiverHelper::Canvas)
        .Method("EnableCounterGUI", &GiverHelper::EnableCounterGUI)
        .Method("DisableCounterGUI", &GiverHelper::DisableCounterGUI);

    r.Component<Giver>("Giver")
        .Field("CollectableType", &Giver::CollectableType)
        .Field("GenerationSpeed", &Giver::GenerationSpeed)
        .Field("ResourceParent", &Giver::ResourceParent)
        .Field("ShowProperties", &Giver::ShowProperties)
        .Field("GenerateOnStart", &Giver::GenerateOnStart)
        .Field("GiverHelper", &Giver::GiverHelper)
        .Field("MaxResourceCount", &Giver::MaxResourceCount)
        .Field("OnCollectedResource", &Giver::OnCollectedResource)
        .Field("_stackHolder", &Giver::_stackHolder)
        .Method("GiveResource", &Giver::GiveResource)
        .Method("ResourceGenerate", &Giver::ResourceGenerate)
        .Validate([](Giver& g, Engine::AuthoringContext& ctx) {
            // The pile, the zone and the counter companion live on the giver's object.
            Engine::SceneObject& o = g.Owner();
            if (!o.GetComponent<StackHolder>()) {
                g._stackHolder = &o.AddComponent<StackHolder>();
                ctx.MarkChanged();
            }
            if (!o.GetComponent<ObjectTrigger>()) {
                o.AddComponent<ObjectTrigger>();
                ctx.MarkChanged();
            }
            if (!o.GetComponent<GiverHelper>()) {
                g.GiverHelper = &o.AddComponent<GiverHelper>();
                ctx.MarkChanged();
            }
        });
    r.Component<GiverWithGrid>("GiverWithGrid")
        .Base<Giver>()
        .Field("Offset", &GiverWithGrid::Offset)
        .Field("xCount", &GiverWithGrid::xCount)
        .Field("yCount", &GiverWithGrid::yCount)
        .Field("zCount", &GiverWithGrid::zCount)
        .Method("GenerateResource", &GiverWithGrid::GenerateResource);
    r.Component<GiverWithSpesificPositions>("GiverWithSpesificPositions")
        .Base<Giver>()
        .Field("SpesificPositionsList", &GiverWithSpesificPositions::SpesificPositionsList)
        .Field("isGeneratingWithResource", &GiverWithSpesificPositions::isGeneratingWithResource)
        .Field("withAnimation", &GiverWithSpesificPositions::withAnimation)
        .Field("AnimateParent", &GiverWithSpesificPositions::AnimateParent)
        .Method("GenerateResourceOnSpesificPositions",
                &GiverWithSpesificPositions::GenerateResourceOnSpesificPositions);
    r.Component<GiverWithWaitDelay>("GiverWithWaitDelay")
        .Base<Giver>()
        .Field("ResourceSo", &GiverWithWaitDelay::ResourceSo)
        .Field("SpesificPositionsList", &GiverWithWaitDelay::SpesificPositionsList)
        .Field("CountText", &GiverWithWaitDelay::CountText)
        .Field("CircularBar", &GiverWithWaitDelay::CircularBar)
        .Method("ResourceGenerateOnSpesificPositions", &GiverWithWaitDelay::ResourceGenerateOnSpesificPositions)
        .Method("OnPlayerResourceDataChanged", &GiverWithWaitDelay::OnPlayerResourceDataChanged);

    r.Component<Taker>("Taker")
        .Field("TakerType", &Taker::TakerType)
        .Field("IsTakerAndGiver", &Taker::IsTakerAndGiver)
        .Field("ConvertingSpeed", &Taker::ConvertingSpeed)
        .Field("Giver", &Taker::Giver)
        .Field("TakerParent", &Taker::TakerParent)
        .Field("TakerPositions", &Taker::TakerPositions)
        .Field("Canvas", &Taker::Canvas)
        .Field("CounterBackgroundImage", &Taker::CounterBackgroundImage)
        .Field("CounterResourceImage", &Taker::CounterResourceImage)
        .Field("CounterText", &Taker::CounterText)
        .Field("ConverterObj", &Taker::ConverterObj)
        .Field("ShowProperties", &Taker::ShowProperties)
        .Field("GizmosColor", &Taker::GizmosColor)
        .Field("gizmosTextOffset", &Taker::gizmosTextOffset)
        .Field("giverAreaPosition", &Taker::giverAreaPosition)
        .Field("gizmosScale", &Taker::gizmosScale)
        .Field("OnTaked", &Taker::OnTaked)
        .Field("OnConverted", &Taker::OnConverted)
        .Method("EnableCounterGUI", &Taker::EnableCounterGUI)
        .Method("DisableCounterGUI", &Taker::DisableCounterGUI)
        .Method("SetCounterText", &Taker::SetCounterText)
        .Method("StartConverting", &Taker::StartConverting)
        .Method("Convert", &Taker::Convert)
        .Validate([](Taker& t, Engine::AuthoringContext& ctx) {
            Engine::SceneObject& o = t.Owner();
            if (!o.GetComponent<StackHolder>()) {
                o.AddComponent<StackHolder>();
                ctx.MarkChanged();
            }
            if (!o.GetComponent<ObjectTrigger>()) ctx.Problem("a Taker needs an ObjectTrigger on its object");
            if (t.IsTakerAndGiver && !t.Giver) ctx.Problem("a converting Taker needs its Giver");
            if (t.TakerPositions.empty()) ctx.Problem("a Taker needs at least one entry in TakerPositions");
        });
}

}  // namespace

void RegisterGameplayTypes(Engine::TypeRegistry& registry) {
    RegisterResources(registry);
    RegisterPlayer(registry);
    RegisterStations(registry);
    RegisterLevelTypes(registry);
}
