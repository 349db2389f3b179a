/*
 * Reads a tip's title, text and localisation key; Read() succeeds whatever the three reads report.
 */
#include "content/GameTips.h"

#include "content/ContentReader.h"

namespace Rivo
{

bool GameTips::Load(const nlohmann::json &json, Engine::AssetReport &report)
{
	return LoadContentAsset(*this, json, report);
}

bool GameTips::Read(ContentReader &reader)
{
	reader.Read("title", title);
	reader.Read("description", description);
	reader.Read("tipKey", tipKey);
	return true;
}

} // namespace Rivo
