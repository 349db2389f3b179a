/*
 * Puts an English and a Spanish string table into a headless battle and drives one
 * LocalizationUtility over them, checking that a lookup follows the selected locale and that the
 * static Localize returns the caller's fallback when it has no entry to give.
 */
#include "support/HeadlessBattle.h"

#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/StringTable.h"
#include "shell/LocalizationUtility.h"

#include <gtest/gtest.h>

using namespace Rivo;
using Rivo::Testing::HeadlessBattle;

TEST(LocalizationUtility, LooksKeysUpInTheGameTableWithTheEnglishTextAsFallback)
{
	HeadlessBattle battle;
	Engine::Resources::RegisterType<Engine::StringTable>();
	battle.Define<Engine::StringTable>(
	    "Localization/vandraLocalization/en",
	    R"({"table": "vandraLocalization", "locale": "en", "entries": {"TurnMissed": "Turn missed"}})");
	battle.Define<Engine::StringTable>(
	    "Localization/vandraLocalization/es",
	    R"({"table": "vandraLocalization", "locale": "es", "entries": {"TurnMissed": "Turno perdido"}})");
	// Both tables are defined before this reset. The reset at the end drops the Spanish selection,
	// so later tests do not inherit it.
	Engine::Localization::Reset();

	LocalizationUtility &lookup = Engine::GameObject::Create("Texts").AddComponent<LocalizationUtility>();
	EXPECT_EQ(lookup.GetString("TurnMissed"), "Turn missed");
	EXPECT_EQ(lookup.localizationKey, "TurnMissed");
	EXPECT_EQ(lookup.CurrentLanguage(), "en");
	Engine::Localization::SelectLocale("es");
	EXPECT_EQ(lookup.GetString("TurnMissed"), "Turno perdido");
	EXPECT_EQ(lookup.CurrentLanguage(), "es");

	// The fallback differs from the table's English text, so each result shows where it came from.
	EXPECT_EQ(LocalizationUtility::Localize(&lookup, "TurnMissed", "Missed the turn"), "Turno perdido");
	EXPECT_EQ(LocalizationUtility::Localize(&lookup, "NoSuchKey", "Missed the turn"), "Missed the turn");
	EXPECT_EQ(LocalizationUtility::Localize(&lookup, "", "Missed the turn"), "Missed the turn");
	EXPECT_EQ(LocalizationUtility::Localize(nullptr, "TurnMissed", "Missed the turn"), "Missed the turn");
	Engine::Localization::Reset();
}
