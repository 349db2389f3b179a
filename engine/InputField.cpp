/*
 * Edits a line of text while the field has focus. A click gives focus and selects the object; the
 * selected-object update then applies Backspace and filtered typing. Edits and outside sets alike
 * go through Apply, which enforces the length limit, refreshes the display and notifies. Return,
 * Escape or losing the selection ends the edit.
 */
#include "engine/InputField.h"

#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "engine/TextMeasure.h"

#include <cctype>

namespace Engine {

namespace {

// Cuts text after limit code points.
std::string Limit(std::string text, int limit)
{
	// Zero or less means no limit.
	if (limit <= 0)
		return text;
	std::size_t at = 0;
	for (int count = 0; at < text.size() && count < limit; ++count)
		at += TextMeasure::CodePointLength(text, at);
	text.resize(at);
	return text;
}

void RemoveLastCodePoint(std::string &text)
{
	std::size_t at = text.size();
	while (at > 0)
	{
		--at;
		// UTF-8 continuation bytes look like 10xxxxxx; stepping back over them stops at the
		// character's first byte.
		if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80)
			break;
	}
	text.resize(at);
}

} // namespace

void InputField::Set(std::string text)
{
	Apply(std::move(text), true);
}

void InputField::SetWithoutNotify(std::string text)
{
	Apply(std::move(text), false);
}

void InputField::Apply(std::string text, bool notify)
{
	text = Limit(std::move(text), characterLimit);
	// Compared after the cut, so typing into a full field notifies nobody.
	if (text == value)
		return;
	value = std::move(text);
	// Value and display are updated before listeners run, so they see the new state.
	Show();
	if (notify)
		onValueChanged.Invoke(value);
}

void InputField::Show()
{
	if (Text *shown = textComponent.Get())
		shown->SetText(value);
	if (Graphic *hint = placeholder.Get())
		hint->SetEnabled(value.empty());
}

void InputField::OnEnable()
{
	Selectable::OnEnable();
	Show();
}

void InputField::ActivateInputField()
{
	if (!IsInteractable())
		return;
	focused = true;
	EventSystem::current().SetSelectedGameObject(&GetGameObject());
}

void InputField::DeactivateInputField()
{
	if (!focused)
		return;
	// Cleared before the event, so a listener that ends the edit again gets no second onEndEdit.
	focused = false;
	onEndEdit.Invoke(value);
}

void InputField::OnPointerClick(PointerEventData &)
{
	if (isActiveAndEnabled())
		ActivateInputField();
}

void InputField::OnDeselect(PointerEventData &data)
{
	Selectable::OnDeselect(data);
	DeactivateInputField();
}

std::string InputField::Accept(const std::string &typed) const
{
	std::string out;
	for (std::size_t i = 0; i < typed.size(); i += TextMeasure::CodePointLength(typed, i))
	{
		const std::size_t length = TextMeasure::CodePointLength(typed, i);
		const unsigned char c = static_cast<unsigned char>(typed[i]);
		const bool ascii = length == 1;
		// Includes what this batch has already accepted: typing ".5.2" after "1" in a decimal
		// field yields ".52", as the second point finds the first.
		const std::string current = value + out;
		bool ok = true;
		switch (contentType)
		{
		case InputContentType::Standard:
			ok = !ascii || c >= 0x20;
			break;
		case InputContentType::IntegerNumber:
			ok = ascii && (std::isdigit(c) || (c == '-' && current.empty()));
			break;
		case InputContentType::DecimalNumber:
			ok = ascii && (std::isdigit(c) || (c == '-' && current.empty()) || (c == '.' && current.find('.') == std::string::npos));
			break;
		case InputContentType::Alphanumeric:
			ok = !ascii || std::isalnum(c);
			break;
		case InputContentType::Name:
			ok = !ascii || std::isalpha(c) || (c == ' ' && !current.empty() && current.back() != ' ');
			break;
		}
		if (!ok)
			continue;
		std::string piece = typed.substr(i, length);
		if (contentType == InputContentType::Name && ascii && std::isalpha(c))
		{
			// Capitalises each word and lowers the rest: "john SMITH" becomes "John Smith".
			// Non-ASCII letters pass unchanged.
			const bool startsWord = current.empty() || current.back() == ' ';
			piece[0] = static_cast<char>(startsWord ? std::toupper(c) : std::tolower(c));
		}
		out += piece;
	}
	return out;
}

void InputField::OnUpdateSelected(PointerEventData &)
{
	if (!focused)
		return;
	std::string edited = value;
	if (Input::GetKeyDown(KeyCode::Backspace) && !edited.empty())
		RemoveLastCodePoint(edited);
	if (!Input::inputString().empty())
		edited += Accept(Input::inputString());
	// One Set for deletion and typing together gives at most one change event a frame, and it
	// precedes the end of the edit so that onEndEdit carries the final text.
	Set(std::move(edited));
	if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape))
		DeactivateInputField();
}

} // namespace Engine
