#include "support/BattleFlow.h"

#include "battle/BattleManager.h"
#include "shell/TutorialManager.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "content/RelicHolder.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "run/GameSessionInfo.h"
#include "run/SessionManager.h"
#include "scenes/RelicBarLayout.h"
#include "shell/RelicUI.h"
#include "shell/TooltipHook.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

using namespace Rivo;
using Rivo::Testing::BattleFlow;
using Rivo::Testing::HeadlessBattle;

namespace
{

// A battle with one enemy (40 health), the relic bar's icon template and the mobile tooltip.
class RelicBar : public HeadlessBattle
{
public:
	RelicBar() : oni(AddEnemy(40, "Oni"))
	{
		Engine::GameObject &canvas = Engine::GameObject::Create("Canvas");
		Hud().mobileRelicIcon = RelicBarLayout::Icon();
		Hud().mobileRelicIconsPanel = RelicBarLayout::BuildBar(canvas);
		Battle().mobileRelicsTooltip = RelicBarLayout::BuildTooltip(canvas);
		SessionManager &run = Run();
		run.loadTutorial = false;
		run.gameSaved = false;
		run.selectedCharacter = 1;
		run.relic.clear();
	}

	RelicHolder &Relic(const std::string &name, const std::string &fields)
	{
		return Define<RelicHolder>("Relics/Test/" + name, R"({"name": ")" + name + R"(", )" + fields + "}");
	}
	// A relic that can be used: 10 block, and a passive line that its use undoes.
	RelicHolder &Fan(const std::string &name = "Iron Fan", const std::string &rarity = "uncommon")
	{
		return Relic(name, R"("rarity": ")" + rarity + R"(", "relicEffects": [{"effects": "carryUnusedAP"}],
			"activeRelicEffects": [{"effects": "defense", "value": 10}])");
	}
	RelicUI &Icon(const std::string &name)
	{
		RelicUI *icon = Battle().FindRelicIcon(name);
		EXPECT_NE(icon, nullptr) << name;
		return *icon;
	}
	TooltipHook &Tooltip(const std::string &name)
	{
		return *Icon(name).GetGameObject().GetComponent<TooltipHook>();
	}
	Engine::GameObject &Panel() { return *Battle().mobileRelicsTooltip.Get(); }
	Engine::GameObject &UseButton()
	{
		return Panel().GetTransform().GetChild(1)->GetChild(2)->GetGameObject();
	}
	std::string TooltipTitle()
	{
		return Panel()
		    .GetTransform()
		    .GetChild(1)
		    ->GetChild(0)
		    ->GetGameObject()
		    .GetComponent<Engine::Text>()
		    ->text();
	}
	bool Holds(const RelicHolder &relic)
	{
		const auto &relics = Player().relics;
		return std::find(relics.begin(), relics.end(), &relic) != relics.end();
	}

	ControllerHook &oni;
};

} // namespace

// An icon per relic added, named after it and showing its picture, in the order the relics came;
// a relic never listed gets none; the turn start's panel pass adds icons for relics that came
// without one, once.
TEST(RelicBar, IconsFollowTheRelicsByName)
{
	RelicBar bar;
	bar.Battle().AddRelic(&bar.Relic("Wooden Shield", "\"rarity\": \"common\""));
	bar.Battle().AddRelic(&bar.Relic("Purse", R"("dontAddItToTheObtainedRelics": true)"));
	RelicHolder &late = bar.Relic("Late", "\"rarity\": \"common\"");
	bar.Player().relics.push_back(&late);
	UIManager &hud = bar.Hud();
	ASSERT_EQ(hud.relicIcons.size(), 1u);
	EXPECT_EQ(hud.relicIcons[0]->name, "Wooden Shield");
	EXPECT_EQ(hud.relicIcons[0]->GetGameObject().GetTransform().Parent(), hud.mobileRelicIconsPanel.Get());

	bar.Battle().SetRelicPanel(bar.Player().relics);
	bar.Battle().SetRelicPanel(bar.Player().relics);
	ASSERT_EQ(hud.relicIcons.size(), 2u);
	EXPECT_EQ(hud.relicIcons[1]->name, "Late");
	EXPECT_EQ(hud.relicIcons[1]->relicHolder, &late);
	EXPECT_EQ(bar.Tooltip("Late").title, "Late");
}

// A relic that ran before its icon existed (the starting relics at the first turn start) shows
// the counter it set once the panel pass makes its icon.
TEST(RelicBar, ANewIconShowsTheCounterItsRelicSetBefore)
{
	RelicBar bar;
	RelicHolder &beads =
	    bar.Relic("Prayer Beads", R"("relicEffects": [{"effects": "modOfDmgReceivedPerHealth"}])");
	bar.Player().AddRelic(&beads, bar.Battle());
	bar.Player().ActivateRelics(bar.Battle());
	ASSERT_EQ(bar.Battle().FindRelicIcon("Prayer Beads"), nullptr);
	bar.Battle().SetRelicPanel(bar.Player().relics);
	EXPECT_TRUE(bar.Icon("Prayer Beads").numberShown);
	EXPECT_EQ(bar.Icon("Prayer Beads").number->text(), "3");
}

// A relic destroyed by a card takes its icon with it.
TEST(RelicBar, ADestroyedRelicLosesItsIcon)
{
	RelicBar bar;
	bar.Battle().AddRelic(
	    &bar.Relic("Open Book", R"("rarity": "common", "relicEffects": [{"effects": "carryUnusedAP"}])"));
	bar.Battle().AddRelic(&bar.Relic("Oni Doll", R"("rarity": "accursed")"));
	const CardBase &card = bar.DefineCard(R"({"cardName": "Relic Eater", "targetType": "self",
		"effects": [{"attributeType": "dmgForRelics", "value": 6, "description": "all"}]})");
	bar.Player().ApplyCard(&card, false, bar.Battle(), &bar.Player(), false, false);
	EXPECT_EQ(bar.oni.health, 34);
	ASSERT_EQ(bar.Hud().relicIcons.size(), 1u);
	EXPECT_EQ(bar.Hud().relicIcons[0]->name, "Oni Doll");
	EXPECT_EQ(bar.Battle().FindRelicIcon("Open Book"), nullptr);
}

// Counters and flashes act on the first icon of the name; a name without an icon does nothing.
TEST(RelicBar, CountersAndFlashesReachTheFirstIconOfTheName)
{
	RelicBar bar;
	RelicHolder &beads =
	    bar.Relic("Prayer Beads", R"("relicEffects": [{"effects": "modOfDmgReceivedPerHealth"}])");
	bar.Hud().SetRelicIcon(beads);
	bar.Hud().SetRelicIcon(beads);
	RelicUI &first = *bar.Hud().relicIcons[0];
	RelicUI &second = *bar.Hud().relicIcons[1];
	EXPECT_FALSE(first.numberShown);
	EXPECT_FALSE(first.numberBadge->activeSelf());

	bar.Player().AddRelic(&beads, bar.Battle());
	bar.Player().ActivateRelics(bar.Battle());
	EXPECT_TRUE(first.numberShown);
	EXPECT_EQ(first.number->text(), "3");
	EXPECT_TRUE(first.numberBadge->activeSelf());
	bar.Battle().AnimateRelicPassiveUsage("Prayer Beads");
	bar.Battle().AnimateRelicPassiveUsage("Nothing Of That Name");
	bar.Battle().SetRelicInfo("Nothing Of That Name", "7");
	EXPECT_EQ(first.flashes, 1);
	EXPECT_FALSE(second.numberShown);
	EXPECT_EQ(second.flashes, 0);
}

// Using an active relic: its passive lines are undone, its active lines run, it leaves the list,
// its icon is marked used and cannot be used again; the run notes that a relic was used.
TEST(RelicBar, UsingAnActiveRelicSpendsIt)
{
	RelicBar bar;
	RelicHolder &fan = bar.Fan();
	bar.Battle().AddRelic(&fan);
	bar.Player().ActivateRelics(bar.Battle());
	ASSERT_TRUE(bar.Player().carryUnusedAP);
	RelicUI &icon = bar.Icon("Iron Fan");
	EXPECT_TRUE(icon.activeMark->activeSelf());

	bar.Battle().ApplyActiveRelicEffect(&icon);
	EXPECT_EQ(bar.Player().defense, 10);
	EXPECT_FALSE(bar.Player().carryUnusedAP);
	EXPECT_FALSE(bar.Holds(fan));
	EXPECT_TRUE(icon.activatedRelicAbility);
	EXPECT_TRUE(icon.usedShown);
	EXPECT_TRUE(icon.usedRelicImage->activeSelf());
	EXPECT_EQ(icon.redFlashes, 1);
	EXPECT_EQ(bar.Tooltip("Iron Fan").info, "This relic was used");
	EXPECT_TRUE(bar.Battle().usedRelics);
	EXPECT_TRUE(GameSessionInfo::LoadData().usedRelics);

	bar.Battle().ApplyActiveRelicEffect(&icon);
	EXPECT_EQ(bar.Player().defense, 10);
}

// No use while the battle view is hidden, during the enemy turn or the lock after it, or in the
// tutorial until it allows it; a relic without active lines is never spent.
TEST(RelicBar, RelicUseIsRefusedWhenItMayNotHappen)
{
	RelicBar bar;
	RelicHolder &fan = bar.Fan();
	bar.Battle().AddRelic(&fan);
	RelicUI &icon = bar.Icon("Iron Fan");
	BattleManager &bm = bar.Battle();
	Engine::GameObject &view = Engine::GameObject::Create("UI 3D");
	bm.ui3D = view;

	view.SetActive(false);
	bm.ApplyActiveRelicEffect(&icon);
	view.SetActive(true);
	bm.isEnemyTurn = true;
	bm.ApplyActiveRelicEffect(&icon);
	bm.isEnemyTurn = false;
	bar.Hud().cdToActivateRelics = true;
	bm.ApplyActiveRelicEffect(&icon);
	bar.Hud().cdToActivateRelics = false;
	bar.Run().loadTutorial = true;
	bm.ApplyActiveRelicEffect(&icon);
	EXPECT_EQ(bar.Player().defense, 0);
	EXPECT_TRUE(bar.Holds(fan));

	// Once allowed, the use is reported to the tutorial's objective asking for it.
	TutorialManager &tutorial = Engine::GameObject::Create("Tutorial").AddComponent<TutorialManager>();
	tutorial.objectives.push_back({});
	tutorial.objectives.back().relics = {&fan};
	tutorial.ActivateTurnObjective();
	bm.tutorialManager = tutorial;
	bm.relicTarget = true;
	bm.ApplyActiveRelicEffect(&icon);
	bar.Run().loadTutorial = false;
	EXPECT_EQ(bar.Player().defense, 10);
	EXPECT_TRUE(tutorial.complete);

	RelicHolder &passive = bar.Relic("Open Book", R"("relicEffects": [{"effects": "carryUnusedAP"}])");
	bm.AddRelic(&passive);
	bm.ApplyActiveRelicEffect(&bar.Icon("Open Book"));
	EXPECT_TRUE(bar.Holds(passive));
	EXPECT_FALSE(bar.Icon("Open Book").activatedRelicAbility);
}

// Holding the golden toad, a used relic that is not negative spends the toad instead and stays
// ready; a negative relic is spent itself and leaves the toad.
TEST(RelicBar, TheGoldenToadIsSpentInTheRelicsPlace)
{
	RelicBar bar;
	BattleManager &bm = bar.Battle();
	RelicHolder &toad =
	    bar.Relic("Golden Toad", R"("rarity": "rare", "relicEffects": [{"effects": "goldenToad"}])");
	RelicHolder &fan = bar.Fan();
	RelicHolder &curse = bar.Fan("Hungry Seal", "negative");
	for (RelicHolder *relic : {&toad, &fan, &curse})
		bm.AddRelic(relic);
	bar.Player().ActivateRelics(bm);
	ASSERT_EQ(bm.goldenToadRelicUI.Get(), &bar.Icon("Golden Toad"));

	bm.ApplyActiveRelicEffect(&bar.Icon("Hungry Seal"));
	EXPECT_FALSE(bar.Holds(curse));
	EXPECT_TRUE(bar.Holds(toad));
	EXPECT_EQ(bar.Player().goldenToad, &toad);

	// The next turn start arms the fan's passive line again (the seal's undo had cleared it).
	bar.Player().ActivateRelics(bm);
	bm.ApplyActiveRelicEffect(&bar.Icon("Iron Fan"));
	EXPECT_EQ(bar.Player().defense, 20);
	EXPECT_TRUE(bar.Holds(fan));
	EXPECT_TRUE(bar.Player().carryUnusedAP);
	EXPECT_FALSE(bar.Holds(toad));
	EXPECT_EQ(bar.Player().goldenToad, nullptr);
	EXPECT_TRUE(bar.Icon("Golden Toad").usedShown);
	EXPECT_FALSE(bar.Icon("Iron Fan").activatedRelicAbility);
	EXPECT_EQ(bar.Icon("Golden Toad").flashes, 1);

	// Without the toad the fan is spent the next time.
	bm.ApplyActiveRelicEffect(&bar.Icon("Iron Fan"));
	EXPECT_EQ(bar.Player().defense, 30);
	EXPECT_FALSE(bar.Holds(fan));
}

// The mobile tooltip: a tap fills it and opens it under the icon; a second tap on the same icon
// closes it; a tap on another icon moves it there. The use button shows only for a relic that
// can still be used, and uses the relic whose tooltip is open.
TEST(RelicBar, TheMobileTooltipOpensClosesAndUses)
{
	RelicBar bar;
	BattleManager &bm = bar.Battle();
	bm.AddRelic(&bar.Fan());
	bm.AddRelic(&bar.Relic("Open Book", R"("relicDesc": "Unused action points carry over.",
		"relicEffects": [{"effects": "carryUnusedAP"}])"));
	bar.Step();

	bm.SetMobileRelicsTooltip(bar.Tooltip("Iron Fan"));
	EXPECT_TRUE(bar.Panel().activeSelf());
	EXPECT_TRUE(bar.UseButton().activeSelf());
	EXPECT_EQ(bar.TooltipTitle(), "Iron Fan");
	EXPECT_EQ(bm.tooltipActualRelic.Get(), &bar.Icon("Iron Fan"));
	bm.SetMobileRelicsTooltip(bar.Tooltip("Iron Fan"));
	EXPECT_FALSE(bar.Panel().activeSelf());

	bm.SetMobileRelicsTooltip(bar.Tooltip("Iron Fan"));
	bm.SetMobileRelicsTooltip(bar.Tooltip("Open Book"));
	EXPECT_TRUE(bar.Panel().activeSelf());
	EXPECT_EQ(bar.TooltipTitle(), "Open Book");
	EXPECT_FALSE(bar.UseButton().activeSelf());
	EXPECT_NEAR(bar.Panel().GetTransform().Position().x, bar.Icon("Open Book").GetTransform().Position().x,
	            1e-3);

	bm.SetMobileRelicsTooltip(bar.Tooltip("Iron Fan"));
	bm.UsedTooltipActualRelic();
	EXPECT_EQ(bar.Player().defense, 10);
	EXPECT_FALSE(bar.Panel().activeSelf());
	EXPECT_EQ(bm.tooltipActualRelic.Get(), nullptr);
	bm.SetMobileRelicsTooltip(bar.Tooltip("Iron Fan"));
	EXPECT_FALSE(bar.UseButton().activeSelf());
}

// The map's start: a new run takes the character's starting relic (or the loadout's, with the
// soul store's) as the run's own copies with their on-acquire effects; a later act takes the
// relics the run handed on as they are.
TEST(RelicBar, StartingRelicsAndRelicsHandedOn)
{
	RelicBar bar;
	BattleManager &bm = bar.Battle();
	RelicHolder &visage = bar.Relic("Demonic Visage", R"("relicEffects": [{"effects": "dmgForhealth"}])");
	RelicHolder &bullet = bar.Relic("Huntress Starting Relic", R"("applyWhenObtaining": true,
		"relicEffects": [{"effects": "bulletPerTurn", "value": 1}])");
	bm.predefinedRelics = {&visage, &bullet};
	bar.Run().selectedCharacter = 2;
	bm.LoadInitialRelics();
	ASSERT_EQ(bar.Player().relics.size(), 1u);
	RelicHolder *copy = bar.Player().relics[0];
	EXPECT_NE(copy, &bullet);
	EXPECT_EQ(copy->name, "Huntress Starting Relic");
	EXPECT_EQ(bm.demonicBullets, 1);

	// The loadout's relic replaces the starting one; the soul store's comes after it.
	RelicHolder &soul = bar.Relic("Gift", "\"rarity\": \"common\"");
	bm.relicRewards = {Engine::Resources::Clone(visage)};
	bm.actualSoulPlayerRelic = &soul;
	bar.Run().relic = {"", "Demonic Visage"};
	bm.LoadInitialRelics();
	ASSERT_EQ(bar.Player().relics.size(), 2u);
	EXPECT_EQ(bar.Player().relics[0]->name, "Demonic Visage");
	EXPECT_EQ(bar.Player().relics[1]->name, "Gift");
	EXPECT_NE(bar.Player().relics[1], &soul);

	// A later act: the handed-on relics themselves, no effect runs, the run's list is emptied.
	bm.demonicBullets = 0;
	bar.Run().playerRelics = {&bullet, &soul};
	bar.Run().currentLevel = 2;
	bm.LoadSessionRelics();
	bar.Run().currentLevel = 1;
	EXPECT_EQ(bar.Player().relics, (std::vector<RelicHolder *>{&bullet, &soul}));
	EXPECT_TRUE(bar.Run().playerRelics.empty());
	EXPECT_EQ(bm.demonicBullets, 0);
	bar.Run().relic.clear();
	bar.Run().selectedCharacter = 1;
}

// "Oni Doll": the battle remembers its icon, and its relic line arms and disarms the revival.
TEST(RelicBar, OniDollIconAndRevivalFlag)
{
	RelicBar bar;
	BattleManager &bm = bar.Battle();
	RelicHolder &doll = bar.Relic("Oni Doll", R"("relicEffects": [{"effects": "huntingDemon"}])");
	bm.AddRelic(&doll);
	bar.Player().ActivateRelics(bm);
	EXPECT_TRUE(bar.Player().huntingDemon);
	ASSERT_EQ(bm.oniDollRelicUI.Get(), &bar.Icon("Oni Doll"));
	bar.Player().RemoveRelic(doll, bm);
	bm.MarkAsUsedRelic(*bm.oniDollRelicUI.Get());
	EXPECT_FALSE(bar.Player().huntingDemon);
	EXPECT_TRUE(bar.Icon("Oni Doll").usedShown);
}

// After an enemy turn the active relics stay locked for 2.5 s.
TEST(RelicBar, ActiveRelicsAreLockedJustAfterAnEnemyTurn)
{
	BattleFlow flow;
	flow.SetDeck({R"({"cardName": "Strike", "cardCost": 1})"}, 10);
	flow.SetIdleEnemy();
	BattleManager &bm = flow.Battle();
	flow.Step();
	bm.StartAct();
	RelicHolder &fan = flow.Headless().Define<RelicHolder>(
	    "Relics/Test/Iron Fan",
	    R"({"name": "Iron Fan", "activeRelicEffects": [{"effects": "defense", "value": 10}]})");
	bm.AddRelic(&fan);
	flow.RunFor(8.0f);
	ASSERT_FALSE(bm.standby);
	bm.EndTurnForPlayer();
	// The enemy turn against one idle enemy: 1 + 0.5 s, its action's 1.5 s and 0.5 s.
	flow.RunFor(3.5f);
	ASSERT_FALSE(bm.isEnemyTurn);
	RelicUI *icon = bm.FindRelicIcon("Iron Fan");
	ASSERT_NE(icon, nullptr);
	bm.ApplyActiveRelicEffect(icon);
	EXPECT_FALSE(icon->activatedRelicAbility);
	flow.RunFor(2.0f);
	bm.ApplyActiveRelicEffect(icon);
	EXPECT_FALSE(icon->activatedRelicAbility);
	flow.RunFor(0.6f);
	bm.ApplyActiveRelicEffect(icon);
	EXPECT_TRUE(icon->activatedRelicAbility);
	EXPECT_GE(flow.Player().defense, 10);
}

// An enemy card disables a relic for the player's turn: its icon is sealed and lets taps through;
// the end of the turn gives both back.
TEST(RelicBar, ADisabledRelicIsUsableAgainAfterTheTurn)
{
	RelicBar bar;
	BattleManager &bm = bar.Battle();
	RelicHolder &fan = bar.Fan();
	bm.AddRelic(&fan);
	const CardBase &seal = bar.DefineCard(
	    R"({"cardName": "Seal", "targetType": "enemy", "effects": [{"attributeType": "disableRelicOrCard", "value": 2}]})");
	bar.Player().ApplyCard(&seal, false, bm, &bar.oni, false, false);
	RelicUI &icon = bar.Icon("Iron Fan");
	bar.Step();
	ASSERT_TRUE(fan.disabled);
	EXPECT_TRUE(icon.disabled);
	EXPECT_FALSE(icon.image->raycastTarget);
	EXPECT_TRUE(icon.disabledMark->activeSelf());

	bm.standby = false;
	bm.EndTurnForPlayer();
	bar.Step();
	EXPECT_FALSE(fan.disabled);
	EXPECT_FALSE(icon.disabled);
	EXPECT_TRUE(icon.image->raycastTarget);
	EXPECT_FALSE(icon.disabledMark->activeSelf());
	EXPECT_TRUE(bar.Player().relicsDisabled.empty());
}

TEST(RelicBar, SceneControls)
{
	RelicBar bar;
	BattleManager &bm = bar.Battle();
	SessionManager &run = bar.Run();

	// The attack-motion switch flips.
	const bool inPlace = bm.disableAttackMove;
	bm.DisableAttackMove();
	EXPECT_NE(bm.disableAttackMove, inPlace);
	bm.DisableAttackMove();
	EXPECT_EQ(bm.disableAttackMove, inPlace);

	// An object hidden after its time.
	Engine::GameObject &box = Engine::GameObject::Create("Error Box");
	bm.DisableObject(box, 1);
	bar.RunFor(0.95f);
	EXPECT_TRUE(box.activeSelf());
	bar.RunFor(0.1f);
	EXPECT_FALSE(box.activeSelf());

	// The tutorial skipped: the next deck is the starting deck.
	run.loadTutorial = run.loadTutorial2 = true;
	run.sessionDeck.push_back(std::make_shared<CardBase>());
	bm.SkipTutorial();
	EXPECT_FALSE(run.loadTutorial);
	EXPECT_FALSE(run.loadTutorial2);
	EXPECT_TRUE(run.sessionDeck.empty());

	// A quick battle in any region 1 to 5.
	std::set<int> regions;
	for (int i = 0; i < 200; ++i)
	{
		bm.LoadRandomScene();
		regions.insert(run.currentAct);
	}
	EXPECT_TRUE(run.random);
	EXPECT_EQ(regions, (std::set<int>{1, 2, 3, 4, 5}));
	run.random = false;

	// The display look-up under both names.
	EXPECT_EQ(bm.FindDisplayEffectWithID("Dodge"), bm.FindDisplayEffect("Dodge"));
	EXPECT_NE(bm.FindDisplayEffectWithID("Dodge"), nullptr);
	EXPECT_EQ(bm.FindDisplayEffectWithID("No such display"), nullptr);
}

// The way back to the title: an endless run keeps its best level, the run is reset, the screen
// fades and the title loads 1.2 s later.
TEST(RelicBar, BackToTheTitle)
{
	RelicBar bar;
	BattleManager &bm = bar.Battle();
	SessionManager &run = bar.Run();
	Engine::SceneManager::RegisterScene("Main", [] { Engine::GameObject::Create("Title"); });
	Engine::GameObject &fade = Engine::GameObject::Create("Fade");
	fade.AddComponent<Engine::CanvasGroup>();
	fade.SetActive(false);
	bm.transition = fade;
	run.endlessMode = true;
	run.selectedCharacter = 2;
	run.currentAct = 3;
	bm.endlessLevel = 7;

	bm.BackToMain();
	EXPECT_EQ(GameSessionInfo::LoadData().endlessMaxLevel, (std::vector<int>{0, 7}));
	EXPECT_TRUE(run.backFromGame);
	EXPECT_FALSE(run.endlessMode);
	EXPECT_EQ(run.currentAct, 1);
	EXPECT_TRUE(fade.activeSelf());
	bar.RunFor(1.1f);
	EXPECT_FALSE(Engine::SceneManager::IsSceneLoaded("Main"));
	bar.RunFor(0.3f);
	EXPECT_TRUE(Engine::SceneManager::IsSceneLoaded("Main"));
	run.backFromGame = false;
}
