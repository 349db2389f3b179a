#pragma once

#include "engine/Component.h"

#include <string>
#include <string_view>

namespace Rivo
{

// The game's text lookup over the string table "vandraLocalization" in the selected language.
// Screens and cards hold one; a holder without one shows the English text of the code.
class LocalizationUtility : public Engine::Component
{
public:
	static constexpr const char *TABLE = "vandraLocalization";

	// The entry of key in the selected language (the engine's text for a missing entry); remembers
	// the key.
	std::string GetString(std::string_view key);
	// The code of the selected language ("en", "es", ...).
	std::string CurrentLanguage() const;

	// The text for a key with the English text of the code as fallback: used when there is no
	// lookup, no key, or no entry for the key.
	static std::string Localize(LocalizationUtility *localization, std::string_view key,
	                            std::string_view english);

	std::string tableName = TABLE;
	std::string localizationKey;
};

} // namespace Rivo
