/*
 * Passes messages on to the engine log only while one program-wide switch is on; the switch starts
 * off.
 */
#include "framework/app/EditorDebug.h"

#include "platform/core/Log.h"

namespace Brindle::Scripts::Utilities {

namespace {
// Returns a reference so that SetEditorLogging can assign through the call, and all three log
// methods read the same flag.
bool& Enabled() {
    static bool enabled = false;
    return enabled;
}
}  // namespace

void EditorDebug::Log(std::string_view message, const Engine::Object* context) {
    if (Enabled()) Engine::Log::Info(message, context);
}
void EditorDebug::LogWarning(std::string_view message, const Engine::Object* context) {
    if (Enabled()) Engine::Log::Warning(message, context);
}
void EditorDebug::LogError(std::string_view message, const Engine::Object* context) {
    if (Enabled()) Engine::Log::Error(message, context);
}
void EditorDebug::SetEditorLogging(bool enabled) { Enabled() = enabled; }
bool EditorDebug::EditorLogging() { return Enabled(); }

}  // namespace Brindle::Scripts::Utilities
