// Serialised fields and argument-free methods of the player area: input, motor, animation
// parameters, upgrades and the carried stack.
#include "gameplay/player/PlayerTypes.h"

#include "gameplay/player/AnimationMotor.h"
#include "gameplay/player/GroundDetect.h"
#include "gameplay/player/InputReader.h"
#include "gameplay/player/PileFullLabel.h"
#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/player/PlayerInput.h"
#include "gameplay/player/PlayerMotor.h"
#include "gameplay/player/PlayerUpgrades.h"
#include "gameplay/resources/ResourceSo.h"
#include "gameplay/stations/Resource.h"
#include "platform/assets/Template.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/ui/Joystick.h"

// The strings are the names scene files go by, independent of the C++ identifiers: a member can be
// renamed freely, but a changed string no longer matches scenes that use the old one.
void RegisterPlayerTypes(Engine::TypeRegistry& r) {
    r.Component<PlayerMovement>("PlayerMovement").Field("playerState", &PlayerMovement::playerState);
    // Apply returns whether all kinds were found; the lambda drops that result, so the registered
    // method returns nothing.
    r.Component<PlayerUpgrades>("PlayerUpgrades")
        .Field("SpeedUpgrade", &PlayerUpgrades::SpeedUpgrade)
        .Field("CarryUpgrade", &PlayerUpgrades::CarryUpgrade)
        .Field("HarvestUpgrade", &PlayerUpgrades::HarvestUpgrade)
        .Method("Apply", [](PlayerUpgrades& u) { u.Apply(); });
    // Base brings in PlayerMovement, registered above, so playerState is not listed again here.
    // The two speeds are private and go through their accessors, while SpeedUpgrade is public and
    // bound directly.
    r.Component<PlayerMotor>("PlayerMotor")
        .Base<PlayerMovement>()
        .Field("TurnSpeed", &PlayerMotor::GetTurnSpeed, &PlayerMotor::SetTurnSpeed)
        .Field("MoveSpeed", &PlayerMotor::GetMoveSpeed, &PlayerMotor::SetMoveSpeed)
        .Field("SpeedUpgrade", &PlayerMotor::SpeedUpgrade);
    // Input is bound as a plain member although InputReader overwrites it during play; the private
    // freeze flag needs its accessor pair.
    r.Component<PlayerInput>("PlayerInput")
        .Field("Input", &PlayerInput::Input)
        .Field("FreezeOnUnHold", &PlayerInput::FreezeOnUnHold, &PlayerInput::SetFreezeOnUnHold);
    r.Component<InputReader>("InputReader")
        .Field("_dynamicJoystick", &InputReader::_dynamicJoystick)
        .Field("playerInput", &InputReader::playerInput);

    r.Struct<BaseParameter>("BaseParameter").Field("_parameterName", &BaseParameter::_parameterName);
    // The address of an inherited member has the base class's member-pointer type; the cast turns
    // it into this struct's own type. TriggerParameter below needs the same.
    r.Struct<FloatParameter>("FloatParameter")
        .Field("_parameterName", static_cast<std::string FloatParameter::*>(&FloatParameter::_parameterName))
        .Field("_smoothTime", &FloatParameter::_smoothTime);
    r.Struct<TriggerParameter>("TriggerParameter")
        .Field("_parameterName", static_cast<std::string TriggerParameter::*>(&TriggerParameter::_parameterName));
    // Both parameters are read and written as whole structs by value. Changing a copy from the
    // getter does nothing to the component until the setter hands it back.
    r.Component<AnimationMotor>("AnimationMotor")
        .Field(
            "_moveParameter", [](const AnimationMotor& m) { return m.MoveParameter(); },
            [](AnimationMotor& m, FloatParameter p) { m.SetMoveParameter(p); })
        .Field(
            "_triggerParameter", [](const AnimationMotor& m) { return m.AttackParameter(); },
            [](AnimationMotor& m, TriggerParameter p) { m.SetAttackParameter(p); })
        .Method("Attack", &AnimationMotor::Attack);
    // Has no fields to store; the name alone lets a scene refer to the component.
    r.Component<GroundDetect>("GroundDetect");
    r.Struct<PlayerCollectable::CollectedClasse>("PlayerCollectable.CollectedClasse")
        .Field("Objects", &PlayerCollectable::CollectedClasse::Objects);
    // Range belongs to the field named just before it, here Above with 0 to 10.
    r.Component<PileFullLabel>("PileFullLabel")
        .Field("Carry", &PileFullLabel::Carry)
        .Field("Above", &PileFullLabel::Above)
        .Range(0, 10);
    // PileColumns and PileRows each carry their own Range of 1 to 16; the lower bound rules out a
    // pile with no column or no row.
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
        .Field("OwnCounts", &PlayerCollectable::OwnCounts)
        .Field("OnCollect", &PlayerCollectable::OnCollect)
        .Field("OnResourcePlaced", &PlayerCollectable::OnResourcePlaced)
        .Method("StopGivingResource", &PlayerCollectable::StopGivingResource)
        .Method("SetPositionsRight", &PlayerCollectable::SetPositionsRight);
}
