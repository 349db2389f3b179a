/*
 * Prints one line and quits once the title is drawn, by way of a flag that the scene-loaded
 * handler sets and a draw system reads.
 */
#include "app/StartUpProbe.h"

#include "engine/Application.h"
#include "engine/Phase.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace Rivo::App {

void AddStartUpProbe()
{
	if (!std::getenv("RIVO_STARTUP_PROBE"))
		return;
	Engine::Application::AddStartupHook("startup probe", [] {
		// Shared by both lambdas, which outlive this hook; a reference to a plain local would
		// dangle.
		auto titleBuilt = std::make_shared<bool>(false);
		Engine::SceneManager::sceneLoaded().Subscribe([titleBuilt](Engine::Scene scene, Engine::LoadSceneMode) {
			if (scene.Name() == "Main")
				*titleBuilt = true;
		});
		// Added after the window's own drawing, so it runs once the frame is on screen.
		Engine::World *world = Engine::World::Current();
		if (!world)
			return;
		world->AddSystem(Engine::Phase::Draw, [titleBuilt] {
			// The IsQuitting test keeps the line from printing again if frames are still drawn
			// after Quit.
			if (!*titleBuilt || Engine::Application::IsQuitting())
				return;
			std::printf("Rivo: title presented\n");
			std::fflush(stdout);
			Engine::Application::Quit();
		});
	});
}

} // namespace Rivo::App
