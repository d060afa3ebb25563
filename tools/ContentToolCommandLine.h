#pragma once
// arcade-tool's command line: the commands, their options and the help text. A function, so
// tests run the tool's commands without starting a process.
//
//   arcade-tool validate [--assets DIR] FILE...   check files, write nothing (exit 1 on problems)
//   arcade-tool fix [--assets DIR] FILE...        check, and write back what the checks fixed
//   arcade-tool run [--assets DIR] FILE OBJECT-PATH COMPONENT METHOD
//                                                 call a registered method, write changed files
//   arcade-tool types                             list the registered types
//   arcade-tool models [--out DIR]                write the game's generated glTF models
//   arcade-tool simulate [options]                the balance simulator (simulate/SimulateCommand.h)
//   arcade-tool --help
//
// What each command does is in platform/scene/ContentChecks.h and ModelCommand.h. Exit 2 for a
// command line that cannot be run (unknown command or option, missing argument).
#include <ostream>
#include <string>
#include <vector>

namespace Engine {
class TypeRegistry;
}

namespace Tools {

int RunContentTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const Engine::TypeRegistry& types);

}  // namespace Tools
