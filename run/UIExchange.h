#pragma once

#include "engine/Component.h"

#include <cstdint>

namespace Rivo
{

// The HUD's exchange view: a tap on one of its cards completes the pending pick with it (take one
// card of three) or dismisses the cards received; a secondary press opens the card zoom.
class UIExchange : public Engine::Component
{
public:
	// Authored.
	std::uint32_t upgradeLayer = 0;

protected:
	void Update() override;
};

} // namespace Rivo
