// The widgets on a combatant and on relic icons: the damage number's sides and slots, the body's
// set-up of its references, and the relic icon's click entry.
#include "combat/GameRandom.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/EventTrigger.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextRenderer.h"
#include "engine/Transform.h"
#include "shell/AnimatorHook.h"
#include "shell/FloatingDamageNumbers.h"
#include "shell/RelicUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Rivo;
using Engine::GameObject;

namespace
{

struct Number
{
	Number()
	{
		GameObject &root = GameObject::Create("Number");
		text = &GameObject::Create("Text", root).AddComponent<Engine::TextRenderer>();
		cumulative = &GameObject::Create("Cumulative", root).AddComponent<Engine::TextRenderer>();
		health = &GameObject::Create("Health", root).AddComponent<Engine::TextRenderer>();
		number = &root.AddComponent<FloatingDamageNumbers>(
		    [&](FloatingDamageNumbers &n)
		    {
			    n.text = *text;
			    n.cumulativeText = *cumulative;
			    n.healthText = *health;
		    });
	}
	FloatingDamageNumbers *number = nullptr;
	Engine::TextRenderer *text = nullptr;
	Engine::TextRenderer *cumulative = nullptr;
	Engine::TextRenderer *health = nullptr;
};

} // namespace

// A number takes the side after the last one; the first side is a draw from 0 to 100, "Left"
// below 50. A critical number keeps the last side and shows in pure yellow in the accumulated
// slot; -100 is a miss.
TEST(FloatingDamageNumbers, DamageSidesAndSlots)
{
	Engine::HeadlessApp app;
	struct Row
	{
		int value;
		std::string lastSide;
		bool critic;
		int draw; // scripted, for an empty last side
		std::string side, shown, slot, trigger;
	};
	const std::vector<Row> rows = {
	    {5, "", false, 49, "Left", "5", "text", "Left"},
	    {5, "", false, 50, "Right", "5", "text", "Right"},
	    {5, "", false, 100, "Right", "5", "text", "Right"},
	    {7, "Left", false, -1, "Right", "7", "text", "Right"},
	    {7, "Right", false, -1, "Left", "7", "text", "Left"},
	    {7, "Acumulated", false, -1, "Left", "7", "text", "Left"},
	    {-100, "Left", false, -1, "Right", "miss", "text", "Right"},
	    {12, "Right", true, -1, "Right", "12", "cumulative", "Acumulated"},
	    {12, "", true, -1, "", "12", "cumulative", "Acumulated"},
	};
	for (const Row &row : rows)
	{
		SCOPED_TRACE(std::to_string(row.value) + " after \"" + row.lastSide + "\"" + (row.critic ? " critical" : ""));
		Number n;
		if (row.draw >= 0)
			GameRandom::ScriptOfCurrentWorld().ranges = {row.draw};
		EXPECT_EQ(n.number->SetText(row.value, row.lastSide, row.critic), row.side);
		Engine::TextRenderer *slot = row.slot == "text" ? n.text : n.cumulative;
		EXPECT_EQ(slot->text(), row.shown);
		EXPECT_EQ(n.number->trigger, row.trigger);
		if (row.critic)
		{
			EXPECT_EQ(slot->color, Engine::Color(1, 1, 0, 1));
		}
		EXPECT_TRUE(GameRandom::ScriptOfCurrentWorld().ranges.empty()) << "the draw is used only for an empty side";
		GameRandom::ScriptOfCurrentWorld().ranges.clear();
	}

	// Shields go to the accumulated slot with "Left", heals to their own with "Acumulated".
	Number shield;
	shield.number->SetShieldText(9);
	EXPECT_EQ(shield.cumulative->text(), "9");
	EXPECT_EQ(shield.number->trigger, "Left");
	Number heal;
	heal.number->SetHealthText(4);
	EXPECT_EQ(heal.health->text(), "+4");
	EXPECT_EQ(heal.number->trigger, "Acumulated");
	EXPECT_EQ(heal.text->text(), "");
}

// Without a state machine the number stands at its side and rises; with one, the machine moves it.
TEST(FloatingDamageNumbers, MovesByItselfOnlyWithoutAStateMachine)
{
	Engine::HeadlessApp app;
	Number still;
	still.number->GetGameObject().AddComponent<Engine::Animator>();
	still.number->anim = *still.number->GetGameObject().GetComponent<Engine::Animator>();
	Number moving;
	for (Number *n : {&still, &moving})
		n->number->SetText(3, "Right", false);
	app.Step(30);
	EXPECT_EQ(still.number->GetTransform().LocalPosition(), Engine::Vector3(0, 0, 0));
	EXPECT_FLOAT_EQ(moving.number->GetTransform().LocalPosition().x, -moving.number->sideOffset);
	EXPECT_GT(moving.number->GetTransform().LocalPosition().y, 0.3f);
}

// At its start a body takes the object of its first box collider, its own renderer and state
// machine where none are set; without a box collider the authored object stays, and a body with
// neither is warned of once.
TEST(AnimatorHook, TakesItsColliderRendererAndStateMachineAtTheStart)
{
	Engine::HeadlessApp app;
	GameObject &body = GameObject::Create("Body");
	Engine::SpriteRenderer &renderer = body.AddComponent<Engine::SpriteRenderer>();
	Engine::Animator &machine = body.AddComponent<Engine::Animator>();
	GameObject &picture = GameObject::Create("Picture", body);
	GameObject &box = GameObject::Create("Box", picture);
	box.AddComponent<Engine::BoxCollider2D>();
	GameObject &authored = GameObject::Create("Authored", body);
	AnimatorHook &hook = body.AddComponent<AnimatorHook>([&](AnimatorHook &h) { h.colliderObj = authored; });

	GameObject &bare = GameObject::Create("Bare");
	GameObject &kept = GameObject::Create("Kept", bare);
	AnimatorHook &keeps = bare.AddComponent<AnimatorHook>([&](AnimatorHook &h) { h.colliderObj = kept; });
	GameObject &none = GameObject::Create("Nothing");
	AnimatorHook &empty = none.AddComponent<AnimatorHook>();
	app.Step();

	EXPECT_EQ(hook.colliderObj.Get(), &box);
	EXPECT_EQ(hook.meshRenderer.Get(), &renderer);
	EXPECT_EQ(hook.anim.Get(), &machine);
	EXPECT_EQ(keeps.colliderObj.Get(), &kept);
	EXPECT_EQ(empty.colliderObj.Get(), nullptr);
	EXPECT_EQ(app.Log().CountContaining("no box collider"), 1u);
	empty.PlayAnimation("Idle", 0.1f); // nothing without a state machine
	EXPECT_EQ(app.Log().CountContaining("PLAYING ANIM"), 0u);
	hook.PlayAnimation("Idle", 0.1f);
	EXPECT_EQ(app.Log().CountContaining("PLAYING ANIM: Idle"), 1u);
}

// RemoveEventTrigger takes away the first click entry of the icon's own dispatcher only.
TEST(RelicUI, RemoveEventTriggerDropsTheFirstClickEntry)
{
	Engine::HeadlessApp app;
	GameObject &icon = GameObject::Create("Icon");
	Engine::EventTrigger &trigger = icon.AddComponent<Engine::EventTrigger>();
	trigger.Add(Engine::EventTriggerType::PointerEnter, [](Engine::PointerEventData &) {});
	trigger.Add(Engine::EventTriggerType::PointerClick, [](Engine::PointerEventData &) {});
	trigger.Add(Engine::EventTriggerType::PointerClick, [](Engine::PointerEventData &) {});
	RelicUI &relic = icon.AddComponent<RelicUI>();
	relic.RemoveEventTrigger(); // before the start: no dispatcher taken yet
	app.Step();
	EXPECT_EQ(relic.eventTrigger.Get(), &trigger);
	relic.RemoveEventTrigger();
	ASSERT_EQ(trigger.triggers.size(), 2u);
	EXPECT_EQ(trigger.triggers[0].eventID, Engine::EventTriggerType::PointerEnter);
	EXPECT_EQ(trigger.triggers[1].eventID, Engine::EventTriggerType::PointerClick);
}
