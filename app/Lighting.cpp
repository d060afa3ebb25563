#include "Lighting.h"

#include <epoxy/gl.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"

namespace Arcade {

using namespace Engine;

namespace {

const char* LitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uMvp;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uLightViewProj;
uniform float uNormalBias;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vLightPos;
out vec3 vWorld;
void main() {
    vNormal = normalize(mat3(uNormalMatrix) * aNormal);
    vUv = aUv;
    vColor = aColor;
    // Looked up a little off the surface along its normal: no self-shadowing acne on slopes.
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vLightPos = uLightViewProj * vec4(world.xyz + vNormal * uNormalBias, 1.0);
    gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

const char* LitFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLightPos;
in vec3 vWorld;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;  // distance where the haze starts and where it is full
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uTextured;
uniform vec3 uEmission;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform sampler2DShadow uShadowMap;
uniform int uShadows;
uniform float uShadowStrength;
uniform float uTexel;
out vec4 fragColor;

// Percentage-closer filtering: four hardware-filtered taps (each already a 2 x 2 bilinear
// comparison) spread over a 3-texel square give a soft edge at a quarter of a 3 x 3 kernel's cost.
float Lit(vec3 p) {
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float d = uTexel * 0.9;
    float z = p.z - 0.0015;
    return 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-d, -d), z)) + texture(uShadowMap, vec3(p.xy + vec2(d, -d), z)) +
                   texture(uShadowMap, vec3(p.xy + vec2(-d, d), z)) + texture(uShadowMap, vec3(p.xy + vec2(d, d), z)));
}

void main() {
    vec3 n = normalize(vNormal);
    vec4 base = vColor * (uTextured != 0 ? uColor * texture(uTexture, vUv) : uColor);
    float facing = max(dot(n, -uLightDir), 0.0);
    float shadow = 1.0;
    if (uShadows != 0 && facing > 0.0) shadow = Lit(vLightPos.xyz / vLightPos.w * 0.5 + 0.5);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 direct = uLightColor * facing * (1.0 - uShadowStrength * (1.0 - shadow));
    vec3 lit = min(base.rgb * (ambient + direct) + uEmission, vec3(1.0));
    // Far ground fades into the background colour, so the edge of the world reads as distance.
    float haze = uFog.y > uFog.x ? clamp((distance(vWorld, uEye) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) : 0.0;
    fragColor = vec4(mix(lit, uFogColor, haze * haze), base.a);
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

}  // namespace

unsigned int LinkProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error("Shader program did not link");
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

SceneLight FindSceneLight(World& world, Vector3 fallbackDirection) {
    SceneLight light;
    light.Direction = fallbackDirection.Normalized();
    for (DirectionalLight* d : world.FindAll<DirectionalLight>()) {
        if (!d->Enabled() || !d->Owner().ActiveInHierarchy()) continue;
        light.Direction = (d->GetTransform().Rotation() * Vector3{0, 0, 1}).Normalized();
        light.LightColor = d->LightColor;
        light.Intensity = d->Intensity;
        light.Shadows = d->Shadows;
        light.ShadowStrength = Engine::Clamp01(d->ShadowStrength);
        light.ShadowDistance = std::max(d->ShadowDistance, 1.0f);
        light.SkyColor = d->SkyColor;
        light.GroundColor = d->GroundColor;
        light.AmbientIntensity = d->AmbientIntensity;
        break;
    }
    return light;
}

LitShader::~LitShader() {
    if (_program) glDeleteProgram(_program);
}

bool LitShader::Initialize() {
    _program = LinkProgram(LitVertex, LitFragment);
    if (!_program) return false;
    auto at = [&](const char* name) { return glGetUniformLocation(_program, name); };
    _uMvp = at("uMvp");
    _uModel = at("uModel");
    _uNormal = at("uNormalMatrix");
    _uColor = at("uColor");
    _uEmission = at("uEmission");
    _uTexture = at("uTexture");
    _uTextured = at("uTextured");
    _uLightDir = at("uLightDir");
    _uLightColor = at("uLightColor");
    _uSky = at("uSky");
    _uGround = at("uGround");
    _uLightViewProj = at("uLightViewProj");
    _uShadowMap = at("uShadowMap");
    _uShadows = at("uShadows");
    _uShadowStrength = at("uShadowStrength");
    _uTexel = at("uTexel");
    _uNormalBias = at("uNormalBias");
    _uEye = at("uEye");
    _uFogColor = at("uFogColor");
    _uFog = at("uFog");
    return true;
}

void LitShader::SetLight(const SceneLight& light, const Matrix4x4& lightViewProj, unsigned int shadowMap,
                         int shadowMapSize) const {
    glUseProgram(_program);
    glUniform3f(_uLightDir, light.Direction.x, light.Direction.y, light.Direction.z);
    const Color c = light.LightColor;
    glUniform3f(_uLightColor, c.r * light.Intensity, c.g * light.Intensity, c.b * light.Intensity);
    const float a = light.AmbientIntensity;
    glUniform3f(_uSky, light.SkyColor.r * a, light.SkyColor.g * a, light.SkyColor.b * a);
    glUniform3f(_uGround, light.GroundColor.r * a, light.GroundColor.g * a, light.GroundColor.b * a);
    glUniformMatrix4fv(_uLightViewProj, 1, GL_FALSE, lightViewProj.Data());
    glUniform1i(_uTexture, 0);
    glUniform1i(_uShadowMap, 1);
    const bool shadows = light.Shadows && shadowMap != 0;
    glUniform1i(_uShadows, shadows ? 1 : 0);
    glUniform1f(_uShadowStrength, light.ShadowStrength);
    glUniform1f(_uTexel, shadowMapSize > 0 ? 1.0f / static_cast<float>(shadowMapSize) : 0.0f);
    // One and a half shadow-map texels in metres (the map covers twice the shadow distance).
    glUniform1f(_uNormalBias, shadowMapSize > 0 ? 3.0f * light.ShadowDistance / static_cast<float>(shadowMapSize) : 0.0f);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowMap : 0);
    glActiveTexture(GL_TEXTURE0);
}

void LitShader::SetView(Vector3 eye, Color background, float hazeStart, float hazeEnd) const {
    glUniform3f(_uEye, eye.x, eye.y, eye.z);
    glUniform3f(_uFogColor, background.r, background.g, background.b);
    glUniform2f(_uFog, hazeStart, hazeEnd);
}

void LitShader::SetObject(const Matrix4x4& mvp, const Matrix4x4& model) const {
    glUniformMatrix4fv(_uMvp, 1, GL_FALSE, mvp.Data());
    glUniformMatrix4fv(_uModel, 1, GL_FALSE, model.Data());
    glUniformMatrix4fv(_uNormal, 1, GL_FALSE, model.Inverse().Transpose().Data());
}

void LitShader::SetMaterial(Color color, Color emission, bool textured) const {
    glUniform4f(_uColor, color.r, color.g, color.b, color.a);
    glUniform3f(_uEmission, emission.r, emission.g, emission.b);
    glUniform1i(_uTextured, textured ? 1 : 0);
}

}  // namespace Arcade
