// Upgrade curves, the upgrade asset's level and persistence, the upgrade widget and the buy button.
#include "framework/economy/UpgradableSo.h"

#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "framework/binding/GameEvent.h"
#include "framework/economy/BuyButton.h"
#include "framework/economy/RaisableEvent.h"
#include "framework/economy/UpgradeableButton.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace {

using Brindle::Scripts::Manager::BalanceManager;
using Brindle::Scripts::UI::BuyButton;
using Brindle_Upgradables::Scripts::IncrementalValue;
using Brindle_Upgradables::Scripts::UpgradableSo;
using Brindle_Upgradables::Scripts::UpgradeableButton;
using Type = IncrementalValue::IncrementType;

// Follows an upgrade from its curves to the buttons that sell it. The curve cases need no world;
// the rest build an UpgradableSo asset or a button in a headless world and act on the shared
// balance. A purchase passes from the button through a balance check and payment to the new level,
// then to the save record, the event and the redrawn widget. ProbeEvent records the level seen
// while it is raised, which pins that order. The last tests cover the plain buy button and a
// GameEvent used as the upgrade's event.
struct CurveCase {
    IncrementalValue Curve;
    int Level;
    double Value;
};

// The examples follow base * level * factor^(level - 1), rounded to a whole number: base 10 and
// factor 1.5 give 10 at level 1, 30 at level 2, and 67.5, so 68, at level 3.
IncrementalValue Expo(double base, double factor) {
    return {.UseType = Type::Exponential, .ManualValues = {}, .BaseValueExpo = base, .IncrementExpo = factor};
}
// Level 1 is the base itself and each further level adds one step: 5 + 3 * 2 = 11 at level 4.
// Unlike the exponential curve, the result keeps its fraction, such as 0.75.
IncrementalValue Linear(double base, double step) {
    return {.UseType = Type::Linear, .ManualValues = {}, .BaseValueLinear = base, .IncrementLinear = step};
}
// Leaves UseType at its default, so these cases also rely on the default being the manual list.
IncrementalValue Manual(std::vector<double> values) { return {.ManualValues = std::move(values)}; }

TEST(IncrementalValue, CurveExamples) {
    IncrementalValue unknown;
    // A kind outside the enumeration, as bad data could hold, must yield 0 at any level tried
    // here.
    unknown.UseType = static_cast<Type>(7);
    // The manual list is read at level - 1 and held inside its ends: level 10 of three values
    // gives the last, and levels 0 and -5 give the first. An empty list gives 0.
    const CurveCase cases[] = {
        {Expo(10, 1.5), 1, 10},     {Expo(10, 1.5), 2, 30},     {Expo(10, 1.5), 3, 68},
        {Expo(10, 1.5), 4, 135},    {Expo(1, 1.5), 3, 7},  // 6.75
        {Expo(5.5, 1), 1, 6},                              // 5.5: half to even
        {Expo(6.5, 1), 1, 6},                              // 6.5: half to even
        {Linear(5, 2), 1, 5},       {Linear(5, 2), 4, 11},      {Linear(0.5, 0.25), 2, 0.75},
        {Manual({1, 2, 4}), 2, 2},  {Manual({1, 2, 4}), 10, 4}, {Manual({1, 2, 4}), 0, 1},
        {Manual({1, 2, 4}), -5, 1}, {Manual({}), 3, 0},         {unknown, 3, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Curve.GetValueOnLevel(c.Level), c.Value) << "level " << c.Level;
}

// An event asset that counts raises and what the level was when raised.
class ProbeEvent : public Engine::Asset, public Brindle::Scripts::ScriptableEvent::IRaisableEvent {
public:
    // Reads the level during the call, so a raise sent before the level advanced would record the
    // old number.
    void Raise() override {
        ++Raised;
        if (Watched) LevelSeen = Watched->Level();
    }
    int Raised = 0;
    int LevelSeen = 0;
    // May stay null, in which case raises are counted but no level is recorded.
    UpgradableSo* Watched = nullptr;
};

class Upgrades : public EconomyTesting::EconomyTest {
protected:
    // Each call creates an asset under a fresh name, but they share the fixture's one event, and
    // the event watches the asset made last. With these curves the prices start at 10, 30 and 68,
    // and the level is stored under the key plus "_Level".
    UpgradableSo& MakeUpgrade(const std::string& key = "Speed", int maximum = 9999) {
        auto* u = world->World().Assets().Create<UpgradableSo>("Upgrade" + std::to_string(++_count));
        u->UniqueSaveKey = key;
        u->Name = "Speed";
        u->MaximumLevel = maximum;
        u->CostDetails = Expo(10, 1.5);
        u->ValueDetails = Linear(1, 0.5);
        u->UpgradeEvent = &event;
        event.Watched = u;
        return *u;
    }
    // Plain pointers for the test's convenience; the parts belong to the scene object and go with
    // it.
    struct Widget {
        UpgradeableButton* Upgrade;
        Engine::Button* Button;
        Engine::CanvasGroup* Group;
        Engine::Text* Value;
        Engine::Text* Cost;
    };
    // Everything is wired while the object is inactive, because activation makes the widget load
    // the upgrade's level and draw its texts. Records and the balance should therefore be set
    // before this call.
    Widget MakeWidget(UpgradableSo& data, UpgradeableButton::CurrentValueTextDetail::TextType type =
                                              UpgradeableButton::CurrentValueTextDetail::TextType::Level) {
        auto& o = UiObject("UpgradeWidget");
        o.SetActive(false);
        Widget w{};
        w.Button = &o.AddComponent<Engine::Button>();
        w.Group = &o.AddComponent<Engine::CanvasGroup>();
        auto& value = o.CreateChild("Value");
        w.Value = &value.AddComponent<Engine::Text>();
        auto& cost = o.CreateChild("Cost");
        w.Cost = &cost.AddComponent<Engine::Text>();
        w.Upgrade = &o.AddComponent<UpgradeableButton>();
        w.Upgrade->UpgradeData = &data;
        w.Upgrade->ButtonController = w.Button;
        w.Upgrade->CanvasGroupController = w.Group;
        w.Upgrade->CurrentValueText.Text = w.Value;
        w.Upgrade->CurrentValueText.Type = type;
        w.Upgrade->CostText.Text = w.Cost;
        o.SetActive(true);
        world->Step(1, 0.0f);
        return w;
    }

    ProbeEvent event;
    // Keeps asset names distinct when one test creates several upgrades.
    int _count = 0;
};

TEST_F(Upgrades, BuyingPaysTheCurrentLevelsCostAndAdvances) {
    BalanceManager::SetCurrentBalance(100);
    auto& u = MakeUpgrade();
    auto w = MakeWidget(u);
    EXPECT_EQ(w.Value->GetText(), "LEVEL 1");
    EXPECT_EQ(w.Cost->GetText(), "10");
    EXPECT_TRUE(w.Button->GetInteractable());
    // The price is that of the level held before the purchase: 100 - 10 = 90. The refreshed widget
    // then shows 10 * 2 * 1.5 = 30 for the next one.
    w.Button->Press();
    EXPECT_EQ(BalanceManager::CurrentBalance(), 90);
    EXPECT_EQ(u.Level(), 2);
    EXPECT_EQ(event.Raised, 1);
    EXPECT_EQ(event.LevelSeen, 2) << "listeners already see the new level";
    EXPECT_EQ(w.Value->GetText(), "LEVEL 2");
    EXPECT_EQ(w.Cost->GetText(), "30");
    // No frame has been stepped since the press, so the level is stored as part of the purchase.
    // The fallback -1 would reveal a missing record.
    EXPECT_EQ(saves->LoadInt("Speed_Level", -1), 2);
}

TEST_F(Upgrades, ShortBalanceDimsTheWidgetAndBuysNothing) {
    BalanceManager::SetCurrentBalance(9);
    auto& u = MakeUpgrade();
    auto w = MakeWidget(u);
    EXPECT_FALSE(w.Button->GetInteractable());
    EXPECT_FLOAT_EQ(w.Group->Alpha, 0.5f);
    // Called directly, so the disabled button is bypassed and the purchase has to check the
    // balance itself.
    w.Upgrade->AttemptToBuy();
    EXPECT_EQ(u.Level(), 1);
    EXPECT_EQ(BalanceManager::CurrentBalance(), 9);
    // The balance notification alone refreshes the widget. A balance equal to the price is enough.
    BalanceManager::AddToBalance(1);  // exactly the price
    EXPECT_TRUE(w.Button->GetInteractable());
    EXPECT_FLOAT_EQ(w.Group->Alpha, 1.0f);
}

TEST_F(Upgrades, ReachingTheMaximum) {
    // Stored before the widget is made, so the upgrade starts one level below its maximum of 5.
    // Level 4 costs 10 * 4 * 3.375 = 135, which the balance covers.
    saves->SaveInt("Speed_Level", 4);
    BalanceManager::SetCurrentBalance(10000);
    auto& u = MakeUpgrade("Speed", 5);
    auto w = MakeWidget(u);
    Engine::SceneObject& coin = w.Cost->Owner().CreateChild("Coin");
    // The icon is attached after the widget's first draw, so it is the refresh following the
    // purchase that must hide it.
    w.Upgrade->CostIcon = &coin;
    ASSERT_EQ(u.Level(), 4);
    w.Button->Press();
    EXPECT_EQ(u.Level(), 5);
    EXPECT_TRUE(u.IsMaxedOut);
    EXPECT_EQ(w.Value->GetText(), "MAX");
    EXPECT_EQ(w.Cost->GetText(), "MAX") << "no price for a level that does not exist";
    EXPECT_FALSE(coin.ActiveSelf());
    EXPECT_FALSE(w.Button->GetInteractable());
    EXPECT_FLOAT_EQ(w.Group->Alpha, 0.5f);
    // The two values are taken after the last real purchase. The free path through Upgrade and the
    // paying path through AttemptToBuy must then both leave them unchanged.
    const double balance = BalanceManager::CurrentBalance();
    const int raised = event.Raised;
    u.Upgrade();
    w.Upgrade->AttemptToBuy();
    EXPECT_EQ(u.Level(), 5);
    EXPECT_EQ(event.Raised, raised) << "a maxed upgrade raises nothing";
    EXPECT_EQ(BalanceManager::CurrentBalance(), balance) << "and takes no money";
}

TEST_F(Upgrades, NoPaymentForALevelThatCannotBeHad) {
    BalanceManager::SetCurrentBalance(1000);
    auto& u = MakeUpgrade("Speed", 5);
    auto w = MakeWidget(u);
    // A level written directly skips the maximum test and leaves IsMaxedOut false.
    u.SetLevel(5);
    // With the flag still false, the refusal below can come only from comparing the level with the
    // maximum.
    ASSERT_FALSE(u.IsMaxedOut);
    w.Upgrade->AttemptToBuy();
    EXPECT_EQ(BalanceManager::CurrentBalance(), 1000);
    EXPECT_EQ(u.Level(), 5);
    // An inactive widget keeps a stale, interactable button; its click must not charge either.
    u.SetLevel(4);
    // Level 4 costs 135 and the balance is 1000, so this refresh leaves the button enabled. Once
    // the widget is inactive it no longer follows level changes, and the move to 5 leaves the
    // button as it was.
    w.Upgrade->UpdateUI();
    w.Upgrade->SetActive(false);
    u.SetLevel(5);
    ASSERT_TRUE(w.Button->GetInteractable());
    w.Button->Press();
    EXPECT_EQ(BalanceManager::CurrentBalance(), 1000);
    // Active again, the widget must still refuse, and this time the refused click also turns the
    // button off.
    w.Upgrade->SetActive(true);
    w.Button->Press();
    EXPECT_EQ(BalanceManager::CurrentBalance(), 1000);
    EXPECT_FALSE(w.Button->GetInteractable()) << "the refused click refreshes the widget";
}

// A level already at the maximum while the flag says otherwise (set directly, or stored): no
// level is gained on any path, so nothing is raised or saved.
TEST_F(Upgrades, AtTheMaximumNoPathRaisesTheEvent) {
    struct Case {
        const char* Name;
        // A plain function pointer is enough because the lambdas in the table capture nothing. It
        // lets both paths run through the same checks.
        void (*Call)(UpgradableSo&, UpgradeableButton&);
    };
    const Case cases[] = {
        {"Upgrade", [](UpgradableSo& u, UpgradeableButton&) { u.Upgrade(); }},
        {"BuySuccessful", [](UpgradableSo&, UpgradeableButton& b) { b.BuySuccessful(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets its own save key, so a record written by one could not hide or cause a
        // failure in the other.
        auto& u = MakeUpgrade(std::string("Max") + c.Name, 5);
        auto w = MakeWidget(u);
        u.SetLevel(5);
        ASSERT_FALSE(u.IsMaxedOut);
        // The event is shared and its counter never goes back, so the raise is judged against this
        // value and not against 0.
        const int raised = event.Raised;
        c.Call(u, *w.Upgrade);
        EXPECT_EQ(event.Raised, raised);
        EXPECT_EQ(u.Level(), 5);
        // The refused call still corrects the flag, which was false just before it.
        EXPECT_TRUE(u.IsMaxedOut) << "the flag follows the level";
        // -1 is the fallback for a missing record, so getting it back proves that no level was
        // written.
        EXPECT_EQ(saves->LoadInt(std::string("Max") + c.Name + "_Level", -1), -1) << "nothing saved";
    }
}

TEST_F(Upgrades, StoredLevelsAreBroughtIntoRange) {
    struct Case {
        int Stored;
        int Level;
        bool Maxed;
    };
    // A stored 12 is cut to the maximum of 10 and counts as maxed, as does exactly 10. Values
    // below 1 become 1, where the price is 10; at level 0 the curve's level factor would make the
    // price 0.
    const Case cases[] = {{12, 10, true}, {10, 10, true}, {3, 3, false}, {0, 1, false}, {-7, 1, false}};
    for (const auto& c : cases) {
        saves->SaveInt("Speed_Level", c.Stored);
        auto& u = MakeUpgrade("Speed", 10);
        // No widget is built here, so the record has to be read explicitly.
        u.Load();
        EXPECT_EQ(u.Level(), c.Level) << c.Stored;
        EXPECT_EQ(u.IsMaxedOut, c.Maxed) << c.Stored;
        EXPECT_GT(u.UpgradeCost(), 0) << "no free levels from a damaged record";
    }
}

TEST_F(Upgrades, MissingEventIsLoggedAndTheLevelStillChanges) {
    auto& u = MakeUpgrade();
    u.UpgradeEvent.Reset();
    int announced = 0;
    // The returned connection is held in a local variable so that the listener stays attached for
    // both upgrades.
    auto connection = u.OnLevelChanged.Connect([&] { ++announced; });
    Engine::LogCapture log;
    u.Upgrade();
    u.Upgrade();
    EXPECT_EQ(u.Level(), 3);
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(saves->LoadInt("Speed_Level", -1), 3);
    // Two upgrades without an event give one warning, not one for each raise that could not be
    // sent.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("no UpgradeEvent"));
}

TEST_F(Upgrades, UpgradesWithoutKeyAreNotPersisted) {
    Engine::LogCapture log;
    auto& a = MakeUpgrade("");
    // With an empty key the record name would shrink to "_Level" and be common to every upgrade
    // without a key. The 7 must be neither read, so the level stays 1, nor overwritten by the
    // upgrade.
    saves->SaveInt("_Level", 7);  // a record a keyless asset would share
    a.Load();
    EXPECT_EQ(a.Level(), 1);
    a.Upgrade();
    EXPECT_EQ(saves->LoadInt("_Level", -1), 7);
    EXPECT_EQ(a.Level(), 2) << "kept in memory";
    // Loading and upgrading both meet the missing key, but it is reported once.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("no UniqueSaveKey"));
}

TEST_F(Upgrades, ValueLine) {
    // A balance of 0 makes the upgrade unaffordable, which must not affect the value line.
    BalanceManager::SetCurrentBalance(0);
    auto& u = MakeUpgrade();
    // The three values cover one decimal, no decimals and a long fraction: 1/3 is cut down to two
    // decimals, "0.33".
    u.ValueDetails = Manual({2.5, 3, 1.0 / 3.0});
    auto w = MakeWidget(u, UpgradeableButton::CurrentValueTextDetail::TextType::Value);
    EXPECT_EQ(w.Value->GetText(), "2.5");
    // Setting the level redraws the widget at once, so no frame is stepped between the change and
    // the check.
    u.SetLevel(2);
    EXPECT_EQ(w.Value->GetText(), "3");
    u.SetLevel(3);
    EXPECT_EQ(w.Value->GetText(), "0.33");
    // Prefix and suffix are plain fields, so the test asks GetValueText for the line instead of
    // expecting the drawn text to change.
    w.Upgrade->CurrentValueText.Prefix = "x";
    w.Upgrade->CurrentValueText.Suffix = " m/s";
    EXPECT_EQ(w.Upgrade->GetValueText(), "x0.33 m/s");
}

TEST_F(Upgrades, LevelIsSavedWhenTheGameQuits) {
    auto& u = MakeUpgrade();
    MakeWidget(u);
    u.SetLevel(6);  // not saved by itself
    // The missing record shows that SetLevel changes memory alone. The 6 found after Quit was
    // therefore written on the way out.
    EXPECT_EQ(saves->LoadInt("Speed_Level", -1), -1);
    world->World().GetApplication().Quit();
    EXPECT_EQ(saves->LoadInt("Speed_Level", -1), 6);
}

class BuyButtons : public EconomyTesting::EconomyTest {
protected:
    // No Button component is added, since the buy button provides its own during set-up. The
    // listener joins before activation so that no purchase is missed. With `fixed` false the cost
    // is still stored in FixedCost, but the price stays 0 until SetAmount gives one.
    BuyButton& Make(bool fixed, int cost = 500) {
        auto& o = UiObject("Buy");
        o.SetActive(false);
        auto& b = o.AddComponent<BuyButton>();
        b.HasFixedCost = fixed;
        b.FixedCost = cost;
        b.CostText = &o.CreateChild("Price").AddComponent<Engine::Text>();
        b.OnBuySuccessful.AddListener([this] { ++bought; });
        o.SetActive(true);
        world->Step(1, 0.0f);
        return b;
    }
    int bought = 0;
};

TEST_F(BuyButtons, ExactBalanceBuys) {
    BalanceManager::SetCurrentBalance(500);
    auto& b = Make(true);
    auto* button = b.Owner().GetComponent<Engine::Button>();
    ASSERT_NE(button, nullptr) << "added at set-up";
    EXPECT_EQ(b.CostText->GetText(), "500");
    EXPECT_TRUE(button->GetInteractable());
    button->Press();
    EXPECT_EQ(BalanceManager::CurrentBalance(), 0);
    EXPECT_EQ(bought, 1);
    EXPECT_FALSE(button->GetInteractable());
    // Forces the button on although the balance is 0 and the price 500, so the refusal has to come
    // from the purchase check and not from the button state.
    button->SetInteractable(true);  // a stale button still refuses
    button->Press();
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(BalanceManager::CurrentBalance(), 0);
}

TEST_F(BuyButtons, PriceSetFromOutside) {
    BalanceManager::SetCurrentBalance(2000);
    auto& b = Make(false);
    b.SetAmount(1500);
    EXPECT_EQ(b.CostText->GetText(), "1.5K");
    // Skips the button and runs the click handler itself: 2000 - 1500 leaves 500.
    b.Clicked();
    EXPECT_EQ(BalanceManager::CurrentBalance(), 500);
    EXPECT_EQ(bought, 1);
}

TEST_F(BuyButtons, WithoutAPriceItSellsForNothingAndSaysSo) {
    auto& b = Make(false);
    auto* button = b.Owner().GetComponent<Engine::Button>();
    EXPECT_TRUE(button->GetInteractable()) << "price 0 with balance 0";
    Engine::LogCapture log;
    // A price of 0 is covered by a balance of 0, so each press counts as a purchase and announces
    // it, while the missing price is reported once for the two.
    button->Press();
    button->Press();
    EXPECT_EQ(bought, 2);
    EXPECT_EQ(BalanceManager::CurrentBalance(), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
}

}  // namespace

// The shipped event asset is what content files give an upgrade: its listeners hear every upgrade.
TEST_F(Upgrades, AGameEventAssetIsRaisedOnEveryLevelChange) {
    UpgradableSo& u = MakeUpgrade("SpeedWithGameEvent");
    Brindle::Scripts::ScriptableEvent::GameEvent gameEvent;
    auto& listenerObject = world->Create("Listener");
    // Kept inactive until its event and response are set, because enabling is when the listener
    // signs up with its event.
    listenerObject.SetActive(false);
    auto& listener = listenerObject.AddComponent<Brindle::Scripts::ScriptableEvent::GameEventListener>();
    listener.Event = &gameEvent;
    int heard = 0;
    listener.Response.AddListener([&] { ++heard; });
    listenerObject.SetActive(true);
    // Replaces the ProbeEvent that MakeUpgrade assigned, so raises now go to the GameEvent.
    u.UpgradeEvent = &gameEvent;
    u.Upgrade();
    u.Upgrade();
    // No frame is stepped after the upgrades: the event reaches its listener within the call, once
    // for each of the two levels gained.
    EXPECT_EQ(heard, 2);
}
