// Material effects: flicker timing in real time, blink, smooth colour pulses, ignored renderers,
// and clean-up when the model is disabled mid-effect.
#include <gtest/gtest.h>

#include "framework/effects/MaterialFX.h"
#include "framework/effects/TimescaleManager.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/core/SceneObject.h"
#include "support/TestWorld.h"

namespace {

using namespace Engine;
using Brindle::Scripts::TimeSystem::TimescaleManager;
using Brindle::Scripts::Utilities::IgnoreMaterialFx;
using Brindle::Scripts::Utilities::MaterialFX;

constexpr float Frame = 1.0f / 60.0f;

// A model root with two mesh renderers (one with two material slots) and one ignored renderer.
struct Model {
    // Owns the objects and materials that the pointers below refer to, so they are valid as long
    // as the model is.
    Testing::TestWorld tw;
    Material* wood = nullptr;
    Material* flash = nullptr;
    MeshRenderer* body = nullptr;
    MeshRenderer* arm = nullptr;
    MeshRenderer* ignored = nullptr;
    MaterialFX* fx = nullptr;

    Model() {
        // All three renderers share this one asset, so an effect that wrote to it directly would
        // also colour the ignored renderer.
        wood = tw.World().Assets().Create<Material>("Wood");
        wood->SetColor({0.5f, 0.3f, 0.1f, 1});
        flash = tw.World().Assets().Create<Material>("Flash");
        SceneObject& root = tw.Create("Model");
        // MaterialFX collects its renderers when it is set up, so the children and the ignore
        // marker have to be in place before the root is activated.
        root.SetActive(false);
        body = &root.AddComponent<MeshRenderer>();
        // Two slots on one renderer, so a test can tell whether an effect reaches the second slot
        // as well as the first.
        body->SetSharedMaterials({wood, wood});
        SceneObject& armObject = root.CreateChild("Arm");
        arm = &armObject.AddComponent<MeshRenderer>();
        arm->SetSharedMaterial(wood);
        SceneObject& eye = root.CreateChild("Eye");
        ignored = &eye.AddComponent<MeshRenderer>();
        ignored->SetSharedMaterial(wood);
        eye.AddComponent<IgnoreMaterialFx>();
        fx = &root.AddComponent<MaterialFX>();
        fx->FlashingMaterial = flash;
        root.SetActive(true);
    }
    // Compares which material is assigned, not its colour, and looks at the first slot only.
    bool Flashing(Renderer& r) const { return r.SharedMaterial() == flash; }
};

TEST(MaterialFX, FindsItsRenderersAtSetUp) {
    Model m;
    // Body, arm and eye make three. The eye carries the ignore marker, which leaves two for
    // material effects.
    EXPECT_EQ(m.fx->RendererCount(), 3u);
    EXPECT_EQ(m.fx->MeshRendererCount(), 2u) << "the ignored renderer is left out of material effects";
}

TEST(MaterialFX, FlickerRunsInRealTimeAlsoInSlowMotion) {
    for (float scale : {1.0f, 0.2f}) {
        Model m;
        TimescaleManager::SetTimescale(scale);
        // Each of the three flicks lasts 0.2 seconds, half on the flash material and half on the
        // model's own: 6 frames each way, 36 in all.
        m.fx->FlickMaterial(Color::Red(), 3, 0.2f);
        EXPECT_TRUE(m.fx->IsFlickerActive());
        EXPECT_EQ(m.flash->GetColor(), Color::Red());
        // Sample each frame: runs of flash and own materials, each about 0.1 real seconds.
        std::vector<int> runs;
        bool last = m.Flashing(*m.body);
        int length = 0;
        // The limit of 60 frames ends the loop even if the flicker never does; the check after it
        // then fails instead of hanging.
        for (int i = 0; i < 60 && m.fx->IsFlickerActive(); ++i) {
            EXPECT_EQ(m.Flashing(*m.body), m.Flashing(*m.arm));
            EXPECT_FALSE(m.Flashing(*m.ignored));
            ++length;
            m.tw.Step(1, Frame);
            // A change of material closes the current run. The flicker ends on the model's own
            // materials, so the last run has no change to close it and is added after the loop.
            if (m.Flashing(*m.body) != last) {
                runs.push_back(length);
                length = 0;
                last = m.Flashing(*m.body);
            }
        }
        runs.push_back(length);  // the last stretch on its own materials
        EXPECT_FALSE(m.fx->IsFlickerActive()) << scale;
        ASSERT_EQ(runs.size(), 6u) << scale;  // on, off, three times
        // The expected length is the same at both scales. On game time, a half flick at scale 0.2
        // would take 30 frames instead of 6.
        for (int r : runs) EXPECT_NEAR(r, 6, 1) << "frames per half flick at scale " << scale;
        EXPECT_EQ(m.body->MaterialCount(), 2u);
        EXPECT_TRUE(m.body->IsInstance(m.body->SharedMaterials()[0])) << "back on its own copies";
    }
}

TEST(MaterialFX, FlickerWhileFlickeringIsIgnored) {
    Model m;
    m.fx->FlickMaterial(Color::Red(), 2, 0.2f);
    m.fx->FlickMaterial(Color::Blue(), 5, 1.0f);
    EXPECT_EQ(m.flash->GetColor(), Color::Red());
    // The first flicker lasts 0.4 seconds, or 24 frames, while the second asked for five seconds.
    // Being finished after 30 frames shows that it neither extended nor replaced the first.
    m.tw.Step(30, Frame);
    EXPECT_FALSE(m.fx->IsFlickerActive()) << "the second call added nothing";
}

TEST(MaterialFX, CountsOfZeroOrLessDoNothing) {
    Model m;
    const Color before = m.body->GetMaterial()->GetColor();
    for (int count : {0, -2}) {
        m.fx->FlickMaterial(Color::Red(), count, 0.2f);
        m.fx->InvisibleFlick(count, 0.2f);
        m.fx->SmoothFlick(Color::White(), count, 0.25f);
        EXPECT_FALSE(m.fx->IsFlickerActive());
        EXPECT_FALSE(m.fx->IsInvisibleFlickActive());
    }
    // Half a second of stepping gives an effect that started in spite of its count time to show in
    // the colour.
    m.tw.Step(30, Frame);
    EXPECT_EQ(m.body->GetMaterial()->GetColor(), before);
}

TEST(MaterialFX, BlinkHidesEveryRendererOnGameTimeAndRestarts) {
    Model m;
    m.fx->InvisibleFlick(2, 0.4f);
    EXPECT_FALSE(m.ignored->Enabled()) << "ignored renderers still blink";
    EXPECT_FALSE(m.body->Enabled());
    // The hidden half of a 0.4 second blink is 12 frames, so frame 13 falls in the shown half.
    m.tw.Step(13, Frame);
    EXPECT_TRUE(m.body->Enabled());
    // Frame 16 is still in the shown half, with the second blink to come, so the next call
    // interrupts a running effect.
    m.tw.Step(3, Frame);
    m.fx->InvisibleFlick(1, 0.4f);  // restart: all shown first, then hidden again
    EXPECT_TRUE(m.fx->IsInvisibleFlickActive());
    EXPECT_FALSE(m.body->Enabled());
    m.tw.Step(30, Frame);
    EXPECT_TRUE(m.body->Enabled());
    EXPECT_TRUE(m.arm->Enabled());
    EXPECT_FALSE(m.fx->IsInvisibleFlickActive());
    // At half speed the same blink takes twice as long.
    TimescaleManager::SetTimescale(0.5f);
    m.fx->InvisibleFlick(1, 0.4f);
    // The hidden half is 0.2 seconds of game time, which at half speed takes 24 frames: still
    // hidden after 20, shown after 25.
    m.tw.Step(20, Frame);
    EXPECT_FALSE(m.body->Enabled());
    m.tw.Step(5, Frame);
    EXPECT_TRUE(m.body->Enabled());
}

TEST(MaterialFX, SmoothFlickGoesToTheColourAndBack) {
    Model m;
    const Color start = m.body->GetMaterial()->GetColor();
    m.fx->SmoothFlick(Color::White(), 2, 0.25f);
    // One leg of 0.25 seconds is 15 frames, so this is the first peak. Two pulses have four legs,
    // 60 frames, and the 46 steps below bring the total to 61.
    m.tw.Step(15, Frame);
    EXPECT_NEAR(m.body->Materials()[1]->GetColor().r, 1.0f, 1e-3f);
    EXPECT_NEAR(m.arm->GetMaterial()->GetColor().g, 1.0f, 1e-3f);
    m.tw.Step(46, Frame);
    // An exact match: the last leg has to end on the starting colour itself, or repeated pulses
    // would let it drift.
    EXPECT_EQ(m.body->GetMaterial()->GetColor(), start);
    EXPECT_EQ(m.ignored->SharedMaterial(), m.wood) << "no copy made for the ignored renderer";
    EXPECT_EQ(m.wood->GetColor(), start) << "the shared asset is untouched";
}

TEST(MaterialFX, ImmediateColourStopsASmoothFlick) {
    Model m;
    m.fx->SmoothFlick(Color::White(), 4, 0.25f);
    m.tw.Step(5, Frame);
    m.fx->SetColorImmediately(Color::Green());
    // An unstopped pulse would be at the end of its third leg after these 45 frames in all, which
    // is white, so green proves that it was stopped.
    m.tw.Step(40, Frame);
    EXPECT_EQ(m.body->GetMaterial()->GetColor(), Color::Green());
    EXPECT_EQ(m.arm->GetMaterial()->GetColor(), Color::Green());
    m.fx->SetColorSmoothly(Color::Blue(), 0.5f);
    m.tw.Step(31, Frame);
    EXPECT_EQ(m.body->Materials()[1]->GetColor(), Color::Blue());
    // One material goes into each slot of the renderers that take part, so the body ends with it
    // twice and the ignored renderer keeps its own.
    m.fx->SetMaterials(m.flash);
    EXPECT_EQ(m.body->SharedMaterials(), (std::vector<Material*>{m.flash, m.flash}));
    EXPECT_EQ(m.ignored->SharedMaterial(), m.wood);
}

TEST(MaterialFX, DisablingMidEffectRestoresTheModel) {
    Model m;
    // The two effects run side by side: one swaps materials, the other switches renderers on and
    // off, and each has its own active flag.
    m.fx->FlickMaterial(Color::Red(), 3, 0.2f);
    m.fx->InvisibleFlick(3, 0.2f);
    // Two frames lie within the first half of both effects, 6 frames long, so the model is both
    // flashing and hidden when it is disabled.
    m.tw.Step(2, Frame);
    ASSERT_TRUE(m.Flashing(*m.body));
    m.fx->Owner().SetActive(false);
    // No step comes between disabling and these checks, so the clean-up has to happen in the
    // disabling itself.
    EXPECT_FALSE(m.fx->IsFlickerActive());
    EXPECT_FALSE(m.fx->IsInvisibleFlickActive());
    EXPECT_FALSE(m.Flashing(*m.body));
    EXPECT_FALSE(m.Flashing(*m.arm));
    EXPECT_TRUE(m.body->Enabled());
    EXPECT_TRUE(m.ignored->Enabled());
    m.fx->Owner().SetActive(true);
    // A running flicker refuses new ones, so an active flag left over from the interrupted effect
    // would block this call.
    m.fx->FlickMaterial(Color::Blue(), 1, 0.2f);
    EXPECT_TRUE(m.fx->IsFlickerActive()) << "a later flicker is not refused";
    EXPECT_TRUE(m.Flashing(*m.body));
}

TEST(MaterialFX, RenderersDestroyedSinceSetUpAreSkipped) {
    Model m;
    // The arm was collected at set-up and is destroyed afterwards, so each effect below meets a
    // renderer that no longer exists. `m.arm` must not be used from here on.
    m.tw.World().Destroy(m.arm->Owner());
    m.tw.Step();
    m.fx->FlickMaterial(Color::Red(), 1, 0.2f);
    m.fx->SmoothFlick(Color::White(), 1, 0.1f);
    m.fx->InvisibleFlick(1, 0.2f);
    // 20 frames cover the longest of the three effects, which is 0.2 seconds or 12 frames.
    m.tw.Step(20, Frame);
    EXPECT_FALSE(m.fx->IsFlickerActive());
    EXPECT_TRUE(m.body->Enabled());
}

TEST(MaterialFX, ARendererDestroyedMidFlickerLetsTheFlickerEnd) {
    Model m;
    m.fx->FlickMaterial(Color::Red(), 2, 0.2f);
    m.fx->InvisibleFlick(2, 0.2f);
    m.tw.Step(2, Frame);
    // Destroyed in the first half of both effects, while the arm is flashing and hidden, so
    // restoring the materials and showing the renderers again both have to get past it.
    m.tw.World().Destroy(m.arm->Owner());
    // Both effects last 0.4 seconds, 24 frames, so after 32 in all they have to be over with the
    // body restored.
    m.tw.Step(30, Frame);
    EXPECT_FALSE(m.fx->IsFlickerActive());
    EXPECT_FALSE(m.fx->IsInvisibleFlickActive());
    EXPECT_FALSE(m.Flashing(*m.body));
    EXPECT_TRUE(m.body->Enabled());
}

}  // namespace
