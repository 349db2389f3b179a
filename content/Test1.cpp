/*
 * Loads a small asset from JSON through LoadContentAsset, with Read naming its four keys and
 * returning true whatever the single reads give.
 */
#include "content/Test1.h"

#include "content/ContentReader.h"

namespace Rivo
{

bool Test1::Load(const nlohmann::json &json, Engine::AssetReport &report)
{
	return LoadContentAsset(*this, json, report);
}

bool Test1::Read(ContentReader &reader)
{
	reader.Read("opcion1Foldout", opcion1Foldout);
	reader.Read("opcion1", opcion1);
	reader.Read("opcion2Foldout", opcion2Foldout);
	reader.Read("opcion2", opcion2);
	return true;
}

} // namespace Rivo
