#pragma once

#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace Rivo
{

// The flight of a summon's trail towards where the new enemy appears: every frame, until it has
// passed the target's x, it moves right at velocidadMovimientoX, closes in on the target's y at
// most velocidadMovimientoY per second, and bobs up and down by amplitudY x sin(time x
// frecuenciaY) around that path.
class SummonParticleMovement : public Engine::Component
{
public:
	// Authored (the target is given when the trail is made).
	Engine::Vector2 puntoDestino;
	float amplitudY = 2;
	float frecuenciaY = 2;
	float velocidadMovimientoX = 2;
	float velocidadMovimientoY = 2;

	Engine::Vector3 posicionInicial;

protected:
	void OnEnable() override;
	void Update() override;

private:
	bool started = false;
	float pathY = 0; // the height of the path, without the bobbing
};

} // namespace Rivo
