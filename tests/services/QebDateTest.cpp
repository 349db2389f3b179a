/*
 * Checks which date texts QebDate::Parse accepts and which moment in UTC they give, then checks
 * the record accessors that return such moments. Records keep a date as the text they received and
 * parse it when asked, so a bad date does not fail the reading of a record.
 */
#include "services/GameItemRecords.h"
#include "services/MarketRecords.h"
#include "services/MessageRecords.h"
#include "services/QebDate.h"

#include <gtest/gtest.h>

using namespace QEB;

TEST(QebDate, ReadsTheServiceDateForms)
{
	using namespace std::chrono;
	const sys_seconds noon = sys_days(2024y / March / 1) + 12h + 30min;
	struct Case
	{
		const char *text;
		std::optional<sys_seconds> at;
	};
	// An offset is taken off to reach UTC: 14:30 at +02:00 and 07:00 at -05:30 are both 12:30. A
	// date alone means midnight, and a point needs digits after it.
	const Case cases[] = {
		{"2024-03-01", sys_days(2024y / March / 1)},
		{"2024-03-01 12:30", noon},
		{"2024-03-01T12:30:00", noon},
		{"2024-03-01T12:30:00Z", noon},
		{"2024-03-01T12:30:00.000000Z", noon},
		{"2024-03-01T14:30:00+02:00", noon},
		{"2024-03-01T07:00:00-0530", noon},
		{"2024-03-01T12:30:00.Z", std::nullopt},
		{"2024-03-01T12:30Zx", std::nullopt},
		{"2024-03-01X12:30", std::nullopt},
		{"2024-02-30", std::nullopt},
		{"2024-03-01 12:60", std::nullopt},
		{"03/01/2024", std::nullopt},
		{"", std::nullopt},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.text);
		EXPECT_EQ(QebDate::Parse(c.text), c.at);
	}
}

TEST(QebDate, RecordDatesReadFromTheirTexts)
{
	using namespace std::chrono;
	const std::optional<sys_seconds> noon = sys_days(2024y / March / 1) + 12h + 30min;
	const auto sale = QebJson::Deserialize<SellableItem>(R"({"deadline":"2024-03-01T12:30:00Z"})");
	EXPECT_EQ(sale.DeadlineTime(), noon);
	EXPECT_FALSE(SellableItem().DeadlineTime().has_value());
	const auto box = QebJson::Deserialize<UserLootbox>(R"({"opened_at":"2024-03-01T14:30:00+02:00"})");
	EXPECT_EQ(box.OpenedAtTime(), noon);
	const auto chat =
		QebJson::Deserialize<GroupChat>(R"({"created_at":"2024-03-01 12:30:00","updated_at":"soon"})");
	EXPECT_EQ(chat.CreatedAtTime(), noon);
	// The text "soon" is no date, so only the accessor comes back empty while the text itself
	// stays readable.
	EXPECT_FALSE(chat.UpdatedAtTime().has_value());
	EXPECT_EQ(chat.updated_at, "soon");
	const auto game = QebJson::Deserialize<GameData>(R"({"created_at":"2024-03-01T12:30:00.000000Z"})");
	EXPECT_EQ(game.CreatedAtTime(), noon);
	EXPECT_FALSE(game.UpdatedAtTime().has_value());
}
