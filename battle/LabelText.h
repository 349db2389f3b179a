#pragma once

#include "engine/Ref.h"

#include <string>
#include <string_view>

namespace Rivo
{

// Sets a label (Text or TextRenderer) to prefix + value, putting the two together only when it
// shows something else: views call this every frame for texts that rarely change.
template <class Label>
void ShowJoined(Label *label, std::string_view prefix, std::string_view value)
{
	if (!label)
		return;
	const std::string_view shown = label->text();
	if (shown.size() == prefix.size() + value.size() && shown.substr(0, prefix.size()) == prefix &&
	    shown.substr(prefix.size()) == value)
		return;
	std::string made(prefix);
	made += value;
	label->SetText(made);
}

// The text a view last gave one of its labels. A view that alone writes its labels compares
// each frame's value with this copy, kept beside its other state, instead of reading the label
// back; until it has shown something it reads the label.
class ShownText
{
public:
	template <class Label>
	void Show(const Engine::Ref<Label> &ref, std::string_view prefix, std::string_view value)
	{
		if (known && Holds(prefix, value))
			return;
		Label *label = ref.Get();
		if (!label)
			return;
		ShowJoined(label, prefix, value);
		shown = label->text();
		known = true;
	}

private:
	bool Holds(std::string_view prefix, std::string_view value) const
	{
		const std::string_view s = shown;
		return s.size() == prefix.size() + value.size() && s.substr(0, prefix.size()) == prefix &&
		       s.substr(prefix.size()) == value;
	}
	std::string shown;
	bool known = false;
};

} // namespace Rivo
