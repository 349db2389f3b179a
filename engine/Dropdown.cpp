/*
 * Keeps a choice among options and, while open, builds its list out of ordinary game objects. Both
 * setters go through Apply, which clamps and stores the index, refreshes the caption and notifies
 * last. A click toggles between Show, which puts a blocker and a panel on the root canvas, and
 * Hide, which destroys them. Those objects are children of the canvas and not of the control, so
 * OnDisable has to call Hide as well.
 */
#include "engine/Dropdown.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayoutElement.h"
#include "engine/LayoutGroup.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/UILayout.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Dropdown::Set(int index)
{
	Apply(index, true);
}

void Dropdown::SetWithoutNotify(int index)
{
	Apply(index, false);
}

void Dropdown::Apply(int index, bool notify)
{
	// The inner max keeps the upper bound at 0 for an empty list, since std::clamp needs low <=
	// high. With 3 options, index 7 becomes 2.
	const int clamped = std::clamp(index, 0, std::max(static_cast<int>(optionList.size()) - 1, 0));
	// Picking the current option again neither refreshes nor notifies.
	if (clamped == current)
		return;
	current = clamped;
	RefreshShownValue();
	if (notify)
		onValueChanged.Invoke(current);
}

void Dropdown::AddOptions(const std::vector<std::string> &texts)
{
	for (const std::string &text : texts)
		optionList.push_back({text, nullptr});
	RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData> &items)
{
	optionList.insert(optionList.end(), items.begin(), items.end());
	RefreshShownValue();
}

void Dropdown::ClearOptions()
{
	optionList.clear();
	RefreshShownValue();
}

void Dropdown::RefreshShownValue()
{
	// ClearOptions leaves current as it was, so it may point past the options; the caption is then
	// blanked.
	const OptionData *shown = current >= 0 && current < static_cast<int>(optionList.size()) ? &optionList[current] : nullptr;
	if (Text *caption = captionText.Get())
		caption->SetText(shown ? shown->text : std::string());
	if (Image *image = captionImage.Get())
	{
		image->sprite = shown ? shown->image : nullptr;
		image->SetEnabled(shown && shown->image);
	}
}

void Dropdown::OnPointerClick(PointerEventData &)
{
	if (!isActiveAndEnabled() || !IsInteractable())
		return;
	if (IsExpanded())
		Hide();
	else
		Show();
}

void Dropdown::Show()
{
	if (IsExpanded() || optionList.empty())
		return;
	RectTransform *self = RectTransform::Of(&GetTransform());
	Canvas *root = self ? self->RootCanvas() : nullptr;
	if (!root || !root->rectTransform())
		return;
	RectTransform &canvasRect = *root->rectTransform();

	// A blocker over the whole canvas closes the list when tapped beside it.
	GameObject &block = GameObject::Create("Blocker", &canvasRect);
	// The blocker is made before the panel, so that the panel comes later among the canvas's
	// children and stays reachable on top of it.
	block.AddComponent<RectTransform>().Stretch();
	block.AddComponent<Image>([](Image &image) { image.color = Color::Clear(); });
	block.AddComponent<Button>().onClick.Subscribe([this] { Hide(); });
	blocker = Ref<GameObject>(block);

	// The list hangs under the control, in front of everything on the canvas. Options that would
	// run past the canvas's bottom edge scroll (drag or wheel) inside the room there is.
	GameObject &panel = GameObject::Create("Dropdown List", &canvasRect);
	RectTransform &panelRect = panel.AddComponent<RectTransform>();
	panel.AddComponent<Image>([this](Image &image) { image.color = listColor; });
	const Rect own = self->rect();
	// With the pivot at the top left, placing the panel at corners[0], the control's bottom-left
	// corner, makes it hang down from there.
	panelRect.SetPivot({0.0f, 1.0f});
	Vector3 corners[4];
	self->GetWorldCorners(corners);
	panelRect.SetPosition(corners[0]);
	// The list lives on the canvas: it takes the control's scale there, so a control inside a
	// scaled panel opens a list as wide as itself.
	Vector3 canvasCorners[4];
	canvasRect.GetWorldCorners(canvasCorners);
	const float canvasWidth = canvasRect.rect().width;
	float scale = 1.0f;
	if (own.width > 0.0f && canvasWidth > 0.0f && canvasCorners[3].x != canvasCorners[0].x)
	{
		// World size per local unit of the control, divided by the same figure for the canvas. A
		// control 200 wide spanning 50 world units (0.25) on a canvas 800 wide spanning 400 (0.5)
		// gives 0.5.
		const float s = ((corners[3].x - corners[0].x) / own.width) /
			((canvasCorners[3].x - canvasCorners[0].x) / canvasWidth);
		// A negative ratio, as from a mirrored control, or one within 0.0001 of 1 leaves the scale
		// at 1.
		if (s > 0.0f && std::abs(s - 1.0f) > 1e-4f)
		{
			scale = s;
			panelRect.SetLocalScale(Vector3(scale, scale, 1.0f));
		}
	}
	const float fullHeight = itemHeight * static_cast<float>(optionList.size());
	// The room under the control, first in canvas units, then divided by scale because the panel's
	// height is in its own scaled units.
	const float below = (canvasRect.GetTransform().InverseTransformPoint(corners[0]).y - canvasRect.rect().yMin()) / scale;
	float height = fullHeight;
	// Cuts the height to whole rows, but never below three, or all of them if there are fewer,
	// even if those run past the edge. Ten rows of 30 with 100 below give floor(3.33) = 3 rows,
	// height 90; with 40 below it is still 90.
	if (itemHeight > 0.0f && fullHeight > below)
		height = std::max(std::floor(below / itemHeight), std::min(3.0f, static_cast<float>(optionList.size()))) * itemHeight;
	panelRect.SetSizeDelta({own.width, height});
	list = Ref<GameObject>(panel);

	GameObject &content = GameObject::Create("Content", panel);
	RectTransform &contentRect = content.AddComponent<RectTransform>();
	contentRect.Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, fullHeight});
	content.AddComponent<VerticalLayoutGroup>([](VerticalLayoutGroup &group) {
		group.childControlWidth = group.childControlHeight = true;
		group.childForceExpandHeight = false;
	});
	listContent = Ref<GameObject>(content);
	ScrollRect *scroll = nullptr;
	if (height < fullHeight)
	{
		panel.AddComponent<RectMask2D>();
		scroll = &panel.AddComponent<ScrollRect>([&](ScrollRect &s) {
			s.content = contentRect;
			s.horizontal = false;
			s.movementType = MovementType::Clamped;
			// A short list: one option per wheel step, and a drag stops where the finger lifts.
			s.inertia = false;
			s.scrollSensitivity = itemHeight;
		});
	}

	for (std::size_t i = 0; i < optionList.size(); ++i)
	{
		GameObject &item = GameObject::Create("Item " + std::to_string(i) + ": " + optionList[i].text, content);
		item.AddComponent<RectTransform>();
		item.AddComponent<Image>([this](Image &image) { image.color = listColor; });
		item.AddComponent<LayoutElement>([this](LayoutElement &element) { element.preferredHeight = itemHeight; });
		// The click handler runs long after this loop, so it needs its own copy of the index.
		const int index = static_cast<int>(i);
		item.AddComponent<Button>().onClick.Subscribe([this, index] {
			// Listeners run inside Set, while the list is still open. Hide follows even when the
			// option was already current and Set did nothing.
			Set(index);
			Hide();
		});
		GameObject &label = GameObject::Create("Item Label", item);
		label.AddComponent<RectTransform>().Stretch(10, 0, 10, 0);
		label.AddComponent<Text>([&](Text &text) {
			text.settings = itemText;
			text.color = itemTextColor;
			// Keeps the label from catching the tap meant for the item's button.
			text.raycastTarget = false;
			text.SetText(optionList[i].text);
		});
	}
	// Lays the rows out now, so that their sizes are settled before the scroll position is set.
	UILayout::ForceRebuild(panelRect);
	// A scrolled list opens on the picked option.
	if (scroll && optionList.size() > 1)
	{
		const float hidden = fullHeight - height;
		// The position runs from 1 at the top to 0 at the bottom. With ten rows of 30 and height
		// 90, hidden is 210; option 4 has top 120 and position 1 - 120 / 210, about 0.43. Option 8
		// would need 240, is held to 210 and gets 0.
		const float top = std::clamp(itemHeight * static_cast<float>(current), 0.0f, hidden);
		scroll->SetWithoutNotify({0.0f, hidden > 0.0f ? 1.0f - top / hidden : 1.0f});
	}
}

void Dropdown::Hide()
{
	if (GameObject *panel = list.Get())
		Destroy(panel);
	if (GameObject *block = blocker.Get())
		Destroy(block);
	// Dropping the references at once makes a second Hide find nothing to destroy, for instance
	// when OnDisable follows a pick.
	list.Reset();
	listContent.Reset();
	blocker.Reset();
}

// The rows are children of the content object, not of the panel, and come in option order. The
// result is empty while the list is closed.
std::vector<GameObject *> Dropdown::Items() const
{
	std::vector<GameObject *> out;
	if (const GameObject *panel = listContent.Get())
		for (Transform *child : panel->GetTransform().Children())
			if (child->IsAlive())
				out.push_back(&child->GetGameObject());
	return out;
}

void Dropdown::OnDisable()
{
	Selectable::OnDisable();
	Hide();
}

} // namespace Engine
