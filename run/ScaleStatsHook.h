#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <array>
#include <string>
#include <vector>

namespace Engine
{
class Button;
}

namespace Rivo
{

class ActsUIManager;

// The act screen's choice: the act and region tapped last, written into the run state when the
// act starts, and the castle's opening once the four regions are complete.
class ScaleStatsHook : public Engine::Component
{
public:
	void SetCurrentAct(int actNumber, const std::string &regionName);
	// The run state's act and act name become the chosen ones (nothing when none is chosen).
	void LoadAct();
	// With acts 1 to 4 complete, the castle may be chosen and its dome breaks.
	void ActivateFinalAct();
	// Controls bound in the scene.
	void LoadRandomScene();
	void SetCurrentButton(Engine::Button *button);
	void DisableButton();
	void ChangeMode();
	void changeSelectMode(int num);

	// Authored.
	Engine::Ref<ActsUIManager> actsUI;
	Engine::Ref<Engine::Button> finalActButton;    // carries the castle's ActUI
	std::vector<Engine::Ref<Engine::Button>> buttons; // the four regions, index act - 1
	int mode = 0;

	// State.
	int act = 0; // 0: none chosen
	Engine::Ref<Engine::Button> currentButton;
	std::string region;
	std::array<bool, 3> modes{};

protected:
	void Start() override;
};

} // namespace Rivo
