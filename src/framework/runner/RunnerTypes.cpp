// Serialised fields and argument-free methods of the runner kit.
#include "framework/runner/RunnerTypes.h"

#include "framework/binding/GameEvent.h"
#include "framework/runner/CollectibleCore.h"
#include "framework/runner/FinishLine.h"
#include "framework/runner/ForwardMovement.h"
#include "framework/runner/HoldInput.h"
#include "framework/runner/LoopMovement.h"
#include "framework/runner/LoopRotation.h"
#include "framework/runner/ObstacleCore.h"
#include "framework/runner/RunnerContacts.h"
#include "framework/runner/RunnerLevel.h"
#include "framework/runner/SwerveInput.h"
#include "framework/runner/SwerveMovement.h"
#include "framework/runner/SwerveRotation.h"
#include "platform/scene/TypeBuilder.h"

using namespace Brindle::Scripts;

// Each Field and Method call belongs to the Component call that opens its chain. The registered
// names are strings separate from the C++ identifiers, so renaming a member leaves its string as
// it was, and whatever looks it up by that string depends on it staying the same.
void RegisterRunnerTypes(Engine::TypeRegistry& r) {
    // SetDetectionActive takes a bool, so two lambdas wrap it as methods without arguments. The
    // three hold events are not registered as fields; RunnerLevel subscribes to the start and the
    // end in code.
    r.Component<InputHelpers::HoldInput>("HoldInput")
        .Method("StartDetection", [](InputHelpers::HoldInput& h) { h.SetDetectionActive(true); })
        .Method("StopDetection", [](InputHelpers::HoldInput& h) { h.SetDetectionActive(false); });
    // RunnerLevel calls both methods itself, at its start and at the finish, when its Swerve
    // reference is set.
    r.Component<InputHelpers::SwerveInput>("SwerveInput")
        .Method("StartDetection", &InputHelpers::SwerveInput::StartDetection)
        .Method("StopDetection", &InputHelpers::SwerveInput::StopDetection);
    // Speed, multiplier and flags are run-time state and stay out. SetSpeedMultiplier and
    // SetCurrentSpeed take an argument, so they are reached from code, as when RunnerLevel zeroes
    // the speed on a knock.
    r.Component<Movement::ForwardMovement>("ForwardMovement")
        .Field("MoveSpeed", &Movement::ForwardMovement::MoveSpeed)
        .Method("StartMovement", &Movement::ForwardMovement::StartMovement)
        .Method("StopMovement", &Movement::ForwardMovement::StopMovement);
    r.Component<Movement::SwerveMovement>("SwerveMovement")
        .Field("SwerveController", &Movement::SwerveMovement::SwerveController)
        .Field("SwerveSpeed", &Movement::SwerveMovement::SwerveSpeed)
        .Field("Boundaries", &Movement::SwerveMovement::Boundaries)
        .Field("MaxXPosition", &Movement::SwerveMovement::MaxXPosition)
        .Method("AddSwerveInput", &Movement::SwerveMovement::AddSwerveInput);
    // This SwerveController is a separate field from the one on SwerveMovement, so the two are set
    // independently.
    r.Component<Movement::SwerveRotation>("SwerveRotation")
        .Field("SwerveController", &Movement::SwerveRotation::SwerveController)
        .Field("RotationFactor", &Movement::SwerveRotation::RotationFactor)
        .Field("DampenSpeed", &Movement::SwerveRotation::DampenSpeed);

    using LevelDesign::LoopMovement;
    using LevelDesign::LoopRotation;
    // TravelTime and both waits default to zero, and Activate refuses a total of zero or less, so
    // at least one must be set for the loop to run. Activate reads the fields while building the
    // sequence, so a later change to them shows only after another Activate.
    r.Component<LoopMovement>("LoopMovement")
        .Field("MoveVector", &LoopMovement::MoveVector)
        .Field("TravelTime", &LoopMovement::TravelTime)
        .Field("WaitAfterEnd", &LoopMovement::WaitAfterEnd)
        .Field("WaitAfterComeBack", &LoopMovement::WaitAfterComeBack)
        .Field("RandomDelay", &LoopMovement::RandomDelay)
        .Field("MinDelay", &LoopMovement::MinDelay)
        .Field("MaxDelay", &LoopMovement::MaxDelay)
        .Field("TravelCurve", &LoopMovement::TravelCurve)
        .Field("ComeBackCurve", &LoopMovement::ComeBackCurve)
        .Method("Activate", &LoopMovement::Activate);
    // The values 0, 1 and 2 serve as indices into the Euler angles in LoopRotation::Activate, so
    // they must keep matching the X, Y and Z components.
    r.Enum<LoopRotation::Axis>(
        "LoopRotation.Axis",
        {{"X", LoopRotation::Axis::X}, {"Y", LoopRotation::Axis::Y}, {"Z", LoopRotation::Axis::Z}});
    // With TravelTime 2, WaitAfterEnd 1 and WaitAfterComeBack 0.5, OnStartTween fires at 0, the
    // turn runs from 0.5 to 2.5, the return from 3.5 to 5.5, and OnCompleteTween fires at 5.5.
    r.Component<LoopRotation>("LoopRotation")
        .Field("RotationAxis", &LoopRotation::RotationAxis)
        .Field("BeginAngle", &LoopRotation::BeginAngle)
        .Field("EndAngle", &LoopRotation::EndAngle)
        .Field("TravelTime", &LoopRotation::TravelTime)
        .Field("WaitAfterEnd", &LoopRotation::WaitAfterEnd)
        .Field("WaitAfterComeBack", &LoopRotation::WaitAfterComeBack)
        .Field("RandomDelay", &LoopRotation::RandomDelay)
        .Field("MinDelay", &LoopRotation::MinDelay)
        .Field("MaxDelay", &LoopRotation::MaxDelay)
        .Field("TravelCurve", &LoopRotation::TravelCurve)
        .Field("ComeBackCurve", &LoopRotation::ComeBackCurve)
        .Field("OnStartTween", &LoopRotation::OnStartTween)
        .Field("OnCompleteTween", &LoopRotation::OnCompleteTween)
        .Method("Activate", &LoopRotation::Activate);

    using Collectibles::Core::CollectibleCore;
    // The class is abstract because AfterCollected is pure virtual, so this entry carries the
    // shared fields for concrete types. Hovering needs a Model and a positive HoverDuration
    // besides its switch, and spinning needs a Model; otherwise Start skips them.
    r.Component<CollectibleCore>("CollectibleCore")
        .Field("CollectFx", &CollectibleCore::CollectFx)
        .Field("CollectedEvent", &CollectibleCore::CollectedEvent)
        .Field("Model", &CollectibleCore::Model)
        .Field("DisableOnCollect", &CollectibleCore::DisableOnCollect)
        .Field("HoverEffect", &CollectibleCore::HoverEffect)
        .Field("HoverDistance", &CollectibleCore::HoverDistance)
        .Field("HoverDuration", &CollectibleCore::HoverDuration)
        .Field("Rotation", &CollectibleCore::Rotation)
        .Field("RotationSpeed", &CollectibleCore::RotationSpeed)
        .Method("OnCollide", &CollectibleCore::OnCollide);
    // Adds no fields of its own; Base links it to the entry above.
    r.Component<Collectibles::BasicCollectible>("BasicCollectible").Base<CollectibleCore>();
    using Obstacles::Core::ObstacleCore;
    // Abstract like CollectibleCore, through AfterHitting. An event bound to OnCollide uses up the
    // one hit just as a touch does.
    r.Component<ObstacleCore>("ObstacleCore")
        .Field("HitFx", &ObstacleCore::HitFx)
        .Field("HitEvent", &ObstacleCore::HitEvent)
        .Method("OnCollide", &ObstacleCore::OnCollide);
    r.Component<Obstacles::BasicObstacle>("BasicObstacle").Base<ObstacleCore>();
    // Has nothing to set, since it finds its receiver from the object it touched.
    r.Component<ColliderSystem::RunnerContacts>("RunnerContacts");
    // Both outputs fire on the same touch, ReachedEvent before OnReached.
    r.Component<LevelDesign::FinishLine>("FinishLine")
        .Field("ReachedEvent", &LevelDesign::FinishLine::ReachedEvent)
        .Field("OnReached", &LevelDesign::FinishLine::OnReached)
        .Method("OnCollide", &LevelDesign::FinishLine::OnCollide);
    using LevelDesign::RunnerLevel;
    // RunnerLevel does not call AddCoin, ObstacleHit or Finish itself, so they take effect only
    // when something bound to them does. Empty references are skipped where they are used; without
    // a Runner an obstacle does not knock the Character, yet the down time still counts. Range
    // follows CoinValue in the chain and belongs to it, so keep the two together.
    r.Component<RunnerLevel>("RunnerLevel")
        .Field("Runner", &RunnerLevel::Runner)
        .Field("Hold", &RunnerLevel::Hold)
        .Field("Swerve", &RunnerLevel::Swerve)
        .Field("Character", &RunnerLevel::Character)
        .Field("CoinText", &RunnerLevel::CoinText)
        .Field("StatusText", &RunnerLevel::StatusText)
        .Field("FinishPanel", &RunnerLevel::FinishPanel)
        .Field("KnockImpulse", &RunnerLevel::KnockImpulse)
        .Field("DownTime", &RunnerLevel::DownTime)
        .Field("CoinValue", &RunnerLevel::CoinValue)
        .Range(0, 1e9)
        .Field("OnFinished", &RunnerLevel::OnFinished)
        .Method("AddCoin", &RunnerLevel::AddCoin)
        .Method("ObstacleHit", &RunnerLevel::ObstacleHit)
        .Method("Finish", &RunnerLevel::Finish);
}
