#pragma once

#include <string>
#include <vector>

namespace Rivo::Testing
{

// The balance measures of the roster: seeded bot battles of each battle kind with the deck a run
// would have by then, summed up as win rate, health lost and turns. Decks and relics are drawn
// from the shipped pools with a generator of their own seeded by the battle's seed, so a sample
// is the same on every machine.
namespace Balance
{

enum class Kind
{
	easy,
	medium,
	elite,
	boss,
	warden,
	final,
};

const char *KindName(Kind kind);

// What the bot brings to a battle of that kind: the starting deck; for an elite 3 common rewards;
// for the bosses 6 rewards, 2 of the deck's cards upgraded and 2 relics besides the starting one.
// Each act completed before (level - 1) adds what an act gives a run: 5 rewards, 2 upgrades and
// 2 relics.
struct Loadout
{
	std::vector<std::string> deck;
	std::vector<std::string> relics;
};
Loadout LoadoutFor(Kind kind, int character, int seed, int level = 1);

struct Result
{
	int battles = 0;
	int victories = 0;
	std::vector<int> healthLost; // per victory
	std::vector<int> turns;      // per victory
	double WinRate() const { return battles ? static_cast<double>(victories) / battles : 0; }
	int MedianLost() const;
	int MedianTurns() const;
	void Add(const Result &other);
};

// The battles of a kind in an act ("Battles/2Easy1" ...), as the map gives them to a character
// (the Huntress meets the final boss with two guards).
std::vector<std::string> BattlesOf(Kind kind, int act, int character = 1);

// The level a kind is measured at: the castle's final battle comes after four acts, the rest at 1.
int LevelOf(Kind kind);

// Plays every battle id with seeds first .. first + count - 1 for one character at a level (0: the
// kind's own). With everyGroup each line-up of a battle is fought that many times, rather than
// the line-up the battle draws.
Result Play(const std::vector<std::string> &battleIds, Kind kind, int character, int firstSeed, int seeds,
            int level = 0, bool everyGroup = false);

} // namespace Balance

} // namespace Rivo::Testing
