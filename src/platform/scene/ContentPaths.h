#pragma once
// Places in content files as people read them. The loader names a place by its JSON path
// ("objects[2].children[0].components[1].fields.Size"); a designer finds it faster by the object
// names ("root/Market/Sign.components[Text].fields.Size") and by line and column in the file.
//
// In a named path "root" is the top of the file (the scene, or a template's root object), each
// "/Name" an object below it (the n-th of several siblings of one name, from 0, as "Name[n]"), and
// ".components[Type]" a component by its type ("Type#n" for the n-th of one type on the object).
// What follows a component, and every part of a path that is not an object, is kept as given.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/FieldCodec.h"

namespace Engine {

// One step of a JSON path: a member by key, or an element by index.
struct JsonPathStep {
    std::string Key;
    size_t Index = 0;
    bool IsIndex = false;
};

// The steps of a loader's JSON path. `""` stands for the empty key (an override of a template's
// root); a key may hold any character but '.' and '['.
std::vector<JsonPathStep> SplitJsonPath(std::string_view path);

// The name an object without a "name" of its own shows (a template instance takes its template
// root's): given the template file an entry names, or "" for a plain entry.
using EntryNameFallback = std::function<std::string(const std::string& templatePath)>;

// The JSON path with its objects named from `document` (a scene or template file). Paths of other
// files, and parts the document does not hold, are returned as given.
std::string NamedContentPath(const Json& document, std::string_view jsonPath, const EntryNameFallback& fallback = {});

// Line and column (from 1) where the place a JSON path names starts in `text`: the key of an object
// member, the first character of a list element. Where only part of the path is in the text, the
// deepest part found; {0, 0} when not even the first step is.
struct TextPosition {
    size_t Line = 0;
    size_t Column = 0;
    bool Found() const { return Line > 0; }
};
TextPosition LocateJsonPath(std::string_view text, std::string_view jsonPath);

}  // namespace Engine
