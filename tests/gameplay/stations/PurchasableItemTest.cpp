// Purchase spots: the price counts down per unit that arrives and the spot is bought once; a late
// unit goes back to the player; price 0 is bought on entry; the stay event once bought; the mesh
// shows, swaps material only when the spot has a renderer (mesh or model), pops up and back; the
// pad and its price tag go once bought; the zone subscription follows enable and disable. Contact-sound bases and the market door.
#include <gtest/gtest.h>

#include <functional>

#include "gameplay/levels/ArcadeTestWorld.h"
#include "gameplay/stations/DoorTrigger.h"
#include "gameplay/stations/ObjectTrigger.h"
#include "gameplay/stations/PatchUnlocker.h"
#include "gameplay/stations/PurchasableItem.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/persist/SaveStore.h"
#include "platform/render/Material.h"
#include "platform/render/ModelRenderer.h"
#include "platform/ui/Text.h"

using namespace Engine;

namespace {

class Purchases : public ::testing::Test {
protected:
    Testing::ArcadeTestWorld aw;
    Material* sale = nullptr;
    Material* bought = nullptr;

    void SetUp() override {
        sale = aw.World().Assets().Create<Material>("Sale");
        bought = aw.World().Assets().Create<Material>("Bought");
    }

    struct Spot {
        PurchasableItem* item = nullptr;
        SceneObject* mesh = nullptr;
        Text* text = nullptr;
        int purchased = 0;
        int stays = 0;
    };
    // A spot 5 m along +x, its zone a 2 m trigger box; `ownRenderer`: the spot itself draws;
    // `models`: the spot and its mesh draw models instead of meshes. `before` runs on the spot's
    // object before it wakes.
    Spot MakeSpot(int price, bool showMesh = true, bool ownRenderer = true, bool meshRenderer = true,
                  bool models = false, const std::function<void(PurchasableItem&)>& before = {}) {
        Spot s;
        SceneObject& o = aw.tw.Create("Spot");
        o.SetActive(false);  // wired first, then woken like a loaded scene
        o.GetTransform().SetPosition({5, 0, 0});
        o.AddComponent<BoxCollider>(BoxCollider::Def{.Size = {2, 2, 2}, .IsTrigger = true});
        auto addRenderer = [models](SceneObject& on) {
            if (models) {
                on.AddComponent<ModelRenderer>();
            } else {
                on.AddComponent<MeshRenderer>();
            }
        };
        if (ownRenderer) addRenderer(o);
        s.mesh = &o.CreateChild("Building");
        if (meshRenderer) addRenderer(*s.mesh);
        s.text = &o.CreateChild("Price").AddComponent<Text>();
        o.AddComponent<ObjectTrigger>();
        auto& item = o.AddComponent<PurchasableItem>();
        item.PurchasableType = ResourceType::Type2;
        item.Price = price;
        item.ShowMeshOnStart = showMesh;
        item.SaleMaterial = sale;
        item.PurchasedMaterial = bought;
        item.Mesh = s.mesh;
        item.Text = s.text;
        item.TextPrefix = "x";
        item.TextSuffix = "!";
        s.item = &item;
        if (before) before(item);
        o.SetActive(true);
        return s;
    }
    void Wire(Spot& s) {
        s.item->OnPurchasedEvent.AddListener([&s] { ++s.purchased; });
        s.item->OnStayEvent.AddListener([&s] { ++s.stays; });
    }
    static Material* MeshMaterial(const Spot& s) {
        auto* r = s.mesh->GetComponent<Renderer>();
        return r ? r->SharedMaterial() : nullptr;
    }
};

TEST_F(Purchases, APriceOfThreeCountsDownAndBuysOnceAndALateUnitGoesBack) {
    Spot s = MakeSpot(3);
    Wire(s);
    aw.SetCount(ResourceType::Type2, 5);
    aw.Step();
    EXPECT_EQ(s.text->GetText(), "x3!");
    EXPECT_EQ(s.item->GetFreeResourceAmount(), 3);
    EXPECT_EQ(MeshMaterial(s), sale);

    aw.MovePlayer({5, 0, 0});
    std::vector<std::string> texts;
    for (int i = 0; i < 8; ++i) {
        aw.Step();
        if (texts.empty() || texts.back() != s.text->GetText()) texts.push_back(s.text->GetText());
    }
    const std::vector<std::string> expected{"x3!", "x2!", "x1!", ""};
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(s.purchased, 1);
    EXPECT_TRUE(s.item->IsPurchased());
    EXPECT_EQ(aw.Count(ResourceType::Type2), 2);  // never more than the price
    EXPECT_FALSE(s.item->IsThereFreeSpace());
    EXPECT_EQ(s.item->GetFreeResourceAmount(), 0);
    EXPECT_EQ(MeshMaterial(s), bought);

    // A unit from a second source arriving now goes back and buys nothing more.
    s.item->OnTakedResource();
    EXPECT_EQ(aw.Count(ResourceType::Type2), 3);
    EXPECT_EQ(s.purchased, 1);
    EXPECT_EQ(s.item->RuntimePrice(), 0);

    // Standing in the zone once bought: one stay event per physics step.
    const int before = s.stays;
    aw.Step(1, 0.02f);
    aw.Step(1, 0.02f);
    EXPECT_EQ(s.stays, before + 2);
}

TEST_F(Purchases, PriceZeroShowsItsPriceIsBoughtOnEntryAndTheHiddenMeshShows) {
    Spot s = MakeSpot(0, /*showMesh=*/false);
    Wire(s);
    aw.Step(3);
    EXPECT_EQ(s.text->GetText(), "x0!") << "a free spot says so until it is bought";
    EXPECT_FALSE(s.mesh->ActiveSelf());
    EXPECT_EQ(s.purchased, 0);
    aw.MovePlayer({5, 0, 0});
    aw.Step(3);
    EXPECT_EQ(s.purchased, 1);
    EXPECT_TRUE(s.mesh->ActiveSelf());
    EXPECT_EQ(s.text->GetText(), "");
}

TEST_F(Purchases, MaterialsFollowTheSpotsOwnRendererAndAMeshWithoutOneIsLeftAlone) {
    Spot noOwn = MakeSpot(0, true, /*ownRenderer=*/false);
    aw.Step();
    EXPECT_EQ(MeshMaterial(noOwn), nullptr);  // never given the sale material
    noOwn.item->OnPurchased();
    EXPECT_EQ(MeshMaterial(noOwn), nullptr);

    Spot bare = MakeSpot(0, true, true, /*meshRenderer=*/false);
    aw.Step();
    bare.item->OnPurchased();  // no renderer on Mesh: nothing to swap, no crash
    EXPECT_TRUE(bare.item->IsPurchased());

    Spot models = MakeSpot(0, true, true, true, /*models=*/true);
    aw.Step();
    EXPECT_EQ(MeshMaterial(models), sale) << "a model renderer is a renderer too";
    models.item->OnPurchased();
    EXPECT_EQ(MeshMaterial(models), bought);
}

// The pad (SaleLook) and the price tag over it show only while the spot is for sale: a purchase
// takes the tag away at once and shrinks the pad away; a spot bought in an earlier run starts
// without either.
TEST_F(Purchases, ThePadShrinksAwayAndTheTagGoesOnceBought) {
    SceneObject* look = nullptr;
    SceneObject* tag = nullptr;
    auto withLook = [&](PurchasableItem& item) {
        look = &item.Owner().CreateChild("Look");
        tag = &item.Owner().CreateChild("PriceTag");
        item.SaleLook = look;
        item.PriceTag = tag;
    };
    Spot s = MakeSpot(2, true, true, true, false, withLook);
    aw.Step();
    ASSERT_TRUE(look->ActiveSelf() && tag->ActiveSelf());
    s.item->OnTakedResource();
    aw.Step(5);
    EXPECT_TRUE(look->ActiveSelf() && tag->ActiveSelf()) << "still for sale at 1";
    EXPECT_FLOAT_EQ(look->GetTransform().LocalScale().x, 1.0f);
    s.item->OnTakedResource();
    EXPECT_FALSE(tag->ActiveSelf());
    EXPECT_TRUE(look->ActiveSelf()) << "the pad shrinks first";
    aw.Step(15);  // 0.25 s, past the ease's wind-up
    const float mid = look->GetTransform().LocalScale().x;
    EXPECT_LT(mid, 0.9f);
    EXPECT_GT(mid, 0.0f);
    aw.Step(5);  // past 0.3 s
    EXPECT_FALSE(look->ActiveSelf());
    EXPECT_EQ(s.text->GetText(), "");

    SaveStore store;
    store.SaveBool("Level0/Earlier/Purchased", true);
    Spot earlier = MakeSpot(5, false, true, true, false, [&](PurchasableItem& item) {
        withLook(item);
        item.BindProgress({&store, "Level0/Earlier"});
    });
    aw.Step();
    EXPECT_TRUE(earlier.item->IsPurchased());
    EXPECT_FALSE(look->ActiveSelf()) << "no shrink for a spot bought before";
    EXPECT_FALSE(tag->ActiveSelf());
    EXPECT_TRUE(earlier.mesh->ActiveSelf());
}

TEST_F(Purchases, ThePopGoesUpInThreeTenthsHoldsAndComesBack) {
    Spot s = MakeSpot(1);
    s.mesh->GetTransform().SetLocalScale({2, 2, 2});
    aw.Step();
    s.item->OnPurchased();
    aw.Step(18);  // 0.3 s
    EXPECT_NEAR(s.mesh->GetTransform().LocalScale().x, 2.2f, 1e-3f);
    aw.Step(17);  // 0.583 s: still up
    EXPECT_NEAR(s.mesh->GetTransform().LocalScale().x, 2.2f, 1e-3f);
    aw.Step(19);  // 0.9 s: back
    EXPECT_NEAR(s.mesh->GetTransform().LocalScale().x, 2.0f, 1e-3f);
    s.item->OnPurchased();  // bought once: no second pop
    aw.Step(10);
    EXPECT_NEAR(s.mesh->GetTransform().LocalScale().x, 2.0f, 1e-3f);
}

TEST_F(Purchases, TheZoneSubscriptionFollowsEnableAndDisable) {
    Spot s = MakeSpot(0);
    Wire(s);
    aw.Step();
    s.item->OnPurchased();
    s.item->SetEnabled(false);
    aw.MovePlayer({5, 0, 0});
    aw.Step(3, 0.02f);
    EXPECT_EQ(s.stays, 0);
    s.item->SetEnabled(true);
    s.item->SetEnabled(false);
    s.item->SetEnabled(true);  // one subscription, however often re-enabled
    const int before = s.stays;
    aw.Step(4, 0.02f);
    EXPECT_EQ(s.stays, before + 4);
}

// Records its hook calls.
class ProbeTrigger : public TriggerEvents {
public:
    int Enters = 0, Exits = 0;
    void TriggerEnter(SceneObject&) override { ++Enters; }
    void TriggerExit(SceneObject&) override { ++Exits; }
};

TEST_F(Purchases, ContactSoundsAreMadeOnlyWithAClipAndAreNotRestartedWhilePlaying) {
    SceneObject& zone = aw.tw.Create("Zone");
    zone.GetTransform().SetPosition({5, 0, 0});
    zone.AddComponent<BoxCollider>(BoxCollider::Def{.Size = {2, 2, 2}, .IsTrigger = true});
    auto& silent = zone.AddComponent<ProbeTrigger>();
    silent.targetTag = "Player";
    aw.Step();
    EXPECT_FALSE(silent.sounds.source);
    size_t objects = 0;
    aw.World().VisitObjects([&](SceneObject&) {
        ++objects;
        return true;
    });

    auto* clip = aw.World().Assets().Add(AudioClip::Tone("Ding", 440.0f, 1.0f));
    auto& loud = zone.AddComponent<ProbeTrigger>();
    loud.targetTag = "Player";
    loud.sounds.clip = clip;
    aw.Step();
    ASSERT_TRUE(loud.sounds.source);
    EXPECT_FALSE(loud.sounds.source->PlayOnAwake);

    aw.MovePlayer({5, 0, 0});
    aw.Step(3);
    aw.MovePlayer({0, 0, 0});
    aw.Step(3);
    EXPECT_EQ(loud.Enters, 1);
    EXPECT_EQ(loud.Exits, 1);
    EXPECT_EQ(silent.Enters, 1);
    EXPECT_EQ(loud.sounds.source->PlayRequests(), 1);  // the exit came while the 1 s clip played

    // Filter by layer instead of tag.
    loud.useTag = false;
    loud.tagetLayer = LayerMask::Of(5);
    aw.MovePlayer({5, 0, 0});
    aw.Step(3);
    EXPECT_EQ(loud.Enters, 1);
}

TEST_F(Purchases, TheDoorOpensTheMarketAndCreatesNoManagerWhenThereIsNone) {
    SceneObject& panel = aw.tw.Create("Market");
    panel.SetActive(false);
    aw.manager->MarketPanel = &panel;
    SceneObject& door = aw.tw.Create("Door");
    door.GetTransform().SetPosition({5, 0, 0});
    door.AddComponent<BoxCollider>(BoxCollider::Def{.Size = {2, 2, 2}, .IsTrigger = true});
    door.AddComponent<DoorTrigger>().targetTag = "Player";
    aw.Step();
    aw.MovePlayer({5, 0, 0});
    aw.Step(3);
    EXPECT_TRUE(panel.ActiveSelf());
    aw.MovePlayer({0, 0, 0});
    aw.Step(3);
    EXPECT_FALSE(panel.ActiveSelf());

    // Teardown: the manager goes first; the player then walks out, and then is removed while
    // inside. Neither exit (nor the entry between) may create a manager.
    aw.World().Destroy(aw.manager->Owner());
    aw.Step();
    aw.MovePlayer({5, 0, 0});
    aw.Step(3);
    aw.MovePlayer({0, 0, 0});
    aw.Step(3);
    EXPECT_TRUE(aw.World().FindAll<ArcadeManager>(true).empty()) << "walked out";
    aw.MovePlayer({5, 0, 0});
    aw.Step(3);
    aw.World().Destroy(*aw.player);
    aw.Step(2);
    EXPECT_TRUE(aw.World().FindAll<ArcadeManager>(true).empty()) << "removed inside";
    aw.World().Destroy(door);
    aw.Step(2);
    EXPECT_TRUE(aw.World().FindAll<ArcadeManager>(true).empty());
}

}  // namespace
