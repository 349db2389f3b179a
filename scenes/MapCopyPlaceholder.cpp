#include "scenes/MapCopyPlaceholder.h"

#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "run/SessionManager.h"

namespace Rivo
{

namespace
{

constexpr float DISPATCH_SECONDS = 1;
constexpr float FADE_OUT_DELAY = 0.5f;

} // namespace

void MapCopyPlaceholder::Register()
{
	Engine::SceneManager::RegisterScene(
	    std::string(NAME), [] { Engine::GameObject::Create("Map").AddComponent<MapCopyPlaceholder>(); });
}

void MapCopyPlaceholder::NextNode()
{
	if (!battleIds.empty())
		next = (next + 1) % battleIds.size();
	SessionManager::singleton().selectingBattle = true;
	StartRoutine(Dispatch());
}

const std::string &MapCopyPlaceholder::CurrentBattleId() const
{
	static const std::string none;
	return battleIds.empty() ? none : battleIds[next];
}

void MapCopyPlaceholder::Start()
{
	// The map builds the player's relics: those handed on by the run, or the starting ones.
	const SessionManager &run = SessionManager::singleton();
	if (BattleManager *bm = BattleManager::singleton.Get())
	{
		if (run.gameSaved || run.currentLevel > 1 || run.endlessMode)
			bm->LoadSessionRelics();
		else
			bm->LoadInitialRelics();
	}
	StartRoutine(Dispatch());
}

Engine::Routine MapCopyPlaceholder::Dispatch()
{
	SessionManager &run = SessionManager::singleton();
	if (!run.selectingBattle)
		co_return;
	run.currentMapPoint = nodeId;
	run.currentBattle = CurrentBattleId();
	run.selectingBattle = false;
	if (BattleManager *bm = BattleManager::singleton.Get())
	{
		bm->SceneTransitionCaller(1);
		if (ControllerHook *player = bm->playerController.Get())
			if (Engine::GameObject *bar = player->activeLifeBar.Get())
				bar->SetActive(true);
	}
	co_await Engine::Wait(DISPATCH_SECONDS);
	BattleManager *bm = BattleManager::singleton.Get();
	if (!bm)
		co_return;
	bm->StartAct();
	co_await Engine::Wait(FADE_OUT_DELAY);
	if (BattleManager *still = BattleManager::singleton.Get())
		still->StartRoutine(still->SceneTransition(0, still->transition));
}

} // namespace Rivo
