#pragma once

#include "engine/AsyncOperation.h"
#include "engine/Event.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct Locale
{
	std::string code; // "en", "es"
	std::string name; // shown in a language picker
};

// Localised text: string tables from resources (one StringTable asset per table and language,
// under "Localization/"), the available languages in a fixed order and the selected one.
// The order of Locales() comes from the optional asset "Localization/Locales"
// ({"type": "LocaleList", "locales": [{"code": "en", "name": "English"}, ...]}); without it, the
// languages of the tables in byte order of their codes. The first language is selected at start.
// The start-up initialisation (begun by Application::Boot) completes in phase 6 of the next frame.
// Main thread only.
class Localization
{
public:
	static constexpr const char *FOLDER = "Localization";

	// Begins the initialisation once and returns its operation (later calls return the same one).
	static AsyncOperation Initialize();
	static bool isDone();

	static const std::vector<Locale> &Locales();
	// -1 when there are no languages.
	static int SelectedLocaleIndex();
	static std::string SelectedLocaleCode();
	// Out-of-range indexes are ignored. Fires localeChanged when the language changes.
	static void SelectLocale(int index);
	static bool SelectLocale(std::string_view code);

	// The entry in the selected language, or the key itself when there is none.
	static std::string GetString(std::string_view table, std::string_view key);
	static bool HasString(std::string_view table, std::string_view key);

	static Event<> &localeChanged();
	// Forgets the selection and the initialisation (tests, resource root changes); the tables and
	// languages are read again on next use unless the resources still answer as when they were read.
	static void Reset();
};

} // namespace Engine
