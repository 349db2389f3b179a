#include "combat/SummonParticleMovement.h"

#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <cmath>

namespace Rivo
{

void SummonParticleMovement::OnEnable()
{
	if (started)
		return;
	started = true;
	posicionInicial = GetTransform().Position();
	pathY = posicionInicial.y;
}

void SummonParticleMovement::Update()
{
	Engine::Transform &t = GetTransform();
	Engine::Vector3 p = t.Position();
	if (p.x > puntoDestino.x)
		return;
	p.x += velocidadMovimientoX * Engine::Time::deltaTime();
	p.z = 0;
	// The bob is drawn around the path: added onto the last frame's height it would pile up and
	// carry the trail off the screen.
	pathY = Engine::Mathf::MoveTowards(pathY, puntoDestino.y, velocidadMovimientoY * Engine::Time::deltaTime());
	p.y = pathY + amplitudY * std::sin(Engine::Time::time() * frecuenciaY);
	t.SetPosition(p);
}

} // namespace Rivo
