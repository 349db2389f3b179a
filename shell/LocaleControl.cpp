/*
 * Ties a dropdown to the selected language in both directions. Start waits for the localisation
 * before it fills the list; a pick goes through SetLocale into SwitchLanguage, which selects the
 * language, shows it in the dropdown and saves its index. Values set by code use SetWithoutNotify,
 * so they do not come back as picks.
 */
#include "shell/LocaleControl.h"

#include "engine/Dropdown.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

#include <algorithm>
#include <string>

namespace Rivo
{

void LocaleControl::SetLocale(int id)
{
	Engine::Debug::Log("in set locale");
	if (active)
		return;
	// Set before the routine starts, because the routine clears it; set afterwards, it could stay
	// true and block later switches.
	active = true;
	StartRoutine(SwitchLanguage(id));
}

void LocaleControl::SetLocaleCall(int id)
{
	SetLocale(id);
}

void LocaleControl::Init(int l)
{
	SetLocale(l);
}

std::vector<Engine::Locale> LocaleControl::GetAvailableLocales()
{
	return Engine::Localization::Locales();
}

void LocaleControl::PopulateDropdown(const std::vector<Engine::Locale> &locales)
{
	Engine::Dropdown *dropdown = localeDropdown.Get();
	if (!dropdown)
		return;
	dropdown->ClearOptions();
	std::vector<std::string> names;
	// A language without a name is listed by its code rather than left out, so an option's
	// position stays equal to its language index.
	for (const Engine::Locale &locale : locales)
		names.push_back(locale.name.empty() ? locale.code : locale.name);
	dropdown->AddOptions(names);
	// The picker shows the language in use, not its first option.
	dropdown->SetWithoutNotify(std::max(0, Engine::Localization::SelectedLocaleIndex()));
	dropdown->RefreshShownValue();
	// Drops the handler of an earlier call, so filling the list twice does not make one pick ask
	// twice.
	dropdown->onValueChanged.Unsubscribe(subscription);
	const Engine::Ref<LocaleControl> self(*this);
	subscription = dropdown->onValueChanged.Subscribe(
	    [self](int index)
	    {
		    if (LocaleControl *control = self.Get())
			    control->SetLocale(index);
	    });
}

void LocaleControl::Start()
{
	localeDropdown = GetGameObject().GetComponent<Engine::Dropdown>();
	Engine::Debug::Log("IN START LOCALE CONTROL IN :" + GetGameObject().name);
	const Engine::Ref<LocaleControl> self(*this);
	Engine::Localization::Initialize().OnCompleted(
	    [self]
	    {
		    if (LocaleControl *control = self.Get())
			    control->PopulateDropdown(GetAvailableLocales());
	    });
}

void LocaleControl::OnDestroy()
{
	if (Engine::Dropdown *dropdown = localeDropdown.Get())
		dropdown->onValueChanged.Unsubscribe(subscription);
}

Engine::Routine LocaleControl::SwitchLanguage(int id)
{
	co_await Engine::Localization::Initialize();
	// Nothing below waits again, so both ways out leave the flag cleared.
	active = false;
	// An index the list lacks changes nothing, and the stored choice stays as it was.
	if (id < 0 || id >= static_cast<int>(Engine::Localization::Locales().size()))
	{
		Engine::Debug::LogWarning("LocaleControl: language " + std::to_string(id) + " is not available; the language stays");
		co_return;
	}
	Engine::Localization::SelectLocale(id);
	if (Engine::Dropdown *dropdown = localeDropdown.Get())
	{
		// Keeps the picker right when the switch came from SetLocaleCall or Init rather than from
		// a pick.
		dropdown->SetWithoutNotify(id);
		dropdown->RefreshShownValue();
	}
	// Stored as decimal text, the form in which MainManager reads the same key at start-up.
	Engine::PlayerPrefs::SetString(LANG_KEY, std::to_string(id));
	Engine::PlayerPrefs::Save();
}

} // namespace Rivo
