#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

#include <vector>

namespace Rivo
{

// Callback lists that animation events play by number.
class EventAnim : public Engine::Component
{
public:
	// Runs list i; nothing for an i past the end.
	void PlayEventAnim(int i);

	// Authored.
	std::vector<Engine::Event<>> EventAnimm;
};

} // namespace Rivo
