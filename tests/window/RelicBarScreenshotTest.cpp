#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "content/RelicHolder.h"
#include "content/registerContentTypes.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Resources.h"
#include "engine/sdl/Screenshot.h"
#include "run/SessionManager.h"
#include "scenes/ForestScene1.h"
#include "scenes/MapCopyPlaceholder.h"
#include "shell/RelicUI.h"
#include "shell/TooltipHook.h"
#include "shell/UIManager.h"
#include "support/SaveFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Rivo;

namespace
{

bool Shot(Engine::HeadlessApp &app, const char *file)
{
	const std::filesystem::path path = Engine::Screenshot::Folder() / file;
	return Engine::Screenshot::Take(app.GetWorld(), path, 1920, 1080) &&
	       std::filesystem::file_size(path) > 10000u;
}

} // namespace

// Pictures of the relic bar at 1920 x 1080: the starting relic and five more with their counters
// at the first hand, the tooltip of an active relic with its use button, and that relic used.
TEST(RelicBarScreenshot, IconsCountersTooltipAndAUsedRelic)
{
	Engine::HeadlessApp::Options options;
	options.quietLog = true;
	Engine::HeadlessApp app(options);
	Rivo::Testing::SaveWithoutRun();
	Engine::Screenshot shot;
	RegisterContentTypes();
	ForestScene1::Register();
	MapCopyPlaceholder::Register();
	app.Boot(ForestScene1::NAME);

	// The map has given the starting relic by now; the rest come as rewards would.
	app.RunFor(4.5f);
	BattleManager *bm = BattleManager::singleton.Get();
	ASSERT_NE(bm, nullptr);
	for (const char *name : {"Prayer Beads", "Pestilent Claw", "Mask of Rage", "Thunder Gong", "Golden Toad"})
	{
		const RelicHolder *relic = Engine::Resources::Load<RelicHolder>(std::string("Relics/") + name);
		ASSERT_NE(relic, nullptr) << name;
		bm->AddRelic(SessionManager::singleton().KeepRelicCopy(*relic));
	}
	app.RunFor(7.1f);
	UIManager &hud = *bm->userInterface.Get();
	ASSERT_EQ(hud.relicIcons.size(), 6u);
	EXPECT_EQ(hud.relicIcons.back()->name, "Demonic Visage");
	ASSERT_TRUE(Shot(app, "relics-1-bar.png"));

	RelicUI *gong = bm->FindRelicIcon("Thunder Gong");
	ASSERT_NE(gong, nullptr);
	bm->SetMobileRelicsTooltip(*gong->GetGameObject().GetComponent<TooltipHook>());
	app.RunFor(0.1f);
	ASSERT_TRUE(bm->mobileRelicsTooltip->activeSelf());
	ASSERT_TRUE(Shot(app, "relics-2-tooltip.png"));

	// The toad is spent in the gong's place.
	bm->UsedTooltipActualRelic();
	app.RunFor(1.0f);
	EXPECT_TRUE(bm->FindRelicIcon("Golden Toad")->usedShown);
	EXPECT_FALSE(gong->activatedRelicAbility);
	ASSERT_TRUE(Shot(app, "relics-3-toad-spent.png"));
	EXPECT_EQ(app.Log().Count(Engine::LogLevel::Error), 0u);
}
