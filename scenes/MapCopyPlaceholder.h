#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

#include <string>
#include <string_view>
#include <vector>

namespace Rivo
{

// Stands in for the act map "Map Copy" until the map exists: as soon as the map scene is added
// it builds the player's relics, as the map does, and picks a battle node and plays the node
// dispatch's timeline (fade in, 1 s, the battle starts, 0.5 s, fade out). Leaving the rewards asks
// it for the next node: the act's battles follow one another in the order of battleIds, starting
// again after the last.
class MapCopyPlaceholder : public Engine::Component
{
public:
	static constexpr std::string_view NAME = "Map Copy";
	static void Register();

	// The next battle of the list, dispatched like the first.
	void NextNode();
	// The battle id the next dispatch starts.
	const std::string &CurrentBattleId() const;

	// Authored.
	std::vector<std::string> battleIds = {
	    "Battles/1Easy1",   "Battles/1Easy2",      "Battles/1Medium1", "Battles/1Easy3",
	    "Battles/1Medium2", "Battles/1ElitesOnly", "Battles/1Easy4",   "Battles/1Medium3",
	    "Battles/1Medium4", "Battles/1Bosses",
	};
	std::string nodeId = "ID00";

protected:
	void Start() override;

private:
	Engine::Routine Dispatch();
	std::size_t next = 0;
};

} // namespace Rivo
