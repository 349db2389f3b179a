/*
 * Waits for a left press, looks for a RelicUI on the hit collider or its parents, passes it to the
 * battle manager and hides the panel; a press that finds none leaves it open.
 */
#include "run/RelicManager.h"

#include "battle/BattleManager.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "run/NodePointer.h"
#include "shell/RelicUI.h"

namespace Rivo
{

void RelicManager::Update()
{
	if (!Engine::Input::GetMouseButtonDown(0))
		return;
	Engine::Collider2D *hit = NodePointer::AtScreenPosition(upgradeLayer);
	RelicUI *view = hit ? hit->GetGameObject().GetComponentInParent<RelicUI>() : nullptr;
	BattleManager *bm = BattleManager::singleton.Get();
	if (!view || !bm)
		return;
	bm->SelectedRelic(*view);
	GetGameObject().SetActive(false);
}

} // namespace Rivo
