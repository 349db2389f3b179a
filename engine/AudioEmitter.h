#pragma once

#include "engine/AudioEngine.h"
#include "engine/Component.h"

#include <cstdint>

namespace Engine {

// Added to an object by its first post: gives it an emitter number, and when the object is
// destroyed tells the audio engine, which stops the object's events.
class AudioEmitter : public Component
{
public:
	AudioEmitterId Id() const;

protected:
	void OnDestroy() override;

private:
	// Given on first use: the first post may come before Awake, inside a scene being built.
	mutable std::uint64_t id = 0;
};

} // namespace Engine
