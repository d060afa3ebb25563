/*
 * Guards the play hooks with two flags, so repeated enables or disables do nothing and Awake runs
 * once.
 */
#include "platform/assets/Asset.h"

namespace Engine {

void Asset::EnableForPlay() {
    if (_enabled) return;
    _enabled = true;
    if (!_awoken) {
        _awoken = true;
        Awake();
    }
    OnEnable();
}

void Asset::DisableForPlay() {
    if (!_enabled) return;
    _enabled = false;
    OnDisable();
}

}  // namespace Engine
