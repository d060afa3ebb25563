// GL textures of engine textures: uploaded once, freed at the next draw when their asset goes, and
// made again in a new context for textures that outlive the old one. Needs a GL context: uses
// SDL's offscreen driver (no display needed).
#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>
#include <memory>

#include "GlContext.h"
#include "GlRenderer.h"
#include "ImageFiles.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace {

using namespace Engine;

using Testing::GlContext;

// Runs in a child process (the GL driver keeps allocations of its own until exit, which the leak
// checker would report); returns what went wrong, or an empty text.
std::string FreedAndRemade() {
    auto survivor = std::make_shared<Texture>(4, 4, Color::Red());
    {
        GlContext context;
        if (!context.Ok()) return "";  // no offscreen GL here: nothing to check
        World world;
        unsigned early = 0;
        {
            const Texture beforeTheRenderer(2, 2, Color::White());  // the UI uploads its white texture first
            early = Arcade::GlRenderer::TextureHandle(beforeTheRenderer);
        }
        Arcade::GlRenderer renderer;
        if (!renderer.Initialize(nullptr)) return "the renderer did not start";
        const size_t before = Arcade::GlRenderer::LiveTextureCount();
        Sprite* sprite =
            world.Assets().Add(std::make_unique<Sprite>("Dot", std::make_shared<Texture>(8, 8, Color::Blue())));
        const unsigned handle = Arcade::GlRenderer::TextureHandle(*sprite->GetTexture());
        if (Arcade::GlRenderer::TextureHandle(*sprite->GetTexture()) != handle) return "uploaded twice";
        if (!glIsTexture(handle)) return "no GL texture made";
        Arcade::GlRenderer::TextureHandle(*survivor);
        if (Arcade::GlRenderer::LiveTextureCount() != before + 2) return "live count after uploads";
        if (!world.Assets().Remove("Dot")) return "the sprite could not be removed";
        if (Arcade::GlRenderer::LiveTextureCount() != before + 1) return "live count after the sprite went";
        renderer.SetViewport(64, 64);
        renderer.Draw(world);
        if (glIsTexture(handle)) return "the sprite's GL texture was not freed at the next draw";
        if (glIsTexture(early)) return "a texture gone before the renderer started was not freed";
        if (survivor->GpuHandle == 0) return "the surviving texture lost its GL texture";
    }
    if (survivor->GpuHandle != 0) return "a texture kept the handle of a context that is gone";
    GlContext again;
    if (!again.Ok()) return "";
    Arcade::GlRenderer renderer;
    if (!renderer.Initialize(nullptr)) return "the second renderer did not start";
    if (!glIsTexture(Arcade::GlRenderer::TextureHandle(*survivor))) return "not uploaded again into the new context";
    return "";
}

TEST(GlTextures, FreedWhenTheirAssetGoesAndRemadeInANewContext) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(Testing::ExitWithProblem(FreedAndRemade()), ::testing::ExitedWithCode(0), "ok");
}

TEST(GlTextures, ACopiedTextureGetsAGpuCopyOfItsOwn) {
    Texture a(2, 2, Color::Green());
    a.GpuHandle = 77;
    const Texture b(a);
    EXPECT_EQ(b.GpuHandle, 0u);
    a.GpuHandle = 0;
}

}  // namespace

namespace {

TEST(MaterialTexture, FileIsReadOnFirstUseOnly) {
    Arcade::InstallImageDecoder();
    Engine::Material m("Checker");
    m.SetMainTextureFile(std::string(ARCADE_SOURCE_DIR) + "/assets/materials/FeedbackChecker.png");
    EXPECT_EQ(m.MainTexture, nullptr) << "nothing decoded until drawn";
    const auto& t = m.GetMainTexture();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Width(), 64);
    EXPECT_FALSE(t->IsPlaceholder());
    EXPECT_EQ(m.GetMainTexture().get(), t.get());
    m.SetMainTextureFile("");
    EXPECT_EQ(m.GetMainTexture(), nullptr);
}

}  // namespace
