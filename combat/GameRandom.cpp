/*
 * Serves a draw from the current world's script while the matching queue has entries, and
 * otherwise from the engine. Drawing never creates a script; only ScriptOfCurrentWorld does.
 */
#include "combat/GameRandom.h"

#include "engine/Random.h"
#include "engine/World.h"

namespace Rivo
{

namespace
{

GameRandom::Script *CurrentScript()
{
	Engine::World *world = Engine::World::Current();
	return world ? world->FindService<GameRandom::Script>() : nullptr;
}

} // namespace

float GameRandom::value()
{
	if (Script *script = CurrentScript(); script && !script->values.empty())
	{
		const float scripted = script->values.front();
		script->values.pop_front();
		return scripted;
	}
	return Engine::Random::value();
}

int GameRandom::Range(int a, int b)
{
	if (Script *script = CurrentScript(); script && !script->ranges.empty())
	{
		// Returned without a check against a and b, so callers that index a list must test it.
		const int scripted = script->ranges.front();
		script->ranges.pop_front();
		return scripted;
	}
	return Engine::Random::Range(a, b);
}

float GameRandom::Range(float a, float b)
{
	// A scripted 0.25 between 2 and 6 gives 3.
	return a + (b - a) * value();
}

GameRandom::Script &GameRandom::ScriptOfCurrentWorld()
{
	return Engine::World::Require().Service<Script>();
}

} // namespace Rivo
