#pragma once

#include "engine/Vector3.h"

namespace Rivo
{

// Randomness of what the screen shows alone (the camera's shake, an attack animation's variant):
// the engine's generator with a state of its own, so drawing frames never moves the game
// generator's seeded draws and a seeded battle plays the same with or without its presentation.
namespace PresentationRandom
{

// Restarts the sequence (tests).
void Seed(int seed);
// [a, b) when b > a, as the game generator's Range.
int Range(int a, int b);
Engine::Vector3 InsideUnitSphere();

} // namespace PresentationRandom

} // namespace Rivo
