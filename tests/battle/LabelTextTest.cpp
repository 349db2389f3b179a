#include "battle/LabelText.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

struct Label
{
	std::string shown;
	int sets = 0;
	const std::string &text() const { return shown; }
	void SetText(const std::string &value)
	{
		shown = value;
		++sets;
	}
};

} // namespace

// A label is set only when prefix + value differs from what it shows, however the two split.
TEST(LabelText, SetsOnlyWhenTheJoinedTextDiffers)
{
	const struct
	{
		const char *shown, *prefix, *value;
		bool set;
	} cases[] = {
		{"x2", "x", "2", false},
		{"x2", "x", "3", true},
		{"y2", "x", "2", true},
		{"x22", "x", "2", true},  // longer
		{"x", "x", "2", true},    // shorter
		{"ab", "a", "b", false},
		{"", "", "", false},
		{"7", "", "", true},
		{"Souls gathered: 12", "Souls gathered: ", "12", false},
		{"Souls gathered: 12", "Souls gathered: ", "21", true},
	};
	for (const auto &c : cases)
	{
		Label label{c.shown};
		Rivo::ShowJoined(&label, c.prefix, c.value);
		EXPECT_EQ(label.sets, c.set ? 1 : 0) << c.shown << " <- " << c.prefix << c.value;
		EXPECT_EQ(label.shown, std::string(c.prefix) + c.value) << c.shown;
	}
	Rivo::ShowJoined<Label>(nullptr, "x", "2"); // no label: nothing to do
}
