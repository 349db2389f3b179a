/*
 * Registers a boot scene whose object carries this hook; once that object starts, the title is
 * loaded in Single mode and takes the boot scene's place.
 */
#include "shell/InitSceneHook.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"

namespace Rivo
{

void InitSceneHook::LoadMainScene(const std::string &scenename)
{
	Engine::SceneManager::LoadScene(scenename, Engine::LoadSceneMode::Single);
}

void InitSceneHook::Register()
{
	Engine::SceneManager::RegisterScene(BOOT_SCENE,
	                                    [] { Engine::GameObject::Create("Init Scene").AddComponent<InitSceneHook>(); });
}

void InitSceneHook::Start()
{
	LoadMainScene(TITLE_SCENE);
}

} // namespace Rivo
