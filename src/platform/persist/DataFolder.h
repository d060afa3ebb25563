#pragma once
// The per-user folder that holds the save and preference files.
//
// Resolution order, first match wins:
//   1. the override (set from the command line, or by a test);
//   2. $BRINDLE_ARCADE_DATA_DIR;
//   3. $XDG_DATA_HOME/brindle-arcade (ignored when relative, as the XDG rules say);
//   4. $HOME/.local/share/brindle-arcade (HOME from the password database when unset).
// Empty variables count as unset.
#include <filesystem>

namespace Engine {

class DataFolder {
public:
    static constexpr const char* EnvironmentVariable = "BRINDLE_ARCADE_DATA_DIR";
    static constexpr const char* FolderName = "brindle-arcade";

    // An empty path removes the override.
    static void SetOverride(std::filesystem::path folder);
    static const std::filesystem::path& Override();

    // The folder the rules above pick, made absolute; nothing is created. Empty only when no rule
    // applies (no override, no variables and no home folder).
    static std::filesystem::path Resolve();

    // Resolve, then create the folder (and its parents) when missing. On failure logs one error and
    // returns an empty path.
    static std::filesystem::path Ensure();
};

}  // namespace Engine
