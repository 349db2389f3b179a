/*
 * Checks the asset store from the outside: JSON files are written into a temporary root, asked for
 * by path and type, and the answers compared by pointer, text or count. Two small asset types
 * stand in for game data, and the fixture points the process-wide store at a new folder for each
 * test and back afterwards. Since the store remembers its answers, hits and misses alike, many
 * tests ask first, then add, remove, leave out or reset, and ask again. Pointer equality is
 * deliberate in these checks: it tells the same shared object from an equal one loaded or copied
 * anew.
 */
#include "engine/Log.h"
#include "engine/ResourceListing.h"
#include "engine/Resources.h"

#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Engine;

namespace {

// The main test asset. Its next field holds a path that is looked up through Get, so one note can
// refer to another that is loaded later or replaced.
struct Note : Asset
{
	static constexpr std::string_view TYPE = "Note";
	std::string text;
	std::vector<int> values;
	AssetRef<Note> next;

	// Returning false leaves the asset out, while a reported field alone does not: an extra
	// "colour" is reported and the note still loads, but a note without text is reported and
	// dropped.
	bool Load(const nlohmann::json &json, AssetReport &report)
	{
		for (const auto &[key, value] : json.items())
		{
			// A value of the wrong JSON type makes get throw, and nothing here catches it. For
			// "text": 5 the exception leaves Load, and the store is expected to turn it into a
			// "load failed" problem for that file.
			if (key == "text")
				text = value.get<std::string>();
			else if (key == "values")
				values = value.get<std::vector<int>>();
			else if (key == "next")
				next = AssetRef<Note>(value.get<std::string>());
			else if (key != "type")
				report.Bad(key, "unknown field");
		}
		// An empty string counts as missing too. Notes made in code and passed to Resources::Add
		// do not come through here, which is why tests can add them without text.
		if (text.empty())
		{
			report.Bad("text", "missing");
			return false;
		}
		return true;
	}
};

// Accepts any JSON, so that a request for the wrong type fails on the type alone and not on the
// content.
struct Other : Asset
{
	static constexpr std::string_view TYPE = "Other";
	bool Load(const nlohmann::json &, AssetReport &) { return true; }
};

// A resource root in a temporary folder, pointed at for the test's life.
class ResourcesTest : public ::testing::Test
{
protected:
	// Leftovers are cleared before the folder is made, and both types are registered before a test
	// can load anything: a "type" that is not registered is reported as a problem.
	void SetUp() override
	{
		root = Rivo::Testing::UniqueTempPath("rivo-resources");
		std::filesystem::remove_all(root);
		std::filesystem::create_directories(root);
		Resources::RegisterType<Note>();
		Resources::RegisterType<Other>();
		Resources::SetRoot(root);
	}
	// The root goes back to the real resources first, so the store is not left pointing at a
	// deleted folder for tests that run later in the process.
	void TearDown() override
	{
		Resources::SetRoot(std::filesystem::path(RIVO_SOURCE_DIR) / "resources");
		std::filesystem::remove_all(root);
	}
	// The temporary stream closes at the end of its statement, so the text is on file before the
	// next load. The store is not told: a file written after its folder was asked about needs a
	// Reset to be counted on.
	void Write(const std::string &relative, const std::string &text)
	{
		const auto file = root / relative;
		std::filesystem::create_directories(file.parent_path());
		std::ofstream(file) << text;
	}
	std::filesystem::path root;
};

TEST_F(ResourcesTest, LoadGivesOneSharedInstance)
{
	Write("Notes/a.json", R"({"type": "Note", "text": "hello", "values": [1, 2]})");
	Note *first = Resources::Load<Note>("Notes/a");
	ASSERT_NE(first, nullptr);
	EXPECT_EQ(first->text, "hello");
	EXPECT_EQ(first->resourcePath, "Notes/a");
	// The instance is shared and writable, so a change through one pointer shows to everyone who
	// loads the path. Code that wants its own values takes a Clone.
	first->text = "changed";
	EXPECT_EQ(Resources::Load<Note>("Notes/a"), first);
	EXPECT_EQ(Resources::Load<Note>("Notes/a")->text, "changed");
}

TEST_F(ResourcesTest, MissingPathOrWrongTypeIsEmptyAndSilent)
{
	Write("Notes/a.json", R"({"type": "Note", "text": "hello"})");
	LogCapture log(true);
	EXPECT_EQ(Resources::Load<Note>("Notes/missing"), nullptr);
	EXPECT_EQ(Resources::Load<Other>("Notes/a"), nullptr);
	// The refused request for the other type must not be remembered against the path itself.
	EXPECT_NE(Resources::Load<Note>("Notes/a"), nullptr);
	EXPECT_TRUE(log.Entries().empty());
}

// "Cards/Deck Upgrade" begins with the same characters as "Cards/Deck", so matching by bare prefix
// would bring in a fourth note. The Other asset in the folder is passed over because of its type.
TEST_F(ResourcesTest, LoadAllIsRecursiveInByteOrderAndStopsAtTheFolderName)
{
	Write("Cards/Deck/b.json", R"({"type": "Note", "text": "b"})");
	Write("Cards/Deck/A.json", R"({"type": "Note", "text": "A"})");
	Write("Cards/Deck/sub/a.json", R"({"type": "Note", "text": "sub"})");
	Write("Cards/Deck Upgrade/a.json", R"({"type": "Note", "text": "upgrade"})");
	Write("Cards/Deck/other.json", R"({"type": "Other"})");
	std::vector<std::string> texts;
	for (const Note *note : Resources::LoadAll<Note>("Cards/Deck"))
		texts.push_back(note->text);
	EXPECT_EQ(texts, (std::vector<std::string>{"A", "b", "sub"}));
	EXPECT_EQ(Resources::LoadAll<Note>("Cards/Deck Upgrade").size(), 1u);
	EXPECT_EQ(Resources::LoadAll<Note>("Cards/Deck/").size(), 3u);
}

TEST_F(ResourcesTest, CloneCopiesRecordsAndKeepsReferences)
{
	Write("Notes/a.json", R"({"type": "Note", "text": "a", "values": [1], "next": "Notes/b"})");
	Write("Notes/b.json", R"({"type": "Note", "text": "b"})");
	Note *shared = Resources::Load<Note>("Notes/a");
	ASSERT_NE(shared, nullptr);
	std::shared_ptr<Note> copy = Resources::Clone(*shared);
	copy->text = "copy";
	copy->values.push_back(2);
	EXPECT_EQ(shared->text, "a");
	EXPECT_EQ(shared->values, std::vector<int>{1});
	// The clone owns its text and values, but its reference leads to the one shared "Notes/b", not
	// to a second copy.
	EXPECT_EQ(copy->next.Get(), Resources::Load<Note>("Notes/b"));
	EXPECT_EQ(shared->next.Get(), copy->next.Get());
}

// Several of these, such as "Notes/../Notes/a" and "Notes//a", would reach an existing file if
// handed to the file system, so it is the form of the path that is refused, not a missing file.
TEST_F(ResourcesTest, PathsThatCouldEscapeTheRootAreRefusedAndReportedOnce)
{
	Write("Notes/a.json", R"({"type": "Note", "text": "a"})");
	for (const char *path : {"../etc/passwd", "Notes/../Notes/a", "/Notes/a", "Notes\\a", "Notes//a", "./Notes/a", "",
			 "C:/Notes/a"})
	{
		SCOPED_TRACE(path);
		EXPECT_FALSE(Resources::IsValidPath(path));
		LogCapture log(true);
		EXPECT_EQ(Resources::Load<Note>(path), nullptr);
		EXPECT_EQ(Resources::Load<Note>(path), nullptr);
		EXPECT_LE(log.Count(LogLevel::Warning), 1u);
	}
	LogCapture log(true);
	Resources::Load<Note>("../x");
	EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "a new refused path is reported";
	EXPECT_TRUE(Resources::IsValidPath("Cards/Player Cards/1st Deck"));
}

// The leading digits fix the order of loading and so the order of the problems. Six files give
// five problems but two notes, because file 5 is both reported and kept.
TEST_F(ResourcesTest, BadAssetsAreReportedOnceWithFileAndFieldAndLeftOut)
{
	Write("Notes/1 good.json", R"({"type": "Note", "text": "good"})");
	Write("Notes/2 broken.json", R"({"type": "Note", "text": )");
	Write("Notes/3 unknown type.json", R"({"type": "Nothing"})");
	Write("Notes/4 no text.json", R"({"type": "Note", "values": [1]})");
	Write("Notes/5 extra field.json", R"({"type": "Note", "text": "kept", "colour": "red"})");
	Write("Notes/6 wrong json type.json", R"({"type": "Note", "text": 5})");
	LogCapture log(true);
	std::vector<std::string> texts;
	for (const Note *note : Resources::LoadAll<Note>("Notes"))
		texts.push_back(note->text);
	// The second pass must add nothing: the counts below stay at five, not ten.
	Resources::LoadAll<Note>("Notes");
	EXPECT_EQ(texts, (std::vector<std::string>{"good", "kept"}));
	const std::vector<std::string> &problems = Resources::Problems();
	ASSERT_EQ(problems.size(), 5u);
	EXPECT_EQ(log.Count(LogLevel::Error), 5u);
	EXPECT_NE(problems[0].find("Notes/2 broken.json: malformed JSON"), std::string::npos) << problems[0];
	EXPECT_EQ(problems[1], "Notes/3 unknown type.json: type: unknown asset type \"Nothing\"");
	EXPECT_EQ(problems[2], "Notes/4 no text.json: text: missing");
	EXPECT_EQ(problems[3], "Notes/5 extra field.json: colour: unknown field");
	EXPECT_NE(problems[4].find("Notes/6 wrong json type.json: load failed"), std::string::npos) << problems[4];
}

TEST_F(ResourcesTest, AddedAssetsAndReferencesSurviveReset)
{
	Write("Notes/b.json", R"({"type": "Note", "text": "b"})");
	auto made = std::make_unique<Note>();
	made->text = "made in code";
	made->next = AssetRef<Note>("Notes/b");
	Resources::Add("Templates/made", std::move(made));
	Note *added = Resources::Load<Note>("Templates/made");
	ASSERT_NE(added, nullptr);
	EXPECT_EQ(added->resourcePath, "Templates/made");
	Note *before = added->next.Get();
	ASSERT_NE(before, nullptr);
	// The added asset keeps its address across the reset. The pointer taken from the file before
	// it is not used again; the text is read through the reference, which looks its path up anew.
	Resources::Reset();
	EXPECT_EQ(Resources::Load<Note>("Templates/made"), added);
	EXPECT_EQ(added->next->text, "b") << "a reference resolves again after a reset";
	EXPECT_EQ(Resources::PathsUnder("Templates"), std::vector<std::string>{"Templates/made"});
	Resources::Remove("Templates/made");
	EXPECT_EQ(Resources::Load<Note>("Templates/made"), nullptr);
}

// Answers are remembered between loads; every change to what is known must still show.
TEST_F(ResourcesTest, LoadsSeeAddedRemovedAndNewlyRootedAssets)
{
	Write("Notes/a.json", R"({"type": "Note", "text": "file"})");
	Note *file = Resources::Load<Note>("Notes/a");
	ASSERT_NE(file, nullptr);
	// Both empty answers are asked for on purpose, so that a remembered miss would show if the
	// later Add failed to clear it.
	EXPECT_EQ(Resources::Load<Other>("Notes/a"), nullptr);
	EXPECT_EQ(Resources::Load<Note>("Notes/later"), nullptr);

	auto made = std::make_unique<Note>();
	// The raw pointer is taken before the move, since made is empty afterwards.
	Note *added = made.get();
	Resources::Add("Notes/a", std::move(made));
	EXPECT_EQ(Resources::Load<Note>("Notes/a"), added) << "an added asset comes before the file";
	Resources::Remove("Notes/a");
	// Removing takes away only the added asset; the file's note returns as the same object, not a
	// reload.
	EXPECT_EQ(Resources::Load<Note>("Notes/a"), file);
	Resources::Add("Notes/later", std::make_unique<Note>());
	EXPECT_NE(Resources::Load<Note>("Notes/later"), nullptr);
	Resources::Remove("Notes/later");
	EXPECT_EQ(Resources::Load<Note>("Notes/later"), nullptr);

	Write("Notes/fresh.json", R"({"type": "Note", "text": "fresh"})");
	Resources::Reset();
	ASSERT_NE(Resources::Load<Note>("Notes/fresh"), nullptr);
	EXPECT_EQ(Resources::Load<Note>("Notes/fresh")->text, "fresh");
}

TEST_F(ResourcesTest, FileLoadersServeOtherExtensionsBesideData)
{
	struct Blob : Asset
	{
		std::size_t size = 0;
	};
	Write("Relics/doll.json", R"({"type": "Note", "text": "doll"})");
	// An extension of its own: the loaders are process-wide, and the engine's image loader owns png.
	Write("Relics/doll.blob", "12345");
	Resources::RegisterFileLoader("blob", [](const std::filesystem::path &file, AssetReport &) {
		auto blob = std::make_unique<Blob>();
		blob->size = std::filesystem::file_size(file);
		return blob;
	});
	// One path serves two files here: the requested type decides whether the blob or the JSON note
	// answers, and PathsUnder lists the path once.
	ASSERT_NE(Resources::Load<Blob>("Relics/doll"), nullptr);
	EXPECT_EQ(Resources::Load<Blob>("Relics/doll")->size, 5u);
	EXPECT_EQ(Resources::Load<Note>("Relics/doll")->text, "doll");
	EXPECT_EQ(Resources::PathsUnder("Relics"), std::vector<std::string>{"Relics/doll"});
}

} // namespace

TEST_F(ResourcesTest, LeftOutAssetsAreNoLongerFound)
{
	Write("Notes/a.json", R"({"type": "Note", "text": "a", "next": "Notes/b"})");
	Write("Notes/b.json", R"({"type": "Note", "text": "b"})");
	Note *a = Resources::Load<Note>("Notes/a");
	ASSERT_NE(a, nullptr);
	ASSERT_NE(a->next.Get(), nullptr);
	// Folder listings are remembered, and forgotten with anything that changes them; the answers'
	// epoch stays while answers are only asked and moves with each such change.
	EXPECT_EQ(Resources::LoadAll<Note>("Notes").size(), 2u);
	std::uint64_t epoch = Resources::AnswersEpoch();
	// Each call compares with the epoch seen by the call before and then takes the new one, so a
	// check covers only what happened since the last check.
	auto moved = [&epoch]
	{
		const bool changed = Resources::AnswersEpoch() != epoch;
		epoch = Resources::AnswersEpoch();
		return changed;
	};
	EXPECT_EQ(Resources::LoadAll<Note>("Notes").size(), 2u);
	EXPECT_NE(Resources::Load<Note>("Notes/a"), nullptr);
	EXPECT_FALSE(moved());
	Resources::LeaveOut("Notes/b");
	EXPECT_TRUE(moved());
	EXPECT_EQ(Resources::Load<Note>("Notes/b"), nullptr);
	// This reference had already resolved above, so leaving the asset out must also reach
	// references that hold an answer.
	EXPECT_EQ(a->next.Get(), nullptr);
	EXPECT_EQ(Resources::LoadAll<Note>("Notes").size(), 1u);
	Resources::Add("Notes/c", std::make_unique<Note>());
	EXPECT_TRUE(moved());
	EXPECT_EQ(Resources::LoadAll<Note>("Notes").size(), 2u);
	Resources::Remove("Notes/c");
	EXPECT_TRUE(moved());
	EXPECT_EQ(Resources::LoadAll<Note>("Notes").size(), 1u);
	Resources::Reset();
	EXPECT_TRUE(moved());
	// A reset forgets what was left out, and the file is found again.
	EXPECT_NE(Resources::Load<Note>("Notes/b"), nullptr);
	EXPECT_EQ(Resources::LoadAll<Note>("Notes").size(), 2u);
}

TEST_F(ResourcesTest, AddedAndRemovedAssetsShowInEveryAnswerThatCoversThem)
{
	Write("Notes/a.json", R"({"type": "Note", "text": "a"})");
	Write("Notes/sub/b.json", R"({"type": "Note", "text": "b"})");
	Write("Notes2/c.json", R"({"type": "Note", "text": "c"})");
	Note *a = Resources::Load<Note>("Notes/a");
	ASSERT_NE(a, nullptr);
	// Every answer that could hold the new asset is asked first (and kept), with answers that cannot.
	auto counts = []
	{
		// In order: the root, "Notes" without and with a slash, its subfolder, the similarly named
		// "Notes2", and "Notes/su", which is only part of a folder name and must stay at 0. Adding
		// "Notes/sub/d" raises the first four, from 3, 2, 2, 1 to 4, 3, 3, 2.
		return std::vector<std::size_t>{Resources::LoadAll<Note>("").size(), Resources::LoadAll<Note>("Notes").size(),
			Resources::LoadAll<Note>("Notes/").size(), Resources::LoadAll<Note>("Notes/sub").size(),
			Resources::LoadAll<Note>("Notes2").size(), Resources::LoadAll<Note>("Notes/su").size()};
	};
	EXPECT_EQ(counts(), (std::vector<std::size_t>{3, 2, 2, 1, 1, 0}));
	EXPECT_EQ(Resources::Load<Note>("Notes/sub/d"), nullptr);

	auto added = std::make_unique<Note>();
	added->text = "d";
	Note *d = added.get();
	Resources::Add("Notes/sub/d", std::move(added));
	EXPECT_EQ(Resources::Load<Note>("Notes/sub/d"), d);
	EXPECT_EQ(counts(), (std::vector<std::size_t>{4, 3, 3, 2, 1, 0}));
	EXPECT_EQ(Resources::Load<Note>("Notes/a"), a);

	// Replacing an asset, and one in a folder whose name starts like another's.
	auto replacement = std::make_unique<Note>();
	Note *replaced = replacement.get();
	Resources::Add("Notes/sub/d", std::move(replacement));
	EXPECT_EQ(Resources::Load<Note>("Notes/sub/d"), replaced);
	// The count cannot show a replacement, so the object itself is compared; "d" sorts after "b"
	// and is therefore last.
	EXPECT_EQ(Resources::LoadAll<Note>("Notes/sub").back(), replaced);
	Resources::Add("Notes2/e", std::make_unique<Note>());
	EXPECT_EQ(counts(), (std::vector<std::size_t>{5, 3, 3, 2, 2, 0}));

	Resources::Remove("Notes/sub/d");
	EXPECT_EQ(Resources::Load<Note>("Notes/sub/d"), nullptr);
	EXPECT_EQ(counts(), (std::vector<std::size_t>{4, 2, 2, 1, 2, 0}));
	// An added asset stands before the file of the same path, and leaves it found again once removed.
	Resources::Add("Notes/a", std::make_unique<Note>());
	EXPECT_NE(Resources::Load<Note>("Notes/a"), a);
	Resources::Remove("Notes/a");
	EXPECT_EQ(Resources::Load<Note>("Notes/a"), a);
	// The added note took the place of the file at the same path, so adding and removing it leaves
	// the totals as they were.
	EXPECT_EQ(counts(), (std::vector<std::size_t>{4, 2, 2, 1, 2, 0}));
}

// Shared copies are made once per listing of their folder: asked again they are the same objects,
// and every change under the folder (an added, replaced or removed asset, a reset) gives fresh
// copies of what the folder holds then; a change elsewhere keeps them.
TEST_F(ResourcesTest, SharedCopiesFollowEveryChangeOfTheirFolderOnly)
{
	Write("Notes/a.json", R"({"type": "Note", "text": "a"})");
	Write("Notes/b.json", R"({"type": "Note", "text": "b"})");
	auto texts = [](const std::vector<std::shared_ptr<Note>> &copies)
	{
		std::vector<std::string> seen;
		for (const auto &copy : copies)
			seen.push_back(copy->text);
		return seen;
	};
	const std::vector<std::shared_ptr<Note>> first = ResourceListing::SharedCopies<Note>("Notes");
	ASSERT_EQ(texts(first), (std::vector<std::string>{"a", "b"}));
	EXPECT_NE(first.front().get(), Resources::Load<Note>("Notes/a"));
	// Comparing vectors of shared_ptr compares addresses, so this holds only if the very same
	// copies are handed out again.
	EXPECT_EQ(ResourceListing::SharedCopies<Note>("Notes"), first);

	Resources::Add("Elsewhere/x", std::make_unique<Note>());
	EXPECT_EQ(ResourceListing::SharedCopies<Note>("Notes"), first);

	auto replacement = std::make_unique<Note>();
	replacement->text = "a2";
	Resources::Add("Notes/a", std::move(replacement));
	EXPECT_EQ(texts(ResourceListing::SharedCopies<Note>("Notes")), (std::vector<std::string>{"a2", "b"}));
	Resources::Remove("Notes/a");
	const std::vector<std::shared_ptr<Note>> back = ResourceListing::SharedCopies<Note>("Notes");
	EXPECT_EQ(texts(back), (std::vector<std::string>{"a", "b"}));
	// The texts are equal again, but the copies are new. As first still owns the old ones, their
	// addresses cannot have been reused and the comparison is reliable.
	EXPECT_NE(back.front(), first.front());

	Write("Notes/c.json", R"({"type": "Note", "text": "c"})");
	Resources::Reset();
	EXPECT_EQ(texts(ResourceListing::SharedCopies<Note>("Notes")), (std::vector<std::string>{"a", "b", "c"}));
	// Copies handed out earlier stay whole after the definitions went.
	EXPECT_EQ(first.front()->text, "a");
}
