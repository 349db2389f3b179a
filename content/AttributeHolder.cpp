#include "content/AttributeHolder.h"

#include "content/Attribute.h"
#include "content/ContentReader.h"
#include "content/EffectHolder.h"

namespace Rivo
{

bool AttributeHolder::Read(ContentReader &reader)
{
	// A line with a bad number or kind would act wrongly; it is skipped, the card still loads.
	bool kept = reader.Read("value", value);
	kept = reader.Read("attributeType", attributeType) && kept;
	reader.Read("cardToCheck", cardToCheck);
	reader.Read("description", description);
	reader.Read("cardToApply", cardToApply);
	reader.Read("visualEffect", visualEffect);
	reader.Read("showEffectOnLoad", showEffectOnLoad);
	reader.Read("visualEffectForTurn", visualEffectForTurn);
	return kept;
}

} // namespace Rivo
