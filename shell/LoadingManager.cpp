#include "shell/LoadingManager.h"

#include "engine/Log.h"
#include "engine/SceneManager.h"

namespace Rivo
{

namespace
{

constexpr float WAIT_SECONDS = 3;
constexpr const char *BATTLE_SCENE = "Forest Scene 1";

} // namespace

void LoadingManager::OnEnable()
{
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
	if (!scene.isDone())
	{
		Engine::Debug::Log("EN MID ACTS");
		return;
	}
	Engine::Debug::Log("BAJANDO ACTS");
	for (const char *behind : {"Acts", "Main"})
		if (Engine::SceneManager::IsSceneLoaded(behind))
			Engine::SceneManager::UnloadSceneAsync(behind);
}

} // namespace Rivo
