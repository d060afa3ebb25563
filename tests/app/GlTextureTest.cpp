// GL textures of engine textures: uploaded once, freed at the next draw when their asset goes, and
// made again in a new context for textures that outlive the old one. Needs a GL context: uses
// SDL's offscreen driver (no display needed).
#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>

#include "GlRenderer.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace {

using namespace Engine;

class GlContext {
public:
    GlContext() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        _window = SDL_CreateWindow("gl-texture-test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (_window) _gl = SDL_GL_CreateContext(_window);
        if (_gl) SDL_GL_MakeCurrent(_window, _gl);
    }
    ~GlContext() {
        if (_gl) SDL_GL_DeleteContext(_gl);
        if (_window) SDL_DestroyWindow(_window);
        SDL_Quit();
    }
    bool Ok() const { return _gl != nullptr; }

private:
    SDL_Window* _window = nullptr;
    SDL_GLContext _gl = nullptr;
};

TEST(GlTextures, FreedWhenTheirAssetGoesAndRemadeInANewContext) {
    auto survivor = std::make_shared<Texture>(4, 4, Color::Red());
    {
        GlContext context;
        if (!context.Ok()) GTEST_SKIP() << "no offscreen GL context: " << SDL_GetError();
        World world;
        Arcade::GlRenderer renderer;
        ASSERT_TRUE(renderer.Initialize(nullptr));
        const size_t before = Arcade::GlRenderer::LiveTextureCount();
        Sprite* sprite = world.Assets().Add(std::make_unique<Sprite>("Dot", std::make_shared<Texture>(8, 8, Color::Blue())));
        const unsigned handle = Arcade::GlRenderer::TextureHandle(*sprite->GetTexture());
        EXPECT_EQ(Arcade::GlRenderer::TextureHandle(*sprite->GetTexture()), handle) << "uploaded once";
        EXPECT_TRUE(glIsTexture(handle));
        Arcade::GlRenderer::TextureHandle(*survivor);
        EXPECT_EQ(Arcade::GlRenderer::LiveTextureCount(), before + 2);

        ASSERT_TRUE(world.Assets().Remove("Dot"));
        EXPECT_EQ(Arcade::GlRenderer::LiveTextureCount(), before + 1);
        renderer.SetViewport(64, 64);
        renderer.Draw(world);
        EXPECT_FALSE(glIsTexture(handle)) << "freed at the next draw";
        EXPECT_NE(survivor->GpuHandle, 0u);
    }
    EXPECT_EQ(survivor->GpuHandle, 0u) << "the context's textures are gone with it";
    GlContext again;
    if (!again.Ok()) GTEST_SKIP();
    Arcade::GlRenderer renderer;
    ASSERT_TRUE(renderer.Initialize(nullptr));
    const unsigned handle = Arcade::GlRenderer::TextureHandle(*survivor);
    EXPECT_TRUE(glIsTexture(handle)) << "uploaded again into the new context";
}

TEST(GlTextures, ACopiedTextureGetsAGpuCopyOfItsOwn) {
    Texture a(2, 2, Color::Green());
    a.GpuHandle = 77;
    const Texture b(a);
    EXPECT_EQ(b.GpuHandle, 0u);
    a.GpuHandle = 0;
}

}  // namespace
