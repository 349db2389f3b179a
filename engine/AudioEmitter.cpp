/*
 * Draws an emitter number from the world's audio system on first use, and removes that emitter
 * from the engine on destruction.
 */
#include "engine/AudioEmitter.h"

#include "engine/AudioSystem.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace Engine {

AudioEmitterId AudioEmitter::Id() const
{
	if (id == 0)
		id = AudioSystem::Of(World::Require()).NextEmitterId();
	return {id, GetGameObject().name};
}

void AudioEmitter::OnDestroy()
{
	// An id still 0 was never handed out, so the engine has nothing to remove.
	if (id != 0)
		AudioSystem::Of(World::Require()).Engine().RemoveEmitter(Id());
}

} // namespace Engine
