#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

#include <string>
#include <string_view>

namespace Rivo
{

// Stands in for the act map "Map Copy" until the map exists: as soon as the map scene is added
// it builds the player's relics, as the map does, and picks a battle node and plays the node dispatch's
// timeline (fade in, 1 s, the battle starts, 0.5 s, fade out).
class MapCopyPlaceholder : public Engine::Component
{
public:
	static constexpr std::string_view NAME = "Map Copy";
	static void Register();

	// Authored.
	std::string battleId = "Battles/1Easy1";
	std::string nodeId = "ID00";

protected:
	void Start() override;

private:
	Engine::Routine Dispatch();
};

} // namespace Rivo
