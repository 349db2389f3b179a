#pragma once

#include <string>

namespace Rivo
{

// How the map enters a node and comes back to it, until the run state has these operations of its
// own: entering plays the node dispatch's timeline (the fade, 1 s, the battle, 0.5 s, the fade out)
// and the return marks the node complete and shows the map with its new states.
namespace MapNodeEntry
{

void LoadBattle(const std::string &battleId, const std::string &nodeId);
void LoadRepeatableBattle(const std::string &battleId, const std::string &nodeId);
// Back on the map after a node: the end of the act after "END", else the node is completed.
void ActivateMap();

} // namespace MapNodeEntry

} // namespace Rivo
