#pragma once

#include <array>
#include <string>
#include <vector>

namespace Rivo
{

class ImprovementHolder;
class RelicHolder;
class SessionManager;

// The souls and experience a run's end turns its progress into, as plain functions over the run's
// counters and the soul rates. The battle's tally, both predictions, the tally panels, the
// victory bar and the unlock lists all count with these, so they cannot drift apart. Products
// and sums saturate at the int range.
namespace SoulTally
{

// Souls per unit of each kind; gold is a divisor (gold per soul), and 0 gives no gold souls.
struct Rates
{
	int completeNodes = 3;
	int enemiesSlain = 1;
	int elitesSlain = 10;
	int bossesSlain = 25;
	int finalBossSlain = 75;
	int gold = 2;
	int relics = 10;
};
Rates RatesOf(const SessionManager &run);

// What a run has to show when it ends.
struct Counters
{
	int completeNodes = 0;
	int enemiesSlain = 0;
	int elitesSlain = 0;
	int bossesSlain = 0;
	int finalBossSlain = 0;
	int gold = 0;
	int activeRelics = 0; // relics with an active effect
};

// The rows of a tally panel in their order; the total has its own text.
enum Row
{
	NODES,
	ENEMIES,
	ELITES,
	BOSSES,
	FINAL_BOSS,
	GOLD,
	RELICS,
	BONUS,
	ROWS
};

// The ten numbers a run's end records: nodes, enemies, elites, bosses, final bosses, gold,
// relic count, relic souls, bonus souls, total.
constexpr std::size_t INFO_SIZE = 10;
enum Info
{
	INFO_RELIC_SOULS = 7,
	INFO_BONUS = 8,
	INFO_TOTAL = 9
};

struct Result
{
	std::array<int, ROWS> counts{}; // the count each row shows (the bonus row shows the fraction)
	std::array<int, ROWS> souls{};
	int total = 0;

	std::vector<int> Info() const;
};

// Gold left gives souls from this act step on.
constexpr int GOLD_FROM_LEVEL = 2;

// gold / rate, or 0 for a rate of 0 or less.
int GoldSouls(int gold, int rate);
// Every row and the total. Gold gives souls only when goldCounts (a run that reached its second
// act step); the bonus is trunc(fraction x the sum of the other rows), applied once.
Result Tally(const Counters &counters, const Rates &rates, float bonusFraction, bool goldCounts);
// The souls the run would give now: the tally's total.
int Predict(const Counters &counters, const Rates &rates, float bonusFraction, bool goldCounts);
// The fraction of the "+5% souls" improvement: the first line of the first card of its tier owned,
// / 100; the last such improvement counts. 0 when none is owned.
float SoulBonus(const std::vector<const ImprovementHolder *> &improvements);
// Relics whose list of active effects is not empty.
int ActiveRelics(const std::vector<RelicHolder *> &relics);
// The souls of one row rebuilt from the ten numbers (an entry past the record's end is 0): the
// counts by their rates, gold by its divisor, the relic and bonus souls as recorded.
int RowSouls(const std::vector<int> &info, int row, const Rates &rates);
// Entry index of the record, 0 when it is shorter.
int InfoAt(const std::vector<int> &info, std::size_t index);

// Experience: the character's experience after souls are added, within 0..maxExperience.
int AddExperience(int experience, int souls, int maxExperience);
// The level of that experience; 0 when a level has no size.
int Level(int experience, int perLevel);
// The first experience whose unlocks are new to this run: the start of the level the character
// had when the run began, + 1.
int UnlockWindowStart(float unlocksAchieved, int perLevel);

// What an experience bar shows: the level, the experience within it over the level's size, and
// the fill 0 to 1. A level of no size shows level 0 and an empty bar.
struct Bar
{
	int level = 0;
	int rest = 0;
	float fill = 0;
	std::string text; // rest + "/" + perLevel
};
Bar BarAt(int experience, int perLevel);

} // namespace SoulTally

} // namespace Rivo
