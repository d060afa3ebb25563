#include "FrontEnd.h"

#include <SDL.h>
#include <imgui.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "AudioFileOut.h"
#include "Autoplay.h"
#include "DevOverlay.h"
#include "FramePacer.h"
#include "FrameTimes.h"
#include "GameContent.h"
#include "GlApi.h"
#include "GlRenderer.h"
#include "GlWindow.h"
#include "ImageFiles.h"
#include "MultisampleStepper.h"
#include "QuitSignals.h"
#include "Replay.h"
#include "SdlAudio.h"
#include "SdlInput.h"
#include "UiDrawer.h"
#include "editor/EditorView.h"
#include "editor/SceneEditor.h"
#ifdef __EMSCRIPTEN__
#include "BrowserPage.h"
#endif
#include "framework/app/FocusPause.h"
#include "gameplay/levels/LevelManager.h"
#include "gameplay/player/PlayerMotor.h"
#include "gameplay/resources/PlayerHelper.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Check.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/math/Random.h"
#include "platform/persist/DataFolder.h"
#include "platform/persist/DataFolderLock.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/persist/SaveStore.h"
#include "platform/scene/ProjectFile.h"
#include "platform/ui/EventSystem.h"

namespace Arcade {

using namespace Engine;

namespace {

using Clock = std::chrono::steady_clock;

constexpr float FixedFrame = 1.0f / 60.0f;
constexpr int HeadlessDefaultFrames = 600;  // ten seconds of game time
constexpr int DefaultFrameRate = 60;        // the window's cap unless the game or --fps sets one

[[maybe_unused]] double Seconds(Clock::time_point t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}
double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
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
    static constexpr int64_t MaxLevelShown = 10000;

    int64_t Frames = 0;
    double GameSeconds = 0.0;
    std::string SceneName;
    std::vector<int32_t> Counts;
    int Level = -1;  // levels the level manager played before this one; -1: the scene had none

    void Capture(World& world) {
        Frames = world.FrameCount();
        GameSeconds = world.GetTime().GameTime();
        const Scene* active = world.ActiveScene();
        SceneName = active ? active->Name() : "";
        Counts.clear();
        if (const PlayerHelper* helper = world.FindFirst<PlayerHelper>()) {
            for (const auto& resource : helper->Resources) Counts.push_back(resource ? resource->Level() : 0);
        }
        const LevelManager* levels = world.FindFirst<LevelManager>(true);
        Level = levels ? levels->PlayedLevel() : -1;  // over every round: the number a player sees
    }

    std::string Line(const SaveStore& saves, const PreferenceStore& preferences) const {
        std::string line = "Run: " + std::to_string(Frames) + " frames, ";
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f", GameSeconds);
        line += std::string(seconds) + " s of game time, scene " + (SceneName.empty() ? "-" : SceneName);
        // The level as the player sees it ("LEVEL 1" for index 0): the one played, not whatever number
        // the store holds (a damaged store may hold any); without a level manager, the stored one
        // when it could be a level at all.
        const int64_t stored = LevelManager::StoredLevel(&saves, &preferences);
        const int64_t shown = Level >= 0 ? Level : (stored >= 0 && stored < MaxLevelShown ? stored : -1);
        line += ", level " + (shown >= 0 ? std::to_string(shown + 1) : std::string("-"));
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

// --record and --replay: the recorder sits between the frame's input source and the world and
// writes every frame with the state it reached; the replay feeds the recorded frames back and
// stops at the first frame whose state differs.
struct SessionTape {
    SaveStore* Saves = nullptr;
    PreferenceStore* Preferences = nullptr;
    RecordingWriter* Writer = nullptr;
    RecordingInput Recorder;
    const Recording* Replay = nullptr;
    std::unique_ptr<ReplayInput> Player;
    int64_t Frame = 0;
    int64_t MismatchFrame = -1;
    uint64_t Reached = 0, Recorded = 0;

    InputSource* Source(InputSource* normal) {
        if (Player) return Player.get();
        if (Writer) {
            Recorder.SetInner(normal);
            return &Recorder;
        }
        return normal;
    }
    float Delta(float normal) const {
        return Replay && Frame < static_cast<int64_t>(Replay->Frames.size())
                   ? Replay->Frames[static_cast<size_t>(Frame)].DeltaTime
                   : normal;
    }
    // After each step; false once a replay has left its recording.
    bool AfterStep(World& world, float delta) {
        if (!Writer && !Replay) return true;
        const uint64_t hash = StateHash(world, *Saves, *Preferences);
        if (Writer) Writer->Frame({delta, Recorder.Last(), hash});
        if (Replay && Frame < static_cast<int64_t>(Replay->Frames.size())) {
            Reached = hash;
            Recorded = Replay->Frames[static_cast<size_t>(Frame)].Hash;
            if (Reached != Recorded) {
                MismatchFrame = Frame;
                return false;
            }
        }
        ++Frame;
        return true;
    }
};

// A scene load that failed (a broken scene file opened by the splash or a button) leaves nothing
// to show: the run says so and ends with exit code 1 instead of showing an empty window.
bool SceneLoadLeftNothing(const World& world) {
    if (world.FailedScene().empty() || !world.Scenes().empty()) return false;
    std::fprintf(stderr, "The scene '%s' could not be loaded (the reasons are in the log above); nothing to show\n",
                 world.FailedScene().c_str());
    return true;
}
#ifdef __EMSCRIPTEN__
// The page's view of the frame (web/BrowserPage.h).
void PublishToPage(World& world, const SessionTape& tape, bool ended, double frameMs) {
    Browser::FrameReport report{.Frame = world.FrameCount(),
                                .StateHash = StateHash(world, *tape.Saves, *tape.Preferences),
                                .Level = LevelManager::StoredLevel(tape.Saves, tape.Preferences),
                                .Ended = ended,
                                .FrameMs = frameMs};
    // Where the walking body is (the player's helper sits on a manager object that stays put).
    if (const PlayerMotor* player = world.FindFirst<PlayerMotor>()) {
        const Vector3 at = player->GetTransform().Position();
        report.PlayerX = at.x;
        report.PlayerZ = at.z;
    }
    Browser::PublishFrame(report);
}
#endif

int RunHeadless(const Options& o, World& world, FrameTimes& times, SessionTape& tape, AudioFileOut& audioOut) {
    ScriptedNothing idle;
    AutoplayInput autoplay;
    world.GetInput().SetSource(tape.Source(o.Autoplay ? static_cast<InputSource*>(&autoplay) : &idle));
    SdlAudio audio;  // headless runs play nothing (--audio-out writes the sound); the mixer advances
    const int frames = o.Frames >= 0 ? o.Frames : HeadlessDefaultFrames;  // no window to close
    int code = 0;
    for (int frame = 0; frame < frames; ++frame) {
        if (QuitSignalled()) world.GetApplication().Quit();
        if (world.GetApplication().QuitRequested()) break;
        const auto start = Clock::now();
        const float delta = tape.Delta(FixedFrame);
        world.Step(delta);
        if (audioOut.IsOpen()) {
            audioOut.Pump(delta);
        } else {
            audio.Pump(delta);
        }
        times.Record(MillisecondsSince(start));
        if (!tape.AfterStep(world, delta)) break;
        if (SceneLoadLeftNothing(world)) {
            code = 1;
            break;
        }
    }
#ifdef __EMSCRIPTEN__
    PublishToPage(world, tape, true, 0.0);
#endif
    world.GetInput().SetSource(nullptr);
    return code;
}

// Developer overlay, toggled with F2: frame time, draw calls, pointer, joystick, vibrations. Its
// print is sized for the window: a fortieth of the window's height, 13 to 28 points.
void DrawOverlay(World& world, const UiDrawer& ui, GlRenderer& renderer, const SdlAudio& audio, const FrameTimes& times,
                 WindowSize points, bool& shown, DevOverlay& inspector) {
    if (world.GetInput().GetKeyDown(KeyCode::F2)) shown = !shown;
    if (!shown) return;
    ImFont* font = ui.OverlayFont();
    const float size = std::clamp(static_cast<float>(points.Height) / 40.0f, 13.0f, 28.0f);
    if (font) ImGui::PushFont(font);
    // Bottom-left, clear of the heads-up counters along the top.
    ImGui::SetNextWindowPos(ImVec2(8, static_cast<float>(points.Height) - 8), ImGuiCond_FirstUseEver, ImVec2(0, 1));
    ImGui::SetNextWindowSize(ImVec2(static_cast<float>(points.Width) - 16, static_cast<float>(points.Height) * 0.55f),
                             ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.8f);
    ImGui::Begin("Developer", &shown);
    if (font && font->FontSize > 0) ImGui::SetWindowFontScale(size / font->FontSize);
    ImGui::Text("frame %lld  %.2f ms", static_cast<long long>(world.FrameCount()), times.LastMs());
    ImGui::Text("draw calls %d", renderer.LastDrawCalls());
    const Input& in = world.GetInput();
    ImGui::Text("pointer %.0f, %.0f %s", in.MousePosition().x, in.MousePosition().y,
                in.GetMouseButton(0) ? "held" : "");
    ImGui::Text("joystick %.2f, %.2f", in.Joystick().x, in.Joystick().y);
    ImGui::Text("vibrations %zu", Vibration::Total());
    const AudioMixer& mixer = AudioMixer::Instance();
    ImGui::Text("audio %s, %zu voices, peak %.2f%s", audio.IsOpen() ? "on" : "off", mixer.VoiceCount(),
                static_cast<double>(mixer.PeakBeforeLimiter()), mixer.Paused() ? ", paused" : "");
    // The costly parts of the look, switchable to see what each costs.
    ImGui::Checkbox("shadows", &renderer.Shadows);
    ImGui::SameLine();
    int samples = renderer.Multisampling();
    if (ImGui::SliderInt("msaa", &samples, 1, 8)) renderer.SetMultisampling(samples);
    inspector.Draw(world);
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
[[maybe_unused]] int FrameRateCap(const Options& o, World& world) {
    if (o.Fps >= 0) return o.Fps;
    const int target = world.GetApplication().TargetFrameRate();
    return target > 0 ? target : DefaultFrameRate;
}

// A windowed run: the window and GL context, the UI and scene drawing, input and sound, hooked
// into the world in that order and unhooked once, in reverse, however the run ends.
class WindowedSession {
public:
    WindowedSession(const Options& o, World& world, FrameTimes& times, SessionTape& tape, GameContent& content,
                    AudioFileOut& audioOut)
        : _o(o),
          _world(world),
          _times(times),
          _tape(tape),
          _audioOut(audioOut),
          _content(content),
          _inspector(content.Types(), content.Loader()) {}
    WindowedSession(const WindowedSession&) = delete;
    WindowedSession& operator=(const WindowedSession&) = delete;

    ~WindowedSession() {
        _ui.Overlay = nullptr;
        _editorView.reset();
        _editor.reset();
        if (_hooked) {
            _world.RemoveSystem(_renderer);
            _world.GetInput().SetSource(nullptr);
        }
        _ui.Shutdown();
        // Then the members go in reverse: sound, input, renderer (while its context lives), window.
    }

    // False with a one-line reason in `error` when the window, GL or the renderer cannot start.
    bool Open(std::string& error) {
        _window =
            GlWindow::Open({.Size = {_o.Width, _o.Height}, .FitToDisplay = !_o.SizeGiven, .VSync = _o.VSync}, error);
        if (!_window) return false;
        Log::Info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +  // NOLINT
                  reinterpret_cast<const char*>(glGetString(GL_RENDERER)));                                   // NOLINT
        _ui.Initialize(_window->Window(), _window->Context(),
                       _o.FontPath.empty() ? std::string(DefaultFontPath) : _o.FontPath);
        _renderer.SetMultisampling(_o.Msaa);
        _renderer.Shadows = _o.Shadows;
        if (!_renderer.Initialize(&_ui)) {
            error = "The renderer could not start (see the log above)";
            return false;
        }
        if (!_audioOut.IsOpen()) _audio.Open();  // --audio-out: the file takes the sound
        _world.GetInput().SetSource(_tape.Source(_o.Autoplay ? static_cast<InputSource*>(&_autoplay) : &_input));
        _world.AddSystem(_renderer);
        _hooked = true;
        _overlay = _o.Overlay;
        _points = _window->PointSize();
        _ui.Overlay = [this] {
            if (_editor && _editor->IsOpen()) {
                DrawEditor();
            } else {
                DrawOverlay(_world, _ui, _renderer, _audio, _times, _points, _overlay, _inspector);
            }
        };
        _last = Clock::now();
        if (!_o.Edit.empty() && !StartEditor(_o.Edit, error)) return false;
        return true;
    }

    // One frame: events, the world's step (which draws), sound, the screenshot on the last frame,
    // the swap and the frame-rate cap. False once the game has asked to quit.
    bool Frame(bool lastFrame, int& exitCode) {
        const auto frameStart = Clock::now();
        _points = _window->PointSize();
        const WindowSize pixels = _window->PixelSize();
        _input.SetSizes(_points.Width, _points.Height, pixels.Width, pixels.Height);
        if (_o.Autoplay) {
            _world.GetInput().SetScreenSize({static_cast<float>(pixels.Width), static_cast<float>(pixels.Height)});
        }
        _renderer.SetViewport(pixels.Width, pixels.Height);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            UiDrawer::ForwardEvent(e);
            _input.Handle(e);
            // A window left pauses the game (the bot plays on: it has no one to come back).
            // A hidden window (a browser tab in the background) pauses it too.
            if (e.type == SDL_WINDOWEVENT &&
                (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_HIDDEN) &&
                !_o.Autoplay) {
                Brindle::Scripts::Utilities::FocusPause::ApplicationFocus(_world, false);
            }
            // Sound goes quiet while the window is away (not in a file run: it must not depend on focus).
            if (e.type == SDL_WINDOWEVENT && !_audioOut.IsOpen() &&
                (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)) {
                AudioMixer::Instance().SetSuspended(e.window.event == SDL_WINDOWEVENT_FOCUS_LOST);
            }
        }
        const auto now = Clock::now();
        const bool fixed = _o.FixedStep || _o.Frames >= 0 || _audioOut.IsOpen();
        const float real = _tape.Delta(fixed ? FixedFrame : std::chrono::duration<float>(now - _last).count());
        _last = now;
        if (Editing()) {
            // The edit state is shown, not run: input and drawing only (the editor acts on both).
            _world.MakeCurrent();
            _world.GetInput().Poll();
            _renderer.Draw(_world);
        } else {
            _world.Step(real);
        }
        SwitchEditor();
        if (_audioOut.IsOpen()) {
            _audioOut.Pump(real);
        } else {
            _audio.Pump(real);
        }
        if (!_tape.AfterStep(_world, real)) _world.GetApplication().Quit();
        if (SceneLoadLeftNothing(_world)) {
            exitCode = 1;
            _world.GetApplication().Quit();
        }
        // The window's close button and SIGINT/SIGTERM reach the loop whatever drives the game
        // (the autoplay replaces the input frame the mouse would have filled).
        if (_input.QuitRequested() || _world.GetInput().Frame().QuitRequested || QuitSignalled()) {
            _world.GetApplication().Quit();
        }
        if (lastFrame && !_o.Screenshot.empty() && !WriteScreenshot(_o.Screenshot, pixels)) exitCode = 1;
        _window->Swap();
#ifdef __EMSCRIPTEN__
        // The browser shows the frame once this one returns to it: nothing to wait for here.
        const double frameMs = MillisecondsSince(frameStart);
        _times.Record(frameMs);
        _times.RecordDrawCalls(_renderer.LastDrawCalls());
        AdaptQuality(frameMs);
        const bool quit = _world.GetApplication().QuitRequested();
        PublishToPage(_world, _tape, quit || lastFrame, frameMs);
        if (quit) return false;
        // The browser paces the frames (its display's refresh), and runs the page in between.
        Browser::WaitForNextFrame();
#else
        glFinish();
        // Frame time: events, step, draw and swap; the frame-rate cap's wait below is left out.
        _times.Record(MillisecondsSince(frameStart));
        _times.RecordDrawCalls(_renderer.LastDrawCalls());
        AdaptQuality(MillisecondsSince(frameStart));
        if (_world.GetApplication().QuitRequested()) return false;
        _pacer.SetFrameRate(FrameRateCap(_o, _world));
        const double wait = _pacer.WaitAfterFrame(Seconds(frameStart), Seconds(Clock::now()));
        if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
#endif
        return true;
    }

private:
    // The editor is open and not playing: the world is not stepped.
    bool Editing() const { return _editor && _editor->IsOpen() && !_editor->Playing(); }

    // Opens a file in the editor (the world's scenes make way for it); false with `error`.
    bool StartEditor(const std::string& path, std::string& error) {
        if (!_content.Loader()) {
            error = "The editor needs the game's content";
            return false;
        }
        if (!_editor) {
            _editor = std::make_unique<SceneEditor>(_world, *_content.Loader(), _content.Types());
            _editorView = std::make_unique<EditorView>(*_editor);
        }
        if (!_editor->Open(path)) {
            error = _editor->Message();
            _editor->Close();
            return false;
        }
        Log::Info("Editing " + path);
        const WindowSize pixels = _window->PixelSize();
        EditorView::ShiftFraming(*_editor, {.PointsWidth = static_cast<float>(_points.Width),
                                            .PointsHeight = static_cast<float>(_points.Height),
                                            .PixelsWidth = static_cast<float>(pixels.Width),
                                            .PixelsHeight = static_cast<float>(pixels.Height)});
        _world.GetInput().SetScreenSize({static_cast<float>(pixels.Width), static_cast<float>(pixels.Height)});
        if (!_o.Select.empty()) {
            _world.VisitObjects([&](SceneObject& o) {
                if (o.Name != _o.Select || o.GetScene() != _editor->ViewScene()) return true;
                _editor->Select(&o);
                return false;
            });
            if (!_editor->Selected()) Log::Warning("--select: no object named '" + _o.Select + "' in " + path);
            _editor->FrameSelection();
        }
        return true;
    }

    // F1 in a running game opens its scene's file in the editor; F1 (or the editor's "back" button)
    // goes back to the game, which loads that scene from its file again.
    void SwitchEditor() {
        const bool f1 = _world.GetInput().GetKeyDown(KeyCode::F1);
        if (!_editor || !_editor->IsOpen()) {
            const Scene* active = _world.ActiveScene();
            if (!f1 || !active) return;
            const std::string path = SceneFileOf(*active);
            const int index = active->BuildIndex();
            std::string error;
            if (!StartEditor(path, error)) {
                Log::Warning("The editor cannot open " + path + ": " + error);
                if (_world.Scenes().empty() && index >= 0) _world.LoadSceneNow(index);
                return;
            }
            _gameScene = index;
            return;
        }
        if (_gameScene < 0 || _editor->Playing() || !(f1 || _editorView->LeaveRequested())) return;
        _editorView->ClearLeave();
        _editor->Close();
        _world.LoadSceneNow(_gameScene);
        _gameScene = -1;
    }

    // The file a loaded scene came from: its project entry, else the scene folder's file of its name.
    std::string SceneFileOf(const Scene& scene) const {
        std::vector<ContentProblem> problems;
        const auto project =
            _content.Loader() ? ReadProject(_content.Loader()->AssetsRoot() / "project.json", problems) : std::nullopt;
        const int index = scene.BuildIndex();
        if (project && index >= 0 && static_cast<size_t>(index) < project->Scenes.size())
            return project->Scenes[static_cast<size_t>(index)].Path;
        return "scenes/" + scene.Name() + ".scene.json";
    }

    void DrawEditor() {
        ImFont* font = _ui.OverlayFont();
        const float size = std::clamp(static_cast<float>(_points.Height) / 64.0f, 12.0f, 18.0f);
        ImGuiIO& io = ImGui::GetIO();
        const float scale = io.FontGlobalScale;
        // The scale is read when a font is pushed: set it first.
        if (!font) font = ImGui::GetFont();
        if (font->FontSize > 0) io.FontGlobalScale = size / font->FontSize;
        ImGui::PushFont(font);
        const WindowSize pixels = _window->PixelSize();
        _editorView->Draw({.PointsWidth = static_cast<float>(_points.Width),
                           .PointsHeight = static_cast<float>(_points.Height),
                           .PixelsWidth = static_cast<float>(pixels.Width),
                           .PixelsHeight = static_cast<float>(pixels.Height)},
                          _gameScene >= 0);
        ImGui::PopFont();
        io.FontGlobalScale = scale;
    }

    // Multisampling is the costliest part of the look on a software renderer: unless --msaa asked
    // for it, it steps down (logged) while frames miss 60 fps. A screenshot run keeps it (the
    // picture matters there, not the pace).
    void AdaptQuality(double frameMs) {
        if (_o.MsaaGiven || !_o.Screenshot.empty()) return;
        const int from = _renderer.Multisampling();
        const int to = _multisampleStepper.AfterFrame(frameMs, from);
        const MultisampleStepper& s = _multisampleStepper;
        if (to != from) _renderer.SetMultisampling(to);
        char line[200];
        switch (s.LastChange()) {
            case MultisampleStepper::Change::None: return;
            case MultisampleStepper::Change::Probing:
                if (from != s.SlowSamples()) return;  // the first try is the one to tell
                std::snprintf(line, sizeof line,
                              "Frames took %.1f ms with %dx multisampling (60 fps needs 16.7 ms): trying less",
                              s.SlowMedianMs(), from);
                break;
            case MultisampleStepper::Change::Stepped:
                if (to > 1) {
                    std::snprintf(line, sizeof line,
                                  "Multisampling down from %dx to %dx: frames take %.1f ms, %.1f ms with %dx",
                                  s.SlowSamples(), to, s.ProbeMedianMs(), s.SlowMedianMs(), s.SlowSamples());
                } else {
                    std::snprintf(line, sizeof line, "Multisampling off: frames take %.1f ms, %.1f ms with %dx",
                                  s.ProbeMedianMs(), s.SlowMedianMs(), s.SlowSamples());
                }
                break;
            case MultisampleStepper::Change::Kept:
                std::snprintf(line, sizeof line,
                              "Multisampling stays at %dx: no lower setting drew faster than its %.1f ms a frame", to,
                              s.SlowMedianMs());
                break;
        }
        Log::Info(line);
    }

    MultisampleStepper _multisampleStepper;
    const Options& _o;
    World& _world;
    FrameTimes& _times;
    SessionTape& _tape;
    AudioFileOut& _audioOut;
    GameContent& _content;
    DevOverlay _inspector;
    std::unique_ptr<SceneEditor> _editor;
    std::unique_ptr<EditorView> _editorView;
    int _gameScene = -1;                // the game's scene while the editor is open over it (F1); -1: none
    std::unique_ptr<GlWindow> _window;  // first in, last out: everything below needs its context
    UiDrawer _ui;
    GlRenderer _renderer;
    SdlInput _input;
    AutoplayInput _autoplay;  // --autoplay: the player bot instead of the mouse
    SdlAudio _audio;
    FramePacer _pacer;
    bool _hooked = false;
    bool _overlay = false;
    WindowSize _points;
    Clock::time_point _last;
};

int RunWindowed(const Options& o, World& world, FrameTimes& times, SessionTape& tape, GameContent& content,
                AudioFileOut& audioOut) {
    if (!DisplayNamed()) {
        // A screenshot needs GL, not a screen: SDL's offscreen driver gives a real context.
        Log::Info("No display; using SDL's offscreen video driver");
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    WindowedSession session(o, world, times, tape, content, audioOut);
    std::string error;
    if (!session.Open(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    int exitCode = 0;
    for (int frame = 0; o.Frames < 0 || frame < o.Frames; ++frame) {
        if (!session.Frame(o.Frames >= 0 && frame == o.Frames - 1, exitCode)) break;
    }
    return exitCode;
}

// A replay runs what was recorded: its seed, scene and frame count replace the command line's.
// Exit code 2 (said on stderr) for a recording that cannot be read, else 0.
int ApplyReplay(const Options& given, Recording& recording, Options& o) {
    o = given;
    if (given.Replay.empty()) return 0;
    std::string error;
    if (!ReadRecording(given.Replay, recording, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    o.Seed = recording.Seed;
    o.Scene = recording.Scene;
    o.Frames = static_cast<int>(std::min<size_t>(recording.Frames.size(), static_cast<size_t>(INT32_MAX)));
    return 0;
}

// Without a display a window would open nowhere: say so instead of running unseen. A screenshot
// run needs only GL (the offscreen driver), a headless run not even that.
bool CanShow(const Options& o) {
    if (o.Headless || !o.Screenshot.empty() || DisplayNamed()) return true;
    std::fprintf(stderr,
                 "No display found: run with --headless, or under a virtual display "
                 "(xvfb-run -s \"-screen 0 1280x720x24\" ./scripts/play.sh)\n");
    return false;
}

// What the process sets once before any world: signals, the data folder, the random seed, images.
void PrepareProcess(const Options& o) {
    // SIGINT and SIGTERM end the run like a closed window, also during the content load and the
    // first frame (installed before SDL starts, they stay ours in a window too).
    InstallQuitSignals();
    if (!o.DataDir.empty()) DataFolder::SetOverride(o.DataDir);
    Random::InitState(o.Seed);
    InstallImageDecoder();
}

// One copy of the game per data folder: a second one would write over the first one's progress.
// False, after one line saying so, when another copy holds the folder; a folder that cannot be
// locked is logged and used all the same. A replay touches no folder.
bool LockDataFolder(const Recording* replay, DataFolderLock& lock) {
    if (replay) return true;
    const std::filesystem::path folder = DataFolder::Ensure();
    if (folder.empty()) return true;  // the stores keep this run in memory
    const DataFolderLock::State state = lock.Acquire(folder);
    if (state == DataFolderLock::State::HeldElsewhere) {
        const long holder = lock.HolderProcess();
        const std::string who = holder > 0 ? " (process " + std::to_string(holder) + ")" : "";
        std::fprintf(stderr,
                     "Another copy of the game%s is using the data folder %s: close it first, or start this one "
                     "with --data-dir DIR\n",
                     who.c_str(), folder.c_str());
        return false;
    }
    if (state == DataFolderLock::State::Unavailable) {
        Log::Warning("The data folder cannot be locked (" + lock.Problem() +
                     "): nothing keeps a second copy of the game from using it");
    }
    return true;
}

// The save and preference stores of a run. They outlive the world: its teardown runs disable and
// destroy hooks that may save. A replay keeps its stores in memory, starting from the recorded
// values: the player's own saves are neither read nor touched.
struct RunStores {
    std::unique_ptr<SaveStore> Saves;
    std::unique_ptr<PreferenceStore> Preferences;

    explicit RunStores(const Recording* replay)
        : Saves(replay ? std::make_unique<SaveStore>(std::filesystem::path{}) : std::make_unique<SaveStore>()),
          Preferences(replay ? std::make_unique<PreferenceStore>(std::filesystem::path{})
                             : std::make_unique<PreferenceStore>()) {
        // A slow disk must not stall a frame: the stores write from threads of their own, and the
        // Flush calls once the run ends wait until everything is on disk.
        Saves->SetBackgroundWrites(true);
        Preferences->SetBackgroundWrites(true);
        if (replay) RestoreStores(*replay, *Saves, *Preferences);
    }
    void Flush() {
        Saves->Flush();
        Preferences->Flush();
    }
};

// Hooks the replay or the recorder (--record) into the tape. False (said on stderr) when the
// recording file cannot be opened.
bool StartTape(const Options& o, const Recording* replay, RunStores& stores, SessionTape& tape,
               RecordingWriter& writer) {
    tape.Saves = stores.Saves.get();
    tape.Preferences = stores.Preferences.get();
    if (replay) {
        tape.Replay = replay;
        tape.Player = std::make_unique<ReplayInput>(*replay);
        return true;
    }
    if (o.Record.empty()) return true;
    Recording header;
    header.Seed = o.Seed;
    header.Scene = o.Scene;
    CaptureStores(*stores.Saves, *stores.Preferences, header);
    std::string error;
    if (!writer.Open(o.Record, header, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    tape.Writer = &writer;
    return true;
}

// The world's life: the content, the run (headless or windowed), the quit and the summary's
// figures. The run's exit code; empty (said on stderr) when the content cannot be loaded.
std::optional<int> PlayWorld(const Options& o, GameContent& content, RunStores& stores, SessionTape& tape,
                             FrameTimes& times, RunSummary& summary, AudioFileOut& audioOut) {
    World world;
    world.SetSaves(stores.Saves.get());
    world.SetPreferences(stores.Preferences.get());
    if (!SetUpContent(world, content, o)) {
        std::fprintf(stderr, "The game content could not be loaded (see the log above)\n");
        return std::nullopt;
    }
    EnsureEventRouter(world);
    const int code = o.Headless ? RunHeadless(o, world, times, tape, audioOut)
                                : RunWindowed(o, world, times, tape, content, audioOut);
    // However the run ended (window closed, frame limit, a signal), the game hears that it quits
    // before the stores are written.
    world.GetApplication().Quit();
    summary.Capture(world);
    return code;
}

// --audio-out: opens the file; false (said on stderr) when it cannot be created.
bool StartAudioOut(const Options& o, AudioFileOut& audioOut) {
    if (o.AudioOut.empty()) return true;
    std::string error;
    if (!audioOut.Open(o.AudioOut, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    AudioMixer::Instance().ResetMeters();
    return true;
}

// Completes the sound file and says what it holds; false when it could not all be written.
bool FinishAudioOut(AudioFileOut& audioOut, const Options& o) {
    if (!audioOut.IsOpen()) return true;
    const double seconds = audioOut.SecondsWritten();
    if (!audioOut.Close()) {
        std::fprintf(stderr, "The sound could not be written completely to '%s'\n", o.AudioOut.c_str());
        return false;
    }
    const AudioMixer& mixer = AudioMixer::Instance();
    std::printf("Sound written to %s: %.2f s, peak before the limiter %.3f, %llu samples limited\n", o.AudioOut.c_str(),
                seconds, static_cast<double>(mixer.PeakBeforeLimiter()),
                static_cast<unsigned long long>(mixer.LimitedSamples()));
    return true;
}

// Closes the recording; false (said on stderr) when it could not be written completely.
bool FinishRecording(RecordingWriter& writer, const SessionTape& tape, const Options& o) {
    if (!writer.IsOpen()) return true;
    if (!writer.Close()) {
        std::fprintf(stderr, "The recording could not be written completely to '%s'\n", o.Record.c_str());
        return false;
    }
    std::printf("Recorded %lld frames to %s\n", static_cast<long long>(tape.Frame), o.Record.c_str());
    return true;
}

// Whether the replay reached every recorded frame's state; the verdict is printed either way.
bool ReplayMatched(const SessionTape& tape, const Recording& recording) {
    if (tape.MismatchFrame >= 0) {
        std::fprintf(stderr, "Replay differs from the recording at frame %lld: state hash %016llx, recorded %016llx\n",
                     static_cast<long long>(tape.MismatchFrame + 1), static_cast<unsigned long long>(tape.Reached),
                     static_cast<unsigned long long>(tape.Recorded));
        return false;
    }
    if (tape.Frame < static_cast<int64_t>(recording.Frames.size())) {
        std::fprintf(stderr, "Replay stopped after %lld of %zu recorded frames\n", static_cast<long long>(tape.Frame),
                     recording.Frames.size());
        return false;
    }
    std::printf("Replay matches the recording: %lld frames, state hash %016llx\n", static_cast<long long>(tape.Frame),
                static_cast<unsigned long long>(tape.Reached));
    return true;
}

// --stats: frame-time figures, processor time per frame and the peak resident memory of the run.
void PrintStats(const FrameTimes& times) {
    // Peak resident memory of the whole run: a long run must not cost more than a short one.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    if (times.Count() > 0) {
        std::printf("%s\n", times.Summary().c_str());
        // Processor time of every thread (the software rasterizer's included) per frame: on a
        // shared machine this moves less than the frame times do.
        const double cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                                  static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
        std::printf("processor time %.1f ms per frame (all threads)\n",
                    cpuSeconds * 1000.0 / static_cast<double>(times.Count()));
    }
    // The 3D scene's draw calls (the shadow map's included); a headless run draws nothing.
    if (times.DrawCallFrames() > 0) std::printf("%s\n", times.DrawCallSummary().c_str());
    std::printf("peak memory %ld KB\n", usage.ru_maxrss);
}

}  // namespace

int RunArcade(const Options& given) {
    Recording recording;
    Options o;
    if (const int code = ApplyReplay(given, recording, o); code != 0) return code;
    const Recording* replay = given.Replay.empty() ? nullptr : &recording;
    if (!CanShow(o)) return 1;
    PrepareProcess(o);
    // Before the stores, so that the lock is let go only after their last write.
    DataFolderLock folderLock;
    if (!LockDataFolder(replay, folderLock)) return ExitFolderInUse;
    GameContent content;  // before the world: the world's template copies use its registry
    RunStores stores(replay);
    SessionTape tape;
    RecordingWriter writer;
    if (!StartTape(o, replay, stores, tape, writer)) return 1;
    FrameTimes times;
    RunSummary summary;
    AudioFileOut audioOut;
    if (!StartAudioOut(o, audioOut)) return 1;
    const std::optional<int> played = PlayWorld(o, content, stores, tape, times, summary, audioOut);
    if (!played) return 1;
    int code = *played;
    stores.Flush();
    if (!FinishAudioOut(audioOut, o) && code == 0) code = 1;
    if (!FinishRecording(writer, tape, o) && code == 0) code = 1;
    if (replay && !ReplayMatched(tape, recording) && code == 0) code = 3;
    if (o.Stats) PrintStats(times);
    if (o.Headless) std::printf("%s\n", summary.Line(*stores.Saves, *stores.Preferences).c_str());
    return code;
}

}  // namespace Arcade
