#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "content/RelicHolder.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Resources.h"
#include "run/SessionManager.h"
#include "shell/RelicUI.h"
#include "shell/TooltipHook.h"
#include "shell/UIManager.h"
#include "support/ShotGame.h"

#include <gtest/gtest.h>

using namespace Rivo;

// Pictures of the relic bar at 1920 x 1080: the starting relic and five more with their counters
// at the first hand, the tooltip of an active relic with its use button, and that relic used.
TEST(RelicBarScreenshot, IconsCountersTooltipAndAUsedRelic)
{
	Testing::ShotGame game;
	Engine::HeadlessApp &app = game.App();
	// The map has given the starting relic by now; the rest come as rewards would.
	BattleManager *bm = game.BootBattle(4.5f);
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
	game.Shoot("relics-1-bar");

	RelicUI *gong = bm->FindRelicIcon("Thunder Gong");
	ASSERT_NE(gong, nullptr);
	bm->SetMobileRelicsTooltip(*gong->GetGameObject().GetComponent<TooltipHook>());
	app.RunFor(0.1f);
	ASSERT_TRUE(bm->mobileRelicsTooltip->activeSelf());
	game.Shoot("relics-2-tooltip");

	// The toad is spent in the gong's place.
	bm->UsedTooltipActualRelic();
	app.RunFor(1.0f);
	EXPECT_TRUE(bm->FindRelicIcon("Golden Toad")->usedShown);
	EXPECT_FALSE(gong->activatedRelicAbility);
	game.Shoot("relics-3-toad-spent");
	EXPECT_EQ(game.Errors(), 0u);
}
