/*
 * Fills a tooltip's title and body strings from a relic view or from given texts. SetCharacterInfo
 * is the exception: it writes straight to the labels and the icon and leaves the stored strings
 * alone. Awake binds the lookup that the relic form of SetInfo uses for translation.
 */
#include "shell/TooltipHook.h"

#include "combat/ControllerHook.h"
#include "content/RelicHolder.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "shell/LocalizationUtility.h"
#include "shell/RelicUI.h"

namespace Rivo
{

void TooltipHook::Awake()
{
	// A component on the same object replaces the authored reference; without one, the authored
	// reference stays.
	if (ControllerHook *own = GetGameObject().GetComponent<ControllerHook>())
		controller = *own;
	if (LocalizationUtility *own = GetGameObject().GetComponent<LocalizationUtility>())
		localization = *own;
}

void TooltipHook::SetInfo()
{
	const RelicUI *view = relicUi.Get();
	if (!view)
		return;
	LocalizationUtility *lookup = localization.Get();
	const RelicHolder *relic = view->relicHolder;
	// The view's own texts go in first as the fallback, and each is replaced separately when there
	// is a lookup and its key is set.
	title = view->name;
	info = view->relicDesc;
	if (lookup && relic)
	{
		if (!relic->nameKey.empty())
			title = lookup->GetString(relic->nameKey);
		if (!relic->pasiveKey.empty())
			info = lookup->GetString(relic->pasiveKey);
	}
	// Without active effects the title and the passive text are already complete.
	if (!relic || relic->activeRelicEffects.empty())
		return;
	std::string active = view->activeRelicDesc;
	// "Active" serves both as the label shown without a lookup and as the key given to the lookup.
	std::string label = "Active";
	if (lookup)
	{
		label = lookup->GetString("Active");
		if (!relic->activeKey.empty())
			active = lookup->GetString(relic->activeKey);
	}
	// Appending is repeatable because info was reassigned above, so a second call does not stack
	// another active section.
	info += "\n<color=yellow> " + label + " :</color>" + active;
}

void TooltipHook::SetInfo(const std::string &newTitle, const std::string &newInfo)
{
	title = newTitle;
	info = newInfo;
}

void TooltipHook::SetCharacterInfo(const std::string &cTitle, const std::string &cInfo, const Engine::Sprite *cSprite)
{
	if (Engine::Text *label = titleText.Get())
		label->SetText(cTitle);
	if (Engine::Text *label = infoText.Get())
		label->SetText(cInfo);
	if (Engine::Image *image = icon.Get())
	{
		image->sprite = cSprite;
		image->SetEnabled(cSprite != nullptr);
	}
}

void TooltipHook::SetDescription(const std::string &description, const std::string &nTitle)
{
	if (!nTitle.empty())
		title = nTitle;
	// An empty description still clears the old one, unlike an empty title, which keeps it.
	info = description;
}

} // namespace Rivo
