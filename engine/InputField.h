#pragma once

#include "engine/Event.h"
#include "engine/Selectable.h"

#include <string>

namespace Engine {

class Graphic;
class Text;

enum class InputContentType
{
	Standard,
	IntegerNumber, // digits, a leading '-'
	DecimalNumber, // digits, one '.', a leading '-'
	Alphanumeric,  // letters and digits
	Name,          // letters and spaces, each word capitalised
};

// A line of typed text. A tap focuses it (the window then starts text input); typed characters
// are added, Backspace removes the last one, Return ends the edit (onEndEdit) and Escape too.
// The text component shows the text, the placeholder shows while it is empty.
class InputField : public Selectable
{
public:
	const std::string &text() const { return value; }
	// Cut to the character limit; calls onValueChanged inside the call, once, only when the text
	// changes.
	void Set(std::string text);
	// Never calls onValueChanged.
	void SetWithoutNotify(std::string text);
	bool isFocused() const { return focused; }
	void ActivateInputField();
	void DeactivateInputField();

	unsigned PointerEvents() const override { return Selectable::PointerEvents() | POINTER_CLICK | UPDATE_SELECTED; }
	void OnPointerClick(PointerEventData &data) override;
	void OnUpdateSelected(PointerEventData &data) override;
	void OnDeselect(PointerEventData &data) override;

	Event<const std::string &> onValueChanged;
	Event<const std::string &> onEndEdit;
	// Authored.
	Ref<Text> textComponent;
	Ref<Graphic> placeholder;
	int characterLimit = 0; // 0: no limit; counted in characters, not bytes
	InputContentType contentType = InputContentType::Standard;

protected:
	void OnEnable() override;

private:
	void Apply(std::string text, bool notify);
	// The typed text with what the content type does not accept left out.
	std::string Accept(const std::string &typed) const;
	void Show();

	std::string value;
	bool focused = false;
};

} // namespace Engine
