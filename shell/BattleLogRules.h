#pragma once

#include "content/ContentEnums.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Rivo
{

class CardBase;
class Characters;
class GameAchievements;
class GameSessionInfo;

// The rules of the compendium "Battle log" over plain records: filters, pages, the printed card
// description, the bestiary's counts and the achievements' progress. BattleLog shows them.
namespace BattleLogRules
{

struct CardFilters
{
	bool common = false, uncommon = false, rare = false;
	int cost = -1; // -1: every cost
	bool attack = false, skill = false, status = false;
};

// Rarity, then cost, then type; a group with no flag set lets every card through.
std::vector<const CardBase *> FilterCards(const std::vector<const CardBase *> &cards, const CardFilters &filters);

// The ranks kept by the bestiary's filters; none set keeps all. The final boss passes no filter.
std::vector<const Characters *> FilterEnemies(const std::vector<const Characters *> &enemies, bool common, bool elite,
                                              bool boss);

// Pages of perPage entries, rounded up; never below 1, so an empty list is one empty page.
int PageCount(std::size_t size, int perPage);

// The description the compendium prints: the pieces between "/" joined, a marker piece ("$", "&",
// "*", "#A", "#B") replaced by its printed number, other "#" pieces dropped, a piece starting "X"
// shown as " X ". A marker without a number keeps its piece.
std::string PrintedDescription(std::string_view text);

// The card detail's type mark: "Skill" 0, "Attack" 1, "Status" 2, anything else 3.
int TypeMark(const CardBase &card);

// The colour index of an achievement's difficulty: epic 3, rare 2, uncommon 1, else 0.
int GetRarityIndex(Rarity rarity);

// The kills of an enemy by name; 0 for one never defeated or beyond a shorter count list.
int KillsOf(const GameSessionInfo &profile, const std::string &enemyName);

// The act of an enemy: the last act list (5 down to 2) that holds it, else 1.
int ActOf(const Characters &enemy, const std::vector<const Characters *> (&acts)[5]);

// The share of unlocked achievements in whole percent, truncated; 0 for an empty list.
int Percentage(int unlocked, int total);

// What a locked achievement's progress area shows. A field left empty is not written.
struct Progress
{
	std::optional<float> fill;
	std::optional<std::string> advance;
	std::optional<std::string> total;
};

// The values of the run state the progress reads.
struct RunValues
{
	std::vector<int> experience; // by character - 1
	int experiencePerLevel = 500;
	int difficultyLevel = 0;
	int collectedSouls = 0;
};

// The progress of a locked achievement on tab (0 the Accursed, 1 the Huntress, 2 general): each
// condition writes in turn, so the last one that writes a field wins.
Progress AchievementProgress(const GameAchievements &achievement, int tab, const GameSessionInfo &profile,
                             const RunValues &run);

// The arrow's target angle for a turn id: 2 → 50, 1 → 20, -1 → -20, -2 → -50, else 0.
float ArrowTarget(int id);
// The signed shortest turn from start to target, in degrees (-180, 180].
float ShortestTurn(float start, float target);

} // namespace BattleLogRules

} // namespace Rivo
