#include "shell/TextAnim.h"

#include "battle/BattleManager.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "run/SessionManager.h"
#include "shell/LocalizationUtility.h"
#include "shell/UIManager.h"

#include <algorithm>
#include <string_view>

namespace Rivo
{

namespace
{

// The length of the UTF-8 sequence that starts with this byte: a character of a Japanese line is
// typed whole, never half a glyph at a time.
std::size_t CharacterLength(unsigned char lead)
{
	if (lead >= 0xF0)
		return 4;
	if (lead >= 0xE0)
		return 3;
	if (lead >= 0xC0)
		return 2;
	return 1;
}

bool IsDigit(char c)
{
	return c >= '0' && c <= '9';
}

} // namespace

void TextAnim::Start()
{
	originalSpeed = speed;
	LoadPhrase();
	typing = StartRoutine(Typewriter(frase));
	if (!anim)
		anim = GetGameObject().GetComponentInParent<Engine::Animator>();
	BattleManager *bm = BattleManager::singleton.Get();
	if (Engine::Text *text = texto.Get(); text && bm && bm->mobileDevice)
		text->settings.fontSize = fontSize;
}

void TextAnim::ShowMessage()
{
	Engine::Debug::Log("TextAnim ShowMessage()");
	LoadPhrase();
	StopRoutine(typing);
	// A pause cut short gives its speed back.
	if (nextIsSpeed)
	{
		nextIsSpeed = false;
		speed = originalSpeed;
	}
	if (Engine::Text *text = texto.Get())
		text->SetText("");
	typing = StartRoutine(Typewriter(frase));
}

void TextAnim::LoadPhrase()
{
	if (keyPhrase.empty())
		return;
	BattleManager *bm = BattleManager::singleton.Get();
	UIManager *hud = bm ? bm->userInterface.Get() : nullptr;
	LocalizationUtility *lookup = hud ? hud->localization.Get() : nullptr;
	frase = lookup ? lookup->GetString(keyPhrase) : keyPhrase;
}

Engine::Routine TextAnim::Typewriter(std::string phrase)
{
	for (std::size_t i = 0; i < phrase.size();)
	{
		const std::size_t length = std::min(CharacterLength(static_cast<unsigned char>(phrase[i])), phrase.size() - i);
		const std::string_view character(phrase.data() + i, length);
		i += length;
		if (nextIsSpeed)
		{
			// The digit after "*": a pause of that many seconds, neither character shown.
			speed = static_cast<float>(character[0] - '0');
			co_await Engine::Wait(speed);
			nextIsSpeed = false;
			speed = originalSpeed;
			continue;
		}
		// A "*" that no digit follows is an ordinary character.
		if (character == "*" && i < phrase.size() && IsDigit(phrase[i]))
		{
			nextIsSpeed = true;
			continue;
		}
		if (Engine::Text *text = texto.Get())
			text->SetText(text->text() + std::string(character));
		co_await Engine::Wait(speed);
	}
	if (SessionManager::singleton().loadTutorial)
		co_return;
	co_await Engine::Wait(LINE_SECONDS);
	Engine::Debug::Log("InDialog Dissappears");
	if (Engine::Animator *machine = anim.Get())
		machine->Play("dialog Dissappears");
}

} // namespace Rivo
