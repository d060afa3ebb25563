// Serialised fields and argument-free methods of the resources area: kinds, stored values, the
// arcade manager, feedback, the welcome gift and the player helper.
#include "gameplay/resources/ResourcesTypes.h"

#include "camera/SmoothCamera.h"
#include "camera/shake/CameraShake.h"
#include "gameplay/resources/ArcadeData.h"
#include "gameplay/resources/ArcadeFeedback.h"
#include "gameplay/resources/ArcadeManager.h"
#include "gameplay/resources/GiverPrefabs_Data.h"
#include "gameplay/resources/IncrementalValue.h"
#include "gameplay/resources/OnResourceCollect.h"
#include "gameplay/resources/PlayerHelper.h"
#include "gameplay/resources/ResourceSo.h"
#include "gameplay/resources/ResourceType.h"
#include "gameplay/resources/SaveKeyCheck.h"
#include "gameplay/resources/Variables.h"
#include "gameplay/resources/WelcomeGift.h"
#include "platform/assets/Template.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using Gameplay::Base::IncrementalValue;
using Gameplay::Base::ResourceSo;

// Registers one variable kind under the given name. V must offer DeveloperDescription, a
// DefaultValue getter and SetDefaultValue, which the kinds in Variables.h inherit from
// GenericVariable.
template <class V>
void RegisterVariable(Engine::TypeRegistry& r, const char* name) {
    // A pointer to an inherited member has the base class in its type, so the cast turns it into a
    // pointer to a member of V, the type being registered. The default value goes through its
    // getter and setter instead of a data member.
    r.Asset<V>(name)
        .Field("DeveloperDescription", static_cast<std::string V::*>(&V::DeveloperDescription))
        .Field("_defaultValue", &V::DefaultValue, &V::SetDefaultValue);
}

}  // namespace

// Ties the names used in scene and asset files to the C++ members behind them. The strings are the
// file format: a member can be renamed freely, but a changed string no longer matches files
// already written with the old one.
void RegisterResourcesTypes(Engine::TypeRegistry& r) {
    // A sixth kind needs an entry here, a value in the enum and a higher ResourceTypeCount;
    // without the last, ResourceIndexOf would send it to position 0.
    r.Enum<ResourceType>("ResourceType", {{"Type0", ResourceType::Type0},
                                          {"Type1", ResourceType::Type1},
                                          {"Type2", ResourceType::Type2},
                                          {"Type3", ResourceType::Type3},
                                          {"Type4", ResourceType::Type4}});
    // One line for each class declared in Variables.h, with the class name as the registered name.
    // A kind added there needs its own line here before files can use it.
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

    // ResourcePrefab is read and written as a unit template: the setter takes the Resource from
    // the template's root, and the getter returns the template itself. The count goes through the
    // raw accessors because SetLevel would save and notify while an asset file is still being
    // read. Load and Save are wrapped in lambdas because both are overloaded, so a bare member
    // pointer would be ambiguous; the lambdas pick the forms that use the current world's store.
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

    // The enum is nested in IncrementalValue, and its registered name carries the owner's name as
    // a prefix.
    r.Enum<IncrementalValue::IncrementType>("IncrementalValue.IncrementType",
                                            {{"ManualEntry", IncrementalValue::IncrementType::ManualEntry},
                                             {"Linear", IncrementalValue::IncrementType::Linear},
                                             {"Exponential", IncrementalValue::IncrementType::Exponential}});
    // Each curve has its own fields, so a file can switch UseType and keep the numbers of the
    // other curves.
    r.Struct<IncrementalValue>("IncrementalValue")
        .Field("UseType", &IncrementalValue::UseType)
        .Field("ManualValues", &IncrementalValue::ManualValues)
        .Field("BaseValueLinear", &IncrementalValue::BaseValueLinear)
        .Field("IncrementLinear", &IncrementalValue::IncrementLinear)
        .Field("BaseValueExpo", &IncrementalValue::BaseValueExpo)
        .Field("IncrementExpo", &IncrementalValue::IncrementExpo);

    // The check lies on the helper but covers the whole world's assets, and the helper instance
    // itself is not used. The lambda holds the registry by reference, so the registry must outlive
    // the validator.
    r.Component<PlayerHelper>("PlayerHelper")
        .Field("Resources", &PlayerHelper::Resources)
        .Validate([&r](PlayerHelper&, Engine::AuthoringContext& ctx) {
            // Every asset the scene loaded: resource kinds and upgrades must not share a save key.
            if (Engine::World* world = ctx.GetWorld()) {
                // Each clash becomes a separate problem; with no world in the context the check
                // reports nothing.
                for (auto& problem : Gameplay::Base::SaveKeyClashes(*world, r)) ctx.Problem(problem);
            }
        });

    // OnResourceCollect picks the landing icon from ResourceImages by ResourceIndexOf, so that
    // list must be filled in kind order, Type0 first. A list that is too short gives the missing
    // kinds no landing icon, and their units appear without flying.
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
    // Key is the stem of the saved paid flag, so gifts with the same Key share one flag, and a
    // changed Key makes the gift payable again to players who already had it. SaveKeyClashes looks
    // for a field named UniqueSaveKey and so does not compare this one.
    r.Asset<MoneyGift>("MoneyGift")
        .Base<Brindle::Scripts::RewardSystem::RewardItemNonConsumable>()
        .Field("Amount", &MoneyGift::Amount)
        .Field("Key", &MoneyGift::Key);
    // Awake already binds Collect to the button's click, so a scene needs no binding of its own
    // for that. A CoinCount of 0 still pays the money, just without flying coins.
    r.Component<GiftButton>("GiftButton")
        .Field("Gift", &GiftButton::Gift)
        .Field("CoinCount", &GiftButton::CoinCount)
        .Method("Collect", &GiftButton::Collect);
    // Start appends to ResourceList, so icons listed in a file come first and add to the pool: 2
    // listed and a maxAmount of 10 make 12, which is then the largest burst. OnCollect and
    // DeactivateResource take arguments, so only OnCompleted is registered as a method.
    r.Component<OnResourceCollect>("OnResourceCollect")
        .Field("duration", &OnResourceCollect::duration)
        .Field("delay", &OnResourceCollect::delay)
        .Field("maxAmount", &OnResourceCollect::maxAmount)
        .Field("ResourceParent", &OnResourceCollect::ResourceParent)
        .Field("ResourcePrefab", &OnResourceCollect::ResourcePrefab)
        .Field("ResourceList", &OnResourceCollect::ResourceList)
        .Method("OnCompleted", &OnResourceCollect::OnCompleted);
    // Data only, with no methods registered. A tuning member added to the component stays at its
    // C++ default until it is listed here as well.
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
        .Field("KindColors", &ArcadeFeedback::KindColors)
        .Field("FelledEffect", &ArcadeFeedback::FelledEffect)
        .Field("MadeEffect", &ArcadeFeedback::MadeEffect)
        .Field("LevelDoneEffect", &ArcadeFeedback::LevelDoneEffect);
}
