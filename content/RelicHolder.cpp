/*
 * Reads a relic with its passive and active effect lines, and orders relics by the experience they
 * need. An effect line with an unreadable kind asks the reader to leave out the whole asset, and a
 * relic without a name is refused as well.
 */
#include "content/RelicHolder.h"

#include "content/CardBase.h"
#include "content/ContentReader.h"

namespace Rivo
{

bool RelicHolder::RelicEffects::Read(ContentReader &reader)
{
	// A line of an unknown kind is not run as kind 0, and the relic is left out rather than kept
	// without it.
	const bool kindRead = reader.Read("effects", effects);
	if (!kindRead)
		reader.LeaveOutAsset(reader.FieldName("effects") + " names no relic effect kind");
	// Reading goes on after a failed kind, though only the kind decides the result. addedMaxHealth
	// is not read: it is run-time state that starts at 0.
	reader.Read("value", value);
	reader.Read("limit", limit);
	reader.Read("card", card);
	reader.Read("description", description);
	return kindRead;
}

bool RelicHolder::Load(const nlohmann::json &json, Engine::AssetReport &report)
{
	return LoadContentAsset(*this, json, report);
}

bool RelicHolder::Read(ContentReader &reader)
{
	reader.Read("name", name);
	reader.Read("icon", icon);
	reader.Read("activeIcon", activeIcon);
	reader.Read("rarity", rarity);
	reader.Read("storeRelicCost", storeRelicCost);
	reader.Read("cantBeSold", cantBeSold);
	reader.Read("cantBeReward", cantBeReward);
	reader.Read("difficultyInObtaining", difficultyInObtaining);
	reader.Read("relicDesc", relicDesc);
	reader.Read("activeRelicDesc", activeRelicDesc);
	reader.Read("relicStory", relicStory);
	reader.Read("relicEffects", relicEffects);
	reader.Read("activeRelicEffects", activeRelicEffects);
	reader.Read("experienceNeeded", experienceNeeded);
	reader.Read("applyWhenObtaining", applyWhenObtaining);
	reader.Read("applied", applied);
	reader.Read("dontAddItToTheObtainedRelics", dontAddItToTheObtainedRelics);
	// Only the starting state: the flag changes on this same instance during a run.
	reader.Read("disabled", disabled);
	reader.Read("obtained", obtained);
	reader.Read("value", value);
	reader.Read("nameKey", nameKey);
	reader.Read("pasiveKey", pasiveKey);
	reader.Read("activeKey", activeKey);
	if (name.empty())
	{
		// Relics are saved, compared and shown by name.
		reader.Bad("name", "missing");
		return false;
	}
	return true;
}

int RelicHolder::CompareTo(const RelicHolder *other) const
{
	if (!other)
		return 1;
	// Compared rather than subtracted, so extreme values cannot overflow. 100 against 250 gives
	// -1; 0 means equal experience, not the same relic.
	if (experienceNeeded < other->experienceNeeded)
		return -1;
	return experienceNeeded > other->experienceNeeded ? 1 : 0;
}

} // namespace Rivo
