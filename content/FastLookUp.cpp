/*
 * Fills the global tuning values from JSON and hands out the instance that callers read. The
 * inline singleton() answers from kept while keptEpoch matches the current answers epoch;
 * otherwise it calls Find(), which looks the asset up again and refreshes both. When the lookup
 * yields nothing, Find() returns a static instance built from the member initialisers in the
 * header.
 */
#include "content/FastLookUp.h"

#include "content/CardBase.h"
#include "content/ContentReader.h"
#include "engine/Log.h"

#include <cstdint>

namespace Rivo
{

bool FastLookUp::Load(const nlohmann::json &json, Engine::AssetReport &report)
{
	return LoadContentAsset(*this, json, report);
}

bool FastLookUp::Read(ContentReader &reader)
{
	reader.Read("cardsLayer", cardsLayer);
	reader.Read("targetsLayer", targetsLayer);
	reader.Read("cardScalePreview", cardScalePreview);
	reader.Read("cardYOffset", cardYOffset);
	reader.Read("startingPlayerHealth", startingPlayerHealth);
	reader.Read("tutorialDeck", tutorialDeck);
	reader.Read("startingDeck", startingDeck);
	reader.Read("startingDeck2", startingDeck2);
	reader.Read("startingRewards", startingRewards);
	reader.Read("soulsForCompleteNodes", soulsForCompleteNodes);
	reader.Read("soulsForEnemiesSlain", soulsForEnemiesSlain);
	reader.Read("soulsForElitesSlain", soulsForElitesSlain);
	reader.Read("soulsForBossesSlain", soulsForBossesSlain);
	reader.Read("soulsForFinalBossSlain", soulsForFinalBossSlain);
	reader.Read("soulsForGold", soulsForGold);
	reader.Read("soulsForRelics", soulsForRelics);
	reader.Read("levelHealth", levelHealth);
	reader.Read("treasureProbability", treasureProbability);
	reader.Read("merchantProbability", merchantProbability);
	reader.Read("unknownProbability", unknownProbability);
	reader.Read("enemyProbability", enemyProbability);
	reader.Read("experiencePerLevel", experiencePerLevel);
	reader.Read("maxExperience", maxExperience);
	// No single field decides the result: it is true whatever the reads above report.
	return true;
}

const FastLookUp *FastLookUp::Find()
{
	// Taken before the load, so the comparison below notices an epoch change caused by the load
	// itself.
	const std::uint64_t epoch = Engine::Resources::AnswersEpoch();
	const FastLookUp *loaded = Engine::Resources::Load<FastLookUp>(PATH);
	// Loading may itself change what is known: then the answer is not kept.
	if (loaded && Engine::Resources::AnswersEpoch() == epoch)
	{
		kept = loaded;
		keptEpoch = epoch;
	}
	// An answer that was not kept is still returned; the next singleton() call then searches
	// again.
	if (loaded)
		return loaded;
	// The defaults in code keep the run going without the asset; say so once per resource root.
	static const FastLookUp defaults;
	// The defaults never go into kept, so a missing asset is looked up again on later calls; this
	// number holds the log to one line per generation.
	static std::uint32_t reportedGeneration = 0;
	if (reportedGeneration != Engine::Resources::Generation())
	{
		reportedGeneration = Engine::Resources::Generation();
		Engine::Debug::LogError("The tuning asset \"FastLookUp\" is missing; using the defaults");
	}
	return &defaults;
}

} // namespace Rivo
