/*
 * Handles quit requests: the flag is set before Quitting is raised, so a handler calling Quit
 * again returns at once.
 */
#include "platform/core/Application.h"

namespace Engine {

void Application::Quit() {
    if (_quitRequested) return;
    _quitRequested = true;
    Quitting.Invoke();
}

}  // namespace Engine
