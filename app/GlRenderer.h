#pragma once
// Draws a world with OpenGL 3.3 core: every enabled renderer of the loaded scenes from each base
// camera (main camera first) with its material colours and textures and one directional light,
// then the cameras stacked on it, then the UI canvases (UiDrawer) and the joystick. Renderers of
// one mesh and texture draw together in one instanced call (DrawBatches), in every pass.
//
// It joins the frame loop as a WorldSystem: World::Step calls Draw in step 7 (after the late-frame
// calls, before end-of-frame waits and deferred destruction); the front end swaps buffers after
// Step returns. Needs a current GL context; not used headless.
#include <memory>
#include <unordered_map>
#include <vector>

#include "InstanceBuffer.h"
#include "Lighting.h"
#include "ShadowPass.h"
#include "platform/core/World.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "platform/render/DrawBatches.h"
#include "platform/render/MeshWinding.h"
#include "platform/render/RenderQueue.h"

namespace Engine {
class Camera;
class Mesh;
class Texture;
}  // namespace Engine

namespace Arcade {

class UiDrawer;

class GlRenderer final : public Engine::WorldSystem {
public:
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders; false (logged) when GL is unusable.
    bool Initialize(UiDrawer* ui);
    void SetViewport(int drawableWidth, int drawableHeight);
    void Draw(Engine::World& world) override;

    // Direction the light travels (world space) when the scene has no DirectionalLight.
    Engine::Vector3 LightDirection{-0.35f, -1.0f, 0.45f};
    // Shadow map size in texels and samples per pixel of the 3D scene (1: no multisampling).
    static constexpr int ShadowMapSize = 1024;
    void SetMultisampling(int samples) { _multisample.Samples = samples; }
    bool Shadows = true;  // off: no shadow map is drawn whatever the scene's light says
    // Distance haze towards the camera's background colour, metres from the camera.
    float HazeStart = 32.0f;
    float HazeEnd = 85.0f;
    int Multisampling() const { return _multisample.ActiveSamples(); }
    // Draw calls of the last frame's 3D scene, the shadow map's included (overlay, --stats, benchmarks).
    int LastDrawCalls() const { return _drawCalls; }
    // Meshes with GPU buffers, and the index count uploaded for one (-1: none), for tests.
    size_t UploadedMeshCount() const { return _meshes.size(); }
    int UploadedIndexCount(const Engine::Mesh& mesh) const;

    // A GL texture for an engine texture (uploaded again when it changed). The GL texture is freed
    // at the next draw once the engine texture is destroyed (its sprite or material asset went).
    static unsigned int TextureHandle(const Engine::Texture& texture);
    // GL textures made for engine textures that are still alive (overlay and tests).
    static size_t LiveTextureCount();

private:
    struct GpuMesh {
        unsigned int Vao = 0, Vbo = 0, Ebo = 0;
        int IndexCount = 0;
        std::weak_ptr<const Engine::Mesh> Owner;
        uint32_t Version = 0;
        Engine::MeshWinding Winding = Engine::MeshWinding::Open;  // worked out when the triangles change
    };
    const GpuMesh* Upload(const std::shared_ptr<const Engine::Mesh>& mesh);
    void DrawCamera(Engine::World& world, Engine::Camera& camera, bool clearColor);
    // Adds the lit instances of `batches` to _instances; returns where they start.
    uint32_t AddLitInstances(const Engine::DrawBatches& batches);
    // Draws one batch whose instances start at `first`. `solid`: an opaque pass, where closed
    // meshes skip their back faces.
    void DrawBatch(const Engine::DrawBatches& batches, const Engine::DrawBatch& batch, uint32_t first, bool solid);
    // One instanced draw of `mesh` for `count` instances from `first`.
    void DrawInstances(const GpuMesh& mesh, uint32_t first, uint32_t count);
    void DrawParticles(uint32_t first, uint32_t count);
    // Culls the back faces of a closed mesh (placed mirrored or not); draws both sides of anything else.
    static void SetFaceCulling(const GpuMesh& mesh, bool mirrored);
    // Draws the frame's shadow map (once) and returns the light's view-projection.
    Engine::Matrix4x4 ShadowMapFor(Engine::Camera& camera, const SceneLight& light);
    void PurgeMeshes();

    LitShader _lit;
    ShadowPass _shadows;
    MultisampleTarget _multisample;
    Engine::Matrix4x4 _lightViewProj;
    bool _shadowsDrawn = false;
    std::unordered_map<const Engine::Mesh*, GpuMesh> _meshes;
    Engine::RenderQueue _queue;  // the frame's renderers, collected once for every pass
    Engine::RenderQueue::View _view;
    std::vector<uint32_t> _casters;
    Engine::DrawBatches _opaqueBatches, _transparentBatches, _casterBatches;
    InstanceBuffer _instances;
    std::vector<Engine::Camera*> _cameraOrder;  // the frame's cameras in drawing order
    std::vector<float> _vertexData;             // upload staging, kept between uploads
    UiDrawer* _ui = nullptr;
    int _width = 1, _height = 1;
    int _drawCalls = 0;
};

}  // namespace Arcade
