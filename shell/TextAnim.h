#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <string>

namespace Engine
{
class Animator;
class Text;
} // namespace Engine

namespace Rivo
{

// The typewriter text of a speech bubble. When it first becomes active, and on ShowMessage, it
// looks keyPhrase up (through the battle HUD's text lookup), empties its text and types the line
// one character per speed seconds; "*" and a digit d pause d seconds without showing either.
// Six seconds after the last character the bubble's state machine plays "dialog Dissappears",
// except in the tutorial battle, where the line stays.
class TextAnim : public Engine::Component
{
public:
	// Looks the key up again and types the line from the start. A typewriter still running is
	// stopped first, so two lines never type into one text (nor the old one's end hide the new).
	void ShowMessage();

	// Authored.
	std::string frase;             // the phrase
	Engine::Ref<Engine::Text> texto; // where it is typed
	float speed = 0.02f;           // seconds per character
	float originalSpeed = 0;
	bool nextIsSpeed = false;
	std::string keyPhrase;         // localisation key of the line
	Engine::Ref<Engine::Animator> anim;
	float fontSize = 36; // of the text in the mobile layout

	// Seconds the finished line stays before the bubble goes.
	static constexpr float LINE_SECONDS = 6;

protected:
	void Start() override;

private:
	void LoadPhrase();
	Engine::Routine Typewriter(std::string phrase);

	Engine::RoutineHandle typing;
};

} // namespace Rivo
