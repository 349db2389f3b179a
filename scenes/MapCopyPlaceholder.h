#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <string>
#include <string_view>
#include <vector>

namespace Rivo
{

class SessionManager;

// Stands in for the act map "Map Copy" until the map exists: as soon as the map scene is added it
// builds the player's relics, as the map does, and whenever the run state's map accepts a choice
// it presses the next node of the act, as a player would: the battles of nodeKinds in order, the
// last one the act's final node "END". The position in the act is the number of nodes completed,
// so a continued run goes on where it was saved.
class MapCopyPlaceholder : public Engine::Component
{
public:
	static constexpr std::string_view NAME = "Map Copy";
	static void Register();

	// The node the next press enters, at position in the act.
	std::string BattleIdAt(std::size_t position, int act) const;
	std::string NodeIdAt(std::size_t position) const;

	// Authored: the battle of each node, "Battles/" + act + kind (act 1's when the act has none).
	std::vector<std::string> nodeKinds = {"Easy1",   "Easy2",      "Medium1", "Easy3",   "Medium2",
	                                      "ElitesOnly", "Easy4", "Medium3", "Medium4", "Bosses"};
	// Authored: when not empty, the battle ids of the nodes in place of nodeKinds (the last one
	// repeats); the nodes and the act's end stay those of nodeKinds.
	std::vector<std::string> battleIds;
	float pressDelay = 0; // s between the map opening to a choice and the press

protected:
	void Start() override;
	void Update() override;

private:
	Engine::Routine Press();
	bool pressing = false;
	Engine::Ref<SessionManager> run; // the run state, kept: Update asks for it every frame
};

} // namespace Rivo
