/*
 * Reads a tag's texts and compares tags by object, resource path or asset name.
 */
#include "content/Attribute.h"

#include "content/ContentReader.h"

namespace Rivo
{

bool Attribute::Load(const nlohmann::json &json, Engine::AssetReport &report)
{
	return LoadContentAsset(*this, json, report);
}

bool Attribute::Read(ContentReader &reader)
{
	reader.Read("nameKey", nameKey);
	reader.Read("description", description);
	reader.Read("descKey", descKey);
	return true;
}

std::string_view Attribute::Name() const
{
	return AssetNameOf(resourcePath);
}

bool Attribute::SameTag(const Attribute *a, const Attribute *b)
{
	if (!a || !b)
		return false;
	if (a == b)
		return true;
	// Two separate objects count as one tag when they carry the same path. The empty test keeps
	// tags without a path from all matching each other.
	return !a->resourcePath.empty() && a->resourcePath == b->resourcePath;
}

bool Attribute::IsNamed(const Attribute *tag, std::string_view name)
{
	return tag && tag->Name() == name;
}

} // namespace Rivo
