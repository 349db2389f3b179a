#pragma once

#include "engine/Component.h"

#include <string>

namespace Rivo
{

// Restarts the gameplay music when its scene starts: a stop, then a play, both posted through the
// audio manager on the manager's object.
class GameplayMusic : public Engine::Component
{
public:
	// Authored: the gameplay music's events (empty: nothing is posted).
	std::string gpMusicEventPlay;
	std::string gpMusicEventStop;

protected:
	void Start() override;
};

} // namespace Rivo
