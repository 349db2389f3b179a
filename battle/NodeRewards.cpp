// BattleManager: the run's reward draws: reward cards by rarity weights and requirements, and a
// reward relic by band.
#include "battle/BattleManager.h"

#include "combat/ControllerHook.h"
#include "combat/GameRandom.h"
#include "content/BattleHolder.h"
#include "content/CardBase.h"
#include "content/RelicHolder.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "run/NodeRules.h"
#include "run/SessionManager.h"

#include <algorithm>

namespace Rivo
{

namespace
{

// Matches by name, not by address: a relic the player holds is the run's own copy, so its pointer
// differs from the pool's. A null player holds nothing, and null entries are skipped.
bool Held(const ControllerHook *player, const std::string &name)
{
	return player && std::any_of(player->relics.begin(), player->relics.end(),
	                             [&name](const RelicHolder *r) { return r && r->name == name; });
}

// Keeps other rarities, such as negative, out of the fallback in SelectRelicReward, which ignores
// the band.
bool RewardRarity(Rarity rarity)
{
	return rarity == Rarity::common || rarity == Rarity::uncommon || rarity == Rarity::rare;
}

} // namespace

std::vector<std::shared_ptr<CardBase>> BattleManager::SelectRewards(int number)
{
	// The pools hold the definitions; only the cards drawn are copied (the draw reads, never writes).
	NodeRules::RewardPools pools;
	for (const std::shared_ptr<CardBase> &card : rewards)
	{
		if (!card)
			continue;
		// Each test also demands its own rarity, so a card enters at most one pool. A card of
		// another rarity, or with an unmet requirement, enters none.
		if (CheckForCardRequirements(*card, Rarity::common))
			pools.common.push_back(card);
		else if (CheckForCardRequirements(*card, Rarity::uncommon))
			pools.uncommon.push_back(card);
		else if (CheckForCardRequirements(*card, Rarity::rare))
			pools.rare.push_back(card);
	}
	// Outside a battle of this scene (an event before the first fight) the act's Medium1 weights.
	const BattleHolder *weights = battle;
	if (!weights)
		weights = Engine::Resources::Load<BattleHolder>("Battles/" + std::to_string(SessionManager::singleton().currentAct) +
		                                                "Medium1");
	// With no weights loaded the base counts as 0, and the run's modifiers alone decide.
	const float common = (weights ? weights->common : 0) + rewardsCommonModifier;
	const float uncommon = (weights ? weights->uncommon : 0) + rewardsUncommonModifier;
	std::vector<std::shared_ptr<CardBase>> drawn = NodeRules::DrawRewards(std::move(pools), common, uncommon, number);
	for (std::shared_ptr<CardBase> &card : drawn)
		card = Engine::Resources::Clone(*card);
	// A short draw is still returned, so callers must go by the size of the list, not by number.
	if (static_cast<int>(drawn.size()) < number)
		Engine::Debug::LogWarning("SelectRewards: only " + std::to_string(drawn.size()) + " of " + std::to_string(number) +
		                          " reward cards could be drawn");
	return drawn;
}

bool BattleManager::CheckForCardRequirements(const CardBase &c, Rarity rarity) const
{
	if (c.rarity != rarity)
		return false;
	const SessionManager &run = SessionManager::singleton();
	// A needed card that cannot be resolved counts as missing, which keeps the reward locked.
	for (const Engine::AssetRef<CardBase> &needed : c.necessaryCards)
		if (const CardBase *card = needed.Get(); !card || !run.CheckForCard(*card))
			return false;
	// selectedCharacter counts from 1: character 2 reads index 1, and 0 or less is clamped to
	// index 0. An index past the list gives experience 0, so only cards that need none pass.
	const std::size_t index = static_cast<std::size_t>(std::max(run.selectedCharacter - 1, 0));
	const int experience = index < run.experience.size() ? run.experience[index] : 0;
	return experience >= c.experienceNeeded;
}

RelicHolder *BattleManager::SelectRelicReward(int rarity)
{
	// 2 asks for uncommon, 3 for rare and 0 for a roll; other values stay common.
	Rarity band = Rarity::common;
	if (rarity == 2)
		band = Rarity::uncommon;
	else if (rarity == 3)
		band = Rarity::rare;
	else if (rarity == 0)
	{
		const int a = GameRandom::Range(0, 101);
		// The upper bound of Range is exclusive, so a runs from 0 to 100: 41 values give common,
		// 35 (41 to 75) uncommon and 25 rare.
		band = a <= 40 ? Rarity::common : (a <= 75 ? Rarity::uncommon : Rarity::rare);
	}
	const ControllerHook *player = playerController.Get();

	// A pick after every relic of the pool, over the candidates so far: the last pick stands.
	std::vector<const RelicHolder *> candidates;
	const RelicHolder *item = nullptr;
	for (const std::shared_ptr<RelicHolder> &r : relicRewards)
	{
		if (r && r->rarity == band && !Held(player, r->name) && !r->cantBeReward)
			candidates.push_back(r.get());
		if (candidates.empty())
			continue;
		const int i = GameRandom::Range(0, static_cast<int>(candidates.size()));
		const RelicHolder *pick = candidates[static_cast<std::size_t>(i)];
		// Common picks stand without a difficulty roll. In the other bands a roll above
		// difficultyInObtaining drops the pick for the rest of the loop, so 0.25 keeps it about
		// one time in four. Its replacement is not rolled for, and a difficulty of 0 or less never
		// rejects.
		if (band == Rarity::common)
			item = pick;
		else if (pick->difficultyInObtaining > 0 && GameRandom::Range(0.0f, 1.0f) > pick->difficultyInObtaining)
		{
			candidates.erase(candidates.begin() + i);
			if (!candidates.empty())
				item = candidates[static_cast<std::size_t>(GameRandom::Range(0, static_cast<int>(candidates.size())))];
		}
		else
			item = pick;
	}
	// The fallback searches the pool from its end, in whichever reward band, and gives null when
	// nothing qualifies.
	if (!item && givesRelicReward)
		for (auto it = relicRewards.rbegin(); it != relicRewards.rend() && !item; ++it)
			if (const RelicHolder *r = it->get(); r && RewardRarity(r->rarity) && !Held(player, r->name) && !r->cantBeReward)
				item = r;
	// Each relic given is the run's own copy.
	return item ? SessionManager::singleton().KeepRelicCopy(*item) : nullptr;
}

} // namespace Rivo
