#pragma once

#include "engine/Component.h"

namespace Engine
{
class GameObject;
}

namespace Rivo
{

// Lays out a combatant's status panel: its entries (the children, in the order they were made,
// which is the panel's order) stand in rows of perRow from the left end, each row above the last.
class StatusPanelView : public Engine::Component
{
public:
	// Lays the panel on that object out again at the end of this frame (an entry came or went).
	static void Refresh(Engine::GameObject &panel);

	// Authored.
	float spacing = 0.6f; // world units between icons
	float rowStep = 0.62f;
	int perRow = 4;

protected:
	void LateUpdate() override;
};

} // namespace Rivo
