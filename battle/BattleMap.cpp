/*
 * Toggles the run map over the battle and passes map requests on to the run's map and act objects.
 * Whether the map is open is not stored here: it is read from the active flag of the map's parent
 * object, and the canvas, legend, life bar and map buttons follow from it. The boss preselection
 * rolls the final boss's enemies and hands the list to the map as well.
 */
#include "battle/BattleManager.h"

#include "audio/AudioManager.h"
#include "combat/ControllerHook.h"
#include "content/BattleHolder.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "run/ActManager.h"
#include "run/MapManager.h"
#include "run/MapPoint.h"
#include "run/SessionManager.h"
#include "shell/UIManager.h"

namespace Rivo
{

void BattleManager::ShowMap()
{
	SessionManager &run = SessionManager::singleton();
	Engine::Transform *parent = run.mapParent.Get();
	const bool open = parent && parent->GetGameObject().activeSelf();
	// The flag holds the state before this call, so its negation is the new one. Without a map
	// parent it is false, and the call counts as opening.
	Engine::SetActive(mapCanvas, !open);
	if (parent)
		parent->GetGameObject().SetActive(!open);
	Engine::SetActive(normalLegend, false);
	Engine::SetActive(endlessLegend, false);
	Engine::SetActive(run.endlessMode ? mobileEndlessLegend : mobileLegend, !open);
	MapManager *map = run.mapMgn.Get();
	if (map)
		map->CenterPoint();

	// The music waits while the map is open.
	AudioManager &audio = AudioManager::AM();
	if (!open && !audio.musicEventPaused)
	{
		audio.PostEvent2D(audio.musicEventPause);
		audio.musicEventPaused = true;
	}
	else
	{
		audio.PostEvent2D(audio.musicEventResume);
		audio.musicEventPaused = false;
	}

	if (ControllerHook *player = playerController.Get())
		Engine::SetActive(player->activeLifeBar, open);
	if (map)
		map->DisableButton(!open);
	if (run.selectingBattle)
		if (UIManager *hud = userInterface.Get())
			Engine::SetActive(hud->exitButton, false);
}

void BattleManager::HoverLightNodes(const std::string &nodeType)
{
	if (MapManager *map = SessionManager::singleton().mapMgn.Get())
		map->HoverLightNodes(nodeType);
}

void BattleManager::UnlightNodes()
{
	if (MapManager *map = SessionManager::singleton().mapMgn.Get())
		map->UnlightNodes();
}

void BattleManager::SetPreselectBoss(bool state)
{
	preselectBoss = state;
}

void BattleManager::LoadScenario()
{
	if (Engine::Transform *holder = actManager.Get())
		if (ActManager *act = holder->GetGameObject().GetComponent<ActManager>())
			act->LoadScenario();
}

void BattleManager::EvaluateBossPreselection()
{
	preselectBoss = true;
	MapManager *map = SessionManager::singleton().mapMgn.Get();
	const MapPoint *boss = map ? map->finalBossMapPoint.Get() : nullptr;
	// Without a map, a boss point or a battle id this stays null, and the preselection becomes an
	// empty list that still replaces the earlier one.
	const BattleHolder *definition =
	    boss && !boss->battleId.empty() ? Engine::Resources::Load<BattleHolder>(boss->battleId) : nullptr;
	preselectedBoss = definition ? RandomEnemies(*definition) : std::vector<const Characters *>{};
	if (map)
		map->SetPreselectBoss(preselectedBoss);
}

} // namespace Rivo
