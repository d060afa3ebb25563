#pragma once
// Checks and authoring operations on content files (scenes, templates, assets, the project file),
// reporting to streams. The content tool's command line (tools/) calls them; so do tests.
//
// The assets folder (`assets`, empty for the default) is the folder that file references are
// relative to; by default the nearest folder above FILE that holds project.json, else FILE's folder.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/TypeRegistry.h"

namespace Engine {

// Loads each file and runs the registered authoring checks; prints every problem as
// "file:line:column: named.path: reason" and every warning (a value outside a designer's range) as
// "file:line:column: named.path: warning: reason", then one line per file ("FILE: ok", "FILE: 2
// problems, 1 warning") and the total. Files are named relative to the assets folder; the path
// names objects as in ContentPaths.h ("root/Market/Sign.components[Text].fields.Color"), and the
// line and column are left out where the place is not in the file's text. A project file is checked as the build list (every scene it names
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

// The registered types whose name matches `filter` (all for ""), each with its fields (value type,
// default as a file writes it, designer's range where one is declared), methods and enum values.
// The filter is a part of the name, letter case ignored ("giver" matches GiverWithGrid), or a glob
// over the whole name when it holds '*' or '?' ("Giver*"). 1, with a line saying so, when no type
// matches.
int ListContentTypes(std::ostream& out, const TypeRegistry& types, std::string_view filter = {});

}  // namespace Engine
