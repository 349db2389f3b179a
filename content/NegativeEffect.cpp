#include "content/NegativeEffect.h"

#include "content/ContentReader.h"

namespace Rivo
{

bool NegativeEffect::Read(ContentReader &reader)
{
	reader.Read("negativeEffectType", negativeEffectType);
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
