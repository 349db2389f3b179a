#include "content/AttributeHolder.h"

#include "content/Attribute.h"
#include "content/ContentReader.h"
#include "content/EffectHolder.h"

namespace Rivo
{

bool AttributeHolder::Read(ContentReader &reader)
{
	// A line with a bad number would act wrongly; it is skipped, the card still loads. A line of
	// unknown kind leaves the whole card out: it would play without what the line does.
	bool kept = reader.Read("value", value);
	if (!reader.Read("attributeType", attributeType))
	{
		reader.LeaveOutAsset(reader.FieldName("attributeType") + " names no effect kind");
		kept = false;
	}
	reader.Read("cardToCheck", cardToCheck);
	reader.Read("description", description);
	reader.Read("cardToApply", cardToApply);
	reader.Read("visualEffect", visualEffect);
	reader.Read("showEffectOnLoad", showEffectOnLoad);
	reader.Read("visualEffectForTurn", visualEffectForTurn);
	return kept;
}

} // namespace Rivo
