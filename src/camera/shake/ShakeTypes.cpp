// Serialised fields and argument-free methods of the camera shake: sources, listeners, callers.
#include "camera/shake/ShakeTypes.h"

#include "camera/shake/CameraShake.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/TypeBuilder.h"

using Brindle::Scripts::Utilities::CameraShakeCaller;
using Brindle::Scripts::Utilities::CameraShakeListener;
using Brindle::Scripts::Utilities::CameraShakeSource;

// The quoted names are what scene and asset files use, apart from the C++ member names: a renamed
// member can keep its old string here, so stored data still matches.
void RegisterCameraShakeTypes(Engine::TypeRegistry& r) {
    // Range names no field of its own, so keep it directly behind Duration, the field its 0 to
    // 3600 bounds belong to.
    r.Asset<CameraShakeSource>("CameraShakeSource")
        .Field("Amplitude", &CameraShakeSource::Amplitude)
        .Field("Frequency", &CameraShakeSource::Frequency)
        .Field("Duration", &CameraShakeSource::Duration)
        .Range(0, 3600)
        .Method("Shake", &CameraShakeSource::Shake);
    r.Component<CameraShakeListener>("CameraShakeListener")
        .Field("Sources", &CameraShakeListener::Sources)
        .Validate([](CameraShakeListener& l, Engine::AuthoringContext& ctx) {
            // The chain tests camera, noise channel and profile in that order, because each test
            // reads through the pointer before it. Only the first gap is reported: an object
            // without a VirtualCamera gets one problem, not three.
            const auto* camera = l.Owner().GetComponent<Engine::VirtualCamera>();
            if (!camera) {
                ctx.Problem("CameraShakeListener needs a VirtualCamera on its object");
            } else if (!camera->Noise()) {
                ctx.Problem("CameraShakeListener's virtual camera has no NoiseChannel");
            } else if (!camera->Noise()->Profile) {
                ctx.Problem("CameraShakeListener's noise channel has no noise profile");
            }
        });
    r.Component<CameraShakeCaller>("CameraShakeCaller")
        .Field("Source", &CameraShakeCaller::Source)
        .Method("Shake", &CameraShakeCaller::Shake);
}
