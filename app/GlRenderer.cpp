#include "GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

#include "GlApi.h"
#include "Lighting.h"
#include "ShadowPass.h"
#include "UiDrawer.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace Arcade {

using namespace Engine;

namespace {

// Every texture with a GPU copy in the current context, and the GPU copies of textures that have
// gone since the last frame (freed at the start of the next draw, with the context current).
struct GpuTextures {
    std::unordered_set<const Texture*> Uploaded;
    std::vector<GLuint> Released;
};

// Never destroyed: textures held by statics may still report their end at exit.
GpuTextures& Textures() {
    static GpuTextures* textures = new GpuTextures;
    return *textures;
}

// Every texture with a GPU copy reports its end, whichever renderer (if any) is alive then.
void WatchTexture(const Texture& texture) {
    GpuTextures& textures = Textures();
    if (textures.Uploaded.empty()) {
        Texture::SetGpuReleaseHook([](const Texture& t) {
            Textures().Uploaded.erase(&t);
            Textures().Released.push_back(t.GpuHandle);
        });
    }
    textures.Uploaded.insert(&texture);
}

void FreeReleasedTextures() {
    std::vector<GLuint>& released = Textures().Released;
    if (released.empty()) return;
    glDeleteTextures(static_cast<GLsizei>(released.size()), released.data());
    released.clear();
}

}  // namespace

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    // The context goes with the renderer: its textures go with it, and textures that outlive it
    // upload again into the next context.
    FreeReleasedTextures();
    for (const Texture* t : Textures().Uploaded) {
        glDeleteTextures(1, &t->GpuHandle);
        t->GpuHandle = 0;
        t->GpuVersion = 0;
    }
    Textures().Uploaded.clear();
    Textures().Released.clear();
    for (auto& [_, m] : _meshes) {
        glDeleteVertexArrays(1, &m.Vao);
        glDeleteBuffers(1, &m.Vbo);
        glDeleteBuffers(1, &m.Ebo);
    }
}

bool GlRenderer::Initialize(UiDrawer* ui) {
    _ui = ui;
    if (!_lit.Initialize()) return false;
    // Without a shadow map or multisampling the scene still draws, only plainer.
    _shadows.Initialize(ShadowMapSize);
    return true;
}

void GlRenderer::SetViewport(int w, int h) {
    _width = std::max(w, 1);
    _height = std::max(h, 1);
}

unsigned int GlRenderer::TextureHandle(const Texture& texture) {
    if (texture.GpuHandle && texture.GpuVersion == texture.Version()) return texture.GpuHandle;
    if (!texture.GpuHandle) {
        glGenTextures(1, &texture.GpuHandle);
        WatchTexture(texture);
    }
    glBindTexture(GL_TEXTURE_2D, texture.GpuHandle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.Pixels().data());
    const GLint filter = texture.IsPlaceholder() ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    texture.GpuVersion = texture.Version();
    return texture.GpuHandle;
}

size_t GlRenderer::LiveTextureCount() { return Textures().Uploaded.size(); }

int GlRenderer::UploadedIndexCount(const Mesh& mesh) const {
    const auto it = _meshes.find(&mesh);
    return it == _meshes.end() || it->second.Owner.expired() ? -1 : it->second.IndexCount;
}

const GlRenderer::GpuMesh* GlRenderer::Upload(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh || mesh->Indices.empty()) return nullptr;
    auto it = _meshes.find(mesh.get());
    if (it != _meshes.end()) {
        // A mesh freed and another allocated at the same address reads as expired: upload again.
        if (!it->second.Owner.expired() && it->second.Owner.lock() == mesh && it->second.Version == mesh->Version) {
            return &it->second;
        }
    } else {
        GpuMesh g;
        glGenVertexArrays(1, &g.Vao);
        glGenBuffers(1, &g.Vbo);
        glGenBuffers(1, &g.Ebo);
        it = _meshes.emplace(mesh.get(), g).first;
    }
    GpuMesh& g = it->second;
    if (g.Owner.lock() != mesh || g.IndexCount != static_cast<int>(mesh->Indices.size())) {
        g.Winding = ClosedMeshWinding(*mesh);
    }
    // A changed mesh (a posed model, a skinned renderer) keeps its buffers: glBufferData gives
    // them new storage, so a draw of the previous contents still queued need not be waited for.
    std::vector<float>& data = _vertexData;
    data.clear();
    data.reserve(mesh->Vertices.size() * 12);
    for (size_t i = 0; i < mesh->Vertices.size(); ++i) {
        const Vector3 p = mesh->Vertices[i];
        const Vector3 n = i < mesh->Normals.size() ? mesh->Normals[i] : Vector3::Up();
        const Vector2 uv = i < mesh->Uvs.size() ? mesh->Uvs[i] : Vector2{};
        const Color c = i < mesh->Colors.size() ? mesh->Colors[i] : Color::White();
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }
    glBindVertexArray(g.Vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.Vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.Ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->Indices.size() * sizeof(uint32_t)),
                 mesh->Indices.data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = 12 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));  // NOLINT: GL offset
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));  // NOLINT: GL offset
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(8 * sizeof(float)));  // NOLINT: GL offset
    InstanceBuffer::Enable();
    glBindVertexArray(0);
    g.IndexCount = static_cast<int>(mesh->Indices.size());
    g.Owner = mesh;
    g.Version = mesh->Version;
    return &g;
}

void GlRenderer::PurgeMeshes() {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (it->second.Owner.expired()) {
            glDeleteVertexArrays(1, &it->second.Vao);
            glDeleteBuffers(1, &it->second.Vbo);
            glDeleteBuffers(1, &it->second.Ebo);
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
}

void GlRenderer::SetFaceCulling(const GpuMesh& mesh, bool mirrored) {
    if (mesh.Winding == MeshWinding::Open) {
        glDisable(GL_CULL_FACE);
        return;
    }
    // World axes are left-handed: a triangle turning with its normals runs clockwise on screen
    // seen from outside, unless the placement mirrors it.
    const bool clockwise = (mesh.Winding == MeshWinding::WithNormals) != mirrored;
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(clockwise ? GL_CW : GL_CCW);
}

void GlRenderer::DrawInstances(const GpuMesh& mesh, uint32_t first, uint32_t count) {
    glBindVertexArray(mesh.Vao);
    _instances.Point(first);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.IndexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
    ++_drawCalls;
}

uint32_t GlRenderer::AddLitInstances(const DrawBatches& batches) {
    const auto first = static_cast<uint32_t>(_instances.Count());
    const std::vector<Engine::DrawItem>& items = _queue.Items();
    for (uint32_t i : batches.Instances()) {
        const Engine::DrawItem& item = items[i];
        Material* m = item.FirstMaterial;
        // A model brings its own colours: without a material it draws them untinted. Any other
        // renderer without one is visibly wrong.
        const bool model3d = dynamic_cast<const ModelRenderer*>(item.Source) != nullptr;
        const Color c = m ? m->GetColor() : (model3d ? Color::White() : Color::Magenta());
        _instances.Add(item.Model, c, m ? m->Emission() : Color::Black());
    }
    return first;
}

void GlRenderer::DrawBatch(const DrawBatches& batches, const Engine::DrawBatch& batch, uint32_t first, bool solid) {
    const Engine::DrawItem& item = _queue.Items()[batches.Instances()[batch.Begin]];
    const GpuMesh* g = Upload(item.DrawnMesh);
    if (!g) return;
    if (solid) SetFaceCulling(*g, batch.Mirrored);
    if (batch.BatchTexture) glBindTexture(GL_TEXTURE_2D, TextureHandle(*batch.BatchTexture));
    _lit.Use(batch.BatchTexture != nullptr);
    DrawInstances(*g, first + batch.Begin, batch.Count);
}

void GlRenderer::DrawParticles(uint32_t first, uint32_t count) {
    if (count == 0) return;
    const GpuMesh* g = Upload(Mesh::Primitive(PrimitiveType::Cube));
    if (!g) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    _lit.Use(false);
    DrawInstances(*g, first, count);
}

void GlRenderer::DrawCamera(World& world, Camera& camera, bool clearColor) {
    if (clearColor && camera.ClearFlags == CameraClearFlags::SolidColor) {
        const Color c = camera.BackgroundColor;
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.ClearFlags != CameraClearFlags::Nothing) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    const Matrix4x4 viewProj = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    const SceneLight light = FindSceneLight(world, LightDirection);
    const Matrix4x4 lightViewProj = ShadowMapFor(camera, light);
    _lit.SetLight(light, lightViewProj, _shadowsDrawn ? _shadows.DepthTexture() : 0, _shadows.Size());
    // Haze only where the camera clears to a colour it can fade into.
    const bool haze = camera.ClearFlags == CameraClearFlags::SolidColor && !camera.Orthographic;
    const Transform& eye = camera.GetTransform();
    const float tanHalf = std::tan(camera.FieldOfView * Engine::DegToRad * 0.5f);
    _lit.SetView({.Background = camera.BackgroundColor,
                  .Start = HazeStart,
                  .End = haze ? HazeEnd : 0.0f,
                  .TanHalf = {tanHalf * camera.Aspect(), tanHalf},
                  .Width = _width,
                  .Height = _height});
    _lit.SetViewProjection(viewProj);
    const Vector3 forward = eye.Rotation() * Vector3{0, 0, 1};
    _queue.Visible(viewProj, eye.Position(), forward, camera.CullingMask, _view);
    const std::vector<Engine::DrawItem>& items = _queue.Items();
    _opaqueBatches.GroupOpaque(items, _view.Opaque, eye.Position(), forward);
    _transparentBatches.GroupInOrder(items, _view.Transparent);

    // The camera's instances in one upload: opaque, particles, see-through.
    _instances.Clear();
    const uint32_t opaque = AddLitInstances(_opaqueBatches);
    // Particles as small cubes in their start colour, fading over their lifetime.
    const auto particles = static_cast<uint32_t>(_instances.Count());
    world.Registry().ForEach<ParticleSystem>([&](const ParticleSystem& ps) {
        for (const Particle& p : ps.Particles()) {
            const float fade = 1.0f - p.Age / std::max(p.Lifetime, 1e-3f);
            const Matrix4x4 model = Matrix4x4::TRS(p.Position, Quaternion::Identity(), Vector3::One() * ps.StartSize);
            const Color c = ps.StartColor;
            _instances.Add(model, c.WithAlpha(c.a * fade), {0.3f, 0.3f, 0.3f, 1.0f});
        }
        return true;
    });
    const auto particleCount = static_cast<uint32_t>(_instances.Count()) - particles;
    const uint32_t transparent = AddLitInstances(_transparentBatches);
    _instances.Upload();

    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const Engine::DrawBatch& b : _opaqueBatches.Batches()) DrawBatch(_opaqueBatches, b, opaque, true);
    glDisable(GL_CULL_FACE);
    DrawParticles(particles, particleCount);
    // See-through renderers back to front.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Engine::DrawBatch& b : _transparentBatches.Batches()) {
        DrawBatch(_transparentBatches, b, transparent, false);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

Matrix4x4 GlRenderer::ShadowMapFor(Camera& camera, const SceneLight& light) {
    // One shadow map a frame, fitted to the first camera drawn (the main one).
    if (_shadowsDrawn || !Shadows || !light.Shadows || !_shadows.Ready()) return _lightViewProj;
    const Transform& eye = camera.GetTransform();
    const Vector3 forward = eye.Rotation() * Vector3{0, 0, 1};
    // Centre the map where the view meets the ground, a little nearer than the far edge.
    float reach = light.ShadowDistance * 0.6f;
    if (forward.y < -0.05f) reach = std::min(-eye.Position().y / forward.y, light.ShadowDistance * 2.0f);
    const Vector3 focus = eye.Position() + forward * reach;
    _lightViewProj = ShadowPass::LightViewProjection(light.Direction, focus, light.ShadowDistance, _shadows.Size());
    _queue.Casters(_lightViewProj, _casters);
    _casterBatches.GroupCasters(_queue.Items(), _casters);
    _instances.Clear();
    for (uint32_t i : _casterBatches.Instances()) _instances.AddPlacement(_queue.Items()[i].Model);
    _instances.Upload();
    _shadows.Begin(_lightViewProj);
    for (const Engine::DrawBatch& b : _casterBatches.Batches()) {
        const GpuMesh* g = Upload(_queue.Items()[_casterBatches.Instances()[b.Begin]].DrawnMesh);
        if (!g) continue;
        SetFaceCulling(*g, b.Mirrored);
        DrawInstances(*g, b.Begin, b.Count);
    }
    glDisable(GL_CULL_FACE);
    _shadows.End(_multisample.Framebuffer(), _width, _height);
    _shadowsDrawn = true;
    return _lightViewProj;
}

void GlRenderer::Draw(World& world) {
    _drawCalls = 0;
    FreeReleasedTextures();
    glViewport(0, 0, _width, _height);
    Camera* main = Camera::Main(world);
    std::vector<Camera*>& order = _cameraOrder;
    order.clear();
    if (main) {
        order.push_back(main);
        for (const Ref<Camera>& c : main->Stack) {
            if (c && c->Enabled() && c->Owner().ActiveInHierarchy()) order.push_back(c.Get());
        }
    }
    // Other base cameras not stacked anywhere draw after the main one.
    world.Registry().ForEach<Camera>([&](Camera& c) {
        if (c.RenderType == CameraRenderType::Base && std::find(order.begin(), order.end(), &c) == order.end()) {
            order.push_back(&c);
        }
        return true;
    });
    if (order.empty()) {
        glClearColor(0.05f, 0.05f, 0.08f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    _shadowsDrawn = false;
    _queue.Collect(world);
    const bool multisampled = _multisample.Begin(_width, _height);
    if (multisampled && order.empty()) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (size_t i = 0; i < order.size(); ++i) DrawCamera(world, *order[i], i == 0);
    _multisample.Resolve();
    _queue.Clear();  // lets go of the frame's meshes: those that went are freed below
    PurgeMeshes();
    if (_ui) _ui->Draw(world);
}

}  // namespace Arcade
