/*
 * Keeps the session and random generator headers out of the shuffle template by wrapping both
 * calls.
 */
#include "battle/CardUtilities.h"

#include "engine/Random.h"
#include "run/SessionManager.h"

namespace Rivo
{

bool CardUtilities::TutorialLoading()
{
	return SessionManager::singleton().loadTutorial;
}

int CardUtilities::Range(int low, int high)
{
	return Engine::Random::Range(low, high);
}

} // namespace Rivo
