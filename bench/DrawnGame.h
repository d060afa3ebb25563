#pragma once
// The shipped game drawn as the desktop game draws it: the scene renderer and the UI drawer on a
// GL context of SDL's offscreen driver (Mesa's software rasteriser here), 540 x 960 pixels.
#include <stdlib.h>

#include <memory>
#include <string>

#include "GameRun.h"
#include "GlApi.h"
#include "GlRenderer.h"
#include "GlWindow.h"
#include "UiDrawer.h"

namespace Bench {

// A window on the offscreen driver with the game's renderer and UI drawer hooked into a game.
struct DrawnGame {
    static constexpr float FrameDelta = 1.0f / 60.0f;
    static constexpr int Width = 540, Height = 960;

    std::unique_ptr<Arcade::GlWindow> Window;
    Arcade::UiDrawer Ui;
    Arcade::GlRenderer Renderer;
    Bench::Game Game;
    bool Hooked = false;

    // Empty when it all started, else what did not. `uiInRenderer`: the renderer draws the UI
    // after the scene, as in the game; else the UI drawer is left to the caller.
    std::string Start(bool uiInRenderer = true) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        Window = Arcade::GlWindow::Open({.Size = {Width, Height}, .FitToDisplay = false, .VSync = false}, error);
        if (!Window) return "no GL window: " + error;
        Ui.Initialize(Window->Window(), Window->Context());
        if (!Renderer.Initialize(uiInRenderer ? &Ui : nullptr)) return "the renderer did not start";
        Renderer.SetViewport(Width, Height);
        if (!Game.Start(true)) return "the game scene did not load";
        Game.Play->GetInput().SetScreenSize({static_cast<float>(Width), static_cast<float>(Height)});
        Game.Play->AddSystem(Renderer);
        Hooked = true;
        return {};
    }
    // One frame as the front end runs it: the step (which draws), the swap, waiting for the GL.
    void Frame() {
        Game.Play->Step(FrameDelta);
        Window->Swap();
        glFinish();
    }
    ~DrawnGame() {
        if (Hooked) Game.Play->RemoveSystem(Renderer);
        Game.Play.reset();  // the world's textures go while the context lives
        Ui.Shutdown();
    }
};

}  // namespace Bench
