#pragma once
// Checks and authoring operations on content files (scenes, templates, assets, the project file),
// reporting to streams. The content tool's command line (tools/) calls them; so do tests.
//
// The assets folder (`assets`, empty for the default) is the folder that file references are
// relative to; by default the nearest folder above FILE that holds project.json, else FILE's folder.
#include <ostream>
#include <string>
#include <vector>

#include "platform/scene/TypeRegistry.h"

namespace Engine {

// Loads each file and runs the registered authoring checks; prints every problem as
// "file: json.path: reason" and every warning (a value outside a designer's range) as
// "file: json.path: warning: reason", then one line per file ("FILE: ok", "FILE: 2 problems,
// 1 warning") and the total. A project file is checked as the build list (every scene it names
// must exist). With `write`, writes back each file the checks fixed. 1 when any problem was
// found (warnings alone give 0).
int CheckContentFiles(const std::vector<std::string>& files, const std::string& assets, bool write, std::ostream& out,
                      const TypeRegistry& types);

// One registered argument-free method on the first component of a type on an object of a scene.
struct ContentMethodCall {
    std::string File;        // the scene file
    std::string ObjectPath;  // names from the scene root: "Level/Door"
    std::string Component;   // a registered component type
    std::string Method;      // one of its registered methods
};

// Loads the scene (objects stay inactive, as in an editor), calls the method, then writes back
// every file (scene, templates, assets) whose content changed. 0 done, 1 on any failure.
int RunContentMethod(const ContentMethodCall& call, const std::string& assets, std::ostream& out, std::ostream& err,
                     const TypeRegistry& types);

// Every registered type with its fields, methods and enum values.
void ListContentTypes(std::ostream& out, const TypeRegistry& types);

}  // namespace Engine
