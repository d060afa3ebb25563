#pragma once
// Generated hostile content folders, shared by the unit tests and the reliability drivers. Each
// writes its files below `root` (an assets folder) and returns the scene or asset file to load.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace Hostile {

namespace fs = std::filesystem;

inline void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// `files` template files, each `levels` objects deep; the innermost object of each instances the
// next file. The nesting of one load is files * levels.
inline std::string NestedAcrossFiles(const fs::path& root, int files, int levels) {
    for (int i = 0; i < files; ++i) {
        std::string inner = i + 1 < files
                                ? R"({"template": "templates/Deep)" + std::to_string(i + 1) + R"(.template.json"})"
                                : std::string(R"({"name": "Bottom"})");
        for (int level = 1; level < levels; ++level) inner = R"({"name": "L", "children": [)" + inner + "]}";
        Write(root / ("templates/Deep" + std::to_string(i) + ".template.json"), R"({"root": )" + inner + "}");
    }
    Write(root / "scenes/Deep.scene.json", R"({"objects": [{"template": "templates/Deep0.template.json"}]})");
    return "scenes/Deep.scene.json";
}

// `count` templates, each instancing the next one twice: 2^count objects if nothing stops it.
inline std::string FanOut(const fs::path& root, int count) {
    for (int i = 0; i < count; ++i) {
        const std::string next = "templates/Fan" + std::to_string(i + 1) + ".template.json";
        const std::string body = i + 1 < count ? R"({"root": {"name": "F", "children": [{"template": ")" + next +
                                                     R"("}, {"template": ")" + next + R"("}]}})"
                                               : std::string(R"({"root": {"name": "Leaf"}})");
        Write(root / ("templates/Fan" + std::to_string(i) + ".template.json"), body);
    }
    Write(root / "scenes/Fan.scene.json", R"({"objects": [{"template": "templates/Fan0.template.json"}]})");
    return "scenes/Fan.scene.json";
}

// An asset file of `type` ("Sprite" or "AudioClip") whose Path is `path`.
inline std::string MediaAsset(const fs::path& root, const std::string& name, const std::string& type,
                              const std::string& path) {
    const std::string file = "media/" + name + ".asset.json";
    Write(root / file, R"({"type": ")" + type + R"(", "fields": {"Path": ")" + path + R"("}})");
    return file;
}

// A scene with `count` objects, each with one unknown key.
inline std::string ManyBadEntries(const fs::path& root, int count) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < count; ++i) text += std::string(i ? "," : "") + R"({"nmae": "x"})";
    Write(root / "scenes/Bad.scene.json", text + "]}");
    return "scenes/Bad.scene.json";
}

// A scene with one object holding a list field of `count` numbers, and one number too large for
// any C++ type.
inline std::string HugeArray(const fs::path& root, int count) {
    std::string list = "[";
    for (int i = 0; i < count; ++i) list += std::string(i ? "," : "") + std::to_string(i % 1000);
    Write(root / "scenes/Huge.scene.json",
          R"({"objects": [{"components": [{"type": "Probe", "fields": {"Ints": )" + list + R"(]}}]}]})");
    Write(root / "scenes/Overflow.scene.json",
          R"({"objects": [{"components": [{"type": "Counter", "fields": {"Count": 1e999}}]}]})");
    return "scenes/Huge.scene.json";
}

}  // namespace Hostile
