#pragma once

#include "engine/Component.h"
#include "engine/Localization.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <vector>

namespace Engine
{
class Dropdown;
}

namespace Rivo
{

// A language picker on a dropdown of the same object: lists the available languages once the
// localisation is ready, selects the one picked and stores its index in "lang" (flushed at once).
// One switch at a time: a request while one runs is dropped.
class LocaleControl : public Engine::Component
{
public:
	static constexpr const char *LANG_KEY = "lang";

	// Starts the language routine for the language at index id; logs "in set locale".
	void SetLocale(int id);
	void SetLocaleCall(int id);
	void Init(int l);
	// A new list of the localisation's languages, in its order.
	static std::vector<Engine::Locale> GetAvailableLocales();
	// One option per language, labelled by its name, in list order; a pick selects that language.
	void PopulateDropdown(const std::vector<Engine::Locale> &locales);

	bool IsSwitching() const { return active; }

	Engine::Ref<Engine::Dropdown> localeDropdown;

protected:
	void Start() override;
	void OnDestroy() override;

private:
	Engine::Routine SwitchLanguage(int id);

	bool active = false;
	int subscription = 0;
};

} // namespace Rivo
