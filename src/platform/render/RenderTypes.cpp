// Scene-file registration of the render module's components and assets.
#include "platform/render/RenderTypes.h"

#include "platform/render/Camera.h"
#include "platform/render/ImageCheck.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Model.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/TypeBuilder.h"

namespace Engine {

namespace {
// The reason is appended straight after the quoted path, so CheckImageFile has to word it as the
// rest of a sentence. The message shows the path as content wrote it, while the check opens the
// separately passed file.
void ReportImage(const std::string& path, const std::filesystem::path& file, AuthoringContext& ctx) {
    ImageHeader header;
    std::string reason;
    if (!CheckImageFile(file, header, reason)) ctx.Problem("image file '" + path + "' " + reason);
}
}  // namespace

// Each entry ties a name used by content to a C++ type or member. The strings are the contract:
// renaming a member only needs an edit here, but renaming a string breaks the content that uses
// it. A Range applies to the Field just before it.
void RegisterRenderTypes(TypeRegistry& r) {
    // An enumerator has a name in content only if it is listed, so a new primitive has to be added
    // here as well as to the enum.
    r.Enum<PrimitiveType>("PrimitiveType", {{"Cube", PrimitiveType::Cube},
                                            {"Sphere", PrimitiveType::Sphere},
                                            {"Cylinder", PrimitiveType::Cylinder},
                                            {"Capsule", PrimitiveType::Capsule},
                                            {"Plane", PrimitiveType::Plane},
                                            {"BevelledBox", PrimitiveType::BevelledBox},
                                            {"Quad", PrimitiveType::Quad}});
    r.Enum<CameraClearFlags>("CameraClearFlags", {{"SolidColor", CameraClearFlags::SolidColor},
                                                  {"DepthOnly", CameraClearFlags::DepthOnly},
                                                  {"Nothing", CameraClearFlags::Nothing}});
    r.Enum<CameraRenderType>("CameraRenderType",
                             {{"Base", CameraRenderType::Base}, {"Overlay", CameraRenderType::Overlay}});
    // Names stand beside the enumerators, so the pairing does not depend on the order or the
    // numbers in the enum.
    r.Enum<ParticleSystemStopAction>("ParticleSystemStopAction", {{"None", ParticleSystemStopAction::None},
                                                                  {"Disable", ParticleSystemStopAction::Disable},
                                                                  {"Destroy", ParticleSystemStopAction::Destroy},
                                                                  {"Callback", ParticleSystemStopAction::Callback}});

    // The colours go through accessors because Material exposes them as methods. Emission is read
    // by its own getter but written through the named-colour setter, so the "_EmissionColor" key
    // must stay the one Emission() reads.
    r.Asset<Material>("Material")
        .Field(
            "Color", [](const Material& m) { return m.GetColor(); }, [](Material& m, Color c) { m.SetColor(c); })
        .Field(
            "EmissionColor", [](const Material& m) { return m.Emission(); },
            [](Material& m, Color c) { m.SetColor("_EmissionColor", c); })
        .Field(
            "MainTexture",
            [](const Material& m) {
                // Only the path is given back; the second part of the ContentPath is left empty.
                // The setter below receives the whole ContentPath, and an empty path is passed on
                // too, unlike for Sprite and Model.
                return ContentPath{m.MainTextureFile(), {}};
            },
            [](Material& m, const ContentPath& path) { m.SetMainTextureFile(path); })
        .Validate([](Material& m, AuthoringContext& ctx) {
            // A material without a texture is valid, so the file check runs only when a path is
            // set.
            if (!m.MainTextureFile().empty()) ReportImage(m.MainTextureFile(), m.MainTextureSource(), ctx);
        });
    r.Asset<Sprite>("Sprite")
        .Field(
            "Path",
            [](const Sprite& s) {
                return ContentPath{s.SourcePath(), {}};
            },
            [](Sprite& s, const ContentPath& path) {
                // An empty path is ignored rather than loaded, so a sprite that names no file
                // raises no load, and writing an empty path does not unload an earlier one.
                if (!path.Path.empty()) s.LoadFile(path);
            })
        .Field("Pivot", &Sprite::Pivot)
        .Field("Border", &Sprite::Border)
        // The game decodes images when first drawn; the content check reads their headers now, so a
        // file the game would refuse (another format behind the name, a size over the caps) is
        // reported before a player meets a placeholder.
        .Validate([](Sprite& s, AuthoringContext& ctx) {
            if (!s.SourcePath().empty()) ReportImage(s.SourcePath(), s.SourceFile(), ctx);
        });
    r.Struct<NoiseWave>("NoiseWave")
        .Field("Frequency", &NoiseWave::Frequency)
        .Field("Amplitude", &NoiseWave::Amplitude)
        .Field("Phase", &NoiseWave::Phase);
    r.Asset<NoiseProfile>("NoiseProfile").Field("Channels", &NoiseProfile::Channels);

    // The field of view stays strictly between 0 and 180 degrees because a perspective projection
    // uses the tangent of half the angle: it is zero at 0, which leaves no view, and unbounded at
    // 180.
    r.Component<Camera>("Camera")
        .Field("FieldOfView", &Camera::FieldOfView)
        .Range(1, 179)
        .Field("NearClipPlane", &Camera::NearClipPlane)
        .Field("FarClipPlane", &Camera::FarClipPlane)
        .Field("Orthographic", &Camera::Orthographic)
        .Field("OrthographicSize", &Camera::OrthographicSize)
        .Field("BackgroundColor", &Camera::BackgroundColor)
        .Field("ClearFlags", &Camera::ClearFlags)
        .Field("RenderType", &Camera::RenderType)
        .Field("IsMain", &Camera::IsMain)
        .Field("CullingMask", &Camera::CullingMask)
        .Field("Stack", &Camera::Stack);
    // CustomMesh is not registered, so content can choose only a generated primitive. Code that
    // sets CustomMesh overrides that choice, because SharedMesh() prefers it.
    r.Component<MeshFilter>("MeshFilter").Field("Primitive", &MeshFilter::Primitive);
    // Renderer is abstract, so this entry describes the fields its concrete kinds have in common;
    // they refer to it through Base.
    r.Component<Renderer>("Renderer")
        .Field(
            "Materials",
            [](const Renderer& rd) {
                // Reads the shared materials on purpose: Materials() would make a private copy for
                // every filled slot just by being read, and the assets' identity would be lost.
                // Empty slots stay in the list as null, so the positions of the others do not
                // shift.
                std::vector<Ref<Material>> out;
                for (Material* m : rd.SharedMaterials()) out.emplace_back(m);
                return out;
            },
            [](Renderer& rd, std::vector<Ref<Material>> in) {
                // Unset references become null entries instead of being dropped, so the third
                // material in content stays in the third slot.
                std::vector<Material*> mats;
                for (const auto& m : in) mats.push_back(m.Get());
                rd.SetSharedMaterials(mats);
            })
        .Field("CastShadows", &Renderer::CastShadows);
    r.Component<MeshRenderer>("MeshRenderer").Base<Renderer>();
    using Placement = SkinnedMeshRenderer::BonePlacement;
    // Bind poses are written as position, rotation and scale instead of a raw matrix;
    // SkinnedMeshRenderer converts both ways.
    r.Struct<Placement>("SkinnedMeshRenderer.BonePlacement")
        .Field("Position", &Placement::Position)
        .Field("Rotation", &Placement::Rotation)
        .Field("Scale", &Placement::Scale);
    r.Asset<Model>("Model")
        .Field(
            "Path",
            [](const Model& m) {
                return ContentPath{m.SourcePath(), {}};
            },
            [](Model& m, const ContentPath& path) {
                // As with sprites, an empty path leaves the model as it is.
                if (!path.Path.empty()) m.LoadFile(path);
            })
        // Models are read on first use; the content check reads them now so a damaged file is
        // reported before a player meets an empty spot.
        .Validate([](Model& m, AuthoringContext& ctx) {
            // The path is tested first, so a model that names no file is not reported as damaged.
            if (!m.SourcePath().empty() && m.Failed()) {
                ctx.Problem("model file '" + m.SourcePath() + "' could not be read: " + m.ReadError());
            }
        });
    // The content name "Model" maps to the member ModelAsset; the two names differ, so search for
    // both when changing either.
    r.Component<ModelRenderer>("ModelRenderer").Base<Renderer>().Field("Model", &ModelRenderer::ModelAsset);
    r.Component<DirectionalLight>("DirectionalLight")
        .Field("LightColor", &DirectionalLight::LightColor)
        .Field("Intensity", &DirectionalLight::Intensity)
        .Range(0, 8)
        .Field("Shadows", &DirectionalLight::Shadows)
        .Field("ShadowStrength", &DirectionalLight::ShadowStrength)
        .Range(0, 1)
        .Field("ShadowDistance", &DirectionalLight::ShadowDistance)
        .Range(1, 500)
        .Field("SkyColor", &DirectionalLight::SkyColor)
        .Field("GroundColor", &DirectionalLight::GroundColor)
        .Field("AmbientIntensity", &DirectionalLight::AmbientIntensity)
        .Range(0, 4);
    // Primitive and Bevel go through setters because each has to rebuild SharedMesh; writing the
    // values alone would leave the old mesh drawn. Either order ends with the same mesh, since
    // each rebuild uses both current values. Bones and BindPoses are matched by index, so content
    // must list them in the same order.
    r.Component<SkinnedMeshRenderer>("SkinnedMeshRenderer")
        .Base<Renderer>()
        .Field("Primitive", &SkinnedMeshRenderer::Primitive, &SkinnedMeshRenderer::SetPrimitive)
        .Field("Bevel", &SkinnedMeshRenderer::Bevel, &SkinnedMeshRenderer::SetBevel)
        .Field("Bones", &SkinnedMeshRenderer::Bones)
        .Field("BindPoses", &SkinnedMeshRenderer::BindPlacements, &SkinnedMeshRenderer::SetBindPlacements)
        .Method("CaptureBindPoses", &SkinnedMeshRenderer::CaptureBindPoses);
    // Only settings are registered, not the live particles or the clock, so content describes an
    // emitter and not a run in progress. The limits come from the class constants, which keeps the
    // ranges here in step with them. Stop needs a lambda because a pointer to a member function
    // does not carry its default argument; called this way it uses StopEmitting, and Clear is the
    // separate call that removes the live particles.
    r.Component<ParticleSystem>("ParticleSystem")
        .Field("Duration", &ParticleSystem::Duration)
        .Field("Loop", &ParticleSystem::Loop)
        .Field("PlayOnAwake", &ParticleSystem::PlayOnAwake)
        .Field("EmissionRate", &ParticleSystem::EmissionRate)
        .Range(0, ParticleSystem::MaxEmissionRate)
        .Field("Burst", &ParticleSystem::Burst)
        .Range(0, ParticleSystem::MaxParticlesLimit)
        .Field("StartLifetime", &ParticleSystem::StartLifetime)
        .Field("StartSpeed", &ParticleSystem::StartSpeed)
        .Field("StartSize", &ParticleSystem::StartSize)
        .Field("StartColor", &ParticleSystem::StartColor)
        .Field("GravityModifier", &ParticleSystem::GravityModifier)
        .Field("MaxParticles", &ParticleSystem::MaxParticles)
        .Range(0, ParticleSystem::MaxParticlesLimit)
        .Field("StopAction", &ParticleSystem::StopAction)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", [](ParticleSystem& p) { p.Stop(); })
        .Method("Clear", &ParticleSystem::Clear);
    r.Component<VirtualCamera>("VirtualCamera")
        .Field("Priority", &VirtualCamera::Priority)
        .Field("TargetCamera", &VirtualCamera::TargetCamera);
    r.Component<NoiseChannel>("NoiseChannel")
        .Field("Profile", &NoiseChannel::Profile)
        .Field("AmplitudeGain", &NoiseChannel::AmplitudeGain)
        .Field("FrequencyGain", &NoiseChannel::FrequencyGain);
}

}  // namespace Engine
