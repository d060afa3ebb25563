#include "FrontEnd.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "Autoplay.h"
#include "DemoScene.h"
#include "FramePacer.h"
#include "FrameTimes.h"
#include "GameContent.h"
#include "GlRenderer.h"
#include "GlWindow.h"
#include "ImageFiles.h"
#include "QuitSignals.h"
#include "SdlAudio.h"
#include "SdlInput.h"
#include "UiDrawer.h"
#include "gameplay/resources/PlayerHelper.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Check.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/math/Random.h"
#include "platform/persist/DataFolder.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/persist/SaveStore.h"
#include "platform/ui/EventSystem.h"

namespace Arcade {

using namespace Engine;

namespace {

using Clock = std::chrono::steady_clock;

constexpr float FixedFrame = 1.0f / 60.0f;
constexpr int HeadlessDefaultFrames = 600;  // ten seconds of game time
constexpr int DefaultFrameRate = 60;        // the window's cap unless the game or --fps sets one

double Seconds(Clock::time_point t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }
double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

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
    ENGINE_CHECK_OR_RETURN(!assets.empty(), "No assets folder with project.json was found (see --assets)", nullptr,
                           false);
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

// What a headless run reports when it ends: read from the live world (frames, time, scene, the
// carried counts) and, once the world is gone and has saved, from the stores (level, balance).
struct RunSummary {
    int64_t Frames = 0;
    double GameSeconds = 0.0;
    std::string SceneName;
    std::vector<int32_t> Counts;

    void Capture(World& world) {
        Frames = world.FrameCount();
        GameSeconds = world.GetTime().GameTime();
        const Scene* active = world.ActiveScene();
        SceneName = active ? active->Name() : "";
        Counts.clear();
        if (const PlayerHelper* helper = world.FindFirst<PlayerHelper>()) {
            for (const auto& resource : helper->Resources) Counts.push_back(resource ? resource->Level() : 0);
        }
    }

    std::string Line(const SaveStore& saves, const PreferenceStore& preferences) const {
        std::string line = "Run: " + std::to_string(Frames) + " frames, ";
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f", GameSeconds);
        line += std::string(seconds) + " s of game time, scene " + (SceneName.empty() ? "-" : SceneName);
        // The level index as the player sees it ("LEVEL 1" for index 0).
        line += ", level " + std::to_string(preferences.GetInt("Level", 0) + 1);
        line += ", counts";
        if (Counts.empty()) line += " -";
        for (int32_t c : Counts) line += " " + std::to_string(c);
        line += ", balance ";
        if (saves.HasKey("Balance_Money")) {
            char money[48];
            std::snprintf(money, sizeof money, "%.0f", saves.LoadDouble("Balance_Money", 0.0));
            line += money;
        } else {
            line += "-";
        }
        return line;
    }
};

int RunHeadless(const Options& o, World& world, FrameTimes& times) {
    ScriptedNothing idle;
    AutoplayInput autoplay;
    world.GetInput().SetSource(o.Autoplay ? static_cast<InputSource*>(&autoplay) : &idle);
    SdlAudio audio;  // headless runs stay silent; the mixer only advances
    const int frames = o.Frames >= 0 ? o.Frames : HeadlessDefaultFrames;  // no window to close
    for (int frame = 0; frame < frames; ++frame) {
        if (QuitSignalled()) world.GetApplication().Quit();
        if (world.GetApplication().QuitRequested()) break;
        const auto start = Clock::now();
        world.Step(FixedFrame);
        audio.Pump(FixedFrame);
        times.Record(MillisecondsSince(start));
    }
    world.GetInput().SetSource(nullptr);
    return 0;
}

// Developer overlay, toggled with F1: frame time, draw calls, pointer, joystick, vibrations. Its
// print is sized for the window: a fortieth of the window's height, 13 to 28 points.
void DrawOverlay(World& world, const UiDrawer& ui, const GlRenderer& renderer, const SdlAudio& audio,
                 const FrameTimes& times, WindowSize points, bool& shown) {
    if (world.GetInput().GetKeyDown(KeyCode::F1)) shown = !shown;
    if (!shown) return;
    ImFont* font = ui.OverlayFont();
    const float size = std::clamp(static_cast<float>(points.Height) / 40.0f, 13.0f, 28.0f);
    if (font) ImGui::PushFont(font);
    // Bottom-left, clear of the heads-up counters along the top.
    ImGui::SetNextWindowPos(ImVec2(8, static_cast<float>(points.Height) - 8), ImGuiCond_FirstUseEver, ImVec2(0, 1));
    ImGui::SetNextWindowBgAlpha(0.7f);
    ImGui::Begin("Developer", &shown, ImGuiWindowFlags_AlwaysAutoResize);
    if (font && font->FontSize > 0) ImGui::SetWindowFontScale(size / font->FontSize);
    ImGui::Text("frame %lld  %.2f ms", static_cast<long long>(world.FrameCount()), times.LastMs());
    ImGui::Text("draw calls %d", renderer.LastDrawCalls());
    const Input& in = world.GetInput();
    ImGui::Text("pointer %.0f, %.0f %s", in.MousePosition().x, in.MousePosition().y,
                in.GetMouseButton(0) ? "held" : "");
    ImGui::Text("joystick %.2f, %.2f", in.Joystick().x, in.Joystick().y);
    ImGui::Text("vibrations %zu", Vibration::Requests().size());
    ImGui::Text("audio %s", audio.IsOpen() ? "on" : "off");
    ImGui::End();
    if (font) ImGui::PopFont();
}

// The last frame's pixels, written as a PNG (GL's rows run bottom-up).
bool WriteScreenshot(const std::string& path, WindowSize pixels) {
    std::vector<uint8_t> rgba(static_cast<size_t>(pixels.Width) * static_cast<size_t>(pixels.Height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, pixels.Width, pixels.Height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // The clear colour's alpha is not the picture's: write opaque pixels.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return WritePngBottomUp(path, pixels.Width, pixels.Height, rgba);
}

// The frame-rate cap: --fps when given, else the game's own target, else 60.
int FrameRateCap(const Options& o, World& world) {
    if (o.Fps >= 0) return o.Fps;
    const int target = world.GetApplication().TargetFrameRate();
    return target > 0 ? target : DefaultFrameRate;
}

int RunWindowed(const Options& o, World& world, FrameTimes& times) {
    if (!DisplayNamed()) {
        // A screenshot needs GL, not a screen: SDL's offscreen driver gives a real context.
        Log::Info("No display; using SDL's offscreen video driver");
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    std::string error;
    const std::unique_ptr<GlWindow> window =
        GlWindow::Open({.Size = {o.Width, o.Height}, .FitToDisplay = !o.SizeGiven, .VSync = o.VSync}, error);
    if (!window) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    Log::Info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +  // NOLINT
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));                               // NOLINT

    UiDrawer ui;
    ui.Initialize(window->Window(), window->Context(), o.FontPath.empty() ? std::string(DefaultFontPath) : o.FontPath);
    GlRenderer renderer;
    if (!renderer.Initialize(&ui)) {
        ui.Shutdown();
        return 1;
    }
    SdlInput input;
    AutoplayInput autoplay;  // --autoplay: a scripted thumb instead of the mouse
    SdlAudio audio;
    audio.Open();
    world.GetInput().SetSource(o.Autoplay ? static_cast<InputSource*>(&autoplay) : &input);
    world.AddSystem(renderer);

    bool overlay = o.Overlay;
    WindowSize points = window->PointSize();
    ui.Overlay = [&] { DrawOverlay(world, ui, renderer, audio, times, points, overlay); };

    int exitCode = 0;
    FramePacer pacer;
    auto last = Clock::now();
    const bool fixed = o.FixedStep || o.Frames >= 0;
    for (int frame = 0; o.Frames < 0 || frame < o.Frames; ++frame) {
        const auto frameStart = Clock::now();
        points = window->PointSize();
        const WindowSize pixels = window->PixelSize();
        input.SetSizes(points.Width, points.Height, pixels.Width, pixels.Height);
        if (o.Autoplay) {
            world.GetInput().SetScreenSize({static_cast<float>(pixels.Width), static_cast<float>(pixels.Height)});
        }
        renderer.SetViewport(pixels.Width, pixels.Height);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            UiDrawer::ForwardEvent(e);
            input.Handle(e);
        }
        const auto now = Clock::now();
        const float real = fixed ? FixedFrame : std::chrono::duration<float>(now - last).count();
        last = now;
        world.Step(real);
        audio.Pump(real);
        // The window's close button and SIGINT/SIGTERM reach the loop whatever drives the game
        // (the autoplay replaces the input frame the mouse would have filled).
        if (input.QuitRequested() || world.GetInput().Frame().QuitRequested) world.GetApplication().Quit();
        const bool lastFrame = o.Frames >= 0 && frame == o.Frames - 1;
        if (lastFrame && !o.Screenshot.empty() && !WriteScreenshot(o.Screenshot, pixels)) exitCode = 1;
        window->Swap();
        glFinish();
        // Frame time: events, step, draw and swap; the frame-rate cap's wait below is left out.
        times.Record(MillisecondsSince(frameStart));
        if (world.GetApplication().QuitRequested()) break;
        pacer.SetFrameRate(FrameRateCap(o, world));
        const double wait = pacer.WaitAfterFrame(Seconds(frameStart), Seconds(Clock::now()));
        if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    ui.Overlay = nullptr;
    world.RemoveSystem(renderer);
    world.GetInput().SetSource(nullptr);
    ui.Shutdown();
    return exitCode;
}

}  // namespace

int RunArcade(const Options& o) {
    // Without a display a window would open nowhere: say so instead of running unseen. A
    // screenshot run needs only GL (the offscreen driver), a headless run not even that.
    if (!o.Headless && o.Screenshot.empty() && !DisplayNamed()) {
        std::fprintf(stderr,
                     "No display found: run with --headless, or under a virtual display "
                     "(xvfb-run -s \"-screen 0 1280x720x24\" ./scripts/play.sh)\n");
        return 1;
    }
    // Headless, SIGINT and SIGTERM end the run like a closed window (in a window SDL reports them).
    if (o.Headless) InstallQuitSignals();
    if (!o.DataDir.empty()) DataFolder::SetOverride(o.DataDir);
    Random::InitState(o.Seed);
    InstallImageDecoder();
    GameContent content;  // before the world: the world's template copies use its registry
    // The stores outlive the world: its teardown runs disable and destroy hooks that may save.
    SaveStore saves;
    PreferenceStore preferences;
    FrameTimes times;
    RunSummary summary;
    int code = 0;
    {
        World world;
        world.SetSaves(&saves);
        world.SetPreferences(&preferences);
        if (o.Demo) {
            SetUpDemo(world);
        } else if (!SetUpContent(world, content, o)) {
            std::fprintf(stderr, "The game content could not be loaded (see the log above)\n");
            return 1;
        }
        EnsureEventRouter(world);
        code = o.Headless ? RunHeadless(o, world, times) : RunWindowed(o, world, times);
        // However the run ended (window closed, frame limit, a signal), the game hears that it
        // quits before the stores are written.
        world.GetApplication().Quit();
        summary.Capture(world);
    }
    saves.Flush();
    preferences.Flush();
    if (o.Stats) {
        // Peak resident memory of the whole run: a long run must not cost more than a short one.
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        if (times.Count() > 0) std::printf("%s\n", times.Summary().c_str());
        std::printf("peak memory %ld KB\n", usage.ru_maxrss);
    }
    if (o.Headless) std::printf("%s\n", summary.Line(saves, preferences).c_str());
    return code;
}

}  // namespace Arcade
