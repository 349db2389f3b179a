/*
 * Pairs the field names of the tutorial's content with the members they fill, for the script and
 * for its steps; Load passes the asset to LoadContentAsset.
 */
#include "content/TutorialScript.h"

#include "content/CardBase.h"
#include "content/ContentReader.h"
#include "content/RelicHolder.h"

namespace Rivo
{

bool TutorialScript::Step::Read(ContentReader &reader)
{
	reader.Read("turnNumber", turnNumber);
	reader.Read("goalKey", goalKey);
	reader.Read("goal", goal);
	reader.Read("dialogueKey", dialogueKey);
	reader.Read("dialogue", dialogue);
	reader.Read("cards", cards);
	reader.Read("relics", relics);
	// True whatever the fields held, so the result tells a caller nothing about them.
	return true;
}

bool TutorialScript::Load(const nlohmann::json &json, Engine::AssetReport &report)
{
	return LoadContentAsset(*this, json, report);
}

bool TutorialScript::Read(ContentReader &reader)
{
	reader.Read("steps", steps);
	reader.Read("relic", relic);
	reader.Read("welcomeKey", welcomeKey);
	reader.Read("welcome", welcome);
	reader.Read("endKey", endKey);
	reader.Read("end", end);
	return true;
}

} // namespace Rivo
