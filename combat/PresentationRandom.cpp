/*
 * Draws from the engine's one global generator by swapping a private state in and the game's state
 * back out around each draw. Seed fills that private state, and the first draw does so itself if
 * nobody has.
 */
#include "combat/PresentationRandom.h"

#include "engine/Random.h"

#include <optional>

namespace Rivo::PresentationRandom
{

namespace
{

constexpr int DEFAULT_SEED = 0x5EED;

std::optional<Engine::RandomState> &Own()
{
	static std::optional<Engine::RandomState> state;
	return state;
}

// Runs draw on the own state, the game's state put back untouched afterwards.
template <class Draw>
auto WithOwnState(Draw draw)
{
	const Engine::RandomState game = Engine::Random::state();
	// Seed puts the game's state back itself, so the copy taken above stays valid.
	if (!Own())
		Seed(DEFAULT_SEED);
	Engine::Random::SetState(*Own());
	const auto result = draw();
	// The advanced state is kept; otherwise each draw would repeat the same value.
	Own() = Engine::Random::state();
	Engine::Random::SetState(game);
	return result;
}

} // namespace

void Seed(int seed)
{
	const Engine::RandomState game = Engine::Random::state();
	Engine::Random::InitState(seed);
	Own() = Engine::Random::state();
	Engine::Random::SetState(game);
}

int Range(int a, int b)
{
	return WithOwnState([&] { return Engine::Random::Range(a, b); });
}

Engine::Vector3 InsideUnitSphere()
{
	return WithOwnState([] { return Engine::Random::insideUnitSphere(); });
}

} // namespace Rivo::PresentationRandom
