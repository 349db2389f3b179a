/*
 * Writes one upgrade's icon and three ready-made texts into the row, skipping whichever target
 * reference is unset; a null sprite is passed to the image as it is.
 */
#include "run/UIUpgradeTooltip.h"

#include "engine/Image.h"
#include "engine/Text.h"

namespace Rivo
{

void UIUpgradeTooltip::Setinfo(const Engine::Sprite *sprite, const std::string &impName, const std::string &impPercentage,
                               const std::string &impTier)
{
	if (Engine::Image *image = icon.Get())
		image->sprite = sprite;
	if (Engine::Text *label = name.Get())
		label->SetText(impName);
	if (Engine::Text *label = percentage.Get())
		label->SetText(impPercentage);
	if (Engine::Text *label = tier.Get())
		label->SetText(impTier);
}

} // namespace Rivo
