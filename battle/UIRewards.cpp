#include "battle/UIRewards.h"

#include "battle/CardHook.h"
#include "content/CardBase.h"
#include "engine/GameObject.h"

namespace Rivo
{

std::string UIRewards::LoadDescription(const CardBase &card, ControllerHook *target, bool baseDamage)
{
	if (CardHook *view = GetGameObject().GetComponent<CardHook>())
		return view->LoadDescription(card, target, baseDamage);
	return card.cardDesc;
}

} // namespace Rivo
