/*
 * Builds the variants of the lit shader, feeds them the sun, the shadow map and the haze, and
 * picks one for each draw. FindSceneLight turns the world's light into plain values, the setters
 * write such values into every variant, and Use binds the one that fits. Initialize has to succeed
 * before the setters, which write through the uniform locations it looked up. SetLight also
 * decides whether Use picks a shadowed variant. The setters leave some variant bound, so Use has
 * to follow them before a draw.
 */
#include "Lighting.h"

#include <algorithm>
#include <string>

#include "GlApi.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"

namespace Arcade {

using namespace Engine;

namespace {

// The lit program comes in variants (TEXTURED, SHADOWED, defined 0 or 1 ahead of the source):
// a software rasterizer runs both sides of a branch and interpolates every output, so what a
// draw does not use is left out of its program rather than switched off by a uniform.
const char* LitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
// Per instance: placement, the normals' matrix, colour and glow.
layout(location = 4) in mat4 aModel;
layout(location = 8) in mat3 aNormalMatrix;
layout(location = 11) in vec4 aTint;
layout(location = 12) in vec3 aGlow;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform float uNormalBias;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
// The surface colour lit by the sky and ground, by the sun (before its shadow), and its alpha.
// Worked out per corner: the models are low-poly and mostly flat, where that is exact.
out vec3 vAmbient;
out vec3 vDirect;
out float vAlpha;
flat out vec3 vGlow;
#if TEXTURED
out vec2 vUv;
#endif
#if SHADOWED
out vec3 vShadowPos;
#endif
void main() {
    vec3 n = normalize(aNormalMatrix * aNormal);
    vec4 base = aColor * aTint;
    vAmbient = base.rgb * mix(uGround, uSky, n.y * 0.5 + 0.5);
    vDirect = base.rgb * uLightColor * max(dot(n, -uLightDir), 0.0);
    vAlpha = base.a;
    vGlow = aGlow;
#if TEXTURED
    vUv = aUv;
#endif
    vec4 world = aModel * vec4(aPos, 1.0);
#if SHADOWED
    // Looked up a little off the surface along its normal: no self-shadowing acne on slopes.
    // The light is orthographic: the map's coordinates need no division.
    vShadowPos = (uShadowMatrix * vec4(world.xyz + n * uNormalBias, 1.0)).xyz;
#endif
    gl_Position = uViewProj * world;
}
)";

// The glow is added after shadow and texture, so neither dims it, and the sum is cut at 1. Only
// the direct part is shadowed: at strength 0.6 a fully shadowed point keeps 0.4 of its sunlight
// and all its ambient light. The haze is squared so it comes in slowly: with a start of 20 and an
// end of 60, a fragment 40 away takes 0.5 * 0.5 = 0.25 of the fog colour.
const char* LitFragment = R"(
in vec3 vAmbient;
in vec3 vDirect;
in float vAlpha;
flat in vec3 vGlow;
#if TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#if SHADOWED
in vec3 vShadowPos;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uTexel;
#endif
uniform vec3 uFogColor;
uniform vec2 uFog;        // distance where the haze starts and where it is full
uniform vec2 uTanHalf;    // the view's half extents at one metre (perspective cameras)
uniform vec2 uInvViewport;
out vec4 fragColor;

#if SHADOWED
// Percentage-closer filtering: two hardware-filtered taps (each a 2 x 2 bilinear comparison)
// three quarters of a texel either side on a diagonal soften the edge over about two and a half
// texels, at half the cost of four taps. Outside the map the border's far depth reads as lit.
float Lit(vec3 p) {
#ifdef GL_ES
    // WebGL2 has no border colour to read as far: outside the map is lit.
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0) return 1.0;
#endif
    vec2 d = vec2(uTexel * 0.75, -uTexel * 0.75);
    return 0.5 * (texture(uShadowMap, vec3(p.xy + d, p.z)) + texture(uShadowMap, vec3(p.xy - d, p.z)));
}
#endif

void main() {
#if SHADOWED
    vec3 lit = vAmbient + vDirect * (1.0 - uShadowStrength * (1.0 - Lit(vShadowPos)));
#else
    vec3 lit = vAmbient + vDirect;
#endif
    float alpha = vAlpha;
#if TEXTURED
    vec4 texel = texture(uTexture, vUv);
    lit *= texel.rgb;
    alpha *= texel.a;
#endif
    lit = min(lit + vGlow, vec3(1.0));
    // Far ground fades into the background colour, so the edge of the world reads as distance.
    // The distance comes from the fragment's depth and place on screen (no interpolated position).
    float depth = 1.0 / gl_FragCoord.w;
    vec2 ndc = gl_FragCoord.xy * uInvViewport * 2.0 - 1.0;
    float dist = depth * length(vec3(ndc * uTanHalf, 1.0));
    float haze = uFog.y > uFog.x ? clamp((dist - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) : 0.0;
    fragColor = vec4(mix(lit, uFogColor, haze * haze), alpha);
}
)";

// Returns 0 after logging when the source does not compile; the shader object is already deleted
// then, so the caller has nothing to free.
unsigned int Compile(GLenum type, const char* source) {
    const GLuint s = glCreateShader(type);
    const std::string text = ShaderForThisGl(source);
    const char* lines = text.c_str();
    glShaderSource(s, 1, &lines, nullptr);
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

// Both stages are compiled before either is checked, so errors in both reach the log in one run.
// The caller owns the program returned.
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
    // An attached shader is only marked for deletion here; GL frees it together with the program.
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
    if (const DirectionalLight* d = world.Registry().First<DirectionalLight>()) {
        // The object's local +Z axis turned into world space, so an unrotated light shines along
        // +Z.
        light.Direction = (d->GetTransform().Rotation() * Vector3{0, 0, 1}).Normalized();
        light.LightColor = d->LightColor;
        light.Intensity = d->Intensity;
        light.Shadows = d->Shadows;
        // Above 1 the shader's shadow factor could go negative and take light away from the
        // ambient part.
        light.ShadowStrength = Engine::Clamp01(d->ShadowStrength);
        light.ShadowDistance = std::max(d->ShadowDistance, 1.0f);
        light.SkyColor = d->SkyColor;
        light.GroundColor = d->GroundColor;
        light.AmbientIntensity = d->AmbientIntensity;
    }
    return light;
}

LitShader::~LitShader() {
    for (const Variant& v : _variants) {
        if (v.Program) glDeleteProgram(v.Program);
    }
}

// Stops at the first variant that fails; programs linked before it stay in _variants until the
// destructor deletes them.
bool LitShader::Initialize() {
    for (int i = 0; i < VariantCount; ++i) {
        // Index 0 is plain, 1 textured, 2 shadowed and 3 both, the same bits Use puts together.
        const bool textured = (i & TexturedBit) != 0, shadowed = (i & ShadowedBit) != 0;
        const std::string header = std::string("#version 330 core\n#define TEXTURED ") + (textured ? "1" : "0") +
                                   "\n#define SHADOWED " + (shadowed ? "1" : "0") + "\n";
        const std::string vertex = header + LitVertex, fragment = header + LitFragment;
        Variant& v = _variants[static_cast<size_t>(i)];
        v.Program = LinkProgram(vertex.c_str(), fragment.c_str());
        if (!v.Program) return false;
        // A name the variant does not use gives -1, and GL ignores writes to location -1, so the
        // setters can treat all variants alike.
        auto at = [&](const char* name) { return glGetUniformLocation(v.Program, name); };
        v.ViewProj = at("uViewProj");
        v.LightDir = at("uLightDir");
        v.LightColor = at("uLightColor");
        v.Sky = at("uSky");
        v.Ground = at("uGround");
        v.ShadowMatrix = at("uShadowMatrix");
        v.ShadowStrength = at("uShadowStrength");
        v.Texel = at("uTexel");
        v.NormalBias = at("uNormalBias");
        v.FogColor = at("uFogColor");
        v.Fog = at("uFog");
        v.TanHalf = at("uTanHalf");
        v.InvViewport = at("uInvViewport");
        // glUniform1i writes to the program in use, so the variant is bound first. Unit 1 is where
        // SetLight binds the shadow map.
        glUseProgram(v.Program);
        glUniform1i(at("uTexture"), 0);
        glUniform1i(at("uShadowMap"), 1);
    }
    glUseProgram(0);
    return true;
}

Matrix4x4 LitShader::ShadowLookupMatrix(const Matrix4x4& lightViewProj) {
    // Clip space (-1..1) to the map's texture and depth range (0..1), the depth a little nearer
    // the light so a lit surface does not shadow itself.
    constexpr float DepthOffset = 0.0015f;
    Matrix4x4 bias = Matrix4x4::Identity();
    // Halves each axis, and the last column shifts it: an x of -1 becomes 0, 0 becomes 0.5 and 1
    // stays 1.
    bias.At(0, 0) = bias.At(1, 1) = bias.At(2, 2) = 0.5f;
    bias.At(0, 3) = bias.At(1, 3) = 0.5f;
    // A clip depth of 0 becomes 0.4985 instead of 0.5.
    bias.At(2, 3) = 0.5f - DepthOffset;
    return bias * lightViewProj;
}

void LitShader::SetLight(const SceneLight& light, const Matrix4x4& lightViewProj, unsigned int shadowMap,
                         int shadowMapSize) {
    // Shadows are dropped when the light has them off or when there is no map. Use reads this flag
    // for every later draw.
    _shadowed = light.Shadows && shadowMap != 0;
    const Color c = light.LightColor;
    const float a = light.AmbientIntensity;
    const Matrix4x4 lookup = ShadowLookupMatrix(lightViewProj);
    for (const Variant& v : _variants) {
        glUseProgram(v.Program);
        glUniform3f(v.LightDir, light.Direction.x, light.Direction.y, light.Direction.z);
        glUniform3f(v.LightColor, c.r * light.Intensity, c.g * light.Intensity, c.b * light.Intensity);
        glUniform3f(v.Sky, light.SkyColor.r * a, light.SkyColor.g * a, light.SkyColor.b * a);
        glUniform3f(v.Ground, light.GroundColor.r * a, light.GroundColor.g * a, light.GroundColor.b * a);
        glUniformMatrix4fv(v.ShadowMatrix, 1, GL_FALSE, lookup.Data());
        glUniform1f(v.ShadowStrength, light.ShadowStrength);
        // One texel as a share of the map's width, 1/2048 for a 2048 map. Size 0 gives 0 here and
        // for the bias below instead of a division by zero. With a shadow distance of 26 that bias
        // is 3 * 26 / 2048, about 0.038 metres.
        glUniform1f(v.Texel, shadowMapSize > 0 ? 1.0f / static_cast<float>(shadowMapSize) : 0.0f);
        // One and a half shadow-map texels in metres (the map covers twice the shadow distance).
        glUniform1f(v.NormalBias,
                    shadowMapSize > 0 ? 3.0f * light.ShadowDistance / static_cast<float>(shadowMapSize) : 0.0f);
    }
    // The loop left the last variant bound, so the remembered index no longer holds; without the
    // reset Use could return early and leave the wrong program in place.
    _current = -1;
    // Unit 0 is made active again afterwards, because later texture binds go to the active unit
    // and would otherwise replace the shadow map.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _shadowed ? shadowMap : 0);
    glActiveTexture(GL_TEXTURE0);
}

void LitShader::SetView(const ViewHaze& view) {
    for (const Variant& v : _variants) {
        glUseProgram(v.Program);
        glUniform3f(v.FogColor, view.Background.r, view.Background.g, view.Background.b);
        glUniform2f(v.Fog, view.Start, view.End);
        glUniform2f(v.TanHalf, view.TanHalf.x, view.TanHalf.y);
        // At least 1 pixel, so an empty target does not divide by zero.
        glUniform2f(v.InvViewport, 1.0f / static_cast<float>(std::max(view.Width, 1)),
                    1.0f / static_cast<float>(std::max(view.Height, 1)));
    }
    _current = -1;
}

void LitShader::SetViewProjection(const Matrix4x4& viewProj) {
    for (const Variant& v : _variants) {
        glUseProgram(v.Program);
        glUniformMatrix4fv(v.ViewProj, 1, GL_FALSE, viewProj.Data());
    }
    _current = -1;
}

// Skips the bind when the wanted variant was the last one bound here. A program bound outside this
// class does not change _current, so a setter has to run before Use binds again.
void LitShader::Use(bool textured) {
    const int index = (textured ? TexturedBit : 0) | (_shadowed ? ShadowedBit : 0);
    if (index == _current) return;
    glUseProgram(_variants[static_cast<size_t>(index)].Program);
    _current = index;
}

}  // namespace Arcade
