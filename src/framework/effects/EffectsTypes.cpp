// Serialised fields and argument-free methods of the framework's effects area.
#include "framework/effects/EffectsTypes.h"

#include "framework/effects/FloatingText.h"
#include "framework/effects/LookAtCamera.h"
#include "framework/effects/MaterialFX.h"
#include "framework/effects/PackageTest.h"
#include "framework/effects/ParticleDespawner.h"
#include "framework/effects/RandomAnimators.h"
#include "framework/effects/ScaleAnimators.h"
#include "framework/effects/ScreenEffects.h"
#include "platform/scene/TypeBuilder.h"

// Describes the effects components to the type registry under text names, through chained calls:
// Field ties a name to a member, Range bounds the field named just before it, and Method exposes a
// call that needs no arguments. The names are separate strings, so renaming a C++ member does not
// change them. Keep each Range directly behind its field when inserting lines, or the bounds move
// to another field. The using directives let most types stand unqualified, with FloatingText
// reached through UI.
void RegisterEffectsTypes(Engine::TypeRegistry& registry) {
    using namespace Brindle::Scripts;
    using namespace Brindle::Scripts::Utilities;
    registry.Component<UI::FloatingText>("FloatingText").Field("Text", &UI::FloatingText::Text);
    registry.Component<ScreenEffects>("ScreenEffects")
        .Field("ScreenEffectImage", &ScreenEffects::ScreenEffectImage)
        .Field("FloatingTextTemplate", &ScreenEffects::FloatingTextTemplate);
    registry.Component<MaterialFX>("MaterialFX").Field("FlashingMaterial", &MaterialFX::FlashingMaterial);
    // The duration and the three delay fields are bounded from 0 to 3600, while GrownScale and
    // Overshoot carry no range. PlayAnimation takes a delay, so a lambda passes the component's
    // own Delay to make it callable without arguments; the lambda itself does not look at
    // RandomDelay, MinDelay or MaxDelay.
    registry.Component<ScaleFromZero>("ScaleFromZero")
        .Field("OnGrowComplete", &ScaleFromZero::OnGrowComplete)
        .Field("AnimateOnAwake", &ScaleFromZero::AnimateOnAwake)
        .Field("InheritGrownScale", &ScaleFromZero::InheritGrownScale)
        .Field("GrownScale", &ScaleFromZero::GrownScale)
        .Field("X", &ScaleFromZero::X)
        .Field("Y", &ScaleFromZero::Y)
        .Field("Z", &ScaleFromZero::Z)
        .Field("DurationInSec", &ScaleFromZero::DurationInSec)
        .Range(0, 3600)
        .Field("RandomDelay", &ScaleFromZero::RandomDelay)
        .Field("Delay", &ScaleFromZero::Delay)
        .Range(0, 3600)
        .Field("MinDelay", &ScaleFromZero::MinDelay)
        .Range(0, 3600)
        .Field("MaxDelay", &ScaleFromZero::MaxDelay)
        .Range(0, 3600)
        .Field("EaseType", &ScaleFromZero::EaseType)
        .Field("Overshoot", &ScaleFromZero::Overshoot)
        .Method("Shrink", &ScaleFromZero::Shrink)
        .Method("PlayAnimation", [](ScaleFromZero& s) { s.PlayAnimation(s.Delay); });
    // The two random factors are bounded from 0 to 1 and ScaleTime from 0 to 3600; ScaleFactor has
    // no bounds here.
    registry.Component<SineWaveScale>("SineWaveScale")
        .Field("InitializeOnAwake", &SineWaveScale::InitializeOnAwake)
        .Field("ScaleTime", &SineWaveScale::ScaleTime)
        .Range(0, 3600)
        .Field("RandomSpeedFactor", &SineWaveScale::RandomSpeedFactor)
        .Range(0, 1)
        .Field("ScaleFactor", &SineWaveScale::ScaleFactor)
        .Field("RandomScaleFactor", &SineWaveScale::RandomScaleFactor)
        .Range(0, 1)
        .Method("Initialize", &SineWaveScale::Initialize)
        .Method("SetValues", &SineWaveScale::SetValues);
    // The range of Sensitivity starts at 1, so 0 lies outside it.
    registry.Component<RandomRotation>("RandomRotation")
        .Field("X", &RandomRotation::X)
        .Field("Y", &RandomRotation::Y)
        .Field("Z", &RandomRotation::Z)
        .Field("RandomizeOnEnable", &RandomRotation::RandomizeOnEnable)
        .Field("Sensitivity", &RandomRotation::Sensitivity)
        .Range(1, 360)
        .Method("Randomize", &RandomRotation::Randomize);
    registry.Component<RandomChildOnEnable>("RandomChildOnEnable")
        .Method("ActivateRandomChild", &RandomChildOnEnable::ActivateRandomChild);
    // Names the enum's values ahead of the component whose DespawnOn field uses them; a new
    // StopType value needs its own entry here to have a name.
    registry.Enum<ParticleDespawner::StopType>("ParticleDespawner.StopType",
                                               {{"ParticleStop", ParticleDespawner::StopType::ParticleStop},
                                                {"TimeAfterSpawn", ParticleDespawner::StopType::TimeAfterSpawn}});
    registry.Component<ParticleDespawner>("ParticleDespawner")
        .Field("DespawnOn", &ParticleDespawner::DespawnOn)
        .Field("Time", &ParticleDespawner::Time)
        .Range(0, 3600)
        .Validate([](ParticleDespawner& d, Engine::AuthoringContext& ctx) {
            // Only the ParticleStop choice depends on the system's stop callback, so
            // TimeAfterSpawn passes unchecked. A mismatch is reported as an authoring problem and
            // the component is left as it is.
            if (d.DespawnOn == ParticleDespawner::StopType::ParticleStop && !d.IsStopActionSetToCallback()) {
                ctx.Problem(
                    "ParticleDespawner waits for its particle system to stop, but the system's StopAction is not "
                    "Callback");
            }
        });
    // Registered by name alone, with no field or method exposed.
    registry.Component<LookAtCamera>("LookAtCamera");
    // StepCount and UseCountMax are bounded from 0 to 100, but UseCount itself has no range.
    registry.Component<PackageTest>("PackageTest")
        .Field("ExplosionSource", &PackageTest::ExplosionSource)
        .Field("ScratchBalanceText", &PackageTest::ScratchBalanceText)
        .Field("ShowcaseDelay", &PackageTest::ShowcaseDelay)
        .Range(0, 3600)
        .Field("Bar", &PackageTest::Bar)
        .Field("Ring", &PackageTest::Ring)
        .Field("Stepper", &PackageTest::Stepper)
        .Field("StepCount", &PackageTest::StepCount)
        .Range(0, 100)
        .Field("UseCount", &PackageTest::UseCount)
        .Field("UseCountMax", &PackageTest::UseCountMax)
        .Range(0, 100)
        .Method("SpawnCoinsOnWorldPos", &PackageTest::SpawnCoinsOnWorldPos)
        .Method("MoneyFlashAndShake", &PackageTest::MoneyFlashAndShake)
        .Method("SlowMotion", &PackageTest::SlowMotion)
        .Method("Freeze", &PackageTest::Freeze);
}
