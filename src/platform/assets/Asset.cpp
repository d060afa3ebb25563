#include "platform/assets/Asset.h"

namespace Engine {

void Asset::EnableForPlay() {
    if (_enabled) return;
    _enabled = true;
    OnEnable();
}

void Asset::DisableForPlay() {
    if (!_enabled) return;
    _enabled = false;
    OnDisable();
}

}  // namespace Engine
