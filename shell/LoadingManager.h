#pragma once

#include "engine/AsyncOperation.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace Rivo
{

// The loading screen of the title and the act screen: when it shows, it waits 3 s, adds the
// battle scene "Forest Scene 1" and, once that is loaded, removes "Acts" and "Main" (it goes
// with its own scene).
class LoadingManager : public Engine::Component
{
public:
	float minTime = 3; // not read
	float timer = 0;   // not read
	bool load = false; // the battle scene was asked for
	Engine::AsyncOperation scene;

protected:
	void OnEnable() override;
	void Update() override;

private:
	Engine::Routine LoadBattleScene();
	bool started = false;
};

} // namespace Rivo
