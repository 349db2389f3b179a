#pragma once

#include "engine/Resources.h"

#include <string_view>
#include <vector>

namespace Rivo
{

class CardBase;
class ContentReader;

// The corruption-level effect table: for each required level, five lists of effect cards that a
// battle of a run at that level or above applies. One asset, "Acts/SoulTable", read by the soul
// manager.
class SoulTable : public Engine::Asset
{
public:
	static constexpr std::string_view TYPE = "SoulTable";
	static constexpr std::string_view PATH = "Acts/SoulTable";

	class SoulEffects
	{
	public:
		bool Read(ContentReader &reader);

		int requiredLevel = 0;
		std::vector<Engine::AssetRef<CardBase>> soulEnemyEffects;  // enemies, at their creation
		std::vector<Engine::AssetRef<CardBase>> fightEnemyEffects; // enemies, at each fight's start
		std::vector<Engine::AssetRef<CardBase>> soulPlayerEffects; // the player, once per run
		std::vector<Engine::AssetRef<CardBase>> actPlayerEffects;  // the player, at each act's start
		std::vector<Engine::AssetRef<CardBase>> turnPlayerEffects; // the player, each turn
	};

	bool Load(const nlohmann::json &json, Engine::AssetReport &report);
	bool Read(ContentReader &reader);

	std::vector<SoulEffects> soulEffects;
};

} // namespace Rivo
