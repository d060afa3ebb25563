/*
 * Both functions accept an unset reference: reading then yields the fallback and loading does
 * nothing, so callers need no check of their own.
 */
#include "gameplay/player/UpgradeValue.h"

#include <cmath>

namespace Gameplay {

double UpgradeValueOr(const Engine::Ref<Upgrade>& upgrade, double fallback) {
    const Upgrade* u = upgrade.Get();
    if (!u) return fallback;
    const double v = u->CurrentValue();
    return std::isfinite(v) && v > 0.0 ? v : fallback;
}

void LoadUpgrade(const Engine::Ref<Upgrade>& upgrade) {
    if (Upgrade* u = upgrade.Get()) u->Load();
}

}  // namespace Gameplay
