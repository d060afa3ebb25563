/*
 * Turns the program's arguments into an Options value, and holds the help text. ParseCommandLine
 * walks argv once from left to right, writing each option into the caller's Options as it is met,
 * and stops with a message at the first argument it cannot take. The rules about combinations come
 * after the loop, when every option has been seen, so the order in which options were typed does
 * not matter to them. Some of those rules also fill in settings that follow from others, and later
 * rules rely on that.
 */
#include "CommandLine.h"

#include <charconv>
#include <string_view>

namespace Arcade {

namespace {
// Succeeds only when the whole text is one number that fits T. from_chars stops at the first
// character it cannot use, so "12ab" reads 12 and then fails because ptr is not at the end; empty
// text, a leading space or a leading '+' gives an error code. A failed call can still have stored
// a number in `out`.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
}  // namespace

// The defaults are typed into the text by hand, such as the 120 frames of ScreenshotDefaultFrames
// and the seed, size and sample count of Options, so a change there has to be repeated here.
std::string UsageText() {
    return "Usage: arcade [options]\n"
           "  --help               show this text and exit\n"
           "  --headless           run the frame loop without a window (fixed 1/60 s frames)\n"
           "  --frames N           stop after N frames (default: until the window closes; headless 600;\n"
           "                       with --screenshot 120); a counted run advances a fixed 1/60 s per\n"
           "                       frame, as --fixed-step does, so frame N is the same picture every time\n"
           "  --screenshot FILE    write a PNG of the last frame (needs a GL context: without a display\n"
           "                       the offscreen video driver is used)\n"
           "  --data-dir DIR       folder for the save and preference files (one copy of the game at a\n"
           "                       time: a second one says so and exits with code 4)\n"
           "  --seed N             seed of the random source (default 1)\n"
           "  --size WxH           window size in pixels (default 540x960, shrunk to fit the display)\n"
           "  --fps N              cap the window's frame rate at N (default 60; 0: no cap)\n"
           "  --no-vsync           do not wait for the display's refresh\n"
           "  --overlay            start with the developer overlay shown (F2 toggles it)\n"
           "  --edit FILE          open a scene or template file of the assets folder (scenes/Game.scene.json,\n"
           "                       templates/levels/GameLevel1.template.json) in the editor, paused;\n"
           "                       F1 in a running game opens its scene there (F1 again goes back)\n"
           "  --select NAME        with --edit: select and frame the first object of that name\n"
           "  --fixed-step         advance exactly 1/60 s of game time per frame\n"
           "  --stats              print frame-time figures (median, 95th percentile) and peak memory at exit\n"
           "  --font FILE          TrueType font for UI texts (default DejaVu Sans)\n"
           "  --assets DIR         content folder holding project.json (default: found from the\n"
           "                       working folder or the program's folder)\n"
           "  --scene NAME         scene to open: its name in project.json, its build index, or a scene\n"
           "                       file's path in the assets folder (default Splash, which opens the menu)\n"
           "  --autoplay           a player bot plays the levels (no mouse)\n"
           "  --msaa N             samples per pixel of the 3D scene: 1, 2, 4 or 8 (default 4; when a\n"
           "                       90-frame median runs over the 60 fps budget, the first lower\n"
           "                       setting that draws faster)\n"
           "  --no-shadows         draw without the sun's shadow map\n"
           "  --record FILE        write this session's input (and each frame's state hash) to FILE\n"
           "  --replay FILE        play a recorded session back (headless unless a window is asked\n"
           "                       for with --screenshot) and check it reaches the same state frame\n"
           "                       for frame; exit code 3 when it differs, 2 for a damaged file\n"
           "  --audio-out FILE     write the mixed sound of the run to FILE (16-bit stereo WAV, 44.1 kHz)\n"
           "                       instead of playing it; implies --fixed-step\n";
}

// Fields whose option is absent keep the value they came in with, and an option given twice keeps
// its last value. On false `out` may be partly filled, because the options before the bad one are
// already stored. --help only sets a flag: parsing goes on, and a mistake after it still fails the
// call.
bool ParseCommandLine(int argc, const char* const* argv, Options& out, std::string& error) {
    // A program can be started with an empty argument list, without even its own name.
    if (argc > 0 && argv[0]) out.Program = argv[0];
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next argument as the option's value and moves `i` past it, so the loop does
        // not read it again as an option. A leading '-' makes no difference, which lets "--frames
        // -5" reach the range check and get that message.
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        // A value that must not be empty; `what` names it in the message.
        auto text = [&](std::string& target, const char* what) {
            std::string_view t;
            if (!value(t)) return false;
            if (t.empty()) {
                error = std::string(arg) + " needs " + what;
                return false;
            }
            target = std::string(t);
            return true;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            out.Help = true;
        } else if (arg == "--autoplay") {
            out.Autoplay = true;
        } else if (arg == "--assets") {
            if (!value(v)) return false;
            // An empty value is let through: it means the same as leaving the option out.
            out.AssetsDir = std::string(v);
        } else if (arg == "--scene") {
            if (!text(out.Scene, "a scene name or build index")) return false;
        } else if (arg == "--edit") {
            if (!text(out.Edit, "a scene or template file in the assets folder")) return false;
        } else if (arg == "--select") {
            if (!text(out.Select, "an object's name")) return false;
        } else if (arg == "--overlay") {
            out.Overlay = true;
        } else if (arg == "--fps") {
            if (!value(v)) return false;
            // -1 marks that --fps was not given, so a typed negative has to be refused; 0 is a
            // real choice.
            if (!ParseNumber(v, out.Fps) || out.Fps < 0 || out.Fps > 1000) {
                error = "--fps needs a frame rate from 0 (no cap) to 1000, not '" + std::string(v) + "'";
                return false;
            }
        } else if (arg == "--headless") {
            out.Headless = true;
        } else if (arg == "--msaa") {
            if (!value(v)) return false;
            if (!ParseNumber(v, out.Msaa) || (out.Msaa != 1 && out.Msaa != 2 && out.Msaa != 4 && out.Msaa != 8)) {
                error = "--msaa needs 1, 2, 4 or 8 samples, not '" + std::string(v) + "'";
                return false;
            }
            out.MsaaGiven = true;
        } else if (arg == "--no-shadows") {
            out.Shadows = false;
        } else if (arg == "--record") {
            if (!text(out.Record, "a file name")) return false;
        } else if (arg == "--replay") {
            if (!text(out.Replay, "a file name")) return false;
        } else if (arg == "--audio-out") {
            if (!text(out.AudioOut, "a file name")) return false;
            out.FixedStep = true;  // the same run writes the same sound
        } else if (arg == "--no-vsync") {
            out.VSync = false;
        } else if (arg == "--fixed-step") {
            out.FixedStep = true;
        } else if (arg == "--stats") {
            out.Stats = true;
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            // Negative is kept for "not given" here too. 0 passes this test, but not together with
            // --screenshot.
            if (!ParseNumber(v, out.Frames) || out.Frames < 0) {
                error = "--frames needs a whole number of 0 or more, not '" + std::string(v) + "'";
                return false;
            }
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            // Seed is unsigned, so ParseNumber itself refuses "-1" and no range test is needed.
            if (!ParseNumber(v, out.Seed)) {
                error = "--seed needs a whole number of 0 or more, not '" + std::string(v) + "'";
                return false;
            }
            // A typed seed of 1 equals the default, so the number alone could not show that it was
            // given.
            out.SeedGiven = true;
        } else if (arg == "--screenshot") {
            if (!value(v)) return false;
            out.Screenshot = std::string(v);
        } else if (arg == "--font") {
            if (!text(out.FontPath, "a font file")) return false;
        } else if (arg == "--data-dir") {
            // An empty folder name would quietly mean the per-user folder: refused instead.
            if (!text(out.DataDir, "a folder name (leave the option out for the per-user data folder)")) return false;
        } else if (arg == "--size") {
            if (!value(v)) return false;
            const size_t x = v.find('x');
            int w = 0, h = 0;
            // Splits at the first 'x': "800x600" gives 800 and 600, while "800x600x2" fails on the
            // height text "600x2". The npos test must come first: npos + 1 wraps to 0, so a plain
            // "800" would otherwise read as 800 by 800. Width and Height are set only after both
            // numbers pass.
            if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
                w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "--size needs WIDTHxHEIGHT between 64 and 8192, not '" + std::string(v) + "'";
                return false;
            }
            out.Width = w;
            out.Height = h;
            out.SizeGiven = true;
        } else if (arg.starts_with("-")) {
            error = "Unknown option " + std::string(arg) + " (see --help)";
            return false;
        } else {
            error = "Unexpected argument '" + std::string(arg) + "': the game takes options only (see --help)";
            return false;
        }
    }
    if (!out.Record.empty() && !out.Replay.empty()) {
        error = "--record and --replay cannot be combined";
        return false;
    }
    if (!out.Replay.empty() && out.Autoplay) {
        error = "--replay plays the recorded input; it cannot be combined with --autoplay";
        return false;
    }
    // A replay runs headless unless a picture of it is wanted.
    if (!out.Replay.empty() && out.Screenshot.empty()) out.Headless = true;
    // A replay with a screenshot was not made headless above, so this refuses only a --headless
    // that was typed.
    if (out.Headless && !out.Screenshot.empty()) {
        error = "--screenshot needs drawing; it cannot be combined with --headless";
        return false;
    }
    // A replay without a screenshot is headless by now; the separate Replay test catches one that
    // has a screenshot.
    if (!out.Edit.empty() && (out.Headless || !out.Replay.empty() || !out.Record.empty())) {
        error = "--edit needs a window and edits a file; it cannot be combined with --headless, --record or --replay";
        return false;
    }
    if (!out.Select.empty() && out.Edit.empty()) {
        error = "--select picks an object in the editor: give --edit FILE too";
        return false;
    }
    if (!out.Screenshot.empty()) {
        // Frames is either a typed number of 0 or more, or -1 when not given: 0 is refused, -1
        // becomes 120.
        if (out.Frames == 0) {
            error = "--screenshot needs at least one frame; --frames 0 draws none";
            return false;
        }
        if (out.Frames < 0) out.Frames = ScreenshotDefaultFrames;
    }
    return true;
}

}  // namespace Arcade
