#pragma once
// The sun's shadow map: a depth texture drawn from the light with an orthographic box centred on
// where the camera looks, snapped to whole texels so shadows do not shimmer as the camera moves.
// The lit shader samples it with hardware comparison and filtering (PCF) for soft edges.
//
// MultisampleTarget: the 3D scene is drawn into a multisampled framebuffer and resolved into the
// window's, so edges are smooth whatever visual the window system gave us.
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace Arcade {

class ShadowPass {
public:
    ShadowPass() = default;
    ~ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;

    // False (logged) when the depth target cannot be made; drawing then goes without shadows.
    bool Initialize(int size = 2048);
    bool Ready() const { return _fbo != 0; }
    int Size() const { return _size; }
    unsigned int DepthTexture() const { return _depth; }

    // The light's view-projection for a light travelling along `direction`, covering `radius`
    // metres around `focus`.
    static Engine::Matrix4x4 LightViewProjection(Engine::Vector3 direction, Engine::Vector3 focus, float radius,
                                                 int mapSize);

    // Binds the depth target and program; then instanced draws of the casters (placements at the
    // InstanceBuffer's locations); End restores the framebuffer.
    void Begin(const Engine::Matrix4x4& lightViewProj);
    void End(unsigned int framebuffer, int width, int height) const;

private:
    unsigned int _fbo = 0, _depth = 0, _program = 0;
    int _uViewProj = -1;
    int _size = 0;
};

class MultisampleTarget {
public:
    MultisampleTarget() = default;
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    // Samples per pixel wanted (clamped to what GL allows; 0 or 1 draws straight to the window).
    int Samples = 4;
    // Binds the multisampled framebuffer sized `width` x `height` (made or remade as needed).
    // False when multisampling is off or unavailable: draw to the window's framebuffer.
    bool Begin(int width, int height);
    // Resolves into the window's framebuffer and binds it again.
    void Resolve() const;
    unsigned int Framebuffer() const { return _active ? _fbo : 0; }
    int ActiveSamples() const { return _active ? _samples : 1; }

private:
    void Release();
    // The colour buffer's format: the one the window's framebuffer has, which the resolve copies into.
    static unsigned int ColorFormat();
    unsigned int _fbo = 0, _color = 0, _depth = 0;
    int _width = 0, _height = 0, _samples = 0, _requested = 0;
    bool _active = false;
    bool _failed = false;
};

}  // namespace Arcade
