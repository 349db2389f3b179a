/*
 * Builds the menu controls as small trees of game objects with images, texts and engine controls
 * on them, and returns the component or object the caller goes on to use. The simple builders feed
 * the larger ones: UnlockPanel is put together from Cover, Panel, Text, IconButton, Button and
 * VerticalScrollbar. Within a control one graphic takes the pointer and the decoration over it is
 * made with raycastTarget off, so a tap on a label or icon still reaches the control. Children are
 * made back to front, because later siblings are drawn over earlier ones. Several functions share
 * their names with engine controls, so those types are written with Engine:: here.
 */
#include "scenes/MenuParts.h"

#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayoutElement.h"
#include "engine/LayoutGroup.h"
#include "engine/LocalizedText.h"
#include "engine/Quaternion.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Scrollbar.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "scenes/SceneParts.h"
#include "shell/LocalizationUtility.h"

namespace Rivo::MenuParts
{

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using SceneParts::Element;
using SceneParts::SpriteAt;

namespace
{

// Slicing stretches the middle of the sprite and keeps its borders, so one panel sprite serves
// both the 64 unit check box and the 1560 unit unlock frame. Pass taps as false for a decoration
// lying over a control, as the slider's fill does.
Engine::Image &Sliced(GameObject &object, const char *sprite, Color color, bool taps)
{
	return object.AddComponent<Engine::Image>(
	    [&](Engine::Image &image)
	    {
		    image.sprite = SpriteAt(sprite);
		    image.type = Engine::ImageType::Sliced;
		    image.color = color;
		    image.raycastTarget = taps;
	    });
}

} // namespace

GameObject &Cover(GameObject &parent, const char *name, Color color)
{
	GameObject &object = GameObject::Create(name, parent);
	object.AddComponent<Engine::RectTransform>().Stretch();
	object.AddComponent<Engine::Image>(
	    [&](Engine::Image &image)
	    {
		    // With no sprite set the image is a plain fill of the colour. It is raycastTarget, not
		    // the opacity, that holds taps back, so a faint cover blocks as well as a dark one.
		    image.color = color;
		    image.raycastTarget = true;
	    });
	return object;
}

GameObject &Panel(GameObject &parent, const char *name, Vector2 position, Vector2 size, Color color)
{
	// The frame has to exist first, since the ground is made as its child. Anything the caller
	// adds to the returned object comes after the ground and is drawn over it.
	GameObject &object = PanelFrame(parent, name, position, size, color);
	PanelGround(object, color);
	return object;
}

GameObject &PanelFrame(GameObject &parent, const char *name, Vector2 position, Vector2 size, Color color)
{
	GameObject &object = Element(parent, name, {0.5f, 0.5f}, position, size);
	Sliced(object, "Sprites/UI/Panel Sliced", color, true);
	return object;
}

// Call this before filling the frame: the ground is appended as the newest child, so contents made
// earlier would end up beneath it. The inset of 8 on each side leaves the frame's border visible;
// a 1560 x 900 frame gets a ground of 1544 x 884.
void PanelGround(GameObject &frame, Color color)
{
	// A solid ground inside the frame, so what lies behind the panel does not show through.
	GameObject &ground = GameObject::Create("Ground", frame);
	ground.AddComponent<Engine::RectTransform>().Stretch(8, 8, 8, 8);
	ground.AddComponent<Engine::Image>(
	    [&](Engine::Image &image)
	    {
		    // Only the alpha of the panel's colour is used, so a tinted frame keeps the same dark
		    // inside while a half transparent panel fades as a whole.
		    image.color = Color(0.08f, 0.05f, 0.045f, color.a);
		    image.raycastTarget = false;
	    });
}

// The isKey flag decides how keyOrText is read. A literal is set at once during setup; a key
// leaves the label without text here, and the LocalizedText added afterwards delivers the string
// through onChanged. Text set by hand on a keyed label is replaced at the next such delivery.
Engine::Text &Text(GameObject &parent, const char *name, const std::string &keyOrText, bool isKey, const char *font,
                   float size, Color color, Vector2 position, Vector2 area, Engine::TextAnchor alignment)
{
	GameObject &object = Element(parent, name, {0.5f, 0.5f}, position, area);
	Engine::Text &text = object.AddComponent<Engine::Text>(
	    [&](Engine::Text &label)
	    {
		    label.settings.font = font;
		    label.settings.fontSize = size;
		    label.settings.alignment = alignment;
		    label.color = color;
		    label.raycastTarget = false;
		    if (!isKey)
			    label.SetText(keyOrText);
	    });
	if (isKey)
	{
		// The callback holds a Ref rather than the label itself and asks for it on each change, so
		// a label that is gone by then is skipped.
		const Engine::Ref<Engine::Text> shown(text);
		object.AddComponent<Engine::LocalizedText>(
		    [&](Engine::LocalizedText &localized)
		    {
			    localized.table = LocalizationUtility::TABLE;
			    localized.key = keyOrText;
			    localized.onChanged = [shown](const std::string &value)
			    {
				    if (Engine::Text *label = shown.Get())
					    label->SetText(value);
			    };
		    });
	}
	return text;
}

// The label is looked up as a key in every case; a button with literal text needs another builder.
// The label area is 30 units narrower and 8 lower than the button, so a 360 x 90 button leaves 330
// x 82 for its text.
Engine::Button &Button(GameObject &parent, const char *name, const std::string &labelKey, Vector2 position, Vector2 size,
                       std::function<void()> action, float fontSize)
{
	GameObject &object = Element(parent, name, {0.5f, 0.5f}, position, size);
	Sliced(object, "Sprites/UI/Button Sliced", Color::White(), true);
	Text(object, "Text", labelKey, true, "heading", fontSize, BONE, {0, 0}, {size.x - 30, size.y - 8});
	Engine::Button &button = object.AddComponent<Engine::Button>();
	// An empty action is not subscribed, because calling an empty std::function throws. The button
	// is returned either way, so the caller can subscribe to onClick later.
	if (action)
		button.onClick.Subscribe(std::move(action));
	return button;
}

Engine::Button &IconButton(GameObject &parent, const char *name, const Engine::Sprite *icon, Vector2 position, float size,
                           std::function<void()> action)
{
	GameObject &object = Element(parent, name, {0.5f, 0.5f}, position, {size, size});
	object.AddComponent<Engine::Image>(
	    [](Engine::Image &image)
	    {
		    image.sprite = SpriteAt("Sprites/UI/Cost Orb");
		    image.raycastTarget = true;
	    });
	// The icon takes 56 percent of the disc's diameter, about 54 units on a 96 unit button, and
	// lets taps through to the disc.
	Picture(object, "Icon", icon, {0, 0}, {size * 0.56f, size * 0.56f}, BONE);
	Engine::Button &button = object.AddComponent<Engine::Button>();
	if (action)
		button.onClick.Subscribe(std::move(action));
	return button;
}

Engine::Image &Picture(GameObject &parent, const char *name, const Engine::Sprite *sprite, Vector2 position, Vector2 size,
                       Color color)
{
	GameObject &object = Element(parent, name, {0.5f, 0.5f}, position, size);
	return object.AddComponent<Engine::Image>(
	    [&](Engine::Image &image)
	    {
		    image.sprite = sprite;
		    image.color = color;
		    image.preserveAspect = true;
		    image.raycastTarget = false;
	    });
}

// The bar's own image is the only one that takes the pointer, and the Slider sits on that same
// object; fill and handle are just the parts it moves. Both areas are 24 units narrower than the
// bar, so at width 400 they span 376 and the handle's centre stops 12 units short of each end.
Engine::Slider &Slider(GameObject &parent, const char *name, Vector2 position, float width)
{
	GameObject &object = Element(parent, name, {0.5f, 0.5f}, position, {width, 44});
	Sliced(object, "Sprites/UI/Panel Sliced", Color(0.6f, 0.5f, 0.45f, 1), true);
	GameObject &fillArea = Element(object, "Fill Area", {0.5f, 0.5f}, {0, 0}, {width - 24, 20});
	GameObject &fill = GameObject::Create("Fill", fillArea);
	Engine::RectTransform &fillRect = fill.AddComponent<Engine::RectTransform>();
	// Both anchors lie on the left edge and the size is zero, so the fill starts with no width.
	// The slider widens it through fillRect.
	fillRect.Set({0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {});
	Sliced(fill, "Sprites/UI/Bar Fill Sliced", BLOOD, false);
	GameObject &handleArea = Element(object, "Handle Area", {0.5f, 0.5f}, {0, 0}, {width - 24, 44});
	GameObject &handle = GameObject::Create("Handle", handleArea);
	Engine::RectTransform &handleRect = handle.AddComponent<Engine::RectTransform>();
	// The handle is 44 units wide and takes its height from the area through the vertical anchors,
	// so only its horizontal place is left to the slider.
	handleRect.Set({0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {44, 0});
	handle.AddComponent<Engine::Image>(
	    [](Engine::Image &image)
	    {
		    image.sprite = SpriteAt("Sprites/UI/Cost Orb");
		    image.raycastTarget = false;
	    });
	return object.AddComponent<Engine::Slider>(
	    [&](Engine::Slider &slider)
	    {
		    slider.fillRect = fillRect;
		    slider.handleRect = handleRect;
	    });
}

// The bar object comes from the caller, already placed and sized; this adds the track image and
// the Scrollbar to it and the handle beneath it.
Engine::Scrollbar &VerticalScrollbar(GameObject &bar, Color track)
{
	bar.AddComponent<Engine::Image>([&](Engine::Image &image) { image.color = track; });
	GameObject &handleArea = GameObject::Create("Sliding Area", bar);
	handleArea.AddComponent<Engine::RectTransform>().Stretch();
	GameObject &handle = GameObject::Create("Handle", handleArea);
	Engine::RectTransform &handleRect = handle.AddComponent<Engine::RectTransform>();
	// The handle fills the whole area to begin with; the scroll bar is given its rectangle below
	// and sets its extent from then on.
	handleRect.Stretch();
	handle.AddComponent<Engine::Image>([](Engine::Image &image) { image.color = GOLD; });
	return bar.AddComponent<Engine::Scrollbar>(
	    [&](Engine::Scrollbar &b)
	    {
		    b.handleRect = handleRect;
		    b.direction = Engine::SliderDirection::BottomToTop;
	    });
}

namespace
{

// Watches a scrolled view and switches its scroll bar on and off. It must sit on the view: it
// measures the rectangle of its own object, and on the bar it would be switched off together with
// what it has to bring back.
class OverflowScrollbar : public Engine::Component
{
public:
	// Both are Refs, asked anew each frame, so losing the content or the bar leaves this component
	// idle instead of reaching for a missing object.
	Engine::Ref<Engine::RectTransform> content;
	Engine::Ref<GameObject> scrollbar;

protected:
	// Runs after the frame's ordinary updates, so sizes changed by them are seen in the same
	// frame.
	void LateUpdate() override
	{
		// Both sizes stand while no rectangle changed anywhere (the epoch); the bar is still set
		// every frame, so one shown or hidden by anyone else is put right.
		const Engine::RectTransform *rect = content.Get();
		const std::uint64_t epoch = Engine::RectTransform::RectEpoch();
		// The content pointer is compared as well as the epoch, so a content that was replaced or
		// has gone is noticed even if no rectangle changed.
		if (epoch != measuredAt || rect != measured)
		{
			measuredAt = epoch;
			measured = rect;
			const Engine::RectTransform *view = GetGameObject().GetComponent<Engine::RectTransform>();
			measurable = rect && view;
			// The half unit of slack keeps rounding in the layout from showing the bar: in a view
			// 600 high, content of 600.4 leaves it hidden and content of 601 shows it.
			overflows = measurable && rect->Size().y > view->Size().y + 0.5f;
		}
		// Without two measurable rectangles the bar is left as it is. SetActive is called only on
		// a real difference, not every frame.
		if (GameObject *bar = measurable ? scrollbar.Get() : nullptr; bar && bar->activeSelf() != overflows)
			bar->SetActive(overflows);
	}

private:
	std::uint64_t measuredAt = 0;
	// Kept for comparison only and never followed, so it may outlast the rectangle it pointed to.
	const Engine::RectTransform *measured = nullptr;
	bool measurable = false;
	bool overflows = false;
};

} // namespace

void ShowScrollbarOnOverflow(GameObject &view, Engine::RectTransform &content, GameObject &bar)
{
	view.AddComponent<OverflowScrollbar>(
	    [&](OverflowScrollbar &shown)
	    {
		    shown.content = content;
		    shown.scrollbar = bar;
	    });
}

Engine::Toggle &Toggle(GameObject &parent, const char *name, Vector2 position)
{
	GameObject &object = Element(parent, name, {0.5f, 0.5f}, position, {64, 64});
	Sliced(object, "Sprites/UI/Panel Sliced", Color::White(), true);
	// The mark is handed to the toggle as its graphic, which is how it comes to show and hide with
	// the state; the box behind it stays visible and takes the taps.
	Engine::Image &mark = Picture(object, "Checkmark", SpriteAt("Icons/check-mark"), {0, 0}, {46, 46}, GOLD);
	return object.AddComponent<Engine::Toggle>([&](Engine::Toggle &toggle) { toggle.graphic = mark; });
}

Engine::Dropdown &Dropdown(GameObject &parent, const char *name, Vector2 position, Vector2 size, float itemHeight)
{
	GameObject &object = Element(parent, name, {0.5f, 0.5f}, position, size);
	Sliced(object, "Sprites/UI/Button Sliced", Color::White(), true);
	// The caption starts empty and belongs to the dropdown from here on. Its font follows the
	// height of the control, 36 for a height of 60, while the list's items follow itemHeight, 30.8
	// for 44.
	Engine::Text &caption = Text(object, "Label", "", false, "number", size.y * 0.6f, BONE, {0, 0}, {size.x - 20, size.y});
	return object.AddComponent<Engine::Dropdown>(
	    [&](Engine::Dropdown &dropdown)
	    {
		    dropdown.captionText = caption;
		    dropdown.itemHeight = itemHeight;
		    dropdown.listColor = Color(0.16f, 0.09f, 0.08f, 0.97f);
		    dropdown.itemTextColor = BONE;
		    dropdown.itemText.font = "number";
		    dropdown.itemText.fontSize = itemHeight * 0.7f;
		    dropdown.itemText.alignment = Engine::TextAnchor::MiddleCenter;
	    });
}

// Builds the whole tree once and hides it; the owner fills it through the returned pointers. These
// do not own anything and hold only while the panel exists.
UnlockPanelParts UnlockPanel(GameObject &canvas, std::function<void(int)> page, std::function<void()> closed)
{
	UnlockPanelParts parts;
	GameObject &panel = Cover(canvas, "Unlock Panel");
	GameObject &frame = Panel(panel, "Frame", {0, 0}, {1560, 900});
	Text(frame, "Title", "L_Ui_Unlocked", true, "title", 72, GOLD, {0, 375}, {1200, 100});
	GameObject &view = Element(frame, "List", {0.5f, 0.5f}, {0, -10}, {1260, 600});
	view.AddComponent<Engine::RectMask2D>();
	view.AddComponent<Engine::Image>([](Engine::Image &image) { image.color = Color(0, 0, 0, 0.001f); });
	GameObject &content = GameObject::Create("Content", view);
	Engine::RectTransform &contentRect = content.AddComponent<Engine::RectTransform>();
	// Anchored to the view's top edge with the pivot at the top, so the content grows downwards as
	// rows are added. The height of 600 is only a start, as the size fitter below sets it from the
	// grid.
	contentRect.Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 600});
	content.AddComponent<Engine::GridLayoutGroup>(
	    [](Engine::GridLayoutGroup &grid)
	    {
		    // Three columns take 3 x 400 + 2 x 20 = 1240 of the view's 1260 units. One row needs
		    // 20 + 560 = 580 and fits the height of 600; a second brings it to 1180 and the scroll
		    // bar appears.
		    grid.cellSize = {400, 560};
		    grid.cellSpacing = {20, 40};
		    grid.constraint = Engine::GridConstraint::FixedColumnCount;
		    grid.constraintCount = 3;
		    grid.childAlignment = Engine::TextAnchor::UpperCenter;
		    grid.padding.top = 20;
	    });
	content.AddComponent<Engine::ContentSizeFitter>([](Engine::ContentSizeFitter &fit) { fit.verticalFit = Engine::FitMode::PreferredSize; });
	// Made before any tile, so it is the first child and takes the first cell when shown. Its size
	// repeats the grid's cell size; change the two together.
	GameObject &notice = Panel(content, "Corruption Unlocked", {0, 0}, {400, 560});
	Picture(notice, "Icon", SpriteAt("Icons/cursed-star"), {0, 150}, {180, 180}, BLOOD);
	parts.level = &Text(notice, "Level", "", false, "number", 72, GOLD, {0, 0}, {300, 90});
	Text(notice, "Text", "L_Ui_CorruptionUnlocked", true, "heading", 36, BONE, {0, -150}, {340, 200});
	notice.SetActive(false);

	GameObject &barObject = Element(frame, "Scrollbar", {0.5f, 0.5f}, {680, -10}, {28, 600});
	Engine::Scrollbar &bar = VerticalScrollbar(barObject, Color(0.3f, 0.2f, 0.18f, 0.9f));
	parts.scroll = &view.AddComponent<Engine::ScrollRect>(
	    [&](Engine::ScrollRect &s)
	    {
		    s.content = contentRect;
		    s.horizontal = false;
		    s.verticalScrollbar = bar;
		    s.scrollSensitivity = 40; // canvas units per wheel step
	    });
	ShowScrollbarOnOverflow(view, contentRect, barObject);

	// Both arrows need the page callback, so each captures a copy, and each tests it because the
	// owner may pass none.
	Engine::Button &previous = IconButton(frame, "Previous", SpriteAt("Icons/return-arrow"), {-700, 260}, 96,
	                                      [page]
	                                      {
		                                      if (page)
			                                      page(1);
	                                      });
	Engine::Button &next = IconButton(frame, "Next", SpriteAt("Icons/return-arrow"), {-700, -260}, 96,
	                                  [page]
	                                  {
		                                  if (page)
			                                  page(0);
	                                  });
	// Both arrows use the same icon; turning this button by half a circle makes it point the other
	// way.
	next.GetGameObject().GetTransform().SetLocalRotation(Engine::Quaternion::Euler(0, 0, 180));
	previous.GetGameObject().SetActive(false);
	next.GetGameObject().SetActive(false);
	const Engine::Ref<GameObject> shown(panel);
	Button(frame, "Close", "L_Ui_Continue", {0, -385}, {360, 90},
	       [shown, closed = std::move(closed)]
	       {
		       // The panel is hidden before the owner is told, so a callback that shows it again
		       // is not undone afterwards.
		       Engine::SetActive(shown, false);
		       if (closed)
			       closed();
	       });
	panel.SetActive(false);

	parts.panel = &panel;
	parts.content = &content.GetTransform();
	parts.notice = &notice;
	parts.bar = &bar;
	parts.previous = &previous.GetGameObject();
	parts.next = &next.GetGameObject();
	return parts;
}

} // namespace Rivo::MenuParts
