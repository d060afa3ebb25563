#pragma once
// Where gameplay reads a tunable that an upgrade asset can raise: the upgrade's current value, or
// the fallback when no upgrade is set or its curve gives nothing usable (0 or less, not finite).
#include "framework/economy/UpgradableSo.h"
#include "platform/core/Object.h"

namespace Gameplay {

using Upgrade = Brindle_Upgradables::Scripts::UpgradableSo;

double UpgradeValueOr(const Engine::Ref<Upgrade>& upgrade, double fallback);
// Reads the stored level, so the value holds from the first frame even in a scene without an
// upgrade button; a button loading again later finds the same record.
void LoadUpgrade(const Engine::Ref<Upgrade>& upgrade);

}  // namespace Gameplay
