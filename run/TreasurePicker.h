#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <cstdint>

namespace Engine
{
class Animator;
class BoxCollider2D;
class GameObject;
} // namespace Engine

namespace Rivo
{

// The treasure node's chest: a tap on it opens the lid (its own animator, apart from the
// scenery's), hides the prompt and shows the loot a second later.
class TreasurePicker : public Engine::Component
{
public:
	void LoadTreasurePanel();
	// The lid opened, then the loot shown 1 s later.
	Engine::Routine Open();
	// Shut again with its prompt, ready for the next treasure node.
	void Rearm();

	// Authored.
	std::uint32_t treasureLayer = 0;
	Engine::Ref<Engine::GameObject> initialPanel;
	Engine::Ref<Engine::GameObject> loot;
	Engine::Ref<Engine::Animator> anim; // the lid: trigger "Open", state "Closed"
	Engine::Ref<Engine::GameObject> initText;
	Engine::Ref<Engine::BoxCollider2D> col;

protected:
	void Update() override;
};

} // namespace Rivo
