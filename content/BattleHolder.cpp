/*
 * Reads a battle's line-ups and reward table, and turns a roll into a reward card's rarity.
 */
#include "content/BattleHolder.h"

#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/ContentReader.h"

namespace Rivo
{

bool BattleHolder::GroupHolder::Read(ContentReader &reader)
{
	reader.Read("enemies", enemies);
	return true;
}

bool BattleHolder::Load(const nlohmann::json &json, Engine::AssetReport &report)
{
	return LoadContentAsset(*this, json, report);
}

bool BattleHolder::Read(ContentReader &reader)
{
	reader.Read("enemyGroups", enemyGroups);
	reader.Read("rewards", rewards);
	reader.Read("common", common);
	reader.Read("uncommon", uncommon);
	reader.Read("rare", rare);
	reader.Read("commonRelic", commonRelic);
	reader.Read("uncommonRelic", uncommonRelic);
	reader.Read("rareRelic", rareRelic);
	reader.Read("givesRelicReward", givesRelicReward);
	reader.Read("noGoldReward", noGoldReward);
	return true;
}

// The weights act as stacked thresholds. With common 60 and uncommon 30, a roll of 60 is common,
// 90 is uncommon and 91 is rare. Modifiers of -10 and +5 move the limits to 50 and 85. Rare is
// whatever remains, so the rare field plays no part here.
Rarity BattleHolder::RewardRarity(float roll, float commonModifier, float uncommonModifier) const
{
	const float commonWeight = common + commonModifier;
	const float uncommonWeight = uncommon + uncommonModifier;
	if (roll <= commonWeight)
		return Rarity::common;
	if (roll <= commonWeight + uncommonWeight)
		return Rarity::uncommon;
	return Rarity::rare;
}

} // namespace Rivo
