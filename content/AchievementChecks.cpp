/*
 * Checks the achievement assets against the rules the game expects of them and appends a
 * ContentProblem to the caller's list for each breach; the assets themselves are not changed.
 * Check takes an asset's group from its path, tests its entries with IsTrigger and IsQualifierOf,
 * then compares its rarity with the group. One asset can give several problems. A count of
 * completeBattleLog entries runs across all assets and is judged after the loop.
 */
#include "content/AchievementChecks.h"

#include "content/ContentArt.h"
#include "content/ContentEnums.h"
#include "content/GameAchievements.h"
#include "engine/Resources.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace Rivo
{

namespace
{

using T = AchievementType;

constexpr std::string_view FOLDER = "Achievements";
// The closing slash matters for the prefix tests: without it a sibling folder such as
// Achievements/General2 would pass as general.
constexpr std::string_view GENERAL = "Achievements/General/";
constexpr std::string_view ACCURSED = "Achievements/Accursed/";
constexpr std::string_view HUNTRESS = "Achievements/Huntress/";
constexpr std::string_view FRAMES = "Frames/";

bool OneOf(std::string_view value, std::initializer_list<std::string_view> names)
{
	// The match is exact and case-sensitive: Turn is not turn.
	return std::find(names.begin(), names.end(), value) != names.end();
}

std::string Quoted(std::string_view text)
{
	return "\"" + std::string(text) + "\"";
}

} // namespace

bool AchievementChecks::IsTrigger(AchievementType kind)
{
	// The kinds listed here cannot unlock an achievement alone, so Check reports an asset that
	// holds nothing else. A new kind counts as a trigger until it is listed.
	switch (kind)
	{
	case T::health:
	case T::gold:
	case T::usedRelics:
	case T::cardsInHand:
	case T::gameTime:
	case T::unusedAp:
	case T::dmgReceived:
	case T::dontUseRestNode:
	case T::defeatInXTurns:
	case T::dontUseACard:
		return false;
	default:
		return true;
	}
}

bool AchievementChecks::IsQualifierOf(AchievementType kind, std::string_view qualifier)
{
	// A kind without a case accepts any text, so a new kind with fixed qualifiers needs its own
	// case, or misspelt ones go unreported.
	switch (kind)
	{
	case T::health:
		return OneOf(qualifier, {"equal", "higher", "lower"});
	case T::spentBullets:
	case T::cardsPlayed:
		return OneOf(qualifier, {"turn", "fight"});
	case T::souls:
		// Here an empty description is valid; for the other kinds with a case it is a problem.
		return OneOf(qualifier, {"run", ""});
	case T::killXEnemies:
		return OneOf(qualifier, {"boss", "elite", "common"});
	case T::dontUseACard:
		return OneOf(qualifier, {"defense", "attack"});
	default:
		return true;
	}
}

void AchievementChecks::Check(std::vector<ContentProblem> &problems)
{
	int battleLogs = 0;
	for (const GameAchievements *a : Engine::Resources::LoadAll<GameAchievements>(FOLDER))
	{
		const std::string &path = a->resourcePath;
		const std::string file = path + ".json";
		// Captures this pass's file and path by reference, so it must not be kept beyond the loop
		// body.
		auto bad = [&](const std::string &field, const std::string &reason, bool leaveOut)
		{ problems.push_back({file, field, reason, leaveOut, path}); };
		const bool general = path.starts_with(GENERAL);
		const bool accursed = path.starts_with(ACCURSED);
		const bool huntress = path.starts_with(HUNTRESS);
		// The entries of such an asset are still checked, but its rarity is not, as there is no
		// group to compare it with.
		if (!general && !accursed && !huntress)
			bad("", "outside \"Achievements/General\", \"Achievements/Accursed\" and \"Achievements/Huntress\": never "
			        "pending in a battle",
			    false);

		bool triggered = false;
		for (std::size_t i = 0; i < a->achievements.size(); ++i)
		{
			const GameAchievements::GameAchievement &entry = a->achievements[i];
			const std::string field = "achievements[" + std::to_string(i) + "]";
			const std::string kind(EnumName(entry.achievementType));
			// One trigger anywhere in the list is enough.
			triggered = triggered || IsTrigger(entry.achievementType);
			if (!IsQualifierOf(entry.achievementType, entry.description))
				bad(field + ".description", Quoted(entry.description) + " is no qualifier of " + kind, true);
			// Separate from the next test: defenseGained at index 1 of an accursed asset gives two
			// problems.
			if (entry.achievementType == T::defenseGained && i != 0)
				bad(field + ".achievementType", "the block check reads only the first entry: defenseGained must come first",
				    true);
			if (entry.achievementType == T::defenseGained && !general)
				bad(field + ".achievementType", "the block check looks only at general achievements", true);
			if (entry.achievementType == T::completeBattleLog)
			{
				if (general)
					++battleLogs;
				else
					bad(field + ".achievementType", "the compendium achievement must be general", true);
			}
			for (std::size_t r = 0; r < entry.achievementReward.size(); ++r)
			{
				const std::string &reward = entry.achievementReward[r];
				// Both conditions are needed: a reward that resolves to an image outside Frames/
				// is refused too.
				if (!reward.starts_with(FRAMES) || !ContentArt::Resolves(reward))
					bad(field + ".achievementReward[" + std::to_string(r) + "]",
					    Quoted(reward) + " names no portrait frame under \"Frames/\"", true);
			}
		}
		// An empty list is not reported here.
		if (!a->achievements.empty() && !triggered)
			bad("achievements", "no entry of a kind the game evaluates: it never unlocks", true);

		// The rarity is spelled hauntress and the folder Huntress; each has to match its own data.
		const bool characterRarity = a->rarity == Rarity::accursed || a->rarity == Rarity::hauntress;
		if ((general && characterRarity) || (accursed && a->rarity != Rarity::accursed) ||
		    (huntress && a->rarity != Rarity::hauntress))
			bad("rarity",
			    std::string(EnumName(a->rarity)) + " does not fit the folder (accursed, hauntress, or another for general)",
			    false);
	}
	// Judged only when general achievements exist. The substr drops the closing slash to get the
	// plain folder name, as in FOLDER. The problem belongs to no single asset, so its field and
	// path stay empty.
	if (battleLogs != 1 && !Engine::Resources::LoadAll<GameAchievements>(GENERAL.substr(0, GENERAL.size() - 1)).empty())
		problems.push_back({std::string(GENERAL.substr(0, GENERAL.size() - 1)), "",
		                    std::to_string(battleLogs) +
		                        " completeBattleLog achievements: the compendium counts all general ones but exactly one",
		                    false, ""});
}

} // namespace Rivo
