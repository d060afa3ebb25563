#pragma once
// The content tool's commands (arcade-tool), callable from tests as a function.
//
//   arcade-tool validate [--assets DIR] FILE...
//       Loads each scene, template or asset file and runs the registered authoring checks; prints
//       every problem as "file: json.path: reason" and every warning (a value outside the range a
//       designer's slider allows) as "file: json.path: warning: reason", then one line per file
//       ("FILE: ok", "FILE: 2 problems, 1 warning") and the total. Never writes a file. Exit 1
//       when any problem was found (warnings alone exit 0). A project file (project.json) is
//       checked as the build list: every scene it names must exist.
//   arcade-tool fix [--assets DIR] FILE...
//       As validate, then writes back each file that registered authoring checks fixed (e.g. by
//       adding a missing component).
//   arcade-tool run [--assets DIR] FILE OBJECT-PATH COMPONENT METHOD
//       Loads the scene (objects stay inactive, as in an editor), calls the registered argument-free
//       METHOD of the first COMPONENT on the object at OBJECT-PATH ("Root/Child"), then writes back
//       every file (scene, templates, assets) whose content changed.
//   arcade-tool types       lists the registered types with their fields and methods.
//   arcade-tool --help
//
// The assets folder defaults to the nearest folder above FILE that holds project.json.
#include <ostream>
#include <string>
#include <vector>

#include "platform/scene/TypeRegistry.h"

namespace Engine {

int RunContentTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const TypeRegistry& types);

}  // namespace Engine
