/*
 * Compares the word under a press with targetWord, both lowered as ASCII, so "DAMAGE" matches
 * "Damage", and reports only to the log.
 */
#include "shell/WordDetector.h"

#include "engine/AsciiCase.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "shell/MouseOverWord.h"


namespace Rivo
{

unsigned WordDetector::PointerEvents() const
{
	return Engine::POINTER_DOWN;
}

void WordDetector::Awake()
{
	// An assigned label wins; otherwise the Text on the same object is used, and with neither a
	// press does nothing.
	if (!text.Get())
		if (Engine::Text *own = GetGameObject().GetComponent<Engine::Text>())
			text = *own;
}

void WordDetector::OnPointerDown(Engine::PointerEventData &data)
{
	const Engine::Text *label = text.Get();
	if (!label)
		return;
	Engine::Debug::Log("Clicked on");
	int index = 0;
	std::string word;
	if (MouseOverWord::WordUnder(*label, data.position, index, word) && Engine::AsciiLower(word) == Engine::AsciiLower(targetWord))
		Engine::Debug::Log("Clicked on the target word: " + targetWord);
}

} // namespace Rivo
