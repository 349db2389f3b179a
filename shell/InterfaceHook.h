#pragma once

#include "engine/Component.h"

#include <string>

namespace Rivo
{

// Names a world-space button the battle's pointer can hit; the pile buttons carry "Deck",
// "Discard" and "Exhausted".
class InterfaceHook : public Engine::Component
{
public:
	std::string objectName;
};

} // namespace Rivo
