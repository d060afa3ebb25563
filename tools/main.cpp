// arcade-tool: the content tool (see platform/scene/ContentTool.h for the commands).
#include <iostream>
#include <string>
#include <vector>

#include "ModelCommand.h"
#include "gameplay/AllTypes.h"
#include "platform/scene/ContentTool.h"

int main(int argc, char** argv) {
    Engine::TypeRegistry types;
    RegisterAllTypes(types);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "models")
        return Tools::RunModelCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
    const int code = Engine::RunContentTool(args, std::cout, std::cerr, types);
    if (!args.empty() && args[0] == "--help") {
        std::cout << "\n  arcade-tool models [--out DIR]\n      Generate the game's low-poly models and write them as "
                     "glTF 2.0 into DIR\n"
                     "      (default assets/models).\n";
    }
    return code;
}
