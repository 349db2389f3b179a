/*
 * Builds the relic texts of the node screens as rich text, looking each key up with the relic's
 * own English as the fallback. The description functions share ActivePart for the coloured active
 * line and differ in their framing and in what they show without a lookup. ShowRelic puts the name
 * and description into a view.
 */
#include "run/NodeTexts.h"

#include "content/ContentArt.h"
#include "content/RelicHolder.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "shell/LocalizationUtility.h"
#include "shell/RelicUI.h"

namespace Rivo::NodeTexts
{

namespace
{

std::string Text(LocalizationUtility *lookup, const std::string &key, const std::string &english)
{
	return LocalizationUtility::Localize(lookup, key, english);
}

// "\n <color=…>" + the "Active" label + ": </color>" + the active text, or nothing.
std::string ActivePart(LocalizationUtility *lookup, const RelicHolder &relic, const char *color)
{
	// A relic without an active key gets no label either, so no bare "Active:" is left hanging.
	if (relic.activeKey.empty())
		return {};
	return std::string("\n <color=") + color + ">" + Text(lookup, "Active", "Active") + ": </color>" +
	       Text(lookup, relic.activeKey, relic.activeRelicDesc);
}

} // namespace

std::string RelicName(LocalizationUtility *lookup, const RelicHolder &relic)
{
	return Text(lookup, relic.nameKey, relic.name);
}

std::string RelicDescription(LocalizationUtility *lookup, const RelicHolder &relic)
{
	// A missing passive key also drops the active part, even when the relic has an active key.
	if (!lookup || relic.pasiveKey.empty())
		return relic.relicDesc;
	return Text(lookup, relic.pasiveKey, relic.relicDesc) + ActivePart(lookup, relic, "#98660F");
}

std::string EventRelicInfo(LocalizationUtility *lookup, const RelicHolder &relic)
{
	if (!lookup)
		return relic.relicDesc + "\n Active: " + relic.activeRelicDesc;
	return Text(lookup, relic.pasiveKey, relic.relicDesc) + ActivePart(lookup, relic, "#98660F");
}

std::string RelicNeededInfo(LocalizationUtility *lookup, const RelicHolder &relic)
{
	if (!lookup)
		return "<color=red> RELIC NEEDED </color>Pasive: " + relic.relicDesc + "\n <color=yellow> Active: " +
		       relic.activeRelicDesc + "</color>";
	return "<color=red>" + Text(lookup, "RelicNeeded", "RELIC NEEDED") + " </color> \n" +
	       Text(lookup, relic.pasiveKey, relic.relicDesc) + ActivePart(lookup, relic, "yellow");
}

void ShowRelic(RelicUI &view, RelicHolder &relic, LocalizationUtility *lookup)
{
	// Load comes first so that the localized texts and the picture set below are the ones that
	// remain.
	view.Load(relic);
	view.name = RelicName(lookup, relic);
	view.relicDesc = RelicDescription(lookup, relic);
	if (Engine::Text *label = view.nameText.Get())
		label->SetText(view.name);
	if (Engine::Text *label = view.description.Get())
		label->SetText(view.relicDesc);
	if (Engine::Image *image = view.image.Get())
		image->sprite = ContentArt::Sprite(relic.icon);
}

} // namespace Rivo::NodeTexts
