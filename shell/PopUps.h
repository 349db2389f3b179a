#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

namespace Engine
{
class Text;
}

namespace Rivo
{

// The banner's info text with its list of fonts (font roles of the font set), picked by number.
class PopUps : public Engine::Component
{
public:
	// The text takes the font at index; an index outside the list keeps the current font.
	void SetFont(int index);

	// Authored.
	Engine::Ref<Engine::Text> infoText;
	std::vector<std::string> fonts;
};

} // namespace Rivo
