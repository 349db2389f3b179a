/*
 * Builds the unlock screen's tiles and works its paging. Build puts relics before cards under the
 * screen's content and decides from the tile count whether the page buttons show; Scroll moves the
 * list and HidePaging takes the buttons away. The functions keep no state between calls: they work
 * on the objects passed in and skip the optional ones that are null.
 */
#include "shell/UnlockTiles.h"

#include "battle/CardHook.h"
#include "content/CardBase.h"
#include "content/RelicHolder.h"
#include "engine/GameObject.h"
#include "engine/ScrollRect.h"
#include "engine/Scrollbar.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "shell/LocalizationUtility.h"
#include "shell/RelicUI.h"

#include <algorithm>

namespace Rivo::UnlockTiles
{

std::string RelicDescription(const RelicHolder &relic, LocalizationUtility *localization)
{
	std::string text = LocalizationUtility::Localize(localization, relic.pasiveKey, relic.relicDesc);
	const std::string active = LocalizationUtility::Localize(localization, relic.activeKey, relic.activeRelicDesc);
	// The coloured heading is added when there is an active text, so a relic with just a passive
	// one shows no empty "Active: " line.
	if (!active.empty())
		text += std::string("\n <color=") + ACTIVE_COLOR + ">" +
		        LocalizationUtility::Localize(localization, "Active", "Active") + ": </color>" + active;
	return text;
}

int Build(const Screen &screen, const std::vector<RelicHolder *> &relics,
          const std::vector<std::shared_ptr<CardBase>> &cards, bool levelUp)
{
	int tiles = 0;
	for (RelicHolder *relic : relics)
	{
		// Skipped entries are not counted, so they cannot bring up the panel or the page buttons.
		if (!relic || !screen.relicPrefab || !screen.relicPrefab->IsSet())
			continue;
		Engine::GameObject &tile = Engine::Instantiate(*screen.relicPrefab, screen.content);
		tile.name = relic->name;
		if (RelicUI *view = tile.GetComponentInChildren<RelicUI>())
		{
			view->Load(*relic);
			const std::string name = LocalizationUtility::Localize(screen.localization, relic->nameKey, relic->name);
			// An empty name leaves the label as it stands after Load.
			if (Engine::Text *label = view->nameText.Get(); label && !name.empty())
				label->SetText(name);
			if (Engine::Text *label = view->description.Get())
				label->SetText(RelicDescription(*relic, screen.localization));
		}
		tile.SetActive(true);
		++tiles;
	}
	for (const std::shared_ptr<CardBase> &card : cards)
	{
		if (!card || !screen.cardPrefab || !screen.cardPrefab->IsSet())
			continue;
		Engine::GameObject &tile = Engine::Instantiate(*screen.cardPrefab, screen.content);
		tile.name = card->cardName;
		if (CardHook *view = tile.GetComponentInChildren<CardHook>())
		{
			view->LoadCard(card);
			view->SetUIMaterial();
		}
		tile.SetActive(true);
		++tiles;
	}
	// The level-up notice counts as one tile, so it can tip a page that is exactly full into
	// paging.
	if (levelUp)
	{
		if (screen.corruptionUnlocked)
			screen.corruptionUnlocked->SetActive(true);
		++tiles;
	}
	if (screen.unlockPanel && (levelUp || tiles > 0))
		screen.unlockPanel->SetActive(true);
	const bool paging = tiles > TILES_PER_PAGE;
	for (Engine::GameObject *button : {screen.previousButton, screen.nextButton})
		if (button && paging)
			button->SetActive(true);
	return tiles;
}

void Scroll(Engine::Scrollbar *bar, Engine::ScrollRect *list, int pos, float amount)
{
	if (!bar)
		return;
	// A pos of 1 adds the step and any other value subtracts it. From 0.9 a step of 0.25 stops at
	// 1.
	const float value = std::clamp(bar->value() + (pos == 1 ? amount : -amount), 0.0f, 1.0f);
	bar->SetWithoutNotify(value);
	// The list gets the clamped value directly, which keeps it level with the bar.
	if (list)
		list->SetVerticalNormalizedPosition(value);
}

void HidePaging(Engine::GameObject *previousButton, Engine::GameObject *nextButton)
{
	for (Engine::GameObject *button : {previousButton, nextButton})
		if (button)
			button->SetActive(false);
}

} // namespace Rivo::UnlockTiles
