#pragma once

#include "engine/Resources.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Rivo
{

class BattleHolder;
class CardBase;
class ContentReader;
class RelicHolder;

// Outcome records of an event option; each acts only when its first flag is set.
class OptionGold
{
public:
	bool Read(ContentReader &reader);

	bool gold = false;
	float positivePercentage = 0; // a roll of 0..99 at or below it gives positiveValue, else negativeValue
	std::int32_t positiveValue = 0;
	float negativePercentage = 0;
	std::int32_t negativeValue = 0;
	bool goldBasedOnCardRarity = false; // the player sells a chosen deck card instead
	bool orCurse = false;
};

class OptionHealth
{
public:
	bool Read(ContentReader &reader);

	bool health = false;
	bool maxHealth = false;
	float positivePercentage = 0;
	std::int32_t positiveValue = 0;
	float negativePercentage = 0;
	std::int32_t negativeValue = 0;
};

class OptionRelics
{
public:
	bool Read(ContentReader &reader);

	Engine::AssetRef<RelicHolder> relic;
	float percentage = 0;
};

class OptionRelic
{
public:
	bool Read(ContentReader &reader);

	bool relic = false;
	std::int32_t randomRelic = 0; // below 1: one of relics; else the chance in 100 of a reward relic
	std::vector<OptionRelics> relics;
};

class OptionCards
{
public:
	bool Read(ContentReader &reader);

	Engine::AssetRef<CardBase> cardBase;
	float percentage = 0;
};

class OptionCard
{
public:
	bool Read(ContentReader &reader);

	bool card = false;
	bool isImprovement = false;
	bool playerSelectCard = false;
	std::int32_t losingCardChance = 0;
	bool dontRemoveCard = false;
	bool randomCard = false;
	bool randomCardInDeck = false;
	std::int32_t removeCards = 0;
	std::int32_t withExchange = 0;
	std::int32_t duplicatingPerc = 0;
	bool forRelic = false;
	std::vector<OptionCards> cards;
};

class OptionBattles
{
public:
	bool Read(ContentReader &reader);

	Engine::AssetRef<BattleHolder> battleHolder;
	std::int32_t battleIndex = 0;
	float percentage = 0;
};

class OptionBattle
{
public:
	bool Read(ContentReader &reader);

	bool battle = false;
	bool battleFromMap = false;
	std::vector<OptionBattles> battles;
};

class OptionGambling
{
public:
	bool Read(ContentReader &reader);

	bool gambling = false;
	std::int32_t baseCost = 0;
	float costVariation = 0;
	std::int32_t basePercentage = 0;
	float percentageVariation = 0;
	std::int32_t goldValue = 0;
	float goldVariation = 0;
	std::int32_t relicPer = 0;
	std::int32_t relicPerVariation = 0;
	std::int32_t cardPer = 0;
	std::int32_t cardPerVariation = 0;
};

class OptionNode
{
public:
	bool Read(ContentReader &reader);

	std::int32_t nodeIndex = 0;
};

// One event met on a map node of type "Unknown", with its options in display order.
class EventHolder : public Engine::Asset
{
public:
	static constexpr std::string_view TYPE = "EventHolder";
	static constexpr std::string_view FOLDER = "Events";

	// What the option requirements read of the run.
	struct PlayerView
	{
		int gold = 0;
		int health = 0;
		int maxHealth = 0;
		int deckSize = 0;
		std::vector<std::string> relicNames; // relics held, by name
	};

	// One choice. A new option holds empty relic lists and one empty outcome of each kind.
	class EventOption
	{
	public:
		bool Read(ContentReader &reader);
		// Gold, health (-1: not at full health), deck size and relic requirements.
		bool IsAvailable(const PlayerView &player) const;

		std::string header;
		std::string description; // the button reads "[" + header + "] " + description
		std::string specificResolution;
		std::string negativeResolution;
		std::string headerKey;
		std::string descripKey;
		std::string specificResKey;
		std::string negativeResKey;
		std::int32_t goldRequired = 0;
		std::int32_t healthRequired = 0; // -1: the player must not be at full health
		std::int32_t requiredCards = 0;
		std::vector<Engine::AssetRef<RelicHolder>> requiredRelic;
		std::vector<Engine::AssetRef<RelicHolder>> dontPossessTheseRelics;
		bool nothing = false;
		OptionGold gold;
		OptionHealth health;
		OptionRelic relic;
		OptionCard card;
		OptionBattle battle;
		OptionGambling gambling;
		bool allTheAboveOptions = false;
	};

	bool Load(const nlohmann::json &json, Engine::AssetReport &report);
	bool Read(ContentReader &reader);

	std::string image; // sprite path
	std::string name;  // title; also the key in the profile's played events
	std::string description;
	std::string generalResolution;
	bool notRepeatable = false;
	std::vector<EventOption> options;
	std::string nameKey;
	std::string descripKey;
	std::string generalResKey;
};

} // namespace Rivo
