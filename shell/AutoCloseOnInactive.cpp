#include "shell/AutoCloseOnInactive.h"

#include "battle/BattleManager.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "run/SessionManager.h"
#include "shell/KeptRunState.h"

namespace Rivo
{

namespace
{

constexpr const char *TITLE = "Main";
// Longest the battle's own return takes before the title is there (its fade and wait).
constexpr float TITLE_WAIT_SECONDS = 5;

} // namespace

void AutoCloseOnInactive::HandleAppFocusChange(bool isOutOfFocus)
{
	if (isOutOfFocus)
	{
		Engine::PlayerPrefs::SetString(lastFocusTimeKey, Engine::Clock::localNow().ToString());
		Engine::PlayerPrefs::Save();
		armed = true;
		Engine::Debug::Log("isOutOfFocus");
		return;
	}
	if (!Engine::PlayerPrefs::HasKey(lastFocusTimeKey))
		return;
	const std::string stored = Engine::PlayerPrefs::GetString(lastFocusTimeKey);
	Engine::Debug::Log("ON FOCUS: " + stored);
	// One return per absence: a focus gain and a resume reported for one absence compare once.
	if (!armed || !IsAbsenceOver(stored, Engine::Clock::localNow()))
		return;
	armed = false;
	// Before the title has been set up the game is on its way there anyway.
	if (!titleReady)
	{
		Engine::Debug::Log("Focus: back after a long absence before the title was set up; nothing to do");
		return;
	}
	Engine::Debug::Log("IN ACTIVATION");
	HandleTimeElapsedAction();
}

void AutoCloseOnInactive::HandleTimeElapsedAction()
{
	// The run state's timed scene changes (a node, the rewards, a transition) would add their
	// scenes over the title: the return wins over them.
	SessionManager &run = SessionManager::singleton();
	run.StopAllRoutines();
	if (BattleManager *battle = BattleManager::singleton.Get())
		battle->BackToMain();
	else
		run.BackToMain();
	if (!returning)
	{
		returning = true;
		StartRoutine(KeepTheTitle());
	}
}

bool AutoCloseOnInactive::IsAbsenceOver(std::string_view stored, const Engine::DateTime &now)
{
	const std::optional<Engine::DateTime> away = Engine::DateTime::Parse(stored);
	if (!away || *away > now)
		return false;
	return now.ToSeconds() - away->ToSeconds() > static_cast<std::int64_t>(FocusTimeThreshold) * 60;
}

void AutoCloseOnInactive::Start()
{
	titleReady = SessionManager::singleton().main.Get() != nullptr;
	SetIdle(titleReady);
}

void AutoCloseOnInactive::Update()
{
	if (titleReady)
		return;
	if (KeptRunState(run).main.Get())
	{
		titleReady = true;
		SetIdle(true);
	}
}

void AutoCloseOnInactive::OnApplicationFocus(bool hasFocus)
{
	HandleAppFocusChange(!hasFocus);
}

void AutoCloseOnInactive::OnApplicationPause(bool paused)
{
	HandleAppFocusChange(paused);
}

Engine::Routine AutoCloseOnInactive::KeepTheTitle()
{
	// A request made in the same frames as the return (a loading screen dropping the scenes
	// behind it, an add already asked for) may undo it; once the title stands alone it stays.
	float waited = 0;
	while (waited < TITLE_WAIT_SECONDS && !Engine::SceneManager::IsSceneLoaded(TITLE))
	{
		co_await Engine::NextFrame();
		waited += Engine::Time::deltaTime();
	}
	co_await Engine::NextFrame();
	const std::vector<Engine::Scene> loaded = Engine::SceneManager::LoadedScenes();
	if (!Engine::SceneManager::IsSceneLoaded(TITLE) || loaded.size() != 1)
	{
		Engine::Debug::LogWarning("Focus: the title was undone by another scene change; loading it again");
		SessionManager::singleton().BackToMain();
	}
	returning = false;
}

} // namespace Rivo
