#pragma once

#include "content/SoulTable.h"
#include "engine/Component.h"

#include <vector>

namespace Rivo
{

class CardBase;

// The corruption-level effect table of the battle scene: what a run at a corruption level adds
// to its enemies and to the player.
class SoulManager : public Engine::Component
{
public:
	// The five lists of every row, in table order, whose required level is at most the level.
	struct Collected
	{
		std::vector<const CardBase *> soulEnemyEffects;
		std::vector<const CardBase *> fightEnemyEffects;
		std::vector<const CardBase *> soulPlayerEffects;
		std::vector<const CardBase *> actPlayerEffects;
		std::vector<const CardBase *> turnPlayerEffects;
	};
	static Collected Collect(const std::vector<SoulTable::SoulEffects> &table, int selectedLevel);
	Collected Collect(int selectedLevel) const { return Collect(Rows(), selectedLevel); }
	// The rows in use: the authored ones, or while those are empty the content asset's, read in
	// place (the asset is shared and never written).
	const std::vector<SoulTable::SoulEffects> &Rows() const;

	// Authored.
	std::vector<SoulTable::SoulEffects> soulEffects;
};

} // namespace Rivo
