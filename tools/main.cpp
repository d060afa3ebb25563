// arcade-tool: the content tool (see platform/scene/ContentTool.h for the commands).
#include <iostream>
#include <string>
#include <vector>

#include "platform/scene/AllTypes.h"
#include "platform/scene/ContentTool.h"

int main(int argc, char** argv) {
    Engine::TypeRegistry types;
    Engine::RegisterAllTypes(types);
    std::vector<std::string> args(argv + 1, argv + argc);
    return Engine::RunContentTool(args, std::cout, std::cerr, types);
}
