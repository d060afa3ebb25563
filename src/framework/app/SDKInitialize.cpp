#include "framework/app/SDKInitialize.h"

#include "framework/effects/TimescaleManager.h"
#include "platform/core/World.h"

namespace Brindle::Scripts::Utilities {

void SDKInitialize::OnGameVisibilityChanged(bool isGameShown) {
    // Through the time-scale manager: the physics step follows the scale (0 stops it).
    TimeSystem::TimescaleManager::SetTimescale(isGameShown ? 1.0f : 0.0f);
}

}  // namespace Brindle::Scripts::Utilities
