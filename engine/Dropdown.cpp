#include "engine/Dropdown.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayoutElement.h"
#include "engine/LayoutGroup.h"
#include "engine/RectTransform.h"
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
	const int clamped = std::clamp(index, 0, std::max(static_cast<int>(optionList.size()) - 1, 0));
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
	block.AddComponent<RectTransform>().Stretch();
	block.AddComponent<Image>([](Image &image) { image.color = Color::Clear(); });
	block.AddComponent<Button>().onClick.Subscribe([this] { Hide(); });
	blocker = Ref<GameObject>(block);

	// The list hangs under the control, in front of everything on the canvas.
	GameObject &panel = GameObject::Create("Dropdown List", &canvasRect);
	RectTransform &panelRect = panel.AddComponent<RectTransform>();
	panel.AddComponent<Image>([this](Image &image) { image.color = listColor; });
	panel.AddComponent<VerticalLayoutGroup>([](VerticalLayoutGroup &group) {
		group.childControlWidth = group.childControlHeight = true;
		group.childForceExpandHeight = false;
	});
	const Rect own = self->rect();
	panelRect.SetPivot({0.0f, 1.0f});
	panelRect.SetSizeDelta({own.width, itemHeight * optionList.size()});
	Vector3 corners[4];
	self->GetWorldCorners(corners);
	panelRect.SetPosition(corners[0]);
	// The list lives on the canvas: it takes the control's scale there, so a control inside a
	// scaled panel opens a list as wide as itself.
	Vector3 canvasCorners[4];
	canvasRect.GetWorldCorners(canvasCorners);
	const float canvasWidth = canvasRect.rect().width;
	if (own.width > 0.0f && canvasWidth > 0.0f && canvasCorners[3].x != canvasCorners[0].x)
	{
		const float scale = ((corners[3].x - corners[0].x) / own.width) /
			((canvasCorners[3].x - canvasCorners[0].x) / canvasWidth);
		if (scale > 0.0f && std::abs(scale - 1.0f) > 1e-4f)
			panelRect.SetLocalScale(Vector3(scale, scale, 1.0f));
	}
	list = Ref<GameObject>(panel);

	for (std::size_t i = 0; i < optionList.size(); ++i)
	{
		GameObject &item = GameObject::Create("Item " + std::to_string(i) + ": " + optionList[i].text, panel);
		item.AddComponent<RectTransform>();
		item.AddComponent<Image>([this](Image &image) { image.color = listColor; });
		item.AddComponent<LayoutElement>([this](LayoutElement &element) { element.preferredHeight = itemHeight; });
		const int index = static_cast<int>(i);
		item.AddComponent<Button>().onClick.Subscribe([this, index] {
			Set(index);
			Hide();
		});
		GameObject &label = GameObject::Create("Item Label", item);
		label.AddComponent<RectTransform>().Stretch(10, 0, 10, 0);
		label.AddComponent<Text>([&](Text &text) {
			text.settings = itemText;
			text.color = itemTextColor;
			text.raycastTarget = false;
			text.SetText(optionList[i].text);
		});
	}
	UILayout::ForceRebuild(panelRect);
}

void Dropdown::Hide()
{
	if (GameObject *panel = list.Get())
		Destroy(panel);
	if (GameObject *block = blocker.Get())
		Destroy(block);
	list.Reset();
	blocker.Reset();
}

std::vector<GameObject *> Dropdown::Items() const
{
	std::vector<GameObject *> out;
	if (const GameObject *panel = list.Get())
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
