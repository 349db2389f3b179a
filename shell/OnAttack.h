#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace Rivo
{

class BattleManager;
class ControllerHook;

// Sits on an attack animation's rig and lands the attack's hit when the animation shows it: on the
// first frame its object is shown it calls the attacker's MakeAttack once and hides itself,
// unless the attacker hits a whole group or the battle runs without attack motions. The hit's
// reaction re-arms it (invoked = false).
class OnAttack : public Engine::Component
{
public:
	// Authored.
	Engine::Ref<ControllerHook> controller; // the attacker
	Engine::Ref<BattleManager> bm;

	bool invoked = false;

protected:
	void Awake() override;
	void Update() override;
};

} // namespace Rivo
