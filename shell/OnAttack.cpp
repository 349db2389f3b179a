/*
 * Spends its single attempt on the first Update after arming, then either makes the attack and
 * hides or leaves the object shown.
 */
#include "shell/OnAttack.h"

#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "engine/GameObject.h"

namespace Rivo
{

void OnAttack::Awake()
{
	if (ControllerHook *attacker = controller.Get())
		attacker->attackDone = false;
}

void OnAttack::Update()
{
	if (invoked)
		return;
	// Set before the checks, so an attempt they turn down is not retried on later frames.
	invoked = true;
	ControllerHook *attacker = controller.Get();
	BattleManager *battle = bm.Get();
	if (!attacker || !battle || attacker->groupAttack || battle->disableAttackMove)
		return;
	attacker->MakeAttack(*battle, nullptr, this, false);
	GetGameObject().SetActive(false);
}

} // namespace Rivo
