#include "content/NegativeEffect.h"

#include "content/ContentReader.h"

namespace Rivo
{

bool NegativeEffect::Read(ContentReader &reader)
{
	// A line of unknown kind would leave its card without the penalty it shows.
	if (!reader.Read("negativeEffectType", negativeEffectType))
		reader.LeaveOutAsset(reader.FieldName("negativeEffectType") + " names no effect kind");
	reader.Read("applicationCondition", applicationCondition);
	reader.Read("value", value);
	reader.Read("ticks", ticks);
	reader.Read("timebetween", timebetween);
	reader.Read("instant", instant);
	reader.Read("curable", curable);
	reader.Read("active", active);
	reader.Read("effectTimer", effectTimer);
	return true;
}

} // namespace Rivo
