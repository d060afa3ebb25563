/*
 * Renders depth from a light into a square texture for shadows, and gives the 3D scene a
 * multisampled framebuffer that is then copied to the window's. For shadows, Initialize builds the
 * program and target, LightViewProjection computes a matrix without touching GL, Begin binds the
 * target and sets state, the caller draws, and End hands a framebuffer back. For multisampling,
 * Begin reuses or rebuilds buffers of the asked size and Resolve copies their colour out. The two
 * classes share no state, and their GL work, destructors included, needs a current context.
 */
#include "ShadowPass.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "GlApi.h"
#include "Lighting.h"
#include "platform/core/Log.h"
#include "platform/math/Quaternion.h"

namespace Arcade {

using namespace Engine;

namespace {

// A mat4 attribute fills four consecutive locations, here 4 to 7, one per column, so instance data
// has to be bound to all four.
const char* DepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 4) in mat4 aModel;  // per instance
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (aModel * vec4(aPos, 1.0)); }
)";

// Nothing is written here because the rasteriser stores the depth itself.
const char* DepthFragment = R"(#version 330 core
void main() {}
)";

}  // namespace

ShadowPass::~ShadowPass() {
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_depth) glDeleteTextures(1, &_depth);
    if (_program) glDeleteProgram(_program);
}

bool ShadowPass::Initialize(int size) {
    _program = LinkProgram(DepthVertex, DepthFragment);
    if (!_program) return false;
    _uViewProj = glGetUniformLocation(_program, "uViewProj");
    _size = std::max(size, 16);
    glGenTextures(1, &_depth);
    glBindTexture(GL_TEXTURE_2D, _depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, _size, _size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Only level 0 exists, so the default minifying filter, which expects mipmaps, would leave the
    // texture incomplete. Together with the compare mode below, linear filtering can blend
    // neighbouring comparison results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
#if ARCADE_GL_ES
    // No border colour on ES 3.0: the lit shader reads outside the map as lit itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
#else
    // Beyond the map's edge the far depth: whatever lies outside the light's box is lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float far[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, far);
#endif
    // A shadow sampler now returns the result of "reference <= stored depth" instead of the depth:
    // 1 for lit, 0 for shadowed.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depth, 0);
    // There is no colour attachment, so drawing and reading colour are switched off; some GL
    // versions otherwise call the framebuffer incomplete.
    const GLenum noColour = GL_NONE;
    glDrawBuffers(1, &noColour);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Warning("The shadow map's framebuffer is incomplete; drawing without shadows");
        glDeleteFramebuffers(1, &_fbo);
        // A zero handle makes Ready() false and keeps the destructor from deleting it again.
        _fbo = 0;
        return false;
    }
    return true;
}

Matrix4x4 ShadowPass::LightViewProjection(Vector3 direction, Vector3 focus, float radius, int mapSize) {
    const Vector3 dir = direction.Normalized();
    // Within about 8 degrees of vertical the usual up vector is nearly parallel to the light and
    // gives no stable rotation, so Z takes its place.
    const Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3{0, 0, 1} : Vector3::Up();
    const Quaternion rotation = Quaternion::LookRotation(dir, up);
    // Snap the focus to whole texels in the light's plane: the map's texels stay put on the ground.
    const float texel = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
    // In the light's axes x and y run along the map, so only they are snapped; z is just depth.
    // With radius 20 and a 2048 map a texel is 40 / 2048 = 0.0195, and x = 1.0 becomes 51 texels,
    // 0.996. The radius must be above zero, as it ends up in the divisor.
    Vector3 local = Quaternion::Inverse(rotation) * focus;
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    const Vector3 snapped = rotation * local;
    const float depth = radius * 4.0f;
    // The eye sits two radii back from the focus and the box is four radii deep, so the focus lies
    // halfway: for radius 20, 40 into a range of 0 to 80.
    const Matrix4x4 view = Matrix4x4::TRS(snapped - dir * (depth * 0.5f), rotation, Vector3::One()).Inverse();
    return Matrix4x4::Ortho(radius, 1.0f, 0.0f, depth) * view;
}

void ShadowPass::Begin(const Matrix4x4& lightViewProj) {
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glViewport(0, 0, _size, _size);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Slope-scaled offset keeps lit faces from shadowing themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(_program);
    glUniformMatrix4fv(_uViewProj, 1, GL_FALSE, lightViewProj.Data());
}

// Turns off only the polygon offset; the depth test, depth function and blending stay as Begin
// left them, so the next pass sets its own.
void ShadowPass::End(unsigned int framebuffer, int width, int height) const {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
}

MultisampleTarget::~MultisampleTarget() { Release(); }

unsigned int MultisampleTarget::ColorFormat() {
#if ARCADE_GL_ES
    // ES resolves only into a window framebuffer of the same format, and a page's canvas has no
    // alpha channel unless it asked for one: a mismatch fails the copy and leaves the scene black.
    GLint alphaBits = 0;
    // The alpha query reads the bound framebuffer, so the window's is bound first; Begin binds its
    // own after this call.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    return alphaBits > 0 ? GL_RGBA8 : GL_RGB8;
#else
    return GL_RGBA8;
#endif
}

void MultisampleTarget::Release() {
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_color) glDeleteRenderbuffers(1, &_color);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
    // Zeroed handles make a second Release harmless and force the next Begin to rebuild.
    _fbo = _color = _depth = 0;
    _width = _height = 0;
}

bool MultisampleTarget::Begin(int width, int height) {
    _active = false;
    if (Samples <= 1 || _failed || width <= 0 || height <= 0) return false;
    // Compared with the requested count, not the clamped one: 16 wanted and 8 granted would
    // otherwise rebuild the buffers on each call.
    if (!_fbo || width != _width || height != _height || Samples != _requested) {
        Release();
        _requested = Samples;
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        _samples = std::clamp(Samples, 1, std::max(most, 1));
        if (_samples <= 1) {
            _failed = true;
            return false;
        }
        glGenFramebuffers(1, &_fbo);
        glGenRenderbuffers(1, &_color);
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, ColorFormat(), width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            Log::Warning("Multisampling is unavailable here; drawing without it");
            Release();
            _failed = true;
            return false;
        }
        if (!_width) Log::Info("Scene drawn with " + std::to_string(_samples) + "x multisampling");
        _width = width;
        _height = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    _active = true;
    return true;
}

void MultisampleTarget::Resolve() const {
    if (!_active) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Resolving samples needs source and destination rectangles of equal size. Depth is not
    // copied.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace Arcade
