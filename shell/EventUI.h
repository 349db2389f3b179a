#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"

#include <string>
#include <vector>

namespace Engine
{
class Button;
class GameObject;
class Image;
class Text;
class Transform;
} // namespace Engine

namespace Rivo
{

// The event panel of an "Unknown" node: the event's picture, title and text, and its option
// buttons made from a template. The battle fills it; every option button calls SetButton.
class EventUI : public Engine::Component
{
public:
	// An option chosen (or the exit button pressed): applies the option and finishes the choice.
	void SetButton(Engine::Button &button);
	// Destroys the option buttons, last first.
	void CleanOptions();
	// A new option button under buttonParent, shown, labelled text; its press calls SetButton.
	Engine::GameObject &AddButton(const std::string &text);

	// Authored.
	Engine::Ref<Engine::Image> imageEvent;
	Engine::Ref<Engine::Text> name;
	Engine::Ref<Engine::Text> description;
	Engine::Template buttonTemplate; // a button with a label, an EventOptions and its tooltip
	Engine::Ref<Engine::Transform> buttonParent;

	bool exitButton = false; // the only button is the exit button
	std::vector<Engine::Ref<Engine::GameObject>> options;
	std::string generalResolution;
};

} // namespace Rivo
