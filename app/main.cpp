// Brindle Arcade entry point. Until the desktop window lands this runs the game loop headless.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"

int main(int argc, char** argv) {
    int frames = 600;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            std::printf("Usage: arcade [--headless] [--frames N]\n"
                        "  --headless   run the game loop without a window\n"
                        "  --frames N   stop after N frames (headless; default 600)\n");
            return 0;
        }
        if (arg == "--frames" && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else if (arg != "--headless") {
            std::fprintf(stderr, "Unknown option %s (see --help)\n", arg.c_str());
            return 2;
        }
    }
    Engine::Log::Info("The desktop window is not built yet; running headless");
    Engine::World world;
    world.CreateScene("Empty");
    for (int i = 0; i < frames && !world.GetApplication().QuitRequested(); ++i) world.Step(1.0f / 60.0f);
    Engine::Log::Info("Ran " + std::to_string(world.FrameCount()) + " frames");
    return 0;
}
