/*
 * Connects the act screen's buttons to the run state. A tap stores an act and region here, and
 * LoadAct later copies them to the SessionManager. Completed acts are read from the run state's
 * completeActs each time, both to grey out regions and to decide whether the final act opens.
 */
#include "run/ScaleStatsHook.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "run/ActUI.h"
#include "run/ActsUIManager.h"
#include "run/SessionManager.h"

#include <algorithm>

namespace Rivo
{

namespace
{

bool Completed(int act)
{
	const std::vector<int> &done = SessionManager::singleton().completeActs;
	return std::find(done.begin(), done.end(), act) != done.end();
}

} // namespace

void ScaleStatsHook::Start()
{
	// Index 0 stands for act 1, so button 2 is disabled when act 3 is complete. Entries past the
	// fourth are ignored.
	for (std::size_t i = 0; i < buttons.size() && i < 4; ++i)
		if (Engine::Button *button = buttons[i].Get(); button && Completed(static_cast<int>(i) + 1))
			button->SetInteractable(false);
	modes = {true, false, false};
	ActivateFinalAct();
}

void ScaleStatsHook::SetCurrentAct(int actNumber, const std::string &regionName)
{
	act = actNumber;
	region = regionName;
}

void ScaleStatsHook::LoadAct()
{
	if (act == 0)
		return;
	SessionManager &run = SessionManager::singleton();
	run.actName = region;
	run.currentAct = act;
}

void ScaleStatsHook::ActivateFinalAct()
{
	// One incomplete act ends the check. Start and DisableButton both come through here, so once
	// the four are complete each such call requests the opening again.
	for (int act = 1; act <= 4; ++act)
		if (!Completed(act))
			return;
	if (Engine::Button *castle = finalActButton.Get())
		if (ActUI *region = castle->GetGameObject().GetComponent<ActUI>())
			region->enabled = true;
	if (ActsUIManager *screen = actsUI.Get())
		screen->DomeExplosion();
}

void ScaleStatsHook::LoadRandomScene()
{
	SessionManager &run = SessionManager::singleton();
	run.random = true;
	run.currentAct = Engine::Random::Range(1, 5);
}

void ScaleStatsHook::SetCurrentButton(Engine::Button *button)
{
	// A null button clears the reference, and DisableButton then only repeats the final act check.
	currentButton = button ? Engine::Ref<Engine::Button>(*button) : Engine::Ref<Engine::Button>();
}

void ScaleStatsHook::DisableButton()
{
	if (Engine::Button *button = currentButton.Get())
		button->SetInteractable(false);
	ActivateFinalAct();
}

void ScaleStatsHook::ChangeMode()
{
	SessionManager::singleton().mode = mode;
}

void ScaleStatsHook::changeSelectMode(int num)
{
	// Exactly one flag is set for 0 to 2: num 1 gives false, true, false. Any other number clears
	// all three.
	for (int i = 0; i < static_cast<int>(modes.size()); ++i)
		modes[static_cast<std::size_t>(i)] = i == num;
}

} // namespace Rivo
