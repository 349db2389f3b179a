#pragma once

#include "engine/Component.h"

#include <functional>
#include <string>

namespace Engine {

// A localised text on an object: looks up (table, key) and hands the result to onChanged when
// enabled, when its key changes and when the language changes. The text view on the same object
// binds onChanged (or reads Value()).
class LocalizedText : public Component
{
public:
	void SetEntry(std::string table, std::string key);
	void SetKey(std::string key);
	const std::string &Value() const { return value; }
	// Looks the entry up again now.
	void Refresh();

	// Authored.
	std::string table;
	std::string key;
	std::function<void(const std::string &)> onChanged;

protected:
	void OnEnable() override;
	void OnDisable() override;

private:
	std::string value;
	int subscription = 0;
};

} // namespace Engine
