#include "GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "UiDrawer.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace Arcade {

using namespace Engine;

namespace {

const char* VertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uMvp;
uniform mat4 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vNormal = mat3(uNormalMatrix) * aNormal;
    vUv = aUv;
    gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

const char* FragmentSource = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uTextured;
uniform vec3 uLightDir;
uniform float uAmbient;
uniform vec3 uEmission;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDir), 0.0);
    vec4 base = uTextured != 0 ? uColor * texture(uTexture, vUv) : uColor;
    vec3 lit = base.rgb * (uAmbient + (1.0 - uAmbient) * 1.15 * diffuse) + uEmission;
    fragColor = vec4(min(lit, vec3(1.0)), base.a);
}
)";

unsigned int Compile(GLenum type, const char* source) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("Shader did not compile: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

struct Transparent {
    float Depth;
    const Renderer* Which;
};

// Every texture with a GPU copy in the current context, and the GPU copies of textures that have
// gone since the last frame (freed at the start of the next draw, with the context current).
struct GpuTextures {
    std::unordered_set<const Texture*> Uploaded;
    std::vector<GLuint> Released;
};

GpuTextures& Textures() {
    static GpuTextures textures;
    return textures;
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
    Texture::SetGpuReleaseHook(nullptr);
    for (auto& [_, m] : _meshes) {
        glDeleteVertexArrays(1, &m.Vao);
        glDeleteBuffers(1, &m.Vbo);
        glDeleteBuffers(1, &m.Ebo);
    }
    if (_program) glDeleteProgram(_program);
}

bool GlRenderer::Initialize(UiDrawer* ui) {
    _ui = ui;
    Texture::SetGpuReleaseHook([](const Texture& t) {
        Textures().Uploaded.erase(&t);
        Textures().Released.push_back(t.GpuHandle);
    });
    const GLuint vs = Compile(GL_VERTEX_SHADER, VertexSource);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, FragmentSource);
    if (!vs || !fs) return false;
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error("Shader program did not link");
        return false;
    }
    _uMvp = glGetUniformLocation(_program, "uMvp");
    _uNormal = glGetUniformLocation(_program, "uNormalMatrix");
    _uColor = glGetUniformLocation(_program, "uColor");
    _uLight = glGetUniformLocation(_program, "uLightDir");
    _uAmbient = glGetUniformLocation(_program, "uAmbient");
    _uEmission = glGetUniformLocation(_program, "uEmission");
    _uTexture = glGetUniformLocation(_program, "uTexture");
    _uTextured = glGetUniformLocation(_program, "uTextured");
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
        Textures().Uploaded.insert(&texture);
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
    std::vector<float> data;
    data.reserve(mesh->Vertices.size() * 8);
    for (size_t i = 0; i < mesh->Vertices.size(); ++i) {
        const Vector3 p = mesh->Vertices[i];
        const Vector3 n = i < mesh->Normals.size() ? mesh->Normals[i] : Vector3::Up();
        const Vector2 uv = i < mesh->Uvs.size() ? mesh->Uvs[i] : Vector2{};
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    glBindVertexArray(g.Vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.Vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.Ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->Indices.size() * sizeof(uint32_t)),
                 mesh->Indices.data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));  // NOLINT: GL offset
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));  // NOLINT: GL offset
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

void GlRenderer::DrawCamera(World& world, Camera& camera, bool clearColor) {
    if (clearColor && camera.ClearFlags == CameraClearFlags::SolidColor) {
        const Color c = camera.BackgroundColor;
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.ClearFlags != CameraClearFlags::Nothing) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    const Matrix4x4 viewProj = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    const Vector3 light = LightDirection.Normalized();
    glUseProgram(_program);
    glUniform3f(_uLight, light.x, light.y, light.z);
    glUniform1f(_uAmbient, Ambient);

    std::vector<Transparent> transparent;
    // Holds the meshes of this camera's draws (skinned meshes are made per frame).
    std::vector<std::shared_ptr<const Mesh>> keep;
    glUniform1i(_uTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    auto drawOne = [&](const Renderer& r, const Matrix4x4& model, const std::shared_ptr<const Mesh>& mesh) {
        const GpuMesh* g = Upload(mesh);
        if (!g) return;
        const Matrix4x4 mvp = viewProj * model;
        const Matrix4x4 normal = model.Inverse().Transpose();
        glUniformMatrix4fv(_uMvp, 1, GL_FALSE, mvp.Data());
        glUniformMatrix4fv(_uNormal, 1, GL_FALSE, normal.Data());
        glBindVertexArray(g->Vao);
        const std::vector<Material*> mats = r.SharedMaterials();
        Material* m = mats.empty() ? nullptr : mats[0];
        const Color c = m ? m->GetColor() : Color::Magenta();  // missing material: visibly wrong
        const Color e = m ? m->Emission() : Color::Black();
        const Texture* texture = m ? m->GetMainTexture().get() : nullptr;
        if (texture) glBindTexture(GL_TEXTURE_2D, TextureHandle(*texture));
        glUniform1i(_uTextured, texture ? 1 : 0);
        glUniform4f(_uColor, c.r, c.g, c.b, c.a);
        glUniform3f(_uEmission, e.r, e.g, e.b);
        glDrawElements(GL_TRIANGLES, g->IndexCount, GL_UNSIGNED_INT, nullptr);
        ++_drawCalls;
    };

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    const Vector3 eye = camera.GetTransform().Position();
    for (Renderer* r : world.FindAll<Renderer>()) {
        if (!r->Enabled()) continue;
        const uint32_t layerBit = 1u << static_cast<uint32_t>(r->Owner().Layer());
        if (!(camera.CullingMask & layerBit)) continue;
        const Material* m = r->SharedMaterial();
        if (m && m->GetColor().a < 0.999f) {
            transparent.push_back({Vector3::Distance(eye, r->GetTransform().Position()), r});
            continue;
        }
        const Transform& t = r->GetTransform();
        auto mesh = r->DrawMesh();
        keep.push_back(mesh);
        drawOne(*r, Matrix4x4::TRS(t.Position(), t.Rotation(), t.LossyScale()), mesh);
    }
    // Particles as small cubes in their start colour, fading over their lifetime.
    auto cube = Mesh::Primitive(PrimitiveType::Cube);
    if (const GpuMesh* g = Upload(cube)) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (ParticleSystem* ps : world.FindAll<ParticleSystem>()) {
            if (!ps->Enabled()) continue;
            for (const Particle& p : ps->Particles()) {
                const float fade = 1.0f - p.Age / std::max(p.Lifetime, 1e-3f);
                const Matrix4x4 model = Matrix4x4::TRS(p.Position, Quaternion::Identity(), Vector3::One() * ps->StartSize);
                const Matrix4x4 mvp = viewProj * model;
                glUniformMatrix4fv(_uMvp, 1, GL_FALSE, mvp.Data());
                glUniformMatrix4fv(_uNormal, 1, GL_FALSE, Matrix4x4::Identity().Data());
                const Color c = ps->StartColor;
                glUniform1i(_uTextured, 0);
                glUniform4f(_uColor, c.r, c.g, c.b, c.a * fade);
                glUniform3f(_uEmission, 0.3f, 0.3f, 0.3f);
                glBindVertexArray(g->Vao);
                glDrawElements(GL_TRIANGLES, g->IndexCount, GL_UNSIGNED_INT, nullptr);
                ++_drawCalls;
            }
        }
    }
    // Transparent renderers back to front.
    std::sort(transparent.begin(), transparent.end(), [](const Transparent& a, const Transparent& b) { return a.Depth > b.Depth; });
    for (const Transparent& tr : transparent) {
        const Transform& t = tr.Which->GetTransform();
        auto mesh = tr.Which->DrawMesh();
        keep.push_back(mesh);
        drawOne(*tr.Which, Matrix4x4::TRS(t.Position(), t.Rotation(), t.LossyScale()), mesh);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlRenderer::Draw(World& world) {
    _drawCalls = 0;
    FreeReleasedTextures();
    glViewport(0, 0, _width, _height);
    Camera* main = Camera::Main(world);
    std::vector<Camera*> order;
    if (main) {
        order.push_back(main);
        for (const Ref<Camera>& c : main->Stack) {
            if (c && c->Enabled() && c->Owner().ActiveInHierarchy()) order.push_back(c.Get());
        }
    }
    // Other base cameras not stacked anywhere draw after the main one.
    for (Camera* c : Camera::AllCameras(world)) {
        if (c->RenderType == CameraRenderType::Base && std::find(order.begin(), order.end(), c) == order.end()) {
            order.push_back(c);
        }
    }
    if (order.empty()) {
        glClearColor(0.05f, 0.05f, 0.08f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (size_t i = 0; i < order.size(); ++i) DrawCamera(world, *order[i], i == 0);
    PurgeMeshes();
    if (_ui) _ui->Draw(world);
}

}  // namespace Arcade
