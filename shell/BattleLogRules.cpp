/*
 * Works out what the compendium displays as plain values, without touching a widget: lists, texts,
 * indexes and fractions for BattleLog to show. The functions keep no state between calls and leave
 * their inputs unchanged, so no order of calls is needed. The filters narrow a list of borrowed
 * pointers, and PageCount needs just the size of such a list. AchievementProgress gathers its
 * answer in a Progress, which Show and NoProgress fill completely while some cases set a single
 * field or none. Number lists of the profile and the run that are too short read as 0 through
 * Entry.
 */
#include "shell/BattleLogRules.h"

#include "content/Attribute.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/GameAchievements.h"
#include "run/GameSessionInfo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Rivo::BattleLogRules
{

namespace
{

// The filters and TypeMark share this test by name, so a card's filter group and its mark cannot
// disagree.
bool TypeIs(const CardBase &card, std::string_view name)
{
	return Attribute::IsNamed(card.cardType.Get(), name);
}

// The integer a marker piece prints: its leading digits (with a sign) after the marker.
std::optional<long long> LeadingInteger(std::string_view text)
{
	long long value = 0;
	const char *end = text.data() + text.size();
	// Just a minus sign is accepted, and blanks are not skipped, so "+3" and " 3" give nothing, as
	// does a number too large for long long. Text after the digits is ignored: "12%" gives 12.
	const auto [next, error] = std::from_chars(text.data(), end, value);
	if (error != std::errc() || next == text.data())
		return std::nullopt;
	return value;
}

// A negative index or one past the end reads as 0, so callers need not check the length of a
// profile's list.
int Entry(const std::vector<int> &list, int index)
{
	return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : 0;
}

void Show(Progress &progress, int shown, int target)
{
	// A target of 0 gives an empty bar instead of a division by zero. The fill is not capped here:
	// 12 of 10 gives 1.2.
	progress.fill = target != 0 ? static_cast<float>(shown) / static_cast<float>(target) : 0.0f;
	progress.advance = std::to_string(shown);
	progress.total = std::to_string(target);
}

// Writes an explicit "0" of "1", which replaces what an earlier condition wrote; leaving the
// fields unset would keep it.
void NoProgress(Progress &progress)
{
	progress.fill = 0.0f;
	progress.advance = "0";
	progress.total = "1";
}

} // namespace

// Keeps the order of the input and returns the caller's own pointers, so the cards must outlive
// the result. Null entries are dropped even when no filter is set.
std::vector<const CardBase *> FilterCards(const std::vector<const CardBase *> &cards, const CardFilters &f)
{
	std::vector<const CardBase *> kept;
	const bool byRarity = f.common || f.uncommon || f.rare;
	const bool byType = f.attack || f.skill || f.status;
	for (const CardBase *card : cards)
	{
		if (!card)
			continue;
		// Once one rarity flag is set, a rarity without a flag, such as epic, is left out.
		if (byRarity && !((card->rarity == Rarity::common && f.common) || (card->rarity == Rarity::uncommon && f.uncommon) ||
		                  (card->rarity == Rarity::rare && f.rare)))
			continue;
		if (f.cost != -1 && card->cardCost != f.cost)
			continue;
		if (byType && !((TypeIs(*card, "Attack") && f.attack) || (TypeIs(*card, "Skill") && f.skill) ||
		                (TypeIs(*card, "Status") && f.status)))
			continue;
		kept.push_back(card);
	}
	return kept;
}

std::vector<const Characters *> FilterEnemies(const std::vector<const Characters *> &enemies, bool common, bool elite,
                                              bool boss)
{
	// The list comes back as it is, null entries included; the loop below drops them when a rank
	// is chosen.
	if (!common && !elite && !boss)
		return enemies;
	std::vector<const Characters *> kept;
	for (const Characters *enemy : enemies)
		if (enemy && ((enemy->rankType == RankType::common && common) || (enemy->rankType == RankType::elite && elite) ||
		              (enemy->rankType == RankType::boss && boss)))
			kept.push_back(enemy);
	return kept;
}

int PageCount(std::size_t size, int perPage)
{
	if (perPage <= 0)
		return 1;
	// Adding perPage - 1 before dividing rounds up: 10 entries at 9 per page give 18 / 9 = 2, and
	// 9 entries give 17 / 9 = 1. An empty list gives 8 / 9 = 0, which the clamp lifts to 1.
	const std::size_t pages = (size + static_cast<std::size_t>(perPage) - 1) / static_cast<std::size_t>(perPage);
	return static_cast<int>(std::clamp<std::size_t>(pages, 1, std::numeric_limits<int>::max()));
}

std::string PrintedDescription(std::string_view text)
{
	// Text without a "/" is returned untouched, so a marker in it is not interpreted: "$5" stays
	// "$5".
	if (text.find('/') == std::string_view::npos)
		return std::string(text);
	std::string joined;
	std::size_t start = 0;
	// "Deal /$6/ damage" splits into "Deal ", "$6" and " damage" and prints "Deal 6 damage". The
	// last piece ends at text.size(), which moves start one past the size and ends the loop.
	while (start <= text.size())
	{
		const std::size_t slash = std::min(text.find('/', start), text.size());
		const std::string_view piece = text.substr(start, slash - start);
		start = slash + 1;
		// Doubled or outer slashes give empty pieces; skipping them also keeps the piece[0] tests
		// below within bounds.
		if (piece.empty())
			continue;
		std::optional<long long> number;
		bool marker = false;
		// The order of the tests matters: "#A" and "#B" must be tried before the plain "#", which
		// would drop them.
		if (piece[0] == '$' || piece[0] == '&' || piece[0] == '*')
		{
			marker = true;
			number = LeadingInteger(piece.substr(1));
		}
		else if (piece.starts_with("#A") || piece.starts_with("#B"))
		{
			marker = true;
			number = LeadingInteger(piece.substr(2));
		}
		else if (piece[0] == '#')
			continue;
		if (marker)
			joined += number ? std::to_string(*number) : std::string(piece);
		else if (piece[0] == 'X')
			joined += " X ";
		else
			joined += piece;
	}
	return joined;
}

// The numbers follow the order noted at BattleLog::cardType.
int TypeMark(const CardBase &card)
{
	if (TypeIs(card, "Skill"))
		return 0;
	if (TypeIs(card, "Attack"))
		return 1;
	if (TypeIs(card, "Status"))
		return 2;
	return 3;
}

int GetRarityIndex(Rarity rarity)
{
	switch (rarity)
	{
	case Rarity::epic: return 3;
	case Rarity::rare: return 2;
	case Rarity::uncommon: return 1;
	default: return 0;
	}
}

int KillsOf(const GameSessionInfo &profile, const std::string &enemyName)
{
	const auto found = std::find(profile.defeatedEnemies.begin(), profile.defeatedEnemies.end(), enemyName);
	if (found == profile.defeatedEnemies.end())
		return 0;
	// Names and counts are parallel lists, so the position of the name picks its count. If a name
	// is listed twice, the first one counts.
	return Entry(profile.defeatedEnemiesAmount, static_cast<int>(found - profile.defeatedEnemies.begin()));
}

int ActOf(const Characters &enemy, const std::vector<const Characters *> (&acts)[5])
{
	// Compares addresses, so a copy of an enemy is not found and ends up in act 1. An enemy listed
	// in acts 2 and 4 gives 4.
	for (int act = 5; act >= 2; --act)
	{
		const auto &list = acts[act - 1];
		if (std::find(list.begin(), list.end(), &enemy) != list.end())
			return act;
	}
	return 1;
}

int Percentage(int unlocked, int total)
{
	if (total <= 0)
		return 0;
	// Widened before multiplying so that a large count cannot overflow int. 2 of 3 gives 200 / 3 =
	// 66.
	return static_cast<int>(static_cast<long long>(unlocked) * 100 / total);
}

Progress AchievementProgress(const GameAchievements &achievement, int tab, const GameSessionInfo &profile,
                             const RunValues &run)
{
	Progress progress;
	// Tabs 0 and 1 double as indexes into the per-character lists; other tabs have no character to
	// read.
	const bool character = tab == 0 || tab == 1;
	for (const GameAchievements::GameAchievement &condition : achievement.achievements)
	{
		const int target = condition.value;
		switch (condition.achievementType)
		{
		// With 1200 experience at 500 per level and a target of 5, this shows 2 of 5 and a fill of
		// 0.4. Without a character just the total is written, so fill and advance keep what an
		// earlier condition left.
		case AchievementType::level:
			if (character)
				Show(progress, run.experiencePerLevel != 0 ? Entry(run.experience, tab) / run.experiencePerLevel : 0,
				     target);
			else
				progress.total = std::to_string(target);
			break;
		case AchievementType::endlessLevel:
			if (character)
				Show(progress, Entry(profile.endlessMaxLevel, tab), target);
			else
				progress.total = std::to_string(target);
			break;
		case AchievementType::corruption: Show(progress, run.difficultyLevel, target); break;
		case AchievementType::bossFight: break;
		case AchievementType::bleeding: Show(progress, profile.appliedBleeding, target); break;
		case AchievementType::poison: Show(progress, profile.appliedPoison, target); break;
		// A description other than "run" or an empty one writes nothing.
		case AchievementType::souls:
			if (condition.description == "run")
				NoProgress(progress);
			else if (condition.description.empty())
				Show(progress, run.collectedSouls, target);
			break;
		case AchievementType::gold: Show(progress, profile.spentGold, target); break;
		// The total is the constant 20 in these two cases; the condition's own value is not used.
		case AchievementType::killAllTheBosses: Show(progress, profile.bossesKilled, 20); break;
		case AchievementType::killAllTheElites: Show(progress, profile.elitesKilled, 20); break;
		case AchievementType::killXEnemies:
			if (condition.description == "boss")
				Show(progress, profile.bEnemiesKilledThisTurn, target);
			else if (condition.description == "elite")
				Show(progress, profile.eEnemiesKilledThisTurn, target);
			else if (condition.description == "common")
				Show(progress, profile.cEnemiesKilledThisTurn, target);
			break;
		case AchievementType::defenseGained: Show(progress, profile.defenseGained, target); break;
		default: NoProgress(progress); break;
		}
	}
	return progress;
}

float ArrowTarget(int id)
{
	switch (id)
	{
	case 2: return 50;
	case 1: return 20;
	case -1: return -20;
	case -2: return -50;
	default: return 0;
	}
}

float ShortestTurn(float start, float target)
{
	// fmod keeps the sign of the difference, so negative results are first lifted into 0 to 360.
	// From 350 to 20 the difference is -330, which becomes 30; from 20 to -50 it goes from -70 to
	// 290 and back to -70.
	float d = std::fmod(target - start, 360.0f);
	if (d < 0)
		d += 360;
	if (d > 180)
		d -= 360;
	return d;
}

} // namespace Rivo::BattleLogRules
