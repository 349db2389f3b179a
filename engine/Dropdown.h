#pragma once

#include "engine/Color.h"
#include "engine/Event.h"
#include "engine/Selectable.h"
#include "engine/TextCache.h"

#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Image;
class Sprite;
class Text;

// Picks one of its options. A tap opens a list of the options under the control (over the rest
// of the canvas, with a blocker behind it that closes it); a tap on an item picks it and closes
// the list. The caption shows the picked option.
class Dropdown : public Selectable
{
public:
	struct OptionData
	{
		std::string text;
		const Sprite *image = nullptr;
	};

	int value() const { return current; }
	// Clamped to the options; calls onValueChanged inside the call, once, only when it changes.
	void Set(int index);
	// Never calls onValueChanged.
	void SetWithoutNotify(int index);

	// Filling and clearing never notify and keep the index.
	void AddOptions(const std::vector<std::string> &texts);
	void AddOptions(const std::vector<OptionData> &items);
	void ClearOptions();
	const std::vector<OptionData> &options() const { return optionList; }
	// Shows the option at the index in the caption (or nothing when there is none).
	void RefreshShownValue();

	void Show();
	void Hide();
	bool IsExpanded() const { return static_cast<bool>(list); }
	// The open list's item objects, in option order (empty while closed).
	std::vector<GameObject *> Items() const;

	unsigned PointerEvents() const override { return Selectable::PointerEvents() | POINTER_CLICK; }
	void OnPointerClick(PointerEventData &data) override;

	Event<int> onValueChanged;
	// Authored.
	Ref<Text> captionText;
	Ref<Image> captionImage;
	float itemHeight = 40.0f;       // canvas units per item in the list
	Color listColor = Color::White();
	Color itemTextColor = Color::Black();
	TextSettings itemText;          // how the list writes its options

protected:
	void OnDisable() override;

private:
	void Apply(int index, bool notify);

	std::vector<OptionData> optionList;
	int current = 0;
	Ref<GameObject> list;
	Ref<GameObject> listContent; // holds the items; the list scrolls it when they do not all fit
	Ref<GameObject> blocker;
};

} // namespace Engine
