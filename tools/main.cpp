// arcade-tool: the content tool (see ContentToolCommandLine.h for the commands).
#include <iostream>
#include <string>
#include <vector>

#include "ContentToolCommandLine.h"
#include "gameplay/AllTypes.h"
#include "platform/scene/TypeRegistry.h"

int main(int argc, char** argv) {
    Engine::TypeRegistry types;
    RegisterAllTypes(types);
    return Tools::RunContentTool({argv + 1, argv + argc}, std::cout, std::cerr, types);
}
