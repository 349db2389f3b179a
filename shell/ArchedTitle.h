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

// Lays a card name out letter by letter on an arc that bulges upwards, its middle at the label's
// origin: the label is emptied and each letter becomes a child "Character" + b in the label's font,
// size, style and colour. When it is set up it lays out its own label when none is set.
class ArchedTitle : public Engine::Component
{
public:
	void NewArchedTitle();
	void CreateArchedTitle(Engine::Text &label);
	// The arc's spread for a name of n letters: 50 degrees above 10 letters, 25 above 5, else 16.
	static float NameAngle(int letters);

	float radius = 1.5f; // in the label's units
	int characterCount = 20;
	float angleBetweenCharacters = 15; // degrees
	std::vector<std::string> name;     // the letters, last first
	std::string cardName = "Charging Strike";
	float nameAngle = 50; // degrees
	Engine::Ref<Engine::Text> source;

protected:
	void Start() override;
};

} // namespace Rivo
