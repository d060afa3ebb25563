// arcade-tool: the content tool (see platform/scene/ContentTool.h for the commands).
#include <iostream>
#include <string>
#include <vector>

#include "ModelCommand.h"
#include "SoundCommand.h"
#include "camera/CameraTypes.h"
#include "framework/FrameworkTypes.h"
#include "gameplay/GameplayTypes.h"
#include "platform/scene/BuiltinTypes.h"
#include "platform/scene/ContentTool.h"

int main(int argc, char** argv) {
    Engine::TypeRegistry types;
    Engine::RegisterBuiltinTypes(types);
    RegisterCameraTypes(types);
    RegisterFrameworkTypes(types);
    RegisterGameplayTypes(types);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "models")
        return Tools::RunModelCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
    if (!args.empty() && args[0] == "sounds")
        return Tools::RunSoundCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
    const int code = Engine::RunContentTool(args, std::cout, std::cerr, types);
    if (!args.empty() && args[0] == "--help") {
        std::cout << "\n  arcade-tool models [--out DIR]\n      Generate the game's low-poly models and write them as "
                     "glTF 2.0 into DIR\n"
                     "      (default assets/models).\n"
                     "\n  arcade-tool sounds [--out DIR] [--list]\n      Generate the game's sound set and write it as "
                     "16-bit mono WAV files into DIR\n"
                     "      (default assets/sounds); --list says what each sound is and how it is made.\n";
    }
    return code;
}
