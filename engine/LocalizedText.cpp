/*
 * Keeps one looked-up string current: a new entry, enabling and a language change all end in
 * Refresh, which stores the string before handing it to onChanged.
 */
#include "engine/LocalizedText.h"

#include "engine/Localization.h"
#include "engine/Ref.h"

namespace Engine {

void LocalizedText::SetEntry(std::string newTable, std::string newKey)
{
	if (newTable == table && newKey == key)
		return;
	table = std::move(newTable);
	key = std::move(newKey);
	Refresh();
}

void LocalizedText::SetKey(std::string newKey)
{
	SetEntry(table, std::move(newKey));
}

void LocalizedText::Refresh()
{
	value = Localization::GetString(table, key);
	if (onChanged)
		onChanged(value);
}

void LocalizedText::OnEnable()
{
	Ref<LocalizedText> self = *this;
	subscription = Localization::localeChanged().Subscribe([self] {
		if (LocalizedText *text = self.Get())
			text->Refresh();
	});
	// The language may have changed while nothing was subscribed, so the text is looked up afresh.
	Refresh();
}

void LocalizedText::OnDisable()
{
	Localization::localeChanged().Unsubscribe(subscription);
	subscription = 0;
}

} // namespace Engine
