#include "support/HeadlessBattle.h"

#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "combat/SkinManager.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SkeletonData.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace Rivo;
using Rivo::Testing::HeadlessBattle;

namespace
{

// The player's model as a picture with two skins, and two frame effects with the "Human" skin's
// materials (the second missing).
struct SkinnedPlayer
{
	SkinnedPlayer()
	{
		ControllerHook &player = battle.Player();
		Engine::GameObject &picture = Engine::GameObject::Create("Body", player.GetGameObject());
		body = &picture.AddComponent<Engine::SpriteRenderer>([&](Engine::SpriteRenderer &r) { r.sprite = &normal; });
		skins = &player.GetGameObject().AddComponent<SkinManager>(
		    [&](SkinManager &m)
		    {
			    m.picture = *body;
			    m.skinNames = {"Normal", "Human"};
			    m.skinSprites = {&normal, &human};
		    });
		player.skinManager = *skins;
		for (const char *name : {"Frame A", "Frame B"})
		{
			Engine::ParticleSystem &frame = Engine::GameObject::Create(name, player.GetGameObject()).AddComponent<Engine::ParticleSystem>();
			frame.SetSharedMaterial(&plain);
			frames.push_back(&frame);
			player.frameMaterial.emplace_back(frame);
		}
		player.skinsMaterials = {{"Normal", {&plain, &plain}}, {"Human", {&flesh, nullptr}}};
	}

	HeadlessBattle battle;
	Engine::Sprite normal, human;
	Engine::Material plain{"Sprites/Default"}, flesh{"Sprites/Default"};
	Engine::SpriteRenderer *body = nullptr;
	SkinManager *skins = nullptr;
	std::vector<Engine::ParticleSystem *> frames;
};

} // namespace

// A model without a skeleton takes its skin at once: the picture of the skin, and for "Human" the
// frame effects' materials, a missing one skipped. An unknown skin changes nothing.
TEST(PlayerSkin, APictureModelTakesItsSkinAtOnce)
{
	struct Case
	{
		const char *skin;
		bool human;
	};
	for (const Case c : {Case{"Human", true}, Case{"Normal", false}, Case{"Ronin", false}})
	{
		SCOPED_TRACE(c.skin);
		SkinnedPlayer player;
		BattleManager &bm = player.battle.Battle();
		bm.StartRoutine(bm.InitializeSkeleton(c.skin));
		EXPECT_EQ(player.body->sprite, c.human ? &player.human : &player.normal);
		EXPECT_EQ(player.frames[0]->CurrentMaterial(), c.human ? &player.flesh : &player.plain);
		EXPECT_EQ(player.frames[1]->CurrentMaterial(), &player.plain);
	}
}

// A skeletal model takes the skin once its skeleton exists (a model still without its skeleton
// keeps waiting and changes nothing); a battle whose player has no skin manager switches nothing.
TEST(PlayerSkin, ASkeletalModelTakesTheSkinOnceItsSkeletonExists)
{
	Engine::SkeletonData data;
	Engine::AssetReport report("skeleton");
	ASSERT_TRUE(data.Load(nlohmann::json::parse(R"({"type": "SkeletonData", "bones": [{"name": "root"}],
	    "skins": [{"name": "Normal", "parts": [{"slot": "body", "sprite": "Art/Body"}]},
	              {"name": "Human", "parts": [{"slot": "body", "sprite": "Art/Human"}]}]})"),
	                      report));
	for (const bool ready : {true, false})
	{
		SCOPED_TRACE(ready);
		SkinnedPlayer player;
		Engine::SkeletonAnimation &skeleton = Engine::GameObject::Create("Skeleton").AddComponent<Engine::SkeletonAnimation>(
		    [&](Engine::SkeletonAnimation &s)
		    {
			    s.skeletonData = ready ? &data : nullptr;
			    s.initialSkinName = "Normal";
		    });
		player.skins->skeleton = skeleton;
		BattleManager &bm = player.battle.Battle();
		bm.StartRoutine(bm.InitializeSkeleton("Human"));
		player.battle.Step(3);
		if (ready)
		{
			EXPECT_EQ(skeleton.SkinName(), "Human");
		}
		EXPECT_EQ(player.frames[0]->CurrentMaterial(), ready ? &player.flesh : &player.plain);
		EXPECT_EQ(player.body->sprite, &player.normal) << "a skeletal model's skins are its own";
		if (!ready)
			continue;
		player.battle.Player().skinManager.Reset();
		bm.StartRoutine(bm.InitializeSkeleton("Normal"));
		player.battle.Step(1);
		EXPECT_EQ(skeleton.SkinName(), "Human");
	}
}
