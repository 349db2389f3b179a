/*
 * Flattens the table rows that a level reaches into five lists of card pointers it does not own.
 */
#include "run/SoulManager.h"

#include "content/CardBase.h"
#include "engine/Resources.h"

namespace Rivo
{

namespace
{

// References that resolve to no card are skipped, so the collected lists hold no null.
void Append(std::vector<const CardBase *> &into, const std::vector<Engine::AssetRef<CardBase>> &cards)
{
	for (const Engine::AssetRef<CardBase> &card : cards)
		if (const CardBase *definition = card.Get())
			into.push_back(definition);
}

} // namespace

SoulManager::Collected SoulManager::Collect(const std::vector<SoulTable::SoulEffects> &table, int selectedLevel)
{
	Collected out;
	for (const SoulTable::SoulEffects &row : table)
	{
		// Levels add up: at level 3, rows requiring 1, 2 and 3 all count, wherever they stand in
		// the table.
		if (row.requiredLevel > selectedLevel)
			continue;
		Append(out.soulEnemyEffects, row.soulEnemyEffects);
		Append(out.fightEnemyEffects, row.fightEnemyEffects);
		Append(out.soulPlayerEffects, row.soulPlayerEffects);
		Append(out.actPlayerEffects, row.actPlayerEffects);
		Append(out.turnPlayerEffects, row.turnPlayerEffects);
	}
	return out;
}

const std::vector<SoulTable::SoulEffects> &SoulManager::Rows() const
{
	// With neither authored rows nor an asset, the empty member is returned, so the reference
	// stays valid.
	if (soulEffects.empty())
		if (const SoulTable *table = Engine::Resources::Load<SoulTable>(SoulTable::PATH))
			return table->soulEffects;
	return soulEffects;
}

} // namespace Rivo
