/*
 * Reads the number of easy and medium battles per act and expands those counts into battle ids.
 */
#include "content/MapBattleGuide.h"

#include "content/ContentReader.h"

#include <algorithm>

namespace Rivo
{

bool MapBattleGuide::BattleGuide::Read(ContentReader &reader)
{
	reader.Read("easyBattles", easyBattles);
	reader.Read("mediumBattles", mediumBattles);
	return true;
}

bool MapBattleGuide::Load(const nlohmann::json &json, Engine::AssetReport &report)
{
	return LoadContentAsset(*this, json, report);
}

bool MapBattleGuide::Read(ContentReader &reader)
{
	reader.Read("battleGuide", battleGuide);
	return true;
}

std::vector<std::string> MapBattleGuide::BattleIds(int act) const
{
	std::vector<std::string> ids;
	// Acts count from 1 and the list from 0; an act outside the list gets no ids, not even the two
	// fixed ones below.
	if (act < 1 || act > static_cast<int>(battleGuide.size()))
		return ids;
	const BattleGuide &guide = battleGuide[static_cast<std::size_t>(act - 1)];
	const std::string prefix = "Battles/" + std::to_string(act);
	// The counters start at 1 and stop at the last battle, so 1 is used even with a count of 0.
	for (int n = 1; n <= std::max(1, guide.easyBattles); ++n)
		ids.push_back(prefix + "Easy" + std::to_string(n));
	// Act 2 with 3 easy and 0 medium battles gives 2Easy1, 2Easy2, 2Easy3 and 2Medium1, each after
	// "Battles/", then the two fixed ids.
	for (int n = 1; n <= std::max(1, guide.mediumBattles); ++n)
		ids.push_back(prefix + "Medium" + std::to_string(n));
	ids.push_back(prefix + "ElitesOnly");
	ids.push_back(prefix + "Bosses");
	return ids;
}

} // namespace Rivo
