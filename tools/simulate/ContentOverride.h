#pragma once
// A content value changed for a simulated run (`--set PATH=VALUE`), without touching the files.
//
//   templates/levels/GameLevel1.template.json:Sawmill/Taker.ConvertingSpeed=0.5
//   templates/levels/GameLevel1.template.json:Shop/PurchasableItem.Price=40
//   upgrades/Speed.asset.json:CostDetails.BaseValueExpo=20
//
// PATH is a template or asset file (relative to the assets folder), a colon, and for a template
// the object path below its root ("Sawmill/Output", "Slot[2]" for the third child of that name;
// none for the root itself), the component type ("Taker", "Taker#1" for the second) and the
// field; for an asset the field alone. A field that is a struct takes a further ".Name" per level.
// The place may also be given as validate names it:
//   templates/levels/GameLevel1.template.json:root/Sawmill.components[Taker].fields.ConvertingSpeed=0.5
//   upgrades/Speed.asset.json:fields.CostDetails.BaseValueExpo=20
// VALUE is JSON (0.5, true, [1, 2, 3], "text") or, when it does not read as JSON, a plain word
// (an enum value such as Exponential). The value is read through the type registry as a content
// file's would be: a wrong type, an unknown field or a reference that does not resolve is a
// problem, a value outside the field's range a warning.
//
// Scenes cannot be set this way: their objects have started before a value could change; the
// level templates and the assets are what a level is made of.
#include <string>
#include <vector>

namespace Engine {
class SceneLoader;
}

namespace Tools {

struct ContentOverride {
    std::string Text;  // as given: PATH=VALUE
    std::string File;
    std::string ObjectPath;          // templates: below the root ("" for the root)
    std::string Component;           // templates: the type name
    int ComponentIndex = 0;          // "Type#1": the second component of that type
    std::vector<std::string> Field;  // the field, then struct members
    std::string Value;               // the value's text
};

// Parses PATH=VALUE; false with a message naming what is wrong.
bool ParseOverride(const std::string& text, ContentOverride& out, std::string& problem);

// Sets the value on the loaded content (loading the file first): instances made from a template
// afterwards carry it. False with the problems (each "PATH: reason") when it cannot be set; range
// warnings go to `warnings` and the value is still set.
bool ApplyOverride(Engine::SceneLoader& loader, const ContentOverride& o, std::vector<std::string>& problems,
                   std::vector<std::string>& warnings);

}  // namespace Tools
