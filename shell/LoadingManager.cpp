#include "shell/LoadingManager.h"

#include "engine/Log.h"
#include "engine/SceneManager.h"

namespace Rivo
{

namespace
{

constexpr const char *SCENES_BEHIND[] = {"Acts", "Main"};

} // namespace

void LoadingManager::OnEnable()
{
	// One hand-over per loading screen, however often it is shown.
	if (started)
		return;
	started = true;
	StartRoutine(LoadBattleScene());
}

Engine::Routine LoadingManager::LoadBattleScene()
{
	co_await Engine::Wait(WAIT_SECONDS);
	Engine::Debug::Log("BLOA ACTS");
	scene = Engine::SceneManager::LoadSceneAsync(BATTLE_SCENE, Engine::LoadSceneMode::Additive);
	load = true;
}

void LoadingManager::Update()
{
	if (!load)
	{
		Engine::Debug::Log("LOAD ACTS");
		return;
	}
	if (!scene.isDone() || !Engine::SceneManager::IsSceneLoaded(BATTLE_SCENE))
	{
		Engine::Debug::Log("EN MID ACTS");
		return;
	}
	// Asked again every frame while a scene behind is still there (the request is idempotent).
	Engine::Debug::Log("BAJANDO ACTS");
	for (const char *behind : SCENES_BEHIND)
		if (Engine::SceneManager::IsSceneLoaded(behind))
			Engine::SceneManager::UnloadSceneAsync(behind);
}

} // namespace Rivo
