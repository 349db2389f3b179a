#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "content/registerContentTypes.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/SpriteMask.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "run/ActManager.h"
#include "run/SessionManager.h"
#include "scenes/ForestScene1.h"
#include "scenes/MapCopyPlaceholder.h"
#include "support/SaveFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Rivo;

namespace
{

bool Shown(const Engine::GameObject *object)
{
	return object && object->activeInHierarchy();
}

// The battle scene of a saved profile without a run, as the run state leaves it for the battle.
void BootBattle(Engine::HeadlessApp &app, int character = 1, std::vector<int> skins = {})
{
	Rivo::Testing::SaveWithoutRun();
	RegisterContentTypes();
	ForestScene1::Register();
	MapCopyPlaceholder::Register();
	SessionManager &run = SessionManager::singleton();
	run.selectedCharacter = character;
	run.skinNumber = std::move(skins);
	app.Boot(ForestScene1::NAME);
	app.Step();
}

Engine::HeadlessApp::Options Quiet()
{
	Engine::HeadlessApp::Options options;
	options.quietLog = true;
	return options;
}

} // namespace

// A boss fight of the battle scene, from its start to the player's defeat: the oni mask plays
// as the battle begins and is gone before the first turn is long; the defeat hides the mask,
// grows the death mask from the fallen player over the view and opens the underworld inside it,
// with the boss's own place cut out of it and the fallen character in it.
TEST(DefeatScenery, TheBossMaskPlaysAtTheStartAndTheDefeatOpensTheUnderworld)
{
	Engine::HeadlessApp app(Quiet());
	BootBattle(app);

	BattleManager &bm = *BattleManager::singleton.Get();
	Engine::Transform *mask = bm.maskBoss.Get();
	ASSERT_NE(mask, nullptr);
	ASSERT_GE(mask->LocalScale().SqrMagnitude(), 1e-10f);
	ASSERT_EQ(mask->ChildCount(), 1u);
	const Engine::GameObject &oni = mask->GetChild(0)->GetGameObject();
	EXPECT_FALSE(Shown(&oni));
	ASSERT_NE(bm.deathMask.Get(), nullptr);
	ASSERT_NE(bm.deathMask->GetGameObject().GetComponent<Engine::SpriteMask>(), nullptr);
	Engine::GameObject *hell = bm.jigoku.Get();
	ASSERT_NE(hell, nullptr);
	EXPECT_FALSE(Shown(hell));
	// As the node dispatch marks a boss node.
	bm.activateBossMask = true;
	bm.actTables->isABoss = true;

	ASSERT_TRUE(app.RunUntil([&] { return Shown(&oni); }, 10));
	EXPECT_TRUE(bm.battleInitialized);
	EXPECT_FALSE(bm.activateBossMask);
	app.RunFor(2.3f);
	EXPECT_TRUE(Shown(&oni));
	app.RunFor(0.2f);
	EXPECT_FALSE(Shown(&oni));
	ASSERT_EQ(bm.actManager->ChildCount(), 4u) << "a boss fight's scenery has its boss place";

	ControllerHook &player = *bm.playerController.Get();
	player.health = 0;
	player.HealthCheck(bm);
	ASSERT_TRUE(app.RunUntil([&] { return Shown(hell); }, 10));
	EXPECT_FALSE(mask->GetGameObject().activeSelf());
	for (const Engine::SpriteRenderer *sprite :
	     bm.actManager->GetChild(3)->GetGameObject().GetComponentsInChildren<Engine::SpriteRenderer>())
		EXPECT_EQ(sprite->maskInteraction, Engine::MaskInteraction::VisibleOutsideMask);
	for (const Engine::SpriteRenderer *sprite : hell->GetComponentsInChildren<Engine::SpriteRenderer>())
		EXPECT_EQ(sprite->maskInteraction, Engine::MaskInteraction::VisibleInsideMask);
	EXPECT_TRUE(Shown(&hell->GetTransform().GetChild(0)->GetGameObject()));
	EXPECT_TRUE(Shown(bm.jigokuAccursed.Get())) << "the fallen character stands in the underworld";
	// The growth ends with the act's place gone.
	ASSERT_TRUE(app.RunUntil([&] { return !bm.actManager->GetChild(2)->GetGameObject().activeSelf(); }, 5));
	EXPECT_FLOAT_EQ(bm.deathMask->LocalScale().x, 18);
}

// The underworld holds the fallen character in the skin the run plays: of the four character
// parts (each character's default and alternate skin) only that one is shown, by the selected
// character and that character's own entry of the skin numbers; a missing entry is the default.
TEST(DefeatScenery, TheUnderworldShowsTheRunsCharacterInItsSkin)
{
	using Part = Engine::Ref<Engine::GameObject> BattleManager::*;
	struct Case
	{
		int character;
		std::vector<int> skins;
		Part shown;
		const char *name;
	};
	const Case cases[] = {
	    {1, {0, 0}, &BattleManager::jigokuAccursed, "Accursed"},
	    {1, {1, 0}, &BattleManager::jigokuSkinAccursed, "Accursed Human"},
	    {1, {0, 1}, &BattleManager::jigokuAccursed, "Accursed"},
	    {1, {}, &BattleManager::jigokuAccursed, "Accursed"},
	    {2, {0, 0}, &BattleManager::jigokuHuntress, "Huntress"},
	    {2, {0, 1}, &BattleManager::jigokuSkinHuntress, "Huntress Skin"},
	    {2, {1, 0}, &BattleManager::jigokuHuntress, "Huntress"},
	    {2, {1}, &BattleManager::jigokuHuntress, "Huntress"},
	    // Any character but the first is the Huntress.
	    {0, {1, 1}, &BattleManager::jigokuSkinHuntress, "Huntress Skin"},
	};
	const Part parts[] = {&BattleManager::jigokuAccursed, &BattleManager::jigokuSkinAccursed, &BattleManager::jigokuHuntress,
	                      &BattleManager::jigokuSkinHuntress};
	for (const Case &c : cases)
	{
		SCOPED_TRACE("character " + std::to_string(c.character) + ", skins of " + std::to_string(c.skins.size()) + ": " + c.name);
		Engine::HeadlessApp app(Quiet());
		BootBattle(app, c.character, c.skins);
		BattleManager &bm = *BattleManager::singleton.Get();
		Engine::GameObject *hell = bm.jigoku.Get();
		ASSERT_NE(hell, nullptr);
		for (const Part part : parts)
		{
			const Engine::GameObject *object = (bm.*part).Get();
			ASSERT_NE(object, nullptr);
			// A part of the underworld, beside its flames and ground.
			ASSERT_NE(object->GetTransform().Parent(), nullptr);
			EXPECT_EQ(object->GetTransform().Parent(), &hell->GetTransform());
			EXPECT_EQ(object->activeSelf(), part == c.shown) << object->name;
		}
		EXPECT_EQ((bm.*c.shown)->name, c.name);
		// Hidden with the underworld until the defeat opens it.
		EXPECT_FALSE(Shown((bm.*c.shown).Get()));
	}
}
