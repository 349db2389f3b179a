#pragma once

#include "engine/Component.h"

#include <cstdint>

namespace Rivo
{

// The HUD's relic-trade panel: a tap on one of the player's relics there gives it up for a reward
// card. Its views sit on a screen-overlay canvas, so the pointer's screen position finds them.
class RelicManager : public Engine::Component
{
public:
	// Authored.
	std::uint32_t upgradeLayer = 0;

protected:
	void Update() override;
};

} // namespace Rivo
