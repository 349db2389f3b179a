#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "content/registerContentTypes.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/SpriteMask.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "run/ActManager.h"
#include "scenes/ForestScene1.h"
#include "scenes/MapCopyPlaceholder.h"
#include "support/SaveFiles.h"

#include <gtest/gtest.h>

using namespace Rivo;

namespace
{

bool Shown(const Engine::GameObject *object)
{
	return object && object->activeInHierarchy();
}

} // namespace

// A boss fight of the battle scene, from its start to the player's defeat: the oni mask plays
// as the battle begins and is gone before the first turn is long; the defeat hides the mask,
// grows the death mask from the fallen player over the view and opens the underworld inside it,
// with the boss's own place cut out of it.
TEST(DefeatScenery, TheBossMaskPlaysAtTheStartAndTheDefeatOpensTheUnderworld)
{
	Engine::HeadlessApp::Options options;
	options.quietLog = true;
	Engine::HeadlessApp app(options);
	Rivo::Testing::SaveWithoutRun();
	RegisterContentTypes();
	ForestScene1::Register();
	MapCopyPlaceholder::Register();
	app.Boot(ForestScene1::NAME);
	app.Step();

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
	// The growth ends with the act's place gone.
	ASSERT_TRUE(app.RunUntil([&] { return !bm.actManager->GetChild(2)->GetGameObject().activeSelf(); }, 5));
	EXPECT_FLOAT_EQ(bm.deathMask->LocalScale().x, 18);
}
