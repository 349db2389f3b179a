#include "content/registerContentTypes.h"
#include "engine/HeadlessApp.h"
#include "engine/sdl/Screenshot.h"
#include "scenes/RunScenes.h"
#include "support/SaveFiles.h"
#include "support/UiTaps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace Rivo;
using Rivo::Testing::TapOn;

namespace
{

struct Size
{
	int width, height;
	const char *suffix;
};
const Size SIZES[] = {{1920, 1080, ""}, {1600, 1200, "-4x3"}};

void Shot(Engine::HeadlessApp &app, const Size &size, const std::string &name)
{
	const std::filesystem::path file = Engine::Screenshot::Folder() / (name + size.suffix + ".png");
	ASSERT_TRUE(Engine::Screenshot::Take(app.GetWorld(), file, size.width, size.height)) << file;
	EXPECT_GT(std::filesystem::file_size(file), 10000u);
}

} // namespace

// The title of a player who has played before, through a new game into the act screen, at 16:9
// and 4:3.
TEST(TitleScreenshot, TitleNameCharactersAndTheFadeIntoTheActs)
{
	for (const Size &size : SIZES)
	{
		SCOPED_TRACE(size.suffix);
		Engine::HeadlessApp::Options options;
		options.quietLog = true;
		Engine::HeadlessApp app(options);
		Rivo::Testing::SaveWithoutRun();
		Engine::Screenshot shot;
		RegisterContentTypes();
		RunScenes::Register();
		app.Boot("Boot");
		app.RunFor(1.0f);
		Shot(app, size, "title-1-title");
		ASSERT_TRUE(TapOn("New Game"));
		app.RunFor(0.5f);
		Shot(app, size, "title-2-name");
		ASSERT_TRUE(TapOn("Confirm"));
		app.RunFor(0.5f);
		ASSERT_TRUE(TapOn("The Huntress"));
		app.RunFor(0.5f);
		Shot(app, size, "title-3-characters");
		ASSERT_TRUE(TapOn("Corruption Info"));
		app.RunFor(0.5f);
		Shot(app, size, "title-4-corruption");
		ASSERT_TRUE(TapOn("Begin"));
		app.RunFor(0.5f);
		Shot(app, size, "title-5-fade");
		app.RunFor(1.5f);
		Shot(app, size, "title-6-acts");
	}
}
