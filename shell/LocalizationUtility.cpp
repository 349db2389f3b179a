/*
 * Looks keys up in one fixed string table. Localize asks whether the entry exists before it calls
 * GetString, so a missing entry gives the English text and not the engine's own.
 */
#include "shell/LocalizationUtility.h"

#include "engine/Localization.h"

namespace Rivo
{

std::string LocalizationUtility::GetString(std::string_view key)
{
	// Recorded even when the table lacks the key; a fallback in Localize leaves it unchanged.
	localizationKey = std::string(key);
	// The lookup always uses the game's table, whatever tableName says.
	return Engine::Localization::GetString(TABLE, key);
}

std::string LocalizationUtility::CurrentLanguage() const
{
	return Engine::Localization::SelectedLocaleCode();
}

std::string LocalizationUtility::Localize(LocalizationUtility *localization, std::string_view key,
                                          std::string_view english)
{
	if (!localization || key.empty() || !Engine::Localization::HasString(TABLE, key))
		return std::string(english);
	return localization->GetString(key);
}

} // namespace Rivo
