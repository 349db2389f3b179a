/*
 * Copies card data from the reward manager into label objects, pairing display i with reward i. It
 * runs once at start, so rewards must already be in displayedRewards by then; later changes are
 * not picked up.
 */
#include "run/CardHolderToText.h"

#include "battle/CardHook.h"
#include "combat/CombatMath.h"
#include "content/CardBase.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "run/RewardManager.h"

namespace Rivo
{

namespace
{

// Looks at direct children only. The first child with the name decides, so the result is null if
// that child has no Text.
Engine::Text *Child(Engine::GameObject &display, const char *name)
{
	for (Engine::Transform *child : display.GetTransform().Children())
		if (child->GetGameObject().name == name)
			return child->GetGameObject().GetComponent<Engine::Text>();
	return nullptr;
}

} // namespace

void CardHolderToText::Start()
{
	const RewardManager *rewards = manager.Get();
	if (!rewards)
		return;
	// The shorter list ends the loop: three displays and two rewards fill two displays.
	for (std::size_t i = 0; i < cardDisplays.size() && i < rewards->displayedRewards.size(); ++i)
	{
		Engine::GameObject *display = cardDisplays[i].Get();
		const CardHook *view = rewards->displayedRewards[i].Get();
		if (!display || !view || !view->cardBase)
			continue;
		const CardBase &card = *view->cardBase;
		rewardName = card.cardName;
		Engine::Text *name = Child(*display, "Name");
		if (name)
		{
			Engine::Debug::Log("CardHolderToText: " + name->GetGameObject().name);
			name->SetText(card.cardName);
		}
		if (Engine::Text *description = Child(*display, "Description"))
			description->SetText(card.cardDesc);
		if (Engine::Text *cost = Child(*display, "Cost"))
			cost->SetText(CombatMath::Text(card.cardCost));
	}
}

} // namespace Rivo
