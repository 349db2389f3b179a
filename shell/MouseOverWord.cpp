/*
 * Finds the word under a point from the label's laid-out runs and writes the result to the log.
 * Clicks, CheckPoint and the per-frame Update share WordUnder for this. Pointer enter and exit set
 * the flag that lets Update probe, and without a label none of them looks for a word.
 */
#include "shell/MouseOverWord.h"

#include "engine/AsciiCase.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/TextLayout.h"
#include "engine/Transform.h"

#include <cctype>

namespace Rivo
{

namespace
{

bool SameIgnoringCase(const std::string &a, const std::string &b)
{
	return Engine::AsciiLower(a) == Engine::AsciiLower(b);
}

} // namespace

// Walks the runs in layout order, carrying the count of words passed. index and word are written
// only when it returns true.
bool MouseOverWord::WordUnder(const Engine::Text &label, Engine::Vector2 world, int &index, std::string &word)
{
	// The run boxes are compared in the label's own space, so the world point is converted first.
	const Engine::Vector3 local = label.GetTransform().InverseTransformPoint({world.x, world.y, 0});
	int wordsBefore = 0;
	for (const Engine::PlacedRun &run : label.Layout().runs)
	{
		const Engine::Rect &box = run.box;
		const bool inside = local.x >= box.x && local.x <= box.x + box.width && local.y >= box.y && local.y <= box.y + box.height;
		// An empty run would make size() - 1 wrap around, and a zero width would divide by zero.
		if (inside && !run.text.empty() && box.width > 0)
		{
			// Characters share the run's width evenly: close enough for a probe.
			const std::size_t at = std::min(run.text.size() - 1,
			                                static_cast<std::size_t>((local.x - box.x) / box.width * static_cast<float>(run.text.size())));
			// A point on a space ends the search without trying later runs. The cast matters
			// because isspace is undefined for negative char values.
			if (std::isspace(static_cast<unsigned char>(run.text[at])))
				return false;
			// Widens from the hit character to the spaces around it. In a first run "Deal 5
			// damage" 130 wide, an offset of 75 gives character 7, so start is 7, end is 13, the
			// word is "damage" and its index 2.
			std::size_t start = at, end = at;
			while (start > 0 && !std::isspace(static_cast<unsigned char>(run.text[start - 1])))
				--start;
			while (end < run.text.size() && !std::isspace(static_cast<unsigned char>(run.text[end])))
				++end;
			for (std::size_t i = 0; i < start; ++i)
				if (!std::isspace(static_cast<unsigned char>(run.text[i])) && (i == 0 || std::isspace(static_cast<unsigned char>(run.text[i - 1]))))
					++wordsBefore;
			index = wordsBefore;
			word = run.text.substr(start, end - start);
			return true;
		}
		// The point missed this run, so its words are added to the count; a word starts at a
		// non-space that opens the run or follows a space.
		for (std::size_t i = 0; i < run.text.size(); ++i)
			if (!std::isspace(static_cast<unsigned char>(run.text[i])) && (i == 0 || std::isspace(static_cast<unsigned char>(run.text[i - 1]))))
				++wordsBefore;
	}
	return false;
}

void MouseOverWord::CheckPoint(Engine::Vector2 world)
{
	const Engine::Text *label = text.Get();
	int index = 0;
	std::string word;
	if (label && WordUnder(*label, world, index, word) && SameIgnoringCase(word, wordToFind))
		Engine::Debug::Log("Clicked on the target word: " + wordToFind);
}

unsigned MouseOverWord::PointerEvents() const
{
	return Engine::POINTER_ENTER | Engine::POINTER_EXIT | Engine::POINTER_CLICK;
}

void MouseOverWord::Awake()
{
	// A label set beforehand wins; the object's own Text is only the fallback.
	if (!text.Get())
		if (Engine::Text *own = GetGameObject().GetComponent<Engine::Text>())
			text = *own;
}

void MouseOverWord::OnPointerEnter(Engine::PointerEventData &data)
{
	enter = true;
	eventData = data;
}

void MouseOverWord::OnPointerExit(Engine::PointerEventData &)
{
	enter = false;
	Engine::Debug::Log("exit pro");
}

void MouseOverWord::OnPointerClick(Engine::PointerEventData &data)
{
	const Engine::Text *label = text.Get();
	int index = 0;
	std::string word;
	if (label && WordUnder(*label, data.position, index, word))
		Engine::Debug::Log("Clicked word: " + word);
}

void MouseOverWord::Update()
{
	const Engine::Text *label = text.Get();
	if (!enter || !label)
		return;
	currentMousePosition = Engine::Input::touchCount() == 0 && Engine::Input::mousePresent() ? Engine::Input::rawMousePosition()
	                                                                                           : Engine::Input::mousePosition();
	int index = 0;
	std::string word;
	if (WordUnder(*label, currentMousePosition, index, word))
	{
		Engine::Debug::Log("wordIndex: " + std::to_string(index));
		Engine::Debug::Log(SameIgnoringCase(word, "might") ? "mouse over 'might'." : "mouse is not on the word." + word);
	}
	Engine::Debug::Log("mouse is not on the word.");
}

} // namespace Rivo
