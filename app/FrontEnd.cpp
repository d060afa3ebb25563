#include "FrontEnd.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "Autoplay.h"
#include "DemoScene.h"
#include "GameContent.h"
#include "GlRenderer.h"
#include "ImageFiles.h"
#include "SdlAudio.h"
#include "SdlInput.h"
#include "UiDrawer.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Random.h"
#include "platform/persist/DataFolder.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/persist/SaveStore.h"
#include "platform/ui/EventSystem.h"

namespace Arcade {

using namespace Engine;

namespace {

constexpr float FixedFrame = 1.0f / 60.0f;
constexpr int HeadlessDefaultFrames = 600;  // ten seconds of game time

struct FrameStats {
    std::vector<double> Milliseconds;
    void Print() const {
        if (Milliseconds.empty()) return;
        std::vector<double> s = Milliseconds;
        std::sort(s.begin(), s.end());
        const double median = s[s.size() / 2];
        const double p95 = s[std::min(s.size() - 1, s.size() * 95 / 100)];
        std::printf("frames %zu, frame time median %.3f ms, 95th percentile %.3f ms\n", s.size(), median, p95);
    }
};

// The built-in demo scene: for --demo, and when no content folder is found.
void SetUpDemo(World& world) {
    world.SetBuildList({{"Demo", [&world](Scene& scene) {
                             BuildDemoScene(world, scene);
                             return true;
                         }}});
    world.LoadSceneNow(0);
    world.Assets().EnableAll();
}

// Scenes need not bring their own UI event router: one lives across scene loads. A scene's own
// router stays idle while this one is the most recently enabled (only the current one routes).
void EnsureEventRouter(World& world) {
    SceneObject& events = world.CreateObject("EventSystem");
    events.AddComponent<EventSystem>();
    world.KeepAcrossLoads(events);
}

// The game's scenes from the assets folder; false (logged) when they cannot be loaded.
bool SetUpContent(World& world, GameContent& content, const Options& o) {
    const std::filesystem::path assets = FindAssetsFolder(o.AssetsDir, o.Program.c_str());
    if (assets.empty()) {
        Log::Error("No assets folder with project.json was found (see --assets)");
        return false;
    }
    Log::Info("Content from " + assets.string());
    return content.Install(world, assets, o.Scene);
}

class ScriptedNothing final : public InputSource {
public:
    void Poll(InputFrame& frame, const InputFrame& previous) override {
        frame = InputFrame{};
        frame.ScreenSize = previous.ScreenSize;
    }
};

int RunHeadless(const Options& o, World& world) {
    ScriptedNothing idle;
    AutoplayInput autoplay;
    world.GetInput().SetSource(o.Autoplay ? static_cast<InputSource*>(&autoplay) : &idle);
    SdlAudio audio;  // headless runs stay silent; the mixer only advances
    FrameStats stats;
    for (int frame = 0; (o.Frames < 0 || frame < o.Frames) && !world.GetApplication().QuitRequested(); ++frame) {
        const auto start = std::chrono::steady_clock::now();
        world.Step(FixedFrame);
        audio.Pump(FixedFrame);
        stats.Milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (o.Frames < 0 && frame + 1 >= HeadlessDefaultFrames) break;  // no window to close
    }
    if (o.Stats) stats.Print();
    Log::Info("Ran " + std::to_string(world.FrameCount()) + " frames headless");
    return 0;
}

int RunWindowed(const Options& o, World& world) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        Log::Info("No display; using SDL's offscreen video driver");
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "Could not start SDL video: %s (try --headless)\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("Brindle Arcade", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.Width,
                                          o.Height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "Could not open a window: %s (try --headless)\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_GLContext gl = SDL_GL_CreateContext(window);
    if (!gl) {
        std::fprintf(stderr, "Could not create an OpenGL 3.3 context: %s (try --headless)\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SDL_GL_MakeCurrent(window, gl);
    SDL_GL_SetSwapInterval(o.VSync ? 1 : 0);
    Log::Info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +  // NOLINT
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));                               // NOLINT

    int exitCode = 0;
    {
        UiDrawer ui;
        ui.Initialize(window, gl, o.FontPath.empty() ? std::string(DefaultFontPath) : o.FontPath);
        GlRenderer renderer;
        if (!renderer.Initialize(&ui)) exitCode = 1;
        SdlInput input;
        AutoplayInput autoplay;  // --autoplay: a scripted thumb instead of the mouse
        SdlAudio audio;
        audio.Open();
        world.GetInput().SetSource(o.Autoplay ? static_cast<InputSource*>(&autoplay) : &input);
        world.AddSystem(renderer);

        FrameStats stats;
        // Developer overlay, toggled with F1: frame time, draw calls, pointer, joystick, vibrations.
        bool overlay = false;
        ui.Overlay = [&] {
            if (world.GetInput().GetKeyDown(KeyCode::F1)) overlay = !overlay;
            if (!overlay) return;
            ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
            ImGui::SetNextWindowBgAlpha(0.7f);
            ImGui::Begin("Developer", &overlay, ImGuiWindowFlags_AlwaysAutoResize);
            const double ms = stats.Milliseconds.empty() ? 0.0 : stats.Milliseconds.back();
            ImGui::Text("frame %lld  %.2f ms", static_cast<long long>(world.FrameCount()), ms);
            ImGui::Text("draw calls %d", renderer.LastDrawCalls());
            const Input& in = world.GetInput();
            ImGui::Text("pointer %.0f, %.0f %s", in.MousePosition().x, in.MousePosition().y,
                        in.GetMouseButton(0) ? "held" : "");
            ImGui::Text("joystick %.2f, %.2f", in.Joystick().x, in.Joystick().y);
            ImGui::Text("vibrations %zu", Vibration::Requests().size());
            ImGui::Text("audio %s", audio.IsOpen() ? "on" : "off");
            ImGui::End();
        };
        auto last = std::chrono::steady_clock::now();
        const bool fixed = o.FixedStep || o.Frames >= 0;
        std::vector<uint8_t> pixels;
        int drawableW = 1, drawableH = 1;
        for (int frame = 0; exitCode == 0 && (o.Frames < 0 || frame < o.Frames); ++frame) {
            const auto frameStart = std::chrono::steady_clock::now();
            int ww = 1, wh = 1;
            SDL_GetWindowSize(window, &ww, &wh);
            SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
            input.SetSizes(ww, wh, drawableW, drawableH);
            if (o.Autoplay) world.GetInput().SetScreenSize({static_cast<float>(drawableW), static_cast<float>(drawableH)});
            renderer.SetViewport(drawableW, drawableH);
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                UiDrawer::ForwardEvent(e);
                input.Handle(e);
            }
            const auto now = std::chrono::steady_clock::now();
            const float real = fixed ? FixedFrame : std::chrono::duration<float>(now - last).count();
            last = now;
            world.Step(real);
            audio.Pump(real);
            if (world.GetInput().Frame().QuitRequested) world.GetApplication().Quit();
            const bool lastFrame = o.Frames >= 0 && frame == o.Frames - 1;
            if (lastFrame && !o.Screenshot.empty()) {
                pixels.resize(static_cast<size_t>(drawableW) * static_cast<size_t>(drawableH) * 4);
                glPixelStorei(GL_PACK_ALIGNMENT, 1);
                glReadBuffer(GL_BACK);
                glReadPixels(0, 0, drawableW, drawableH, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
                // The clear colour's alpha is not the picture's: write opaque pixels.
                for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
                if (!WritePngBottomUp(o.Screenshot, drawableW, drawableH, pixels)) exitCode = 1;
            }
            SDL_GL_SwapWindow(window);
            glFinish();
            // Frame time: events, step, draw and swap; the frame-rate cap's wait below is left out.
            stats.Milliseconds.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count());
            if (world.GetApplication().QuitRequested()) break;
            // Frame-rate cap (vsync may already hold the loop back).
            const int fps = world.GetApplication().TargetFrameRate();
            if (fps > 0 && !fixed) {
                const auto budget = std::chrono::duration<double>(1.0 / fps);
                const auto spent = std::chrono::steady_clock::now() - frameStart;
                if (spent < budget) {
                    SDL_Delay(static_cast<Uint32>(std::chrono::duration<double, std::milli>(budget - spent).count()));
                }
            }
        }
        if (o.Stats) stats.Print();
        ui.Overlay = nullptr;
        world.RemoveSystem(renderer);
        world.GetInput().SetSource(nullptr);
        ui.Shutdown();
    }
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return exitCode;
}

}  // namespace

int RunArcade(const Options& o) {
    if (!o.DataDir.empty()) DataFolder::SetOverride(o.DataDir);
    Random::InitState(o.Seed);
    InstallImageDecoder();
    GameContent content;  // before the world: the world's template copies use its registry
    World world;
    SaveStore saves;
    PreferenceStore preferences;
    world.SetSaves(&saves);
    world.SetPreferences(&preferences);
    if (o.Demo) {
        SetUpDemo(world);
    } else if (!SetUpContent(world, content, o)) {
        std::fprintf(stderr, "The game content could not be loaded (see the log above)\n");
        return 1;
    }
    EnsureEventRouter(world);
    const int code = o.Headless ? RunHeadless(o, world) : RunWindowed(o, world);
    // However the run ended (window closed, frame limit), the game hears that it quits before the
    // stores are written.
    world.GetApplication().Quit();
    saves.Flush();
    preferences.Flush();
    return code;
}

}  // namespace Arcade
