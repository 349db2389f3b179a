// Content a careful tester writes to break the loader: nesting without end, values far too large
// for a report, files far too large for content, and effect lines of kinds that do not exist.
#include "content/CardBase.h"
#include "content/ContentValidator.h"
#include "content/RelicHolder.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/TempResourceRoot.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Rivo;
using Engine::Resources;

namespace
{

std::string Nested(int depth, const std::string &inner = "1")
{
	return std::string(static_cast<std::size_t>(depth), '[') + inner + std::string(static_cast<std::size_t>(depth), ']');
}

std::string Problems()
{
	std::string text;
	for (const std::string &line : Resources::Problems())
		text += line + "\n";
	return text;
}

} // namespace

// Every fault gives one line that names the file and the field, quotes at most the first
// characters of the value, and leaves the rest of the folder loading.
TEST(HostileContent, HugeOrDeepValuesGiveOneShortReport)
{
	struct Case
	{
		const char *name;
		std::string text;
		const char *expected;
	};
	const std::string manyNumbers = [] {
		std::string list = "[";
		for (int i = 0; i < 200000; ++i)
			list += std::to_string(i) + ",";
		return list + "0]";
	}();
	const Case cases[] = {
	    {"nesting far deeper than any asset", R"({"type": "CardBase", "cardName": "A", "effects": )" +
	                                              Nested(200000) + "}",
	     "Cards/A.json: malformed JSON: nested deeper than 64 levels"},
	    {"nesting just past the limit", R"({"type": "CardBase", "cardName": "A", "effects": )" + Nested(64) + "}",
	     "Cards/A.json: malformed JSON: nested deeper than 64 levels"},
	    {"a deep value where a record belongs", R"({"type": "CardBase", "cardName": "A", "effects": )" +
	                                                Nested(40) + "}",
	     "Cards/A.json: effects[0]: expected an object, got [[[[[[[[[["},
	    {"a huge list where a name belongs",
	     R"({"type": "CardBase", "cardName": "A", "targetType": )" + manyNumbers + "}",
	     "Cards/A.json: targetType: expected a TargetType name or number, got [0,1,2,3,4,5,"},
	    {"a huge text where a number belongs",
	     R"({"type": "CardBase", "cardName": "A", "cardCost": ")" + std::string(1 << 20, '9') + "\"}",
	     "Cards/A.json: cardCost: String cannot be converted to an integer: 9999999999"},
	    {"a huge misspelt key", R"({"type": "CardBase", "cardName": "A", ")" + std::string(1 << 20, 'k') + "\": 1}",
	     "Cards/A.json: kkkkkkkkkk"},
	    {"a huge unterminated text", R"({"type": "CardBase", "cardName": ")" + std::string(1 << 20, 'n'),
	     "Cards/A.json: malformed JSON: "},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		Testing::TempResourceRoot root;
		root.Write("Cards/A.json", c.text);
		root.Write("Cards/B.json", R"({"type": "CardBase", "cardName": "B"})");
		Engine::LogCapture log(true);
		const std::vector<ContentProblem> problems = ContentValidator::Validate();
		ASSERT_EQ(Resources::Problems().size(), 1u) << Problems().substr(0, 2000);
		const std::string &line = Resources::Problems()[0];
		EXPECT_EQ(line.find(c.expected), 0u) << line.substr(0, 300);
		EXPECT_LT(line.size(), 400u);
		EXPECT_NE(Resources::Load<CardBase>("Cards/B"), nullptr);
	}
}

// The limits hold for any value: an asset may quote a list of a million entries, all bad, and the
// log gets a bounded number of lines.
TEST(HostileContent, ABrokenAssetReportsABoundedNumberOfProblems)
{
	Testing::TempResourceRoot root;
	std::string lines;
	for (int i = 0; i < 100000; ++i)
		lines += std::string(i ? "," : "") + R"({"attributeType": "dmg_health", "value": "x"})";
	root.Write("Cards/A.json", R"({"type": "CardBase", "cardName": "A", "effects": [)" + lines + "]}");
	Engine::LogCapture log(true);
	ASSERT_NE(Resources::Load<CardBase>("Cards/A"), nullptr);
	EXPECT_EQ(Resources::Problems().size(), Engine::AssetReport::MAX_PROBLEMS + 1);
	EXPECT_NE(Resources::Problems().back().find("more problems follow"), std::string::npos);
}

TEST(HostileContent, AFileTooLargeForContentIsNotRead)
{
	Testing::TempResourceRoot root;
	root.Write("Cards/A.json", R"({"type": "CardBase", "cardName": "A"})");
	std::ofstream(root.Path() / "Cards/A.json", std::ios::app) << std::string(Resources::MAX_ASSET_BYTES, ' ');
	Engine::LogCapture log(true);
	EXPECT_EQ(Resources::Load<CardBase>("Cards/A"), nullptr);
	ASSERT_EQ(Resources::Problems().size(), 1u);
	EXPECT_NE(Resources::Problems()[0].find("Cards/A.json: cannot be read (larger than"), std::string::npos)
	    << Resources::Problems()[0];
}

// Decision: an effect line of unknown kind leaves its whole asset out (reported: the bad kind,
// then that the asset is left out) rather than keeping the asset without the line.
TEST(HostileContent, AnEffectLineOfUnknownKindLeavesItsAssetOut)
{
	struct Case
	{
		const char *name;
		const char *path;
		const char *text;
		const char *field;
	};
	const Case cases[] = {
	    {"a card's effect line", "Cards/A",
	     R"({"type": "CardBase", "cardName": "A", "effects": [{"attributeType": "dmg_health", "value": 6},
			{"attributeType": "dmg_everything", "value": 6}]})",
	     "effects[1].attributeType"},
	    {"a card's status", "Cards/A",
	     R"({"type": "CardBase", "cardName": "A", "statusEffects": [{"attributeType": 100000}]})",
	     "statusEffects[0].attributeType"},
	    {"a card's penalty", "Cards/A",
	     R"({"type": "CardBase", "cardName": "A", "negativeEffects": [{"negativeEffectType": "frostbite"}]})",
	     "negativeEffects[0].negativeEffectType"},
	    {"a relic's effect", "Relics/R",
	     R"({"type": "RelicHolder", "name": "R", "relicEffects": [{"effects": "fly", "value": 1, "limit": 1}]})",
	     "relicEffects[0].effects"},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		Testing::TempResourceRoot root;
		root.Write(std::string(c.path) + ".json", c.text);
		Engine::LogCapture log(true);
		EXPECT_EQ(Resources::Load<Engine::Asset>(c.path), nullptr);
		ASSERT_EQ(Resources::Problems().size(), 2u) << Problems();
		EXPECT_EQ(Resources::Problems()[0].find(std::string(c.path) + ".json: " + c.field + ": "), 0u)
		    << Resources::Problems()[0];
		EXPECT_EQ(Resources::Problems()[1], std::string(c.path) + ".json: left out: " + c.field + " names no " +
		                                        (std::string(c.field).ends_with(".effects") ? "relic effect kind"
		                                                                                    : "effect kind"));
	}
}
