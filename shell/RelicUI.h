#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

namespace Engine
{
class Animator;
class EventTrigger;
class GameObject;
class Image;
class ParticleSystem;
class Sprite;
class Text;
} // namespace Engine

namespace Rivo
{

class RelicHolder;
class RelicVisualEffects;

// One relic icon of a relic bar (the battle HUD's, and the icon views of other screens): the
// relic's picture, its counter, the mark of a used relic and the two flashes. Icons are matched by
// name, which is the relic's name.
class RelicUI : public Engine::Component
{
public:
	// Shows the relic: its name, texts and picture (the active picture for a relic that can be
	// used, when it has one).
	void Load(RelicHolder &rh);
	// The counter shows value from now on (it stays hidden until its first value).
	void SetNumber(const std::string &value);
	// The relic was spent: the used mark shows.
	void ShowUsed();
	// The flash of a passive effect that fired, and the red flash of a spent relic: the effects
	// take the icon's picture and play.
	void Blur();
	void RedBlur();
	// Whether the relic has active lines to use.
	bool IsActive() const;
	void SetImage(const Engine::Sprite *sprite);
	const std::string &GetName() const { return name; }
	// Removes the first click entry of the icon's pointer-event dispatcher (the icon stops
	// answering clicks there); nothing without one.
	void RemoveEventTrigger();

	// Authored (the icon template).
	Engine::Ref<Engine::Image> image;
	Engine::Ref<Engine::Text> number;
	Engine::Ref<Engine::GameObject> numberBadge; // the counter's badge, hidden until its first value
	Engine::Ref<Engine::GameObject> usedRelicImage;
	Engine::Ref<Engine::GameObject> activeMark; // shows on a relic that can be used
	std::vector<Engine::Ref<Engine::ParticleSystem>> blurEffect; // the flash, textured with the icon
	Engine::Ref<Engine::ParticleSystem> redEffect;
	Engine::Ref<RelicVisualEffects> pulse; // the icon's pulse, set off with each flash
	Engine::Ref<Engine::GameObject> disabledMark; // shows while an enemy keeps the relic disabled
	Engine::Ref<Engine::Text> nameText;    // the relic's name and text, on views that show them
	Engine::Ref<Engine::Text> description;
	Engine::Ref<Engine::GameObject> notAcquiredImage; // a lock over what is not found or won yet
	Engine::Ref<Engine::Animator> anim;
	Engine::Ref<Engine::EventTrigger> eventTrigger; // the object's own, taken at the start when unset

	// The relic shown.
	std::string name;
	std::string relicDesc;
	std::string activeRelicDesc;
	RelicHolder *relicHolder = nullptr; // the run's relic; it outlives the icon
	bool activatedRelicAbility = false; // the active ability was used
	bool disabled = false;              // a disabled icon catches no pointer hits
	bool inRelicSelectionPanel = false;

	// What the icon shows (kept for the HUD's tests and for screens without the widgets).
	std::string numberText;
	bool numberShown = false;
	bool usedShown = false;
	int flashes = 0;
	int redFlashes = 0;

protected:
	void Start() override;
	void LateUpdate() override;
};

} // namespace Rivo
