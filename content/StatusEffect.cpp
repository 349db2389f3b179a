/*
 * Reads one status template from JSON, field by field, and treats the effect kind as the one field
 * it cannot do without.
 */
#include "content/StatusEffect.h"

#include "content/Attribute.h"
#include "content/ContentReader.h"
#include "content/EffectHolder.h"

namespace Rivo
{

bool StatusEffect::Read(ContentReader &reader)
{
	reader.Read("life", life);
	reader.Read("isInfinite", isInfinite);
	reader.Read("ticksOnce", ticksOnce);
	reader.Read("ticksPlayedTurn", ticksPlayedTurn);
	reader.Read("ticksPaused", ticksPaused);
	// The result is kept, unlike those of the other reads, because it decides both the report
	// below and the return value. Reading goes on after a failure, so the remaining fields are
	// still read.
	const bool kindRead = reader.Read("attributeType", attributeType);
	// Without its kind the status would do nothing where its asset promises something.
	if (!kindRead)
		reader.LeaveOutAsset(reader.FieldName("attributeType") + " names no effect kind");
	reader.Read("value", value);
	reader.Read("valueToCompare", valueToCompare);
	reader.Read("description", description);
	reader.Read("attribute", attribute);
	reader.Read("card", card);
	reader.Read("visualEffect", visualEffect);
	reader.Read("visualEffectForTurn", visualEffectForTurn);
	reader.Read("consoleTrack", consoleTrack);
	reader.Read("additive", additive);
	return kindRead;
}

} // namespace Rivo
