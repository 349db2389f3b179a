/*
 * Chooses which modifier cards act in a battle, without applying them. The functions keep no
 * state: they read the tables and improvements passed in, and TakeOnce writes only to the caller's
 * record. Bad content is logged and skipped rather than stopping the battle. Most results point at
 * the loaded definitions, whereas EndlessCard returns a copy because it changes a value.
 */
#include "battle/RunModifiers.h"

#include "content/CardBase.h"
#include "content/ImprovementHolder.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <algorithm>
#include <string>

namespace Rivo
{

bool RunModifiers::IsOnceOnly(const CardBase &card, bool playerList)
{
	return card.ethereal || (playerList && card.exhaust);
}

bool RunModifiers::TakeOnce(const CardBase &card, std::vector<const CardBase *> &applied, bool playerList)
{
	if (!IsOnceOnly(card, playerList))
		return true;
	// Compares addresses, so a clone of a recorded card would count as a different card and act
	// again.
	if (std::find(applied.begin(), applied.end(), &card) != applied.end())
		return false;
	applied.push_back(&card);
	return true;
}

RunModifiers::ActProgress RunModifiers::CollectActProgress(const std::vector<ActTables::PermanentEffects> &table,
                                                           const std::vector<int> &completeActs)
{
	ActProgress out;
	// One list of a row: its element at the completion position, when it has one.
	const auto take = [](const std::vector<Engine::AssetRef<CardBase>> &list, std::size_t position, int act,
	                     const char *which, std::vector<const CardBase *> &into)
	{
		// Checked before the position, so an act that simply has no cards on one side is not
		// reported as an error.
		if (list.empty())
			return;
		if (position >= list.size())
		{
			Engine::Debug::LogError("Act progress: the " + std::string(which) + " list of act " + std::to_string(act) +
			                        " holds " + std::to_string(list.size()) + " cards, none for completion position " +
			                        std::to_string(position));
			return;
		}
		if (const CardBase *card = list[position].Get())
			into.push_back(card);
		else
			Engine::Debug::LogError("Act progress: no card at " + list[position].Path());
	};
	// k is the place in completion order, not the act number. With completeActs {3, 1}, act 3
	// gives element 0 of row 2 and act 1 gives element 1 of row 0. A skipped act still uses up its
	// position, so later acts keep theirs.
	for (std::size_t k = 0; k < completeActs.size(); ++k)
	{
		const int act = completeActs[k];
		if (act < 1 || act > static_cast<int>(table.size()))
		{
			Engine::Debug::LogError("Act progress: no row for completed act " + std::to_string(act));
			continue;
		}
		const ActTables::PermanentEffects &row = table[static_cast<std::size_t>(act - 1)];
		take(row.effects, k, act, "enemy", out.enemyEffects);
		take(row.playerEffects, k, act, "player", out.playerEffects);
	}
	return out;
}

std::vector<const CardBase *> RunModifiers::ImprovementCards(const ImprovementHolder &improvement)
{
	std::vector<const CardBase *> cards;
	// A negative tier means nothing is owned, which is normal and not logged.
	if (improvement.actualTier < 0)
		return cards;
	if (improvement.tiers.empty() || improvement.actualTier >= static_cast<int>(improvement.tiers.size()))
	{
		Engine::Debug::LogError("Improvement \"" + improvement.name + "\": owned tier " +
		                        std::to_string(improvement.actualTier) + " of " +
		                        std::to_string(improvement.tiers.size()) + " tiers; it does nothing in battle");
		return cards;
	}
	// The owned tier is included: actualTier 2 collects tiers 0, 1 and 2. An unresolved card is
	// logged and the rest still count.
	for (int tier = 0; tier <= improvement.actualTier; ++tier)
		for (const Engine::AssetRef<CardBase> &card : improvement.tiers[static_cast<std::size_t>(tier)].improvements)
		{
			if (const CardBase *definition = card.Get())
				cards.push_back(definition);
			else
				Engine::Debug::LogError("Improvement \"" + improvement.name + "\": no card at " + card.Path());
		}
	return cards;
}

std::shared_ptr<CardBase> RunModifiers::EndlessCard(const ImprovementHolder &improvement)
{
	// Both lists are tested before front() is called, which is undefined on an empty vector.
	const CardBase *first = !improvement.tiers.empty() && !improvement.tiers.front().improvements.empty()
	                            ? improvement.tiers.front().improvements.front().Get()
	                            : nullptr;
	if (!first || first->statusEffects.empty())
	{
		Engine::Debug::LogError("Improvement \"" + improvement.name +
		                        "\": its first tier has no card with a status to raise; it does nothing");
		return nullptr;
	}
	// A copy: the loaded card stays as it is from one battle scene to the next.
	std::shared_ptr<CardBase> copy = Engine::Resources::Clone(*first);
	// With a value of 10, a valueModifier of 5 and actualTier 2 the status becomes 20; tier 0 adds
	// nothing.
	copy->statusEffects.front().value += improvement.valueModifier * static_cast<float>(improvement.actualTier);
	return copy;
}

} // namespace Rivo
