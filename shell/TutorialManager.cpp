/*
 * Walks the tutorial battle through its objectives, one current step at a time. LoadObjective
 * starts the wait when a step's turn comes, CheckForTutorialObjective crosses cards and relics off
 * the step, and the next Update closes a completed step and selects the following one. The first
 * step is armed by Start instead. waitingForAction, complete and actualObjective decide whether
 * Update has work, so a change to them must be followed by RefreshIdle or the component may sleep
 * through a finished step.
 */
#include "shell/TutorialManager.h"

#include "battle/BattleManager.h"
#include "content/CardBase.h"
#include "content/RelicHolder.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "run/MapManager.h"
#include "run/SessionManager.h"

#include <algorithm>

namespace Rivo
{

namespace
{

// The step whose completion drops the end-turn lock even though it shows an object.
constexpr int LOCK_STEP = 3;

void HideAll(const std::vector<Engine::Ref<Engine::GameObject>> &objects)
{
	for (const auto &object : objects)
		Engine::SetActive(object, false);
}

const char *Bool(bool value)
{
	return value ? "True" : "False";
}

} // namespace

void TutorialManager::Awake()
{
	RefreshIdle();
}

// Update has work only once the objective waited for is complete.
void TutorialManager::RefreshIdle()
{
	// This is the same condition as the early return in Update; the two must change together.
	SetIdle(!waitingForAction || !complete || !actualObjective);
}

void TutorialManager::Start()
{
	// The manager lives in every battle scene; only the tutorial battle runs it.
	if (!SessionManager::singleton().loadTutorial)
		return;
	Engine::SetActive(principalDirector, true);
	// The end-turn lock is up from the start: the first objective is live.
	if (Engine::Animator *lock = lockedEndTurn.Get())
		lock->GetGameObject().SetActive(true);
	actualObj = 0;
	if (objectives.empty())
	{
		// Without steps the battle still plays and ends; only the hints are missing.
		Engine::Debug::LogError("The tutorial has no objectives");
		// The null pointer makes LoadObjective and CheckForTutorialObjective return at once.
		actualObjective = nullptr;
		RefreshIdle();
		return;
	}
	// This points into the vector, so objectives must not grow or shrink while the tutorial runs.
	actualObjective = &objectives.front();
	waitingForAction = true;
	RefreshIdle();
}

void TutorialManager::Update()
{
	if (!waitingForAction || !complete || !actualObjective)
		return;
	TutorialObjectives &done = *actualObjective;
	const bool shows = static_cast<bool>(done.activatedObject);
	if (shows)
		Engine::SetActive(done.activatedObject, true);
	// actualObj is still the index of the step being closed, because it is raised further down;
	// LOCK_STEP therefore means the fourth step.
	if (!shows || actualObj == LOCK_STEP)
		if (Engine::Animator *lock = lockedEndTurn.Get())
			lock->Play("Disappear");
	Engine::SetActive(done.turnTutorialObject, false);
	HideAll(done.disableObjectInComplete);
	actualObj += 1;
	// Both flags drop before the next step is selected: a leftover complete would close that step
	// as soon as its turn began. The wait resumes in LoadObjective.
	waitingForAction = false;
	complete = false;
	RefreshIdle();
	ActivateTurnObjective();
	Engine::Debug::Log("Inside Tutorial Update");
}

void TutorialManager::LoadObjective(int turnNumber)
{
	if (!actualObjective)
		return;
	Engine::Debug::Log("actual obj turn: " + std::to_string(actualObjective->turnNumber) +
	                   " TurnNmber BM: " + std::to_string(turnNumber));
	// Only an exact match starts the step; on other turns nothing is shown or hidden.
	if (actualObjective->turnNumber != turnNumber)
		return;
	Engine::SetActive(actualObjective->turnTutorialObject, true);
	HideAll(actualObjective->disableObject);
	// complete is left as it is, so a step whose lists were emptied before its turn is closed by
	// the next Update.
	waitingForAction = true;
	RefreshIdle();
}

void TutorialManager::CheckForTutorialObjective(const CardBase *c, const RelicHolder *r)
{
	if (!actualObjective)
		return;
	TutorialObjectives &step = *actualObjective;
	// A null argument or an empty list does not count against the step, so a step that lists
	// neither cards nor relics is completed by any call.
	bool ok = true;
	if (!step.cards.empty() && c)
	{
		ok = false;
		// Cards are matched by name, not by pointer, so another instance of the same card counts.
		const auto found = std::find_if(step.cards.begin(), step.cards.end(),
		                                [c](const CardBase *listed) { return listed && listed->cardName == c->cardName; });
		if (found != step.cards.end())
		{
			// One entry goes per call, so a card listed twice has to come twice. The erasure
			// lasts, because step refers to the stored objective and not to a copy.
			step.cards.erase(found);
			ok = true;
		}
	}
	if (!step.relics.empty() && r)
	{
		const auto found = std::find_if(step.relics.begin(), step.relics.end(),
		                                [r](const RelicHolder *listed) { return listed && listed->name == r->name; });
		if (found != step.relics.end())
			step.relics.erase(found);
		else
			ok = false;
	}
	// Both lists must be empty: with one card and one relic listed, delivering the card alone
	// leaves the step open.
	complete = ok && step.cards.empty() && step.relics.empty();
	RefreshIdle();
	// The other branch reads the front card and c, so an empty list or a null card must be caught
	// here.
	if (step.cards.empty() || !c)
		Engine::Debug::Log(std::string("Card Name: is complete: ") + Bool(complete));
	else
		Engine::Debug::Log("Card Name: " + c->cardName + " with :" +
		                   (step.cards.front() ? step.cards.front()->cardName : std::string()) +
		                   " is complete: " + Bool(complete));
}

void TutorialManager::ActivateTurnObjective()
{
	// After the last step actualObj equals the number of objectives, and actualObjective is left
	// unchanged.
	if (actualObj < 0 || actualObj >= static_cast<int>(objectives.size()))
		return;
	actualObjective = &objectives[static_cast<std::size_t>(actualObj)];
	RefreshIdle();
	// A step that asks for relics raises relicTarget on the battle as soon as it is selected,
	// before its turn is loaded.
	if (!actualObjective->relics.empty())
		if (BattleManager *bm = BattleManager::singleton.Get())
			bm->relicTarget = true;
}

void TutorialManager::activateEnd()
{
	Engine::SetActive(finalScene, true);
}

void TutorialManager::ReloadActs()
{
	SessionManager::singleton().ReloadActs();
}

void TutorialManager::SetStandby(bool state)
{
	// Without a map manager the request is dropped.
	if (MapManager *map = SessionManager::singleton().mapMgn.Get())
		map->breakForTutorial = state;
}

void SetStandbyCaller::OnEnable()
{
	// Passes the opposite of the battle's current breakForTutorial, so the request depends on the
	// state at the moment this object is enabled.
	if (BattleManager *bm = BattleManager::singleton.Get())
		bm->SetStandby(!bm->breakForTutorial);
}

} // namespace Rivo
