/*
 * Pushes a shop item's price, discount badge and highlight into the objects that show them,
 * skipping a reference that is not set.
 */
#include "run/ItemUI.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Transform.h"

namespace Rivo
{

void ItemUI::SetCost(int value)
{
	cost = value;
	if (Engine::Text *text = costText.Get())
		text->SetText(std::to_string(value));
}

void ItemUI::SetBadge(int percent)
{
	Engine::GameObject *badge = discount.Get();
	if (!badge)
		return;
	badge->SetActive(percent >= 0);
	// Zero still counts as a discount and reads "0%"; a hidden badge keeps its old text.
	if (percent < 0 || badge->GetTransform().ChildCount() == 0)
		return;
	if (Engine::Text *text = badge->GetTransform().GetChild(0)->GetGameObject().GetComponent<Engine::Text>())
		text->SetText(std::to_string(percent) + "%");
}

void ItemUI::SetSelected(bool state)
{
	Engine::SetActive(nonSelected, !state);
	Engine::SetActive(selected, state);
	if (Engine::Animator *animator = anim.Get())
		animator->SetBool("Selected", state);
}

} // namespace Rivo
