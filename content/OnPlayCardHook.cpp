/*
 * Reads a hook's triggering card type, its kind and its value; Read() returns true whatever the
 * three reads report.
 */
#include "content/OnPlayCardHook.h"

#include "content/Attribute.h"
#include "content/ContentReader.h"

namespace Rivo
{

bool OnPlayCardHook::Load(const nlohmann::json &json, Engine::AssetReport &report)
{
	return LoadContentAsset(*this, json, report);
}

bool OnPlayCardHook::Read(ContentReader &reader)
{
	reader.Read("cardType", cardType);
	reader.Read("attributeType", attributeType);
	reader.Read("value", value);
	return true;
}

} // namespace Rivo
