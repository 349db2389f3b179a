#pragma once

#include "engine/Component.h"
#include "engine/Vector2.h"

#include <string>

namespace Rivo
{

// Shrinks its text's font, a point at a time down to minSize, until the text wrapped at its
// rectangle's width fits the rectangle's height; a shorter text gets the full size back. Long card
// descriptions (and their Spanish and Japanese forms) stay inside the card's text box. It works
// again only when the text or the rectangle changes.
class TextFit : public Engine::Component
{
public:
	float minSize = 12;

protected:
	void LateUpdate() override;

private:
	float fullSize = 0; // the authored size, taken the first time
	std::string fitted;
	Engine::Vector2 fittedArea;
};

} // namespace Rivo
