#pragma once

#include "content/FastLookUp.h"
#include "engine/Template.h"

#include <string_view>

namespace Engine
{
class GameObject;
class Transform;
}

namespace Rivo
{

class CharacterUI;
class CombatantBarView;

// The battle scene's combatant templates: the enemy combatant the battle creates every enemy from
// (one health bar per rank, the ten intent icons, the floating numbers), a model for every enemy
// definition of the content (its bestiary picture, tinted, with a soft shadow the act colours and
// the box its layout and targeting use), and the world bar the player shares with the enemies.
class CombatantTemplates
{
public:
	static constexpr std::string_view ENEMY = "Templates/Enemy";
	static constexpr std::string_view FLOATING_NUMBER = "Templates/Floating Number";
	// Pointer rays find combatants on the layer of aimed cards.
	static constexpr int COMBATANT_LAYER = FastLookUp::TARGETS_LAYER;

	// Registers the templates once; a model template the content already has is kept.
	static void Register();
	static const Engine::Template &Enemy();
	static const Engine::Template &FloatingNumber();
	// A body's animation states (hits, attacks, casts) and the poses its picture takes in them;
	// facing is +1 for a body that faces right (the player), -1 for one that faces left; without
	// squash the poses only move the picture.
	static void GiveBodyStates(Engine::GameObject &body, Engine::Transform &picture, float facing, bool squash);

	// A bar under a combatant on object bar, drawing widgets: health, shield and, when
	// intentHeight is above 0, the intent that high above the bar. With lazy the drawings are made
	// the first time the bar is shown.
	static void BuildBar(Engine::GameObject &bar, CharacterUI &widgets, float width, float intentHeight,
	                     bool lazy = false);

private:
	static void BuildEnemy(Engine::GameObject &root);
	static void BuildFloatingNumber(Engine::GameObject &root);
	static void RegisterModels();
	static void BuildBarDrawings(CombatantBarView &view, float width, float intentHeight);
};

} // namespace Rivo
