/*
 * Feeds one region's texts to the act screen: Start finds the icon picture and LoadLeyend, run
 * when the region is tapped, hands over the legend, localized if the screen has a lookup.
 */
#include "run/ActUI.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "run/ActsUIManager.h"
#include "shell/LocalizationUtility.h"

namespace Rivo
{

void ActUI::Start()
{
	if (Engine::GameObject *icon = regionIcon.Get())
		if (Engine::Transform *picture = icon->GetTransform().GetChild(1))
			if (Engine::Image *image = picture->GetGameObject().GetComponent<Engine::Image>())
				iconImage = *image;
	// DeactivateCompletedActs clears enabled, so a completed region gets this sprite only if that
	// ran before this Start.
	if (!enabled)
		if (Engine::Image *image = iconImage.Get())
			image->sprite = completeAct;
}

void ActUI::LoadLeyend()
{
	ActsUIManager *screen = actsUI.Get();
	if (!screen)
		return;
	LocalizationUtility *lookup = screen->localization.Get();
	if (!lookup)
	{
		// The English name of "Oni no Tani" on screen is its town's.
		screen->LoadLeyend(factionNumber, regionName == "Oni no Tani" ? "Tani Town" : regionName, regionDescription,
		                   factionTitle, factionDescription, regionIcon.Get());
		return;
	}
	// With a lookup, one missing key is enough to leave the previous legend standing.
	if (regionNameKey.empty() || regionDescKey.empty() || factionTitleKey.empty() || factionDescKey.empty())
		return;
	screen->LoadLeyend(factionNumber, screen->Text(regionNameKey, regionName), screen->Text(regionDescKey, regionDescription),
	                   screen->Text(factionTitleKey, factionTitle), screen->Text(factionDescKey, factionDescription),
	                   regionIcon.Get());
}

} // namespace Rivo
