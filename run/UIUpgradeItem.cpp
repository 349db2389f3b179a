/*
 * Fills one soul-store entry with an improvement's texts, icon, price and tier pips, and passes a
 * tap on to the store. SetInfo ends in SetTier, which sets the price through UpdateInfo before it
 * looks at the pips, so the price shows even when the pips are skipped. OwnPip later turns on a
 * mark in the row SetTier made.
 */
#include "run/UIUpgradeItem.h"

#include "content/ContentArt.h"
#include "content/ImprovementHolder.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "run/SoulStoreManager.h"
#include "run/SoulStoreRules.h"
#include "shell/LocalizationUtility.h"

namespace Rivo
{

void UIUpgradeItem::SetInfo(ImprovementHolder &ih, int nextTier, int actualTier)
{
	// Kept as a pointer, not a copy, so ih has to outlive this item's use of it.
	Improvement = &ih;
	SoulStoreManager *store = storeManager.Get();
	LocalizationUtility *lookup = store ? store->localization.Get() : nullptr;
	if (Engine::Text *label = title.Get())
		label->SetText(lookup && !ih.nameKey.empty() ? lookup->GetString(ih.nameKey) : ih.name);
	description = lookup && !ih.descripKey.empty() ? lookup->GetString(ih.descripKey) : ih.description;
	if (Engine::Image *picture = icon.Get())
		picture->sprite = ContentArt::Sprite(ih.image);
	SetTier(ih, SoulStoreRules::CostText(ih, nextTier), nextTier, actualTier);
}

void UIUpgradeItem::SetTier(const ImprovementHolder &ih, const std::string &itemCost, int, int actualTier)
{
	UpdateInfo(itemCost);
	Engine::Transform *pips = tierContent.Get();
	if (ih.infinite || !pips || !tierPip.IsSet())
		return;
	for (std::size_t i = 0; i < ih.tiers.size(); ++i)
	{
		Engine::GameObject &pip = Engine::Instantiate(tierPip, pips);
		// actualTier is the index of the last owned tier: with three tiers and a value of 1, pips
		// 0 and 1 are marked and pip 2 is not. The cast to int keeps -1 meaning none owned.
		if (pip.GetTransform().ChildCount() > 0)
			pip.GetTransform().GetChild(0)->GetGameObject().SetActive(static_cast<int>(i) <= actualTier);
	}
}

void UIUpgradeItem::UpdateInfo(const std::string &itemCost)
{
	if (Engine::Text *label = cost.Get())
		label->SetText(itemCost);
}

void UIUpgradeItem::SelectItem()
{
	if (SoulStoreManager *store = soulManager.Get())
		store->SelectItem(*this);
}

void UIUpgradeItem::OwnPip(int index)
{
	Engine::Transform *pips = tierContent.Get();
	Engine::Transform *pip = pips && index >= 0 ? pips->GetChild(static_cast<std::size_t>(index)) : nullptr;
	if (!pip)
		return;
	if (pip->ChildCount() > 0)
		pip->GetChild(0)->GetGameObject().SetActive(true);
}

} // namespace Rivo
