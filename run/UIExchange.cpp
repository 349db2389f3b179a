/*
 * Resolves the card view under the pointer on every update and acts on the button pressed: primary
 * hands the view to BattleManager and hides this object, secondary fills the HUD's zoom. Without a
 * card, a battle or a HUD nothing happens.
 */
#include "run/UIExchange.h"

#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "run/NodePointer.h"
#include "shell/UIManager.h"

namespace Rivo
{

void UIExchange::Update()
{
	Engine::Collider2D *hit = NodePointer::OnCanvas(GetGameObject().GetComponentInParent<Engine::Canvas>(), upgradeLayer);
	// The pointer box sits on the view's root, its card below it.
	CardHook *target = hit ? hit->GetGameObject().GetComponentInParent<CardHook>() : nullptr;
	if (hit && !target)
		target = hit->GetGameObject().GetComponentInChildren<CardHook>();
	BattleManager *bm = BattleManager::singleton.Get();
	UIManager *hud = bm ? bm->userInterface.Get() : nullptr;
	if (!target || !hud)
		return;
	const Engine::GameObject *zoom = hud->zoomPanel.Get();
	// While the zoom is open, presses do not reach the cards behind it.
	if (zoom && zoom->activeInHierarchy())
		return;
	if (Engine::Input::GetMouseButtonDown(0))
	{
		// The pick needs the view, so it comes before the clean-up.
		bm->SelectedCard(*target);
		bm->CleanExchangeCards();
		GetGameObject().SetActive(false);
	}
	else if (Engine::Input::GetMouseButtonDown(1))
	{
		Engine::SetActive(hud->zoomPanel, true);
		hud->LoadCardZoom(*target);
	}
}

} // namespace Rivo
