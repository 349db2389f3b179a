#pragma once

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <string>
#include <string_view>

namespace Rivo
{

class SessionManager;

// The focus watcher on the run state's persistent "AppStateObject": when the application comes
// back (focus or resume) more than FocusTimeThreshold minutes after it last went away, the game
// returns to the title; the run survives as far as it was saved. The time it went away is kept in
// the stored settings, so a time from a previous launch counts too.
class AutoCloseOnInactive : public Engine::Component
{
public:
	static constexpr int FocusTimeThreshold = 5; // minutes

	// A loss of focus or a pause arrives as true, a gain or a resume as false.
	void HandleAppFocusChange(bool isOutOfFocus);
	// The return to the title: through the battle's own sequence when a battle is loaded.
	void HandleTimeElapsedAction();

	// Whether a stored time (the engine's text form) lies more than the threshold before now;
	// a text that does not parse and a time in the future never do.
	static bool IsAbsenceOver(std::string_view stored, const Engine::DateTime &now);

	std::string lastFocusTimeKey = "LastFocusTime";

protected:
	void Start() override;
	void Update() override;
	void OnApplicationFocus(bool hasFocus) override;
	void OnApplicationPause(bool paused) override;

private:
	Engine::Routine KeepTheTitle();

	bool titleReady = false; // the title has been set up once in this launch (Update then idles)
	Engine::Ref<SessionManager> run; // the run state, kept: Update asks for it every frame
	bool armed = true;       // the stored time has not led to a return yet
	bool returning = false;
};

} // namespace Rivo
