#pragma once

#include "content/ContentEnums.h"
#include "content/Effects.h"
#include "engine/Resources.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Rivo
{

class CardBase;
class ContentReader;

// One relic, loaded from "Relics" and identified by name. Unlike other definitions the run holds
// the loaded relic assets themselves: the run-time flag disabled, and the limit of a setMaxHealth
// line (which counts itself down), change on the shared instance.
class RelicHolder : public Engine::Asset
{
public:
	static constexpr std::string_view TYPE = "RelicHolder";
	static constexpr std::string_view FOLDER = "Relics";

	// One effect line of a relic.
	class RelicEffects
	{
	public:
		bool Read(ContentReader &reader);

		Effects effects = Effects::dmgForhealth; // the kind
		std::int32_t value = 0;
		float limit = 0; // a second number: threshold, count or cap, by kind
		Engine::AssetRef<CardBase> card;
		std::string description; // option or display text
		std::int32_t addedMaxHealth = 0; // run-time: maximum health a setMaxHealth line has added to its holder
	};

	bool Load(const nlohmann::json &json, Engine::AssetReport &report);
	bool Read(ContentReader &reader);

	// Orders relics by the experience they need: 1 when other is absent, else -1, 0 or 1.
	int CompareTo(const RelicHolder *other) const;

	std::string name;
	std::string icon;       // sprite path
	std::string activeIcon; // sprite path of the usable form
	Rarity rarity = Rarity::common;
	std::int32_t storeRelicCost = 30;
	bool cantBeSold = false;
	bool cantBeReward = false;
	float difficultyInObtaining =
	    0; // above 0: a drawn reward is kept only if a roll in [0, 1] is at or below it
	std::string relicDesc;
	std::string activeRelicDesc;
	std::string relicStory;
	std::vector<RelicEffects> relicEffects;       // passive lines
	std::vector<RelicEffects> activeRelicEffects; // run when the player uses the relic
	std::int32_t experienceNeeded = 0;
	bool applyWhenObtaining = false;
	bool applied = false; // authored: turn-start application skips the relic
	bool dontAddItToTheObtainedRelics = false;
	bool disabled = false; // run-time flag: switched off by an enemy effect until the turn ends
	bool obtained = false;
	std::int32_t value = 0;
	std::string nameKey;
	std::string pasiveKey;
	std::string activeKey;
};

} // namespace Rivo
