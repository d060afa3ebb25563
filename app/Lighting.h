#pragma once
// The lit 3D shader and the light it is fed: the scene's DirectionalLight (or defaults) gives the
// sun's direction and colour, the soft shadow map's strength and the hemisphere ambient light.
// Vertex colours (model colours) multiply the material colour and texture.
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Engine {
class World;
}

namespace Arcade {

struct SceneLight {
    Engine::Vector3 Direction{-0.35f, -1.0f, 0.45f};  // the way the light travels, normalised
    Engine::Color LightColor{1.0f, 0.96f, 0.88f, 1.0f};
    float Intensity = 0.8f;
    bool Shadows = true;
    float ShadowStrength = 0.6f;
    float ShadowDistance = 26.0f;
    Engine::Color SkyColor{0.72f, 0.80f, 0.92f, 1.0f};
    Engine::Color GroundColor{0.42f, 0.38f, 0.30f, 1.0f};
    float AmbientIntensity = 0.5f;
};

// The first enabled DirectionalLight of the world (its object's forward is the direction), else
// the defaults above travelling along `fallbackDirection`.
SceneLight FindSceneLight(Engine::World& world, Engine::Vector3 fallbackDirection);

// What a camera's haze needs: the colour far things fade into between two distances (metres; an
// end not beyond the start turns it off), the view's half extents at one metre (x, y; from the
// field of view and aspect) and the target's size in pixels.
struct ViewHaze {
    Engine::Color Background;
    float Start = 0.0f, End = 0.0f;
    Engine::Vector2 TanHalf{1.0f, 1.0f};
    int Width = 1, Height = 1;
};

// The lit program, compiled once in a variant for each combination of a texture and a shadow
// map; uniforms looked up by name. Per frame and camera SetLight, SetView and SetViewProjection
// feed every variant; per draw Use makes the variant current. Placements, colours and glow come
// per instance (InstanceBuffer).
class LitShader {
public:
    LitShader() = default;
    ~LitShader();
    LitShader(const LitShader&) = delete;
    LitShader& operator=(const LitShader&) = delete;

    bool Initialize();

    // The light, its shadow matrix and map (texture unit 1); 0 map: no shadows.
    void SetLight(const SceneLight& light, const Engine::Matrix4x4& lightViewProj, unsigned int shadowMap,
                  int shadowMapSize);
    void SetView(const ViewHaze& view);
    void SetViewProjection(const Engine::Matrix4x4& viewProj);
    // Makes the variant for a draw with or without a texture current.
    void Use(bool textured);

    // From world space to the shadow map's texture coordinates and compared depth (0..1).
    static Engine::Matrix4x4 ShadowLookupMatrix(const Engine::Matrix4x4& lightViewProj);

private:
    static constexpr int TexturedBit = 1, ShadowedBit = 2, VariantCount = 4;
    struct Variant {
        unsigned int Program = 0;
        int ViewProj = -1;
        int LightDir = -1, LightColor = -1, Sky = -1, Ground = -1, ShadowMatrix = -1, ShadowStrength = -1;
        int Texel = -1, NormalBias = -1, FogColor = -1, Fog = -1, TanHalf = -1, InvViewport = -1;
    };
    Variant _variants[VariantCount];
    int _current = -1;
    bool _shadowed = false;
};

// Compiles and links a vertex + fragment program; 0 (logged) on failure.
unsigned int LinkProgram(const char* vertexSource, const char* fragmentSource);

}  // namespace Arcade
