#pragma once
// Logging for authoring: silent in the game, forwarded to the engine log where editor logging is
// turned on (the content tool).
#include <string_view>

namespace Engine {
class Object;
}

namespace Brindle::Scripts::Utilities {

class EditorDebug {
public:
    static void Log(std::string_view message, const Engine::Object* context = nullptr);
    static void LogWarning(std::string_view message, const Engine::Object* context = nullptr);
    static void LogError(std::string_view message, const Engine::Object* context = nullptr);

    static void SetEditorLogging(bool enabled);
    static bool EditorLogging();
};

}  // namespace Brindle::Scripts::Utilities
