#pragma once

#include "engine/Resources.h"

#include <string_view>
#include <vector>

namespace Rivo
{

class CardBase;
class ContentReader;

// The act progress tables: per corruption-level band and per region, the permanent effects a
// completed region adds to every later battle, and the reward weight modifiers per level. One
// asset, "Acts/ActTables", read by the act managers of the battle scene and the act screen.
class ActTables : public Engine::Asset
{
public:
	static constexpr std::string_view TYPE = "ActTables";
	static constexpr std::string_view PATH = "Acts/ActTables";
	// Regions whose completion adds effects (the castle ends the run).
	static constexpr int REGIONS = 5;
	// Cards per non-empty list: entry i belongs to the region completed i-th.
	static constexpr int CARDS_PER_LIST = 5;
	static constexpr int REWARD_LEVELS = 6;

	// Enemy buffs and player effects of one region, by completion position.
	class PermanentEffects
	{
	public:
		bool Read(ContentReader &reader);

		std::vector<Engine::AssetRef<CardBase>> effects;
		std::vector<Engine::AssetRef<CardBase>> playerEffects;
	};

	// A band of corruption levels, both ends included, with one row per region act.
	class EffectsForCorruption
	{
	public:
		bool Read(ContentReader &reader);
		bool Contains(int level) const;

		float from = 0;
		float to = 10;
		std::vector<PermanentEffects> effects; // entry act - 1
	};

	// Added to a battle definition's reward weights; only common and uncommon are read.
	class RewardsModification
	{
	public:
		bool Read(ContentReader &reader);

		float common = 0;
		float uncommon = 0;
		float rare = 0;
		float commonRelic = 0;
		float uncommonRelic = 0;
		float rareRelic = 0;
	};

	bool Load(const nlohmann::json &json, Engine::AssetReport &report);
	bool Read(ContentReader &reader);

	std::vector<EffectsForCorruption> effectsForCorruption;
	std::vector<PermanentEffects> permanentEffects; // per act, read only by a test routine
	std::vector<RewardsModification> rewardsModification; // entry currentLevel - 1
};

} // namespace Rivo
