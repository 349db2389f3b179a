#pragma once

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

} // namespace Rivo
