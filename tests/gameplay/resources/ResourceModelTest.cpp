// Scriptable variables and the resource model.
#include <gtest/gtest.h>

#include "gameplay/resources/GenericReference.h"
#include "gameplay/resources/IncrementalValue.h"
#include "gameplay/resources/PlayerHelper.h"
#include "gameplay/resources/ResourceSo.h"
#include "gameplay/resources/Variables.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/persist/SaveStore.h"
#include "support/TestWorld.h"

using Gameplay::Base::IncrementalValue;
using Gameplay::Base::ResourceSo;

// Covers the data types beneath the resource system: shared variables with a default and a
// run-time value, references that hold either a literal or such a variable, saved resource counts,
// and the value curves by level. For variables the order is default, enable, then use, since
// enabling copies the default into the run-time value. ResourceSoTest gives each test its own
// store and counts change callbacks; the PlayerHelper test then loads several kinds together from
// one store.
TEST(ScriptableVariable, RunTimeValueResetsFromTheDefaultOnEnable) {
    FloatVariable v;
    v.SetDefaultValue(0.3f);
    v.EnableForPlay();
    EXPECT_FLOAT_EQ(v.Value(), 0.3f);
    v.SetValue(1.0f);
    EXPECT_FLOAT_EQ(v.Value(), 1.0f);
    EXPECT_FLOAT_EQ(v.CurrentVal(), 1.0f);
    v.DisableForPlay();
    v.EnableForPlay();
    EXPECT_FLOAT_EQ(v.Value(), 0.3f);
    EXPECT_FLOAT_EQ(v.DefaultValue(), 0.3f);
}

TEST(ScriptableVariable, ReferenceKindsHandOutTheSameObject) {
    Testing::TestWorld tw;
    auto& target = tw.Create("target");
    TransformVariable v;
    v.SetDefaultValue(&target.GetTransform());
    v.EnableForPlay();
    ASSERT_EQ(v.Value().Get(), &target.GetTransform());
    // Moves the scene object itself, because the variable holds a reference to the transform; the
    // next line reads the change from the object.
    v.Value()->SetPosition({1, 2, 3});
    EXPECT_FLOAT_EQ(target.GetTransform().Position().y, 2.0f);
    EXPECT_STREQ(TransformVariable::MenuEntry, "SO-Architecture/Variable/TransformVariable");
    EXPECT_STREQ(TransformVariable::DefaultAssetName, "Variable-Transform");
}

TEST(GenericReference, LiteralOrSharedVariable) {
    GenericReference<float> r(2.5f);
    EXPECT_FLOAT_EQ(r.Value(), 2.5f);
    r.SetValue(4.0f);
    EXPECT_FLOAT_EQ(r.ConstantValue, 4.0f);

    FloatVariable shared;
    shared.SetDefaultValue(1.0f);
    shared.EnableForPlay();
    r.UseConstant = false;
    r.Variable = &shared;
    EXPECT_FLOAT_EQ(r.Value(), 1.0f);
    // In variable mode the write goes through to the shared variable, so everyone reading it sees
    // 9, while the literal keeps its 4.
    r.SetValue(9.0f);
    EXPECT_FLOAT_EQ(shared.Value(), 9.0f);
    EXPECT_FLOAT_EQ(r.ConstantValue, 4.0f);

    Engine::LogCapture log;
    GenericReference<float> unassigned(7.0f);
    unassigned.UseConstant = false;
    // With no variable assigned the read falls back to the literal. The two reads must log one
    // warning between them, so a read every frame does not flood the log.
    EXPECT_FLOAT_EQ(unassigned.Value(), 7.0f);
    EXPECT_FLOAT_EQ(unassigned.Value(), 7.0f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
}

class ResourceSoTest : public ::testing::Test {
protected:
    Testing::TempFolder folder;
    // Needs the folder's path, so it must stay declared after folder.
    Engine::SaveStore store{folder.Path() / "save.json"};
    ResourceSo res;
    int callbacks = 0;
    void SetUp() override {
        res.UniqueSaveKey = "Wood";
        res.OnLevelChanged.Connect([this] { ++callbacks; }).Release();
    }
};

TEST_F(ResourceSoTest, LoadUsesTheSaveKeyTheDefaultAndTheMaximum) {
    res.DefaultValue = 3;
    res.Load(&store);
    // Nothing is saved under the key yet, so the default applies; once a value is stored, the
    // default no longer matters.
    EXPECT_EQ(res.Level(), 3);
    EXPECT_FALSE(res.IsMaxedOut);
    store.SaveInt("Wood_Level", 9999);  // exactly the maximum
    res.Load(&store);
    EXPECT_EQ(res.Level(), 9999);
    EXPECT_TRUE(res.IsMaxedOut);
    store.SaveInt("Wood_Level", 9998);
    res.Load(&store);
    // The flag is worked out anew on each load; otherwise it would stay set from the 9999 loaded
    // before.
    EXPECT_FALSE(res.IsMaxedOut);
    store.SaveInt("Wood_Level", 12000);
    res.Load(&store);
    // A stored value above the maximum is cut to 9999 on load.
    EXPECT_EQ(res.Level(), 9999);
    EXPECT_TRUE(res.IsMaxedOut);
    // None of the four loads may notify listeners; only changes during play do.
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(res.SaveKey(), "Wood_Level");
}

TEST_F(ResourceSoTest, UpgradeAndDecreaseKeepTheMaximum) {
    res.SetRawLevel(9998);
    res.Upgrade();
    EXPECT_EQ(res.Level(), 9999);
    EXPECT_TRUE(res.IsMaxedOut);
    // One call, from Upgrade: SetRawLevel places the level without notifying.
    EXPECT_EQ(callbacks, 1);
    res.Upgrade();
    EXPECT_EQ(res.Level(), 9999);
    EXPECT_EQ(callbacks, 1) << "a maxed-out upgrade changes nothing and calls nothing";
    res.Decrease();
    EXPECT_EQ(res.Level(), 9998);
    EXPECT_FALSE(res.IsMaxedOut);
    EXPECT_EQ(callbacks, 2);
}

// SetLevel neither clamps nor updates the flag, so a caller that may pass the maximum has to
// follow it with CheckIfMaxedOut.
TEST_F(ResourceSoTest, LevelWriteStoresAsGivenAndCheckClamps) {
    res.SetLevel(20000);
    EXPECT_EQ(res.Level(), 20000);
    EXPECT_FALSE(res.IsMaxedOut);
    EXPECT_EQ(callbacks, 1);
    res.CheckIfMaxedOut();
    EXPECT_EQ(res.Level(), 9999);
    EXPECT_TRUE(res.IsMaxedOut);
    res.SetLevel(5);
    res.CheckIfMaxedOut();
    EXPECT_FALSE(res.IsMaxedOut);
}

TEST(PlayerHelper, SetUpLoadsEveryKindAndMapsKindsToPositions) {
    Testing::TestWorld tw;
    Testing::TempFolder folder;
    Engine::SaveStore store(folder.Path() / "save.json");
    store.SaveInt("K2_Level", 40);
    tw.World().SetSaves(&store);
    auto& assets = tw.World().Assets();
    std::vector<ResourceSo*> kinds;
    for (int i = 0; i < 5; ++i) {
        auto* r = assets.Create<ResourceSo>("Kind" + std::to_string(i));
        r->UniqueSaveKey = "K" + std::to_string(i);
        r->DefaultValue = i;
        // No default or saved value is -1, so a kind that was skipped during loading would show
        // up, even kind 0 whose default is 0.
        r->SetRawLevel(-1);
        kinds.push_back(r);
    }
    auto& o = tw.Create("helper");
    // Kept inactive until Resources is filled, because the helper loads its kinds when it wakes.
    o.SetActive(false);
    auto& helper = o.AddComponent<PlayerHelper>();
    for (auto* k : kinds) helper.Resources.emplace_back(k);
    o.SetActive(true);
    EXPECT_EQ(kinds[0]->Level(), 0);
    EXPECT_EQ(kinds[2]->Level(), 40);
    EXPECT_EQ(kinds[4]->Level(), 4);
    EXPECT_EQ(helper.ReturnResourceSo(ResourceType::Type3), kinds[3]);
    // A type outside the list falls back to the first kind instead of reading past the end.
    EXPECT_EQ(helper.ReturnResourceSo(static_cast<ResourceType>(7)), kinds[0]);
    EXPECT_EQ(PlayerHelper::ReturnResourceIndex(static_cast<ResourceType>(-1)), 0);
    // The store is declared after the world and so is destroyed first; the world must let go of it
    // before that.
    tw.World().SetSaves(nullptr);
}

// The exponential curve is base x level x growth^(level - 1), rounded: at level 3, 10 x 3 x 2.25 =
// 67.5 gives 68. The linear one is base + (level - 1) x increment, so level 0 gives 5 - 2 = 3.
// Manual levels count from 1 and are held to the table's ends: -3 reads the first entry and 10 the
// last. An unknown type gives 0.
TEST(IncrementalValue, CurvesAtChosenLevels) {
    struct Case {
        IncrementalValue::IncrementType Type;
        int Level;
        double Expected;
    };
    IncrementalValue v;
    v.BaseValueExpo = 10;
    v.IncrementExpo = 1.5;
    v.BaseValueLinear = 5;
    v.IncrementLinear = 2;
    v.ManualValues = {1, 2, 4};
    using T = IncrementalValue::IncrementType;
    const Case cases[] = {
        {T::Exponential, 1, 10}, {T::Exponential, 2, 30},   {T::Exponential, 3, 68}, {T::Linear, 0, 3},
        {T::Linear, 1, 5},       {T::Linear, 4, 11},        {T::ManualEntry, -3, 1}, {T::ManualEntry, 2, 2},
        {T::ManualEntry, 10, 4}, {static_cast<T>(9), 3, 0},
    };
    for (const auto& c : cases) {
        v.UseType = c.Type;
        EXPECT_DOUBLE_EQ(v.GetValueOnLevel(c.Level), c.Expected) << static_cast<int>(c.Type) << " level " << c.Level;
    }
    // Exact halves go to the even neighbour: 1 * 1 * 2.5^0 ... use base 2.5 at level 1.
    v.UseType = T::Exponential;
    v.BaseValueExpo = 2.5;
    v.IncrementExpo = 1;
    EXPECT_DOUBLE_EQ(v.GetValueOnLevel(1), 2.0);
    v.BaseValueExpo = 3.5;
    EXPECT_DOUBLE_EQ(v.GetValueOnLevel(1), 4.0);
    v.BaseValueExpo = -2.5;
    // Rules out rounding halves away from zero, which would give -3.
    EXPECT_DOUBLE_EQ(v.GetValueOnLevel(1), -2.0);
    v.ManualValues.clear();
    v.UseType = T::ManualEntry;
    // An empty table has no end entry to fall back on, so the result is 0.
    EXPECT_DOUBLE_EQ(v.GetValueOnLevel(1), 0.0);
}
