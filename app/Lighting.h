#pragma once
// The lit 3D shader and the light it is fed: the scene's DirectionalLight (or defaults) gives the
// sun's direction and colour, the soft shadow map's strength and the hemisphere ambient light.
// Vertex colours (model colours) multiply the material colour and texture.
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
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

// The lit program: compiled once, uniforms looked up by name.
class LitShader {
public:
    LitShader() = default;
    ~LitShader();
    LitShader(const LitShader&) = delete;
    LitShader& operator=(const LitShader&) = delete;

    bool Initialize();
    unsigned int Program() const { return _program; }

    // Per frame and camera: the light, its shadow matrix and map (texture unit 1); 0 map: no shadows.
    void SetLight(const SceneLight& light, const Engine::Matrix4x4& lightViewProj, unsigned int shadowMap,
                  int shadowMapSize) const;
    // Per camera: where it is and the colour far things fade into between the two distances
    // (metres; an end not beyond the start turns the haze off).
    void SetView(Engine::Vector3 eye, Engine::Color background, float hazeStart, float hazeEnd) const;
    // Per draw.
    void SetObject(const Engine::Matrix4x4& mvp, const Engine::Matrix4x4& model) const;
    void SetMaterial(Engine::Color color, Engine::Color emission, bool textured) const;

private:
    unsigned int _program = 0;
    int _uMvp = -1, _uModel = -1, _uNormal = -1, _uColor = -1, _uEmission = -1, _uTexture = -1, _uTextured = -1;
    int _uLightDir = -1, _uLightColor = -1, _uSky = -1, _uGround = -1, _uLightViewProj = -1, _uShadowMap = -1;
    int _uShadows = -1, _uShadowStrength = -1, _uTexel = -1, _uNormalBias = -1, _uEye = -1, _uFogColor = -1, _uFog = -1;
};

// Compiles and links a vertex + fragment program; 0 (logged) on failure.
unsigned int LinkProgram(const char* vertexSource, const char* fragmentSource);

}  // namespace Arcade
