#pragma once

#include "run/ActManager.h"

#include <memory>
#include <vector>

namespace Rivo
{

// The scenery pieces of the battle scene per act (times of day, weather, places, boss places),
// as templates for the act manager: entries 0 to 3 for the four regions, 4 for the tutorial and
// the castle, 5 for the endless mode. Shared by every battle and never written.
class ActScenery
{
public:
	static std::shared_ptr<const std::vector<ActManager::ActEnvironment>> Environments();
};

} // namespace Rivo
