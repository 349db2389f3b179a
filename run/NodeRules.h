#pragma once

#include "content/ContentEnums.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Rivo
{

class CardBase;
class OptionGambling;

// The arithmetic of the node screens, apart from any scene: what an "Unknown" node turns into,
// which battle definition a node position draws from, the gold of a reward and of a sold card,
// the reward screen's description markup and the gamble's price after a loss.
namespace NodeRules
{

enum class UnknownOutcome
{
	treasure,
	merchant,
	battle,
	event,
};

// An "Unknown" node for a roll of 0 to 100 against the treasure, merchant and enemy shares: 1..t
// treasure, then m merchant outcomes, then e battle outcomes; 0 and everything above is an event.
UnknownOutcome ResolveUnknown(int roll, int treasure, int merchant, int enemy);

// A node's position along its path: its id without any "ID" and without its first remaining
// character (the path digit), read as a decimal number. None for an id that does not read.
std::optional<int> NodePosition(std::string_view nodeId);

// The battle numbers a position draws from: pool "Easy" for positions up to 6, "Medium" from 7;
// the lower bound skips the first one or two definitions at later positions; the upper bound
// (count + 1) is excluded. An empty range draws its lower bound.
struct BattleRange
{
	const char *pool = "Easy";
	int lower = 1;
	int upper = 1;
};
BattleRange BattleRangeFor(int position, int easyBattles, int mediumBattles);

// The reward card draw over three pools (cards already meeting their requirements). Each slot
// rolls 0..100: up to the common weight a common card, up to common + uncommon an uncommon one,
// above a rare one. Uncommon and rare cards pass an obtain test: a card whose
// difficultyInObtaining is above 0 is dropped when a draw in [0, 1] exceeds it, and another card
// of the pool is taken without a test. A drawn card leaves its pool. A pool found empty gives way
// to the next rarity down, then to any pool; with every pool empty fewer cards come.
struct RewardPools
{
	std::vector<std::shared_ptr<CardBase>> common;
	std::vector<std::shared_ptr<CardBase>> uncommon;
	std::vector<std::shared_ptr<CardBase>> rare;
};
std::vector<std::shared_ptr<CardBase>> DrawRewards(RewardPools pools, float commonWeight, float uncommonWeight,
                                                   int number);

// The gold of a rewards screen: the roll times the battle's gold percentage, in whole coins.
int RewardGold(int roll, int percent);

// What selling a card of that rarity gives: common 30, uncommon 60, rare 120, starting 70, 0 else.
int SaleValue(Rarity rarity);

// The rewards screen's description: split at every '/'; "$N", "&N", "*N" and "#AN" parts show
// their number, other '#' parts nothing, every other part itself. A text without '/' is shown as
// it is; a marked part whose number does not read is shown as written (logged once per text).
std::string RewardDescription(std::string_view text);

// A lost gamble: the price and the chances move by their variations (truncated to whole numbers).
void LoseGamble(OptionGambling &gamble);
// The label of a gamble offered again after a loss.
std::string GambleLabel(const OptionGambling &gamble);

} // namespace NodeRules

} // namespace Rivo
