#pragma once

#include "engine/Ref.h"

#include <string>
#include <string_view>

namespace Rivo
{

// Whether text reads prefix + value, without putting the two together.
inline bool ReadsJoined(std::string_view text, std::string_view prefix, std::string_view value)
{
	return text.size() == prefix.size() + value.size() && text.substr(0, prefix.size()) == prefix &&
	       text.substr(prefix.size()) == value;
}

// Sets a label (Text or TextRenderer) to prefix + value, putting the two together only when it
// shows something else: views call this every frame for texts that rarely change.
template <class Label>
void ShowJoined(Label *label, std::string_view prefix, std::string_view value)
{
	if (!label || ReadsJoined(label->text(), prefix, value))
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
		if (known && ReadsJoined(shown, prefix, value))
			return;
		Label *label = ref.Get();
		if (!label)
			return;
		ShowJoined(label, prefix, value);
		shown = label->text();
		known = true;
	}

private:
	std::string shown;
	bool known = false;
};

} // namespace Rivo
