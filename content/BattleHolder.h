#pragma once

#include "content/ContentEnums.h"
#include "engine/Resources.h"

#include <string_view>
#include <vector>

namespace Rivo
{

class CardBase;
class Characters;
class ContentReader;

// One battle, loaded from "Battles/" + the node's battle id: alternative enemy line-ups and the
// reward table.
class BattleHolder : public Engine::Asset
{
public:
	static constexpr std::string_view TYPE = "BattleHolder";
	static constexpr std::string_view FOLDER = "Battles";

	// One line-up, in placement order.
	class GroupHolder
	{
	public:
		bool Read(ContentReader &reader);

		std::vector<Engine::AssetRef<Characters>> enemies;
	};

	bool Load(const nlohmann::json &json, Engine::AssetReport &report);
	bool Read(ContentReader &reader);

	// The rarity of a reward card for a roll of 0..100: at or below common (plus the act's
	// modifier) a common card, at or below common + uncommon an uncommon card, above a rare one.
	Rarity RewardRarity(float roll, float commonModifier = 0, float uncommonModifier = 0) const;

	std::vector<GroupHolder> enemyGroups;            // the battle draws one
	std::vector<Engine::AssetRef<CardBase>> rewards; // reward card pool
	float common = 0;                                // weight in percent of a common reward card
	float uncommon = 0;                              // weight in percent of an uncommon reward card
	float rare = 0;
	float commonRelic = 0;
	float uncommonRelic = 0;
	float rareRelic = 0;
	bool givesRelicReward = false;
	bool noGoldReward = false;
};

} // namespace Rivo
