// Pictures of the soul store over the title, at 16:9 and 4:3.
#include "content/ImprovementHolder.h"
#include "content/registerContentTypes.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/sdl/Screenshot.h"
#include "run/SessionManager.h"
#include "run/SoulStoreManager.h"
#include "run/UIUpgradeItem.h"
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
}

void Select(SoulStoreManager &store, const std::string &name)
{
	for (const auto &ref : store.storeItems)
		if (ref && ref->Improvement && ref->Improvement->name == name)
			ref->SelectItem();
}

} // namespace

// The store with some tiers owned, one improvement at "MAX" and the endless one locked; an
// improvement selected with its tier pieces; the error box; then the endless one open.
TEST(SoulStoreScreenshot, GridTiersErrorAndTheEndlessLock)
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
		SessionManager::singleton().collectedSouls = 2500;
		ASSERT_TRUE(TapOn("Soul Store"));
		app.RunFor(0.5f);
		SoulStoreManager *store = Engine::GameObject::FindFirst<SoulStoreManager>();
		ASSERT_NE(store, nullptr);
		Select(*store, "+ 5hp");
		for (int i = 0; i < 3; ++i)
			store->BuyItem();
		Select(*store, "Battle Meditation");
		store->BuyItem();
		Select(*store, "Sharpened Resolve");
		app.RunFor(0.2f);
		Shot(app, size, "soulstore-1-tiers");
		Select(*store, "+ 5hp");
		ASSERT_TRUE(TapOn("Buy"));
		app.RunFor(0.2f);
		Shot(app, size, "soulstore-2-error");
		app.RunFor(1.0f);
		// Every other improvement complete: the endless one opens.
		SessionManager::singleton().collectedSouls = 9000;
		for (const auto &ref : store->storeItems)
			if (ref && ref->Improvement && !ref->Improvement->infinite)
			{
				ref->SelectItem();
				for (int i = 0; i < 3; ++i)
					store->BuyItem();
			}
		Select(*store, "+5% Endless Damage");
		store->BuyItem();
		app.RunFor(1.0f);
		Shot(app, size, "soulstore-3-endless");
	}
}
