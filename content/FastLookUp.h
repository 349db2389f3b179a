#pragma once

#include "engine/Resources.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Rivo
{

class CardBase;
class ContentReader;

// The global tuning values: starting health, decks, soul rates, how a node of type "Unknown" is
// resolved, experience per level. One asset, "FastLookUp".
class FastLookUp : public Engine::Asset
{
public:
	static constexpr std::string_view TYPE = "FastLookUp";
	static constexpr std::string_view PATH = "FastLookUp";

	bool Load(const nlohmann::json &json, Engine::AssetReport &report);
	bool Read(ContentReader &reader);

	// The loaded asset, loaded again after the resource system forgets it. Never null: when the
	// asset is missing or left out, a default instance stands in (reported once). Asked every
	// frame: the answer is kept while the resources' answers stand still.
	static const FastLookUp *singleton()
	{
		if (kept && keptEpoch == Engine::Resources::AnswersEpoch())
			return kept;
		return Find();
	}

	// The object layers the battle's pointer hits: combatants on one, hand cards and pile buttons
	// on the other.
	static constexpr int TARGETS_LAYER = 8;
	static constexpr int CARDS_LAYER = 9;
	std::int32_t cardsLayer = 1 << CARDS_LAYER;     // layer mask of pointer rays while no card is aimed at combatants
	std::int32_t targetsLayer = 1 << TARGETS_LAYER; // layer mask while a card is aimed at combatants
	float cardScalePreview = 2;
	float cardYOffset = 1;
	std::int32_t startingPlayerHealth = 80;
	std::vector<Engine::AssetRef<CardBase>> tutorialDeck;
	std::vector<Engine::AssetRef<CardBase>> startingDeck;  // character 1
	std::vector<Engine::AssetRef<CardBase>> startingDeck2; // character 2
	std::vector<Engine::AssetRef<CardBase>> startingRewards;
	std::int32_t soulsForCompleteNodes = 3;
	std::int32_t soulsForEnemiesSlain = 1;
	std::int32_t soulsForElitesSlain = 10;
	std::int32_t soulsForBossesSlain = 25;
	std::int32_t soulsForFinalBossSlain = 75;
	std::int32_t soulsForGold = 2; // gold per soul: a divisor
	std::int32_t soulsForRelics = 10;
	std::vector<float> levelHealth;       // by level - 1: share of the maximum health healed when an act ends
	std::int32_t treasureProbability = 3; // out of 100
	std::int32_t merchantProbability = 25; // out of 100
	std::int32_t unknownProbability = 55;  // out of 100; the event is what remains
	std::int32_t enemyProbability = 17;    // out of 100
	std::int32_t experiencePerLevel = 500; // a divisor
	std::int32_t maxExperience = 50000;

private:
	static const FastLookUp *Find();
	static inline const FastLookUp *kept = nullptr;
	static inline std::uint64_t keptEpoch = 0;
};

} // namespace Rivo
