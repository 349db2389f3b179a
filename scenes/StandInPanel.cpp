/*
 * Builds a whole screen in one call: a canvas, a backdrop, a title, the given lines and one button
 * per choice, placed downwards in a 1920 x 1080 reference. The text decides where the buttons
 * start, so the lines are laid out first. Each button gets its choice's action as click handler,
 * and the root with the canvas is returned.
 */
#include "scenes/StandInPanel.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "scenes/SceneParts.h"

#include <algorithm>

namespace Rivo
{

namespace
{

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using SceneParts::Element;
using SceneParts::Label;

const Color GOLD = *Color::Parse("#E8C66A");
const Color BONE = *Color::Parse("#F3E6C8");
constexpr float BUTTON_HEIGHT = 110;
constexpr float BUTTON_WIDTH = 760;
constexpr float BUTTON_GAP = 30;
constexpr float LINE_HEIGHT = 52;

} // namespace

GameObject &StandInPanel::Build(const std::string &name, const std::string &title, const std::vector<std::string> &lines,
                                const std::vector<Choice> &choices, int sortingOrder)
{
	GameObject &root = GameObject::Create(name);
	root.AddComponent<Engine::RectTransform>();
	root.AddComponent<Engine::Canvas>(
	    [&](Engine::Canvas &canvas)
	    {
		    canvas.referenceResolution = {1920, 1080};
		    canvas.sortingOrder = sortingOrder;
		    // Order 0 leaves the canvas without a sorting override; other values, negative ones
		    // too, turn it on.
		    canvas.overrideSorting = sortingOrder != 0;
	    });
	GameObject &backdrop = GameObject::Create("Backdrop", root);
	backdrop.AddComponent<Engine::RectTransform>().Stretch();
	backdrop.AddComponent<Engine::Image>(
	    [](Engine::Image &image)
	    {
		    image.sprite = SceneParts::SpriteAt("Sprites/UI/Backdrop");
		    image.color = Color(0.55f, 0.45f, 0.45f, 1);
		    image.raycastTarget = true; // nothing below takes a tap meant for this screen
	    });

	// Title and lines from the top; buttons centred in what is left below them.
	const float top = 380;
	Label(root, "Title", title, "title", 110, GOLD, {0, top}, {1700, 150});
	float y = top - 120;
	for (const std::string &line : lines)
	{
		Label(root, "Line", line, "body", 36, BONE, {0, y}, {1700, LINE_HEIGHT});
		y -= LINE_HEIGHT;
	}
	// Buttons from just below the middle of the screen, a large target each.
	float buttonY = std::min(y - 40, 0.0f) - BUTTON_HEIGHT * 0.5f;
	// The first button hangs from the screen's middle, or from 40 under the text if that is lower.
	// With 3 lines y ends at 104, so min gives 0 and the button sits at -55; with 5 lines y ends
	// at 0 and it sits at -95. Later ones follow in steps of 140.
	for (const Choice &choice : choices)
	{
		GameObject &button = Element(root, "Button", {0.5f, 0.5f}, {0, buttonY}, {BUTTON_WIDTH, BUTTON_HEIGHT});
		button.AddComponent<Engine::Image>(
		    [](Engine::Image &image)
		    {
			    image.sprite = SceneParts::SpriteAt("Sprites/UI/Button Sliced");
			    image.type = Engine::ImageType::Sliced;
			    image.raycastTarget = true;
		    });
		Label(button, "Text", choice.label, "heading", 44, BONE, {0, 0}, {BUTTON_WIDTH - 40, BUTTON_HEIGHT - 10});
		button.AddComponent<Engine::Button>().onClick.Subscribe(choice.action);
		buttonY -= BUTTON_HEIGHT + BUTTON_GAP;
	}
	return root;
}

} // namespace Rivo
