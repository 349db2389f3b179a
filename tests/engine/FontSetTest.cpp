/*
 * Checks how a font set picks a file for a role and a style, and how it reports bad JSON. The
 * fixture lays out a small folder of font files, and Parse turns JSON text into a set. Resolve
 * then goes through the candidates and takes one that exists, falling back from the style to the
 * regular face and from there to the common fallback list.
 */
#include "engine/FontSet.h"

#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using Engine::AssetReport;
using Engine::FontSet;

namespace {

// A folder of empty stand-in font files; only their existence matters to the resolver.
class FontSetTest : public testing::Test
{
protected:
	void SetUp() override
	{
		root = Rivo::Testing::UniqueTempPath("rivo-font-set");
		std::filesystem::remove_all(root);
		std::filesystem::create_directories(root / "system" / "serif");
		for (const char *file : {"system/serif/Serif.ttf", "system/Sans.ttf", "Shipped.otf"})
			std::ofstream(root / file) << "font";
	}
	void TearDown() override { std::filesystem::remove_all(root); }

	// Load's result is not looked at here, so callers judge by the report, which is filled even
	// when a set comes back.
	FontSet Parse(const std::string &text, AssetReport &report)
	{
		FontSet set;
		set.Load(nlohmann::json::parse(text), report);
		return set;
	}
	std::string At(const char *relative) const { return (root / relative).string(); }

	std::filesystem::path root;
};

} // namespace

TEST_F(FontSetTest, ResolvesStyleThenRegularThenFallback)
{
	AssetReport report;
	// SetUp never creates this file, so each list that names it must be passed over.
	const std::string missing = At("system/Missing.ttf");
	// Absolute paths are joined into the JSON because the temporary folder differs from run to
	// run.
	const FontSet set = Parse(R"({"type": "FontSet", "roles": {
		"title": {"scale": 1.2, "regular": [")" + missing + R"(", ")" + At("system/serif/Serif.ttf") + R"("],
			"bold": [")" + missing + R"("]},
		"number": {"regular": ["Shipped.otf"]},
		"gone": {"regular": [")" + missing + R"("]}},
		"fallback": [")" + At("system/Sans.ttf") + R"("],
		"packages": {")" + At("system/serif/") + R"(": "fonts-serif"}})",
		report);
	ASSERT_TRUE(report.Problems().empty()) << report.Problems()[0];

	// The first candidate is missing, so the second one in the list is taken.
	const FontSet::Face regular = set.Resolve("title", "regular", root);
	EXPECT_EQ(regular.file, At("system/serif/Serif.ttf"));
	EXPECT_FALSE(regular.synthetic);
	EXPECT_FLOAT_EQ(regular.scale, 1.2f);
	const FontSet::Face bold = set.Resolve("title", "bold", root);
	EXPECT_EQ(bold.file, At("system/serif/Serif.ttf"));
	EXPECT_TRUE(bold.synthetic) << "no bold file: the renderer emboldens the regular face";
	EXPECT_EQ(set.Resolve("number", "regular", root).file, At("Shipped.otf")) << "relative to the fonts folder";
	// A role whose files are all missing and a role that was never declared end at the same
	// fallback.
	EXPECT_EQ(set.Resolve("gone", "regular", root).file, At("system/Sans.ttf"));
	EXPECT_EQ(set.Resolve("unknown role", "italic", root).file, At("system/Sans.ttf"));
	// A package is declared for a folder and covers the files below it. Sans.ttf lies one level
	// higher and has none.
	EXPECT_EQ(set.PackageOf(At("system/serif/Serif.ttf")), "fonts-serif");
	EXPECT_EQ(set.PackageOf(At("system/Sans.ttf")), "");
}

TEST_F(FontSetTest, ReportsBadFields)
{
	AssetReport report;
	const FontSet set = Parse(R"({"roles": {"body": {"regular": "Sans.ttf", "scale": 0, "size": 3},
		"title": {"bold": ["a.ttf"]}}, "fallbak": []})",
		report);
	// The order matters, as problems are compared by index. A "regular" of the wrong type counts
	// twice: once for its type, and again as missing because no usable list was read.
	const std::vector<std::string> expected = {"fallbak: unknown field", "roles.body.regular: expected a list",
		"roles.body.scale: expected a number", "roles.body.size: unknown field", "roles.body.regular: missing",
		"roles.title.regular: missing"};
	// Stops the test on a different count, since the loop below would read past the end of a
	// shorter list.
	ASSERT_EQ(report.Problems().size(), expected.size());
	for (std::size_t i = 0; i < expected.size(); ++i)
		EXPECT_EQ(report.Problems()[i].rfind(expected[i], 0), 0u) << report.Problems()[i];
	// Roles with problems are kept in the set and not dropped.
	EXPECT_EQ(set.roles.size(), 2u);
}
