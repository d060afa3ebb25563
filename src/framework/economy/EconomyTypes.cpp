// Serialised fields and argument-free methods of the framework's economy area (and its coin effects).
#include "framework/economy/EconomyTypes.h"

#include "framework/economy/BalanceManager.h"
#include "framework/economy/BuyButton.h"
#include "framework/economy/IncrementalValue.h"
#include "framework/economy/MoneyText.h"
#include "framework/economy/RewardButton.h"
#include "framework/economy/Rewards.h"
#include "framework/economy/UpgradableSo.h"
#include "framework/economy/UpgradeableButton.h"
#include "framework/effects/coins/CoinIconToTarget.h"
#include "framework/effects/coins/CoinSpawner.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace {

using Brindle::Scripts::Manager::BalanceManager;
using Brindle::Scripts::RewardSystem::MoneyReward;
using Brindle::Scripts::RewardSystem::RewardItemConsumable;
using Brindle::Scripts::RewardSystem::RewardItemNonConsumable;
using Brindle::Scripts::UI::BuyButton;
using Brindle::Scripts::UI::MoneyText;
using Brindle::Scripts::UI::RewardButton;
using Brindle::Scripts::Utilities::CoinIconToTarget;
using Brindle::Scripts::Utilities::CoinSpawner;
using Brindle_Upgradables::Scripts::IncrementalValue;
using Brindle_Upgradables::Scripts::UpgradableSo;
using Brindle_Upgradables::Scripts::UpgradeableButton;

// Binds the balance component and the text that shows it. The quoted names are independent of the
// C++ identifiers: renaming a member leaves its registered name alone, while editing the string
// changes the name that scene files must use.
void RegisterBalance(Engine::TypeRegistry& r) {
    // BeginMoney is given as a pair of accessors rather than one member pointer, so a write
    // through the registry goes by way of SetBeginMoney.
    r.Component<BalanceManager>("BalanceManager")
        .Field("BeginMoney", &BalanceManager::BeginMoney, &BalanceManager::SetBeginMoney)
        .Method("Load", &BalanceManager::Load)
        .Method("Save", &BalanceManager::Save);
    // AnimateCounter is not listed, as it takes an argument; MoneyText subscribes it to the
    // balance event itself in Awake.
    r.Component<MoneyText>("MoneyText")
        .Field("Text", &MoneyText::Text)
        .Field("Prefix", &MoneyText::Prefix)
        .Field("Suffix", &MoneyText::Suffix)
        .Field("OnCounted", &MoneyText::OnCounted)
        .Method("UpdateText", &MoneyText::UpdateText);
}

// Goes from part to whole: an enum is registered ahead of the struct that has a field of it, and
// the structs ahead of the button component. The type names carry a prefix or their outer class,
// which keeps them distinct from types of the same short name.
void RegisterUpgrades(Engine::TypeRegistry& r) {
    // Named apart from the resource model's curve of the same shape.
    r.Enum<IncrementalValue::IncrementType>("Brindle_Upgradables.IncrementalValue.IncrementType",
                                            {{"ManualEntry", IncrementalValue::IncrementType::ManualEntry},
                                             {"Linear", IncrementalValue::IncrementType::Linear},
                                             {"Exponential", IncrementalValue::IncrementType::Exponential}});
    // The parameters of all three curves are registered side by side. UseType picks the ones
    // GetValueOnLevel reads, so numbers entered for the other two kinds stay without effect until
    // UseType changes.
    r.Struct<IncrementalValue>("Brindle_Upgradables.IncrementalValue")
        .Field("UseType", &IncrementalValue::UseType)
        .Field("ManualValues", &IncrementalValue::ManualValues)
        .Field("BaseValueLinear", &IncrementalValue::BaseValueLinear)
        .Field("IncrementLinear", &IncrementalValue::IncrementLinear)
        .Field("BaseValueExpo", &IncrementalValue::BaseValueExpo)
        .Field("IncrementExpo", &IncrementalValue::IncrementExpo);
    // Settings such as MaximumLevel and state such as CurrentGameLevel are registered alike as
    // fields; the registration itself draws no line between them.
    r.Asset<UpgradableSo>("UpgradableSo")
        .Field("EditSaveKey", &UpgradableSo::EditSaveKey)
        .Field("UniqueSaveKey", &UpgradableSo::UniqueSaveKey)
        .Field("Name", &UpgradableSo::Name)
        .Field("Icon", &UpgradableSo::Icon)
        .Field("MaximumLevel", &UpgradableSo::MaximumLevel)
        .Field("IsMaxedOut", &UpgradableSo::IsMaxedOut)
        .Field("UpgradeEvent", &UpgradableSo::UpgradeEvent)
        .Field("CurrentGameLevel", &UpgradableSo::CurrentGameLevel)
        .Field("CostDetails", &UpgradableSo::CostDetails)
        .Field("ValueDetails", &UpgradableSo::ValueDetails)
        .Method("Upgrade", &UpgradableSo::Upgrade)
        .Method("CheckIfMaxedOut", &UpgradableSo::CheckIfMaxedOut)
        .Method("Save", &UpgradableSo::Save)
        .Method("Load", &UpgradableSo::Load);

    using CostDetail = UpgradeableButton::CostTextDetail;
    using ValueDetail = UpgradeableButton::CurrentValueTextDetail;
    // CostDetail is a local alias that only shortens the member pointers. The registered name
    // spells out the outer class, so renaming the alias changes nothing in the files.
    r.Struct<CostDetail>("UpgradeableButton.CostTextDetail")
        .Field("Text", &CostDetail::Text)
        .Field("Prefix", &CostDetail::Prefix)
        .Field("Suffix", &CostDetail::Suffix);
    // Each enumerator is paired with its name by hand, so a new TextType value has no registered
    // name until a pair is added here.
    r.Enum<ValueDetail::TextType>("UpgradeableButton.CurrentValueTextDetail.TextType",
                                  {{"Level", ValueDetail::TextType::Level}, {"Value", ValueDetail::TextType::Value}});
    r.Struct<ValueDetail>("UpgradeableButton.CurrentValueTextDetail")
        .Field("Text", &ValueDetail::Text)
        .Field("Type", &ValueDetail::Type)
        .Field("Prefix", &ValueDetail::Prefix)
        .Field("Suffix", &ValueDetail::Suffix);
    // AttemptToBuy and BuySuccessful are registered as separate methods, so each can be named on
    // its own, beside the two that refresh the display.
    r.Component<UpgradeableButton>("UpgradeableButton")
        .Field("UpgradeData", &UpgradeableButton::UpgradeData)
        .Field("IconImage", &UpgradeableButton::IconImage)
        .Field("ButtonController", &UpgradeableButton::ButtonController)
        .Field("CanvasGroupController", &UpgradeableButton::CanvasGroupController)
        .Field("NameText", &UpgradeableButton::NameText)
        .Field("CurrentValueText", &UpgradeableButton::CurrentValueText)
        .Field("CostText", &UpgradeableButton::CostText)
        .Field("CostIcon", &UpgradeableButton::CostIcon)
        .Method("AttemptToBuy", &UpgradeableButton::AttemptToBuy)
        .Method("BuySuccessful", &UpgradeableButton::BuySuccessful)
        .Method("UpdateUI", &UpgradeableButton::UpdateUI)
        .Method("ApplyVisuals", &UpgradeableButton::ApplyVisuals);

    // SetAmount and UpdateState take an argument and so stay off the list. FixedCost is always
    // registered, but BuyButton reads it only in OnEnable and only when HasFixedCost is set.
    r.Component<BuyButton>("BuyButton")
        .Field("CostText", &BuyButton::CostText)
        .Field("Prefix", &BuyButton::Prefix)
        .Field("Suffix", &BuyButton::Suffix)
        .Field("HasFixedCost", &BuyButton::HasFixedCost)
        .Field("FixedCost", &BuyButton::FixedCost)
        .Field("OnBuySuccessful", &BuyButton::OnBuySuccessful)
        .Method("Clicked", &BuyButton::Clicked)
        .Validate([](BuyButton& b, Engine::AuthoringContext& ctx) {
            // Gives the object its Button during authoring, so that Awake finds one instead of
            // adding it at run time. The test keeps a repeated validation from adding a second.
            if (!b.Owner().GetComponent<Engine::Button>()) {
                b.Owner().AddComponent<Engine::Button>();
                // Reported only when a button was really added; an object that already has one
                // stays unmarked.
                ctx.MarkChanged();
            }
        });
}

// Registers the reward assets and the button that hands one out. The consumable base comes before
// MoneyReward, which refers to it.
void RegisterRewards(Engine::TypeRegistry& r) {
    r.Asset<RewardItemConsumable>("RewardItemConsumable")
        .Field("RandomAmount", &RewardItemConsumable::RandomAmount)
        .Field("MinAmount", &RewardItemConsumable::MinAmount)
        .Field("MaxAmount", &RewardItemConsumable::MaxAmount)
        .Field("Amount", &RewardItemConsumable::Amount);
    // Base ties MoneyReward to the consumable above, so the four amount fields are not listed
    // again. Pay is wrapped in a lambda that takes a MoneyReward, where the other methods here are
    // plain member pointers.
    r.Asset<MoneyReward>("MoneyReward").Base<RewardItemConsumable>().Method("Pay", [](MoneyReward& m) { m.Pay(); });
    // Has no Base link, so its field and its Load, Save and Pay are all listed here.
    r.Asset<RewardItemNonConsumable>("RewardItemNonConsumable")
        .Field("IsPaidBefore", &RewardItemNonConsumable::IsPaidBefore)
        .Method("Load", &RewardItemNonConsumable::Load)
        .Method("Save", &RewardItemNonConsumable::Save)
        .Method("Pay", &RewardItemNonConsumable::Pay);
    r.Component<RewardButton>("RewardButton")
        .Field("Reward", &RewardButton::Reward)
        .Field("CoinCount", &RewardButton::CoinCount)
        .Method("Collect", &RewardButton::Collect);
}

// Registers the coin effects, which live outside the economy folder but are registered together
// with it.
void RegisterCoins(Engine::TypeRegistry& r) {
    r.Component<CoinSpawner>("CoinSpawner").Field("CoinPoolParent", &CoinSpawner::CoinPoolParent);
    // OnArrived is a field like MoveTime, so its responses can be set up for each object in the
    // scene data.
    r.Component<CoinIconToTarget>("CoinIconToTarget")
        .Field("MoveTime", &CoinIconToTarget::MoveTime)
        .Field("OnArrived", &CoinIconToTarget::OnArrived)
        .Method("SetSelfInactive", &CoinIconToTarget::SetSelfInactive);
}

}  // namespace

// The one entry point: the four group functions are local to this file, so a new type must be
// added to one of them, or to a new group called from here, to be registered at all.
void RegisterEconomyTypes(Engine::TypeRegistry& registry) {
    RegisterBalance(registry);
    RegisterUpgrades(registry);
    RegisterRewards(registry);
    RegisterCoins(registry);
}
