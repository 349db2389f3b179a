#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace Engine
{
class SpriteRenderer;
class TextRenderer;
} // namespace Engine

namespace Rivo
{

// One entry of a combatant's status panel: a status icon with its number and info text. Its
// drawings (when the entry has them) follow what it keeps, late in the frame of a change made
// through its operations: the icon, a disc coloured by the status's side, the number.
class UIEffect : public Engine::Component
{
public:
	// effectID = effect; the icon shows sprite; the number shows valueInText when it is not empty,
	// else value.
	void SetDisplayInfo(const std::string &effect, const std::string &type, int value,
	                    const std::string &info, const std::string &sprite, const std::string &valueInText);
	// The same with the battle's status icon of that name and type and the number value.
	void SetInfo(const std::string &effect, const std::string &type, int value, const std::string &info);
	// Writes the number text.
	void SetNumber(int value);
	void SetOriginalID(const std::string &id) { originalID = id; }
	// Destroys the entry's object.
	void DestoyBuff();

	std::string originalID; // the display id the entry was made for; empty for raw status names
	std::string effectID;   // the name shown
	std::string typeText;   // "positive" or "negative"
	std::string buffImage;  // sprite path of the icon
	std::string buffText;   // the number text
	int buffValue = 0;
	std::string effectInfo;
	bool positive = false; // a buff: drawn in the gold of good statuses, else in red

	// Authored.
	Engine::Ref<Engine::SpriteRenderer> iconRenderer;
	Engine::Ref<Engine::SpriteRenderer> discRenderer;
	Engine::Ref<Engine::TextRenderer> numberRenderer;

protected:
	void LateUpdate() override;

private:
	std::string drawnImage;
	std::string drawnText;
	int drawnSide = -1;
};

} // namespace Rivo
