/*
 * Polls the pointer in Update and, on a primary press over a chest, runs the opening: the collider
 * goes off, the lid is triggered and a routine shows the loot after LOOT_DELAY. Rearm undoes these
 * changes for the next visit.
 */
#include "run/TreasurePicker.h"

#include "audio/AudioManager.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "run/NodePointer.h"

namespace Rivo
{

namespace
{

constexpr float LOOT_DELAY = 1;

} // namespace

void TreasurePicker::Update()
{
	Engine::Collider2D *hit = NodePointer::AtWorldPosition(treasureLayer);
	if (!hit || !hit->GetGameObject().GetComponent<TreasurePicker>() || !Engine::Input::GetMouseButtonDown(0))
		return;
	LoadTreasurePanel();
}

void TreasurePicker::LoadTreasurePanel()
{
	if (Engine::BoxCollider2D *box = col.Get())
		box->SetEnabled(false);
	if (Engine::Animator *lid = anim.Get())
		lid->SetTrigger("Open");
	Engine::SetActive(initText, false);
	AudioManager::AM().PostEventAtLocation("Rewards_Chest_Open", GetGameObject());
	Engine::SetActive(initialPanel, false);
	StartRoutine(Open());
}

Engine::Routine TreasurePicker::Open()
{
	co_await Engine::Wait(LOOT_DELAY);
	Engine::SetActive(loot, true);
}

void TreasurePicker::Rearm()
{
	// Comes first: an Open still waiting would otherwise show the loot after it is hidden below.
	StopAllRoutines();
	if (Engine::BoxCollider2D *box = col.Get())
		box->SetEnabled(true);
	if (Engine::Animator *lid = anim.Get())
	{
		// An "Open" trigger not yet consumed would lift the lid again right after "Closed" is
		// played.
		lid->ResetTrigger("Open");
		lid->Play("Closed", 0);
	}
	Engine::SetActive(initText, true);
	Engine::SetActive(initialPanel, true);
	Engine::SetActive(loot, false);
}

} // namespace Rivo
