/*
 * Describes the camera module's types to the type registry, so that scene and asset files can
 * refer to them and their fields by name. Enums come first, then the behaviour base and the
 * behaviours built on it, then the state table row, the rig, the trigger zone and finally the
 * shake types. The strings are the names stored data is matched against, so renaming a C++ member
 * is harmless while its string stays, but changing a string cuts off data saved under it. A Range
 * call bounds the field named just before it, so the two must stay together when lines are moved.
 */
#include "camera/CameraTypes.h"

#include "camera/BaseCameraState.h"
#include "camera/CameraStateInfo.h"
#include "camera/GameCameraTrigger.h"
#include "camera/PlayerState.h"
#include "camera/SmoothCamera.h"
#include "camera/Utility.h"
#include "camera/behaviours/FollowCamera.h"
#include "camera/behaviours/FollowCameraPro.h"
#include "camera/behaviours/FollowCameraProAxis.h"
#include "camera/behaviours/FollowCameraRotation.h"
#include "camera/behaviours/FollowRotatorCamera.h"
#include "camera/behaviours/RotatorCamera.h"
#include "camera/behaviours/SimpleFollow.h"
#include "camera/behaviours/SmoothCameraRotate.h"
#include "camera/shake/ShakeTypes.h"
#include "platform/scene/TypeBuilder.h"

namespace {

// The followers share the note, follow speed and look speed; only the follow speed's upper bound differs.
template <class T>
Engine::TypeBuilder<T> RegisterFollower(Engine::TypeRegistry& r, const char* name, double maxFollowSpeed) {
    // Kept in a named variable so the builder itself can be returned once the chain has added the
    // shared fields.
    auto builder = r.Asset<T>(name);
    // The template keyword is required because the builder's type depends on T; without it the
    // compiler would read the angle bracket as a less-than sign.
    builder.template Base<BaseCameraState>()
        .Field("developerNote", &T::developerNote)
        .Field("followSpeed", &T::followSpeed)
        .Range(0.1, maxFollowSpeed)
        .Field("lookSpeed", &T::lookSpeed)
        .Range(0.1, 30);
    // Returning the builder lets a caller chain further fields onto a follower; the calls below
    // need none and drop it.
    return builder;
}

}  // namespace

void RegisterCameraTypes(Engine::TypeRegistry& r) {
    // The player's game-flow states the rig's table maps to behaviours (raised by the gameplay side).
    r.Enum<PlayerState>("PlayerState", {{"MainMenu", PlayerState::MainMenu},
                                        {"Running", PlayerState::Running},
                                        {"FinalMomentum", PlayerState::FinalMomentum},
                                        {"Falling", PlayerState::Falling},
                                        {"Complete", PlayerState::Complete},
                                        {"Fail", PlayerState::Fail}});
    using Mask = FollowCameraProAxis::AxisMask;
    // UpdateType has explicit values in its declaration, so reordering these rows does not change
    // what a name means.
    r.Enum<SmoothCamera::UpdateType>("SmoothCamera.UpdateType", {{"Update", SmoothCamera::UpdateType::Update},
                                                                 {"FixedUpdate", SmoothCamera::UpdateType::FixedUpdate},
                                                                 {"LateUpdate", SmoothCamera::UpdateType::LateUpdate}});
    // A flags field: every combination has a name, so any mask reads and writes by name.
    r.Enum<Mask>("FollowCameraProAxis.AxisMask", {{"None", Mask{}},
                                                  {"X", Mask::X},
                                                  {"Y", Mask::Y},
                                                  {"X, Y", Mask::X | Mask::Y},
                                                  {"Z", Mask::Z},
                                                  {"X, Z", Mask::X | Mask::Z},
                                                  {"Y, Z", Mask::Y | Mask::Z},
                                                  {"X, Y, Z", Mask::X | Mask::Y | Mask::Z}});
    // Unlike the axis mask above, this enum names one axis at a time, so it has no combined
    // entries.
    r.Enum<Utility::Axis>("Utility.Axis", {{"X", Utility::Axis::X}, {"Y", Utility::Axis::Y}, {"Z", Utility::Axis::Z}});

    // The fields common to all behaviours are listed once here, and each behaviour below picks
    // them up through Base. posOffset and lookOffset are protected members, so they are registered
    // through their getter and setter instead of a member pointer.
    r.Asset<BaseCameraState>("BaseCameraState")
        .Field("deafultFOV", &BaseCameraState::deafultFOV)
        .Field("changeFOV", &BaseCameraState::changeFOV)
        .Field("targetFOV", &BaseCameraState::targetFOV)
        .Field("fOVChangeSpeed", &BaseCameraState::fOVChangeSpeed)
        .Range(0.01, 5)
        .Field("defaultFOVChangeSpeed", &BaseCameraState::defaultFOVChangeSpeed)
        .Range(0.01, 5)
        .Field("posOffset", &BaseCameraState::PosOffset, &BaseCameraState::SetPosOffset)
        .Field("lookOffset", &BaseCameraState::LookOffset, &BaseCameraState::SetLookOffset)
        .Method("OnDrawGizmos", &BaseCameraState::OnDrawGizmos);

    // The last argument is the upper bound of followSpeed in the registered range.
    RegisterFollower<FollowCamera>(r, "FollowCamera", 5);
    RegisterFollower<FollowCameraPro>(r, "FollowCameraPro", 5);
    // This follower alone may go up to 20, four times the bound of the others.
    RegisterFollower<FollowCameraRotation>(r, "FollowCameraRotation", 20);
    RegisterFollower<SimpleFollow>(r, "SimpleFollow", 5);
    // Written out in full instead of through RegisterFollower because the _axis field sits between
    // the note and the speeds. Its bounds repeat the helper's by hand, so a change to the shared
    // look speed range must be made here too.
    r.Asset<FollowCameraProAxis>("FollowCameraProAxis")
        .Base<BaseCameraState>()
        .Field("developerNote", &FollowCameraProAxis::developerNote)
        .Field("_axis", &FollowCameraProAxis::GetAxis, &FollowCameraProAxis::SetAxis)
        .Field("followSpeed", &FollowCameraProAxis::followSpeed)
        .Range(0.1, 5)
        .Field("lookSpeed", &FollowCameraProAxis::lookSpeed)
        .Range(0.1, 30);
    // Has no lookSpeed, which RegisterFollower would demand, so it is registered on its own. Its
    // two rotation speeds may be 0, while followSpeed starts at 0.1.
    r.Asset<FollowRotatorCamera>("FollowRotatorCamera")
        .Base<BaseCameraState>()
        .Field("developerNote", &FollowRotatorCamera::developerNote)
        .Field("followSpeed", &FollowRotatorCamera::followSpeed)
        .Range(0.1, 5)
        .Field("rotateSpeed", &FollowRotatorCamera::rotateSpeed)
        .Range(0, 50)
        .Field("angleLerpSpeed", &FollowRotatorCamera::angleLerpSpeed)
        .Range(0, 50)
        .Field("rotateOffset", &FollowRotatorCamera::rotateOffset);
    // Takes the same rotation fields and bounds as FollowRotatorCamera, but no followSpeed.
    r.Asset<RotatorCamera>("RotatorCamera")
        .Base<BaseCameraState>()
        .Field("developerNote", &RotatorCamera::developerNote)
        .Field("rotateSpeed", &RotatorCamera::rotateSpeed)
        .Range(0, 50)
        .Field("angleLerpSpeed", &RotatorCamera::angleLerpSpeed)
        .Range(0, 50)
        .Field("rotateOffset", &RotatorCamera::rotateOffset);
    // No ranges are registered for these four fields, so this table sets no limits on their
    // values.
    r.Asset<SmoothCameraRotate>("SmoothCameraRotate")
        .Base<BaseCameraState>()
        .Field("distance", &SmoothCameraRotate::distance)
        .Field("height", &SmoothCameraRotate::height)
        .Field("heightDamping", &SmoothCameraRotate::heightDamping)
        .Field("rotationDamping", &SmoothCameraRotate::rotationDamping);

    // Registered as a struct because rows are held by value in the rig's cameraStates list, not as
    // assets of their own.
    r.Struct<CameraStateInfo>("CameraStateInfo")
        .Field("cameraState", &CameraStateInfo::cameraState)
        .Field("gameState", &CameraStateInfo::gameState);

    // The rig's private run-time state, such as the cached camera and the subscription flag, is
    // left out and so is not part of the registered data.
    r.Component<SmoothCamera>("SmoothCamera")
        .Field("updateType", &SmoothCamera::updateType)
        .Field("pivot", &SmoothCamera::pivot)
        .Field("autoFindPlayer", &SmoothCamera::autoFindPlayer)
        .Field("targetTag", &SmoothCamera::targetTag)
        .Field("target", &SmoothCamera::target)
        .Field("cameraStates", &SmoothCamera::cameraStates)
        .Field("cameraState", &SmoothCamera::cameraState)
        .Method("OnDrawGizmosSelected", &SmoothCamera::OnDrawGizmosSelected)
        .Validate([](SmoothCamera& rig, Engine::AuthoringContext& ctx) {
            // The rig can only be driven with a behaviour, a pivot and something to follow.
            if (!rig.cameraState) ctx.Problem("SmoothCamera has no current camera behaviour (cameraState)");
            // The checks are independent, so one pass can report several problems for the same
            // rig.
            if (!rig.pivot) ctx.Problem("SmoothCamera has no pivot");
            // An empty target is accepted while autoFindPlayer is on, because SmoothCamera::Start
            // then fills it by tag.
            if (!rig.autoFindPlayer && !rig.target)
                ctx.Problem("SmoothCamera has no target and does not search for one");
            // The tag matters only when the search is on; a rig with a fixed target may leave it
            // empty.
            if (rig.autoFindPlayer && rig.targetTag.empty())
                ctx.Problem("SmoothCamera searches for its target by an empty tag");
        });

    r.Component<GameCameraTrigger>("GameCameraTrigger").Field("BackOnExit", &GameCameraTrigger::BackOnExit);
    RegisterCameraShakeTypes(r);
}
