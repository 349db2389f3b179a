#pragma once

#include "engine/Component.h"

namespace Rivo
{

// Reopens the act screen "Acts" whenever its object becomes active (a control of the end of an
// act shows it).
class ActsCaller : public Engine::Component
{
protected:
	void OnEnable() override;
};

} // namespace Rivo
