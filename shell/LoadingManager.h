#pragma once

#include "engine/AsyncOperation.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace Rivo
{

// The loading screen of the title and of the act screen: once shown it waits, adds the battle
// scene, and when that is loaded asks every frame for the act screen and the title to go, until
// the loading screen itself goes with its scene.
class LoadingManager : public Engine::Component
{
public:
	static constexpr const char *BATTLE_SCENE = "Forest Scene 1";
	static constexpr float WAIT_SECONDS = 3;

	float minTime = WAIT_SECONDS; // not read: the wait is fixed
	float timer = 0;              // not read
	bool load = false;            // the battle scene was requested
	Engine::AsyncOperation scene; // its load

protected:
	void OnEnable() override;
	void Update() override;

private:
	Engine::Routine LoadBattleScene();
	bool started = false;
};

} // namespace Rivo
