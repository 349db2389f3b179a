/*
 * Reads an event definition from JSON into nested records and decides which of its options a
 * player may take. Load passes the event to LoadContentAsset; EventHolder::Read takes the
 * top-level fields and the option list, and each option in turn has one outcome record per kind,
 * filled by that record's own Read. The records return true whatever they hold, so among these
 * methods only a missing event name makes Read return false. IsAvailable works later on the loaded
 * option and a PlayerView and changes neither.
 */
#include "content/EventHolder.h"

#include "content/BattleHolder.h"
#include "content/CardBase.h"
#include "content/ContentReader.h"
#include "content/RelicHolder.h"

#include <algorithm>

namespace Rivo
{

// The values are read whether or not the gold flag is set, so a switched-off outcome still keeps
// its numbers.
bool OptionGold::Read(ContentReader &reader)
{
	reader.Read("gold", gold);
	reader.Read("positivePercentage", positivePercentage);
	reader.Read("positiveValue", positiveValue);
	reader.Read("negativePercentage", negativePercentage);
	reader.Read("negativeValue", negativeValue);
	reader.Read("goldBasedOnCardRarity", goldBasedOnCardRarity);
	reader.Read("orCurse", orCurse);
	return true;
}

bool OptionHealth::Read(ContentReader &reader)
{
	reader.Read("health", health);
	reader.Read("maxHealth", maxHealth);
	reader.Read("positivePercentage", positivePercentage);
	reader.Read("positiveValue", positiveValue);
	reader.Read("negativePercentage", negativePercentage);
	reader.Read("negativeValue", negativeValue);
	return true;
}

bool OptionRelics::Read(ContentReader &reader)
{
	reader.Read("relic", relic);
	reader.Read("percentage", percentage);
	return true;
}

bool OptionRelic::Read(ContentReader &reader)
{
	// Here "relic" is the flag that switches the outcome on; inside each entry of "relics" the
	// same key is a reference to a relic.
	reader.Read("relic", relic);
	reader.Read("randomRelic", randomRelic);
	reader.Read("relics", relics);
	return true;
}

bool OptionCards::Read(ContentReader &reader)
{
	reader.Read("cardBase", cardBase);
	reader.Read("percentage", percentage);
	return true;
}

// Reads the flags and counts without weighing them against each other; EventChecks::Check judges
// which combinations are allowed.
bool OptionCard::Read(ContentReader &reader)
{
	reader.Read("card", card);
	reader.Read("isImprovement", isImprovement);
	reader.Read("playerSelectCard", playerSelectCard);
	reader.Read("losingCardChance", losingCardChance);
	reader.Read("dontRemoveCard", dontRemoveCard);
	reader.Read("randomCard", randomCard);
	reader.Read("randomCardInDeck", randomCardInDeck);
	reader.Read("removeCards", removeCards);
	reader.Read("withExchange", withExchange);
	reader.Read("duplicatingPerc", duplicatingPerc);
	reader.Read("forRelic", forRelic);
	reader.Read("cards", cards);
	return true;
}

bool OptionBattles::Read(ContentReader &reader)
{
	// The path kept in this reference matters as well as the asset: EventChecks::Check accepts
	// only battles directly under "Battles/".
	reader.Read("battleHolder", battleHolder);
	reader.Read("battleIndex", battleIndex);
	reader.Read("percentage", percentage);
	return true;
}

bool OptionBattle::Read(ContentReader &reader)
{
	reader.Read("battle", battle);
	reader.Read("battleFromMap", battleFromMap);
	reader.Read("battles", battles);
	return true;
}

bool OptionGambling::Read(ContentReader &reader)
{
	reader.Read("gambling", gambling);
	// EventChecks::Check compares this stake with the option's goldRequired, which is read
	// separately, so a change to one in the content needs the same change to the other.
	reader.Read("baseCost", baseCost);
	reader.Read("costVariation", costVariation);
	reader.Read("basePercentage", basePercentage);
	reader.Read("percentageVariation", percentageVariation);
	reader.Read("goldValue", goldValue);
	reader.Read("goldVariation", goldVariation);
	reader.Read("relicPer", relicPer);
	reader.Read("relicPerVariation", relicPerVariation);
	reader.Read("cardPer", cardPer);
	reader.Read("cardPerVariation", cardPerVariation);
	return true;
}

bool OptionNode::Read(ContentReader &reader)
{
	reader.Read("nodeIndex", nodeIndex);
	return true;
}

bool EventHolder::EventOption::Read(ContentReader &reader)
{
	reader.Read("header", header);
	reader.Read("description", description);
	reader.Read("specificResolution", specificResolution);
	reader.Read("negativeResolution", negativeResolution);
	reader.Read("headerKey", headerKey);
	reader.Read("descripKey", descripKey);
	reader.Read("specificResKey", specificResKey);
	reader.Read("negativeResKey", negativeResKey);
	reader.Read("goldRequired", goldRequired);
	reader.Read("healthRequired", healthRequired);
	reader.Read("requiredCards", requiredCards);
	reader.Read("requiredRelic", requiredRelic);
	reader.Read("dontPossessTheseRelics", dontPossessTheseRelics);
	reader.Read("nothing", nothing);
	// From here the keys name whole outcome records: "gold" is an object at this level, and the
	// flag of the same name sits inside it.
	reader.Read("gold", gold);
	reader.Read("health", health);
	reader.Read("relic", relic);
	reader.Read("card", card);
	reader.Read("battle", battle);
	reader.Read("gambling", gambling);
	reader.Read("allTheAboveOptions", allTheAboveOptions);
	return true;
}

// Each requirement must hold; the cheap number tests come first and the relic lists are searched
// only if those pass.
bool EventHolder::EventOption::IsAvailable(const PlayerView &player) const
{
	const auto holds = [&player](const Engine::AssetRef<RelicHolder> &relic)
	{
		// Relics are matched by name, because PlayerView carries names only. A reference without
		// an asset counts as not held: in requiredRelic it keeps the option closed, in
		// dontPossessTheseRelics it closes nothing.
		const RelicHolder *holder = relic.Get();
		return holder && std::find(player.relicNames.begin(), player.relicNames.end(), holder->name) !=
		                     player.relicNames.end();
	};
	// Exact amounts are enough: 50 gold meets a goldRequired of 50, 49 does not.
	if (player.gold < goldRequired || player.deckSize < requiredCards)
		return false;
	// With -1, health 79 of 80 passes and 80 of 80 fails. With 30, health 30 passes and 29 fails.
	if (healthRequired == -1 ? player.health >= player.maxHealth : player.health < healthRequired)
		return false;
	// Empty lists pass both tests, so an option without relic conditions is open here. Each
	// required relic must be held, while a single forbidden one closes the option.
	return std::all_of(requiredRelic.begin(), requiredRelic.end(), holds) &&
	       std::none_of(dontPossessTheseRelics.begin(), dontPossessTheseRelics.end(), holds);
}

bool EventHolder::Load(const nlohmann::json &json, Engine::AssetReport &report)
{
	return LoadContentAsset(*this, json, report);
}

bool EventHolder::Read(ContentReader &reader)
{
	reader.Read("image", image);
	reader.Read("name", name);
	reader.Read("description", description);
	reader.Read("generalResolution", generalResolution);
	reader.Read("notRepeatable", notRepeatable);
	// Order counts: EventChecks::Check names options by position and wants "all of the above" at
	// the end.
	reader.Read("options", options);
	reader.Read("nameKey", nameKey);
	reader.Read("descripKey", descripKey);
	reader.Read("generalResKey", generalResKey);
	// Tested after the last field, so the rest of the event has been read before it is turned
	// down.
	if (name.empty())
	{
		// The name is recorded in the profile's played events.
		reader.Bad("name", "missing");
		return false;
	}
	return true;
}

} // namespace Rivo
