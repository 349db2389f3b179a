#include "support/BattleBot.h"
#include "support/BotBattle.h"

#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "shell/UIEffect.h"

#include <gtest/gtest.h>

using namespace Rivo;
using Rivo::Testing::BotBattle;

// Statuses shown by their name rather than through a display take their icon from the battle's
// status sprite sets: each name the rules show has one, and a spiderling's bomb draws it on the
// enemy's panel.
TEST(StatusIcons, StatusesShownByNameDrawTheirIcon)
{
	BotBattle battle({.seed = 2, .character = 1, .battleId = "Battles/1Easy2", .enemyGroup = 0});
	ASSERT_TRUE(battle.Begin());
	if (Testing::BattleBot *bot = battle.Bot())
		bot->SetEnabled(false);
	BattleManager &bm = *battle.Battle();
	for (const char *name : {"bomb", "stun2"})
	{
		const std::string path = bm.GetEffectSprite(name, "positive");
		EXPECT_FALSE(path.empty()) << name;
		EXPECT_NE(Engine::Resources::Load<Engine::Sprite>(path), nullptr) << name;
	}

	const UIEffect *bomb = nullptr;
	ASSERT_TRUE(battle.App().RunUntil(
	    [&]
	    {
		    for (const auto &enemy : bm.enemyControllers)
			    if (enemy)
				    for (const auto &entry : enemy->negAndPosEffects)
					    if (entry && entry->effectID == "bomb")
						    bomb = entry.Get();
		    return bomb != nullptr;
	    },
	    10));
	battle.App().Step();
	ASSERT_NE(bomb->iconRenderer.Get(), nullptr);
	EXPECT_NE(bomb->iconRenderer->sprite, nullptr);
	EXPECT_TRUE(bomb->iconRenderer->GetGameObject().activeInHierarchy());
}
